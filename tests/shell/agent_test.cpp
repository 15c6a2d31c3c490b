/*
 * Exercises the relay between a client and the application, and the socket the application listens
 * on, over real sockets. A Peer plays one end of a conversation: say writes a line and hear waits
 * for the next. The relay tests give relay_lines a fixed list of connection attempts. The socket
 * tests open a MeetingPlace in a temporary home and run Connections on it, with either small
 * callbacks or a Page to answer. Waits in hear and eventually are bounded, so a lost line shows as
 * a failed check.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>

#include <csignal>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "agent/connections.hpp"
#include "agent/launcher.hpp"
#include "agent/relay.hpp"
#include "agent/request_ids.hpp"
#include "platform/files.hpp"
#include "temp_folder.hpp"

namespace pelmarsh_lib::agent {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr int patience_ms = 20'000;

/// Waits for `holds` to come true, for as long as a peer waits to hear something.
void eventually(const std::function<bool()>& holds) {
  // A steady clock, so that a change of the system time can't shorten or stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
  while (!holds()) {
    // A fatal assertion leaves only this function; the calling test goes on after it.
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the condition never held";
    std::this_thread::yield();
  }
}

/// One end of a socket, in lines.
struct Peer {
  void say(const std::string& line) const { std::ignore = write_all(socket.get(), line + "\n"); }

  // Lines already read come first. Otherwise it polls until a full line arrives and returns
  // "(closed)" once the other end is gone or "(silence)" when a wait times out, so tests can
  // compare these like any other line.
  std::string hear() {
    pollfd watched{socket.get(), POLLIN};
    while (heard.empty() && !reader.ended() && ::poll(&watched, 1, patience_ms) == 1) {
      // One read can complete several lines; the extra ones wait in `heard` for later calls.
      for (Line& line : reader.read(socket.get())) heard.push_back(std::move(line.text));
    }
    if (heard.empty()) return reader.ended() ? "(closed)" : "(silence)";
    std::string line = std::move(heard.front());
    heard.pop_front();
    return line;
  }

  // Stays the first member, because Peer{descriptor} fills the members in order.
  FileDescriptor socket{};
  LineReader reader{};
  std::deque<std::string> heard;
};

/// Gives `peer` one end of a new socket and returns the other.
FileDescriptor attach(Peer& peer) {
  // Otherwise writing to a socket whose other end has closed would kill the test process instead
  // of returning an error.
  std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  peer = Peer{FileDescriptor(ends[0])};
  return FileDescriptor(ends[1]);
}

TEST(Relay, AnswersEveryRequestWhateverBecomesOfTheApplication) {
  Peer client, first, second;
  const FileDescriptor streams = attach(client);
  // What each connection attempt gets, in order: an application, a refusal, another application.
  // An attempt beyond the list makes at() throw.
  std::deque<Result<FileDescriptor>> attempts;
  attempts.emplace_back(attach(first));
  attempts.emplace_back(failure("No display."));
  attempts.emplace_back(attach(second));
  const Connector connect = [&, next = std::size_t{0}]() mutable { return std::move(attempts.at(next++)); };
  auto relay = std::async([&] { return outcome_of(relay_lines(streams.get(), streams.get(), connect)); });

  // Answered by the relay itself with JSON-RPC's parse error; the line after it, which is too
  // long, gets "invalid request".
  client.say("not json");
  EXPECT_THAT(client.hear(), HasSubstr("-32700"));
  client.say(std::string(5 * max_request_bytes, '['));
  EXPECT_THAT(client.hear(), HasSubstr("-32600"));

  // The relay has to remember this line: the second application is sent it again below.
  const std::string greeting = R"({"id":1,"method":"initialize"})";
  client.say(greeting);
  EXPECT_EQ(first.hear(), greeting);
  first.say(R"({"id":1,"result":{}})");
  EXPECT_EQ(client.hear(), R"({"id":1,"result":{}})");

  // 200,000 levels deep, with the id only after them, so code that recursed once per level could
  // run out of stack before finding it.
  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
  client.say(R"({"params":)" + deep + R"(,"id":"cut short","method":"tools/call"})");
  EXPECT_THAT(first.hear(), HasSubstr("cut short"));
  // Half an answer and then the end of the connection. The fragment must not count as the reply,
  // so the client gets an error under the request's id.
  std::ignore = write_all(first.socket.get(), R"({"id":"cut)");
  first = {};
  EXPECT_THAT(client.hear(), AllOf(HasSubstr(R"("id":"cut short")"), HasSubstr("closed before it answered")));

  // A notification has no id and gets no answer, so the next line the client hears belongs to
  // request 3 and carries the connector's message.
  client.say(R"({"method":"notifications/cancelled"})");
  client.say(R"({"id":3,"method":"ping"})");
  EXPECT_THAT(client.hear(), AllOf(HasSubstr(R"("id":3)"), HasSubstr("No display.")));

  client.say(R"({"id":4,"method":"ping"})");
  ::shutdown(client.socket.get(), SHUT_WR);
  // The client has stopped sending by now, yet request 4 must still be delivered and answered
  // before the relay ends. The new application hears the greeting first.
  EXPECT_EQ(second.hear(), greeting);
  EXPECT_EQ(second.hear(), R"({"id":4,"method":"ping"})");
  // The client had its answer to the greeting long ago, so this second one is dropped and the next
  // line it hears is the answer to 4.
  second.say(R"({"id":1,"result":{}})");
  // A lone surrogate, which has to pass through as written.
  second.say(R"({"id":4,"result":"\ud83d"})");
  EXPECT_EQ(client.hear(), R"({"id":4,"result":"\ud83d"})");
  EXPECT_EQ(relay.get(), "ok");
}

TEST(RequestIds, AreFoundWhereverTheyStandAndOnlyAmongTheRequestsMembers) {
  using Ids = std::vector<std::string>;
  // Ids are kept as their JSON text, so a string keeps its quotes. Not counted are an id inside
  // params or inside a string, names such as "ids" and "i", and objects more than one array deep.
  const std::vector<std::pair<std::string, Ids>> cases = {
      {R"({"jsonrpc":"2.0","id":7,"method":"tools/call","params":{"id":"inner"}})", {"7"}},
      {R"({"method":"tools/call","params":{"plan":"a \"id\": 3, } ]"},"id" : "last" })", {R"("last")"}},
      {R"([{"id":1,"params":[{"id":9}]},{"method":"x"},{"id":"two"}])", {"1", R"("two")"}},
      {R"({"method":"notifications/cancelled","params":{}})", {}},
      {R"([[[{"id":1}]]])", {}},
      {R"({"ids":1,"i":2,"id":{"nested":true}})", {R"({"nested":true})"}},
  };
  for (const auto& [message, ids] : cases) {
    // A byte at a time, as it may come.
    RequestIds found;
    for (const char letter : message) found.feed(std::string_view(&letter, 1));
    EXPECT_EQ(found.found(), ids) << message;
  }
}

TEST(Relay, AnswersATooLongRequestAndARefusalByTheRequestsOwnId) {
  Peer client, refusing, application;
  const FileDescriptor streams = attach(client);
  std::deque<Result<FileDescriptor>> attempts;
  attempts.emplace_back(attach(refusing));
  attempts.emplace_back(attach(application));
  const Connector connect = [&, next = std::size_t{0}]() mutable { return std::move(attempts.at(next++)); };
  auto relay = std::async([&] { return outcome_of(relay_lines(streams.get(), streams.get(), connect)); });

  // Twice the allowed length, with the id behind it, so the relay has to go on looking for the id
  // after the line has passed the bound.
  const std::string plan(2 * max_request_bytes, 'x');
  client.say(R"({"jsonrpc":"2.0","method":"tools/call","params":{"plan":")" + plan + R"("},"id":"long plan"})");
  EXPECT_THAT(client.hear(), AllOf(HasSubstr(R"("id":"long plan")"), HasSubstr("-32600")));
  // Each request in a batch that is too long gets an answer of its own.
  client.say(R"([{"id":1,"method":"ping"},{"id":2,"params":")" + plan + R"("}])");
  EXPECT_THAT(client.hear(), HasSubstr(R"("id":1)"));
  EXPECT_THAT(client.hear(), HasSubstr(R"("id":2)"));

  client.say(R"({"id":3,"method":"ping"})");
  // The first line this application hears: the long requests were never passed on.
  EXPECT_EQ(refusing.hear(), R"({"id":3,"method":"ping"})");
  // A refusal that names no request, followed by the end of the connection.
  refusing.say(R"({"jsonrpc":"2.0","id":null,"error":{"code":-32000,"message":"Too many."}})");
  refusing = {};
  // The refusal arrives as it was sent, and then request 3 gets an answer under its own id with
  // the same message.
  EXPECT_THAT(client.hear(), HasSubstr(R"("id":null)"));
  EXPECT_THAT(client.hear(), AllOf(HasSubstr(R"("id":3)"), HasSubstr("Too many.")));

  client.say(R"({"id":4,"method":"ping"})");
  // No greeting was sent in this test, so the new connection starts with the request itself.
  EXPECT_EQ(application.hear(), R"({"id":4,"method":"ping"})");
  application.say(R"({"id":4,"result":{}})");
  EXPECT_EQ(client.hear(), R"({"id":4,"result":{}})");
  ::shutdown(client.socket.get(), SHUT_WR);
  EXPECT_EQ(relay.get(), "ok");
}

class AgentSocket : public testing::Test {
 protected:
  /// Once the listener has started.
  [[nodiscard]] Peer connect() const {
    FileDescriptor socket;
    // The descriptor is assigned inside the condition, so the attempt that succeeds is the one
    // kept.
    eventually([&] { return static_cast<bool>(socket = place.connect()); });
    return Peer{std::move(socket)};
  }

  // The order matters: `home` is built from `temp` and `place` from `home`, and they are destroyed
  // in reverse.
  TempFolder temp;
  /// Longer than a socket's address may be.
  const Path home = temp / std::string(120, 'h');
  // On Linux a socket address holds 108 bytes of path, fewer than the folder's name alone.
  const MeetingPlace place = MeetingPlace::open(home).value();
};

TEST_F(AgentSocket, IsPrivateAndTakenOverOnlyWhenStale) {
  auto listener = place.listen();
  ASSERT_TRUE(listener);
  EXPECT_EQ(fs::status(home / ".local/state/app.brindle.desktop").permissions(), fs::perms::owner_all);
  // Refused while the first listener still holds its descriptor.
  EXPECT_EQ(outcome_of(place.listen()), "another Brindle is already listening");
  EXPECT_TRUE(place.connect());

  *listener = FileDescriptor();
  // With the descriptor closed nobody answers, and the place can be taken again.
  EXPECT_FALSE(place.connect());
  EXPECT_EQ(outcome_of(place.listen()), "ok");
}

TEST_F(AgentSocket, KeepsConnectionsApartAndEndsOnlyTheOneThatMisbehaves) {
  Peer closed;
  // The closing callback writes the connection's id to this socket, so the test can wait for it
  // with hear. It is declared before `connections` and so outlives it.
  const Peer reporter{attach(closed)};
  Connections connections;
  connections.announce(home);
  connections.listen(home, {[&](std::uint64_t id, const std::string& line) { connections.reply(id, line + line); },
                            [&](std::uint64_t id) { reporter.say(std::to_string(id)); }});
  // There is no such program: an application that has announced itself is waited for, not started again.
  Peer first{reach_application(place, "/nowhere").value()};
  Peer second{place.connect()};

  // Exactly the allowed length is still served; twice that length closes the connection further
  // down.
  const std::string large(max_request_bytes, 'a');
  first.say(large);
  second.say("b\xFF");
  // The invalid byte was replaced before the callback saw the line, since both copies hold the
  // replacement character.
  EXPECT_EQ(second.hear(), "b\uFFFDb\uFFFD");
  EXPECT_TRUE(first.hear() == large + large);

  first.say(large + large);
  EXPECT_EQ(first.hear(), "(closed)");
  // The first connection has id 0.
  EXPECT_EQ(closed.hear(), "0");
  // A reply to a connection that has gone is dropped, and the other one still works.
  connections.reply(0, "too late");
  second.say("c");
  EXPECT_EQ(second.hear(), "cc");
}

TEST_F(AgentSocket, StartsTheApplicationInTheSessionItLastRanIn) {
  ::setenv("XDG_CURRENT_DESKTOP", "last", 1);
  // The announcement records the variable. It is unset right after, so the program started below
  // can only have it from that record.
  ASSERT_TRUE(place.announce_application());
  ::unsetenv("XDG_CURRENT_DESKTOP");
  // The script writes the desktop name and the target of its standard input beside itself, then
  // fails, so that reaching the application ends with an error.
  put_file(temp / "app", "#!/bin/sh\necho $XDG_CURRENT_DESKTOP $(readlink /proc/$$/fd/0) > \"$0.seen\"\nexit 1\n");
  fs::permissions(temp / "app", fs::perms::owner_all);

  EXPECT_THAT(outcome_of(reach_application(place, temp / "app")), HasSubstr("couldn't be started"));
  EXPECT_EQ(file_bytes(temp / "app.seen"), "last /dev/null\n");
}

/// The page's side of the connections, answering when it is told to.
class Page {
 public:
  explicit Page(Connections& connections) : connections_(connections) {}

  ConnectionEvents events() {
    return {[this](std::uint64_t id, const std::string& line) {
              const std::lock_guard lock(mutex_);
              // Counted on arrival, answered or not, so heard() shows how many lines Connections
              // has let through.
              ++heard_;
              if (reply_.empty()) {
                waiting_.emplace_back(id, line);
              } else {
                // "quiet" gets an empty reply, which the test below expects to send the client
                // nothing.
                connections_.reply(id, line == "quiet" ? "" : reply_);
              }
            },
            [](std::uint64_t) {}};
  }

  /// Answers what waits, and from then on every line at once. An empty reply keeps the page from answering.
  void answer_with(std::string reply) {
    const std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
    // Replies go out with mutex_ held, so reply() must not call back into this page on the same
    // thread.
    for (const auto& [id, line] : std::exchange(waiting_, {})) connections_.reply(id, reply_);
  }

  std::size_t heard() {
    const std::lock_guard lock(mutex_);
    return heard_;
  }

 private:
  Connections& connections_;
  std::mutex mutex_;
  std::string reply_;
  std::vector<std::pair<std::uint64_t, std::string>> waiting_;
  std::size_t heard_ = 0;
};

/// Writes lines without reading, until the socket has stayed full for a while or it has written `limit`. Returns how
/// many it wrote.
std::size_t flood(const Peer& client, const std::string& line, std::size_t limit) {
  // The socket doesn't block during the flood; the old flags return afterwards, because say and
  // hear use the same socket.
  const int flags = ::fcntl(client.socket.get(), F_GETFL);
  ::fcntl(client.socket.get(), F_SETFL, flags | O_NONBLOCK);
  std::string unsent;
  std::size_t written = 0;
  pollfd watched{client.socket.get(), POLLOUT};
  // A send may take only part of a line; the rest stays in `unsent` and goes first next time. A
  // line counts once its last byte is written, and half a second without room ends the loop.
  while (written < limit) {
    if (unsent.empty()) unsent = line + "\n";
    const ssize_t count = ::send(client.socket.get(), unsent.data(), unsent.size(), MSG_NOSIGNAL);
    if (count > 0) {
      unsent.erase(0, static_cast<std::size_t>(count));
      if (unsent.empty()) ++written;
    } else if (errno != EAGAIN || ::poll(&watched, 1, 500) != 1) {
      break;
    }
  }
  ::fcntl(client.socket.get(), F_SETFL, flags);
  return written;
}

TEST_F(AgentSocket, ReadsAClientOnlyAsFastAsThePageAnswersAndTheClientReads) {
  Connections connections;
  Page page(connections);
  connections.listen(home, page.events());
  Peer flooding = connect();
  const std::string request = R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})";

  // A page that is busy gets no more than its share, however much is sent.
  const std::size_t limit = 100'000;
  std::size_t sent = flood(flooding, request, limit);
  // Stopping short of the limit means the sender was held back, not that it ran out of lines.
  EXPECT_LT(sent, limit);
  eventually([&] { return page.heard() >= max_waiting_lines; });
  // Reaching the bound is waited for, then it must be met exactly: one line more would mean the
  // page got more than its share.
  EXPECT_EQ(page.heard(), max_waiting_lines);

  // Replies that are not read stop the reading too, once they pass their own bound.
  const std::string reply(64 * 1024, 'r');
  page.answer_with(reply);
  sent += flood(flooding, request, limit);
  EXPECT_LT(sent, limit);
  // From here each line heard costs a 64 KiB reply, so the count of lines shows how many reply
  // bytes were let pile up. Three times the bound leaves slack.
  EXPECT_LT(page.heard(), max_waiting_lines + 3 * max_unsent_bytes / reply.size());

  // Meanwhile others are answered, and once the client reads, it has every answer and is read again.
  Peer other = connect();
  other.say(request);
  EXPECT_EQ(other.hear().size(), reply.size());
  // As many replies as lines written: none was lost while reading was held back.
  for (std::size_t count = 0; count < sent; ++count) ASSERT_EQ(flooding.hear().size(), reply.size()) << count;
  page.answer_with("short");
  flooding.say("quiet");
  flooding.say(request);
  // "quiet" produced no line, and the new reply shows that the client is being read again.
  EXPECT_EQ(flooding.hear(), "short");
}

TEST_F(AgentSocket, TurnsAwayClientsBeyondItsBoundAtOnceAndServesTheRest) {
  Connections connections;
  Page page(connections);
  page.answer_with("answer");
  connections.listen(home, page.events());
  std::vector<Peer> admitted(max_connections);
  for (Peer& peer : admitted) peer = connect();
  // A connect can succeed before the listener has accepted it; an answer proves that each peer has
  // its place before the extra clients come.
  for (Peer& peer : admitted) {
    peer.say("ask");
    ASSERT_EQ(peer.hear(), "answer");
  }

  // Many refusals in a row, so that one which kept a place or a descriptor would add up. Each
  // client must hear the reason before the end of its connection.
  for (int attempt = 0; attempt < 500; ++attempt) {
    Peer turned_away{place.connect()};
    ASSERT_THAT(turned_away.hear(), HasSubstr("Brindle is already serving 64 connections"));
    ASSERT_EQ(turned_away.hear(), "(closed)");
  }
  admitted.front().say("ask");
  EXPECT_EQ(admitted.front().hear(), "answer");

  // Destroying the peer closes its socket and frees one place.
  admitted.pop_back();
  // The listener learns of the departure in its own time.
  eventually([&] {
    // An attempt that comes too early hears the refusal instead of "answer"; its socket closes
    // with the scope, and the next round tries again.
    Peer late = connect();
    late.say("ask");
    return late.hear() == "answer";
  });
}

}  // namespace
}  // namespace pelmarsh_lib::agent
