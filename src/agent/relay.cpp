#include "agent/relay.hpp"

#include <poll.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "agent/line_reader.hpp"
#include "platform/files.hpp"
#include "platform/utf8.hpp"

namespace pelmarsh_lib::agent {
namespace {

/// Not the ordered kind, which copies its members as it grows: a deeply nested line would overflow the stack.
using Message = nlohmann::json;

constexpr int parse_error = -32700;
constexpr int invalid_request = -32600;
constexpr int internal_error = -32603;
constexpr int last_answers_timeout_ms = 30'000;

/// The ids of the requests or answers in one message, or in a batch of them.
std::vector<Message> ids_in(const Message& message) {
  std::vector<Message> ids;
  const auto collect = [&](const Message& one) {
    const auto id = one.find("id");
    if (id != one.end() && (id->is_string() || id->is_number())) ids.push_back(*id);
  };
  if (message.is_array()) std::for_each(message.begin(), message.end(), collect);
  collect(message);
  return ids;
}

bool is_notification(const Message& message) {
  return message.contains("method") && !message.contains("id");
}

class Relay {
 public:
  Relay(int input, int output, const Connector& connect) : input_(input), output_(output), connect_(connect) {}

  Result<void> run() {
    while (outcome_ && !(requests_.ended() && waiting_.empty())) {
      std::array<pollfd, 2> watched{{{socket_.get(), POLLIN}, {requests_.ended() ? -1 : input_, POLLIN}}};
      const int ready = ::poll(watched.data(), watched.size(), requests_.ended() ? last_answers_timeout_ms : -1);
      if (ready < 0 && errno != EINTR) return system_failure();
      if (ready == 0) break;
      // The socket goes first, so that an application that has gone is noticed before anything is sent to it.
      if (watched[0].revents != 0) {
        take_answers();
      } else if (watched[1].revents != 0) {
        take_requests();
      }
    }
    return outcome_;
  }

 private:
  void take_requests() {
    unreachable_.clear();
    for (const Line& line : requests_.read(input_)) {
      if (line.too_long) {
        refuse_too_long(line.ids);
      } else {
        forward(line.text);
      }
    }
  }

  void forward(const std::string& line) {
    const Message message = parse(line);
    if (message.is_discarded()) return refuse(nullptr, parse_error, "Parse error");
    // Nobody waits for a notification, so it is no reason to start the application.
    if (!socket_ && is_notification(message)) return;
    const bool greets = message.contains("method") && message["method"] == "initialize";
    if (greets) greeting_.clear();
    if (!socket_) reconnect();
    if (greets && message.contains("id")) greeting_ = line;

    for (Message& id : ids_in(message)) waiting_.push_back(std::move(id));
    if (!socket_) return give_up(unreachable_);
    send(line);
  }

  /// Answered by the request's own ids where they can be read, so that the client need not wait for an answer.
  void refuse_too_long(const std::vector<std::string>& texts) {
    std::vector<Message> ids;
    for (const std::string& text : texts) {
      Message id = parse(text);
      if (id.is_string() || id.is_number()) ids.push_back(std::move(id));
    }
    if (ids.empty()) ids.emplace_back(nullptr);
    for (const Message& id : ids) refuse(id, invalid_request, "The request is too long.");
  }

  /// One attempt serves the lines that arrived together. The application learns from the greeting who is asking, so
  /// a new one hears it again.
  void reconnect() {
    if (!unreachable_.empty()) return;
    auto socket = connect_();
    if (!socket) {
      unreachable_ = socket.error();
      return;
    }
    socket_ = *std::move(socket);
    answers_ = LineReader();
    awaits_repeated_greeting_ = !greeting_.empty();
    if (awaits_repeated_greeting_) send(greeting_);
  }

  /// A failure shows as the socket's end, which `take_answers` meets next.
  void send(const std::string& line) { std::ignore = write_all(socket_.get(), line + "\n"); }

  void take_answers() {
    const auto lines = answers_.read(socket_.get());
    // The application ends every answer with a line feed, so what is left at the end is one that was cut short.
    if (answers_.ended()) {
      return give_up(refusal_.empty() ? "Brindle closed before it answered. Check the canvas, then try again."
                                      : std::exchange(refusal_, {}));
    }
    for (const Line& line : lines) {
      const Message answer = parse(line.text);
      refusal_ = refusal_in(answer);
      if (refusal_.empty() && std::exchange(awaits_repeated_greeting_, false)) continue;
      for (const Message& id : ids_in(answer)) std::erase(waiting_, id);
      print(line.text);
    }
  }

  /// An error that answers nobody in particular, as the application sends before it lets a client go.
  static std::string refusal_in(const Message& answer) {
    if (!answer.is_object() || !answer.contains("id") || !answer["id"].is_null()) return {};
    const auto error = answer.find("error");
    if (error == answer.end() || !error->is_object() || !error->contains("message")) return {};
    const Message& message = (*error)["message"];
    return message.is_string() ? message.get<std::string>() : std::string();
  }

  void give_up(const std::string& reason) {
    socket_ = FileDescriptor();
    for (const Message& id : std::exchange(waiting_, {})) refuse(id, internal_error, reason);
  }

  void refuse(const Message& id, int code, const std::string& reason) {
    print(Message{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", reason}}}}.dump());
  }

  void print(const std::string& line) {
    if (outcome_) outcome_ = write_all(output_, line + "\n");
  }

  static Message parse(const std::string& line) {
    return Message::parse(mask_surrogates(lossy_utf8(line)), nullptr, false);
  }

  int input_;
  int output_;
  const Connector& connect_;
  Result<void> outcome_;
  LineReader requests_{max_request_bytes};
  LineReader answers_;
  FileDescriptor socket_;
  std::string unreachable_;
  /// The ids of the requests that have no answer yet.
  std::vector<Message> waiting_;
  /// Said by the application in its last line, if that was an error for nobody: why it closed.
  std::string refusal_;
  /// The client's `initialize` request.
  std::string greeting_;
  /// The application answers in order, so the first answer on a new socket is the one that the client has had before.
  bool awaits_repeated_greeting_ = false;
};

}  // namespace

Result<void> relay_lines(int input, int output, const Connector& connect) {
  return Relay(input, output, connect).run();
}

}  // namespace pelmarsh_lib::agent
