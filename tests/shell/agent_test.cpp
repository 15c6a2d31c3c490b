#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>

#include <csignal>
#include <deque>
#include <future>

#include "agent/connections.hpp"
#include "agent/launcher.hpp"
#include "agent/relay.hpp"
#include "platform/files.hpp"
#include "temp_folder.hpp"

namespace pelmarsh_lib::agent {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr int patience_ms = 20'000;

/// One end of a socket, in lines.
struct Peer {
  void say(const std::string& line) const { std::ignore = write_all(socket.get(), line + "\n"); }

  std::string hear() {
    pollfd watched{socket.get(), POLLIN};
    while (heard.empty() && !reader.ended() && ::poll(&watched, 1, patience_ms) == 1) {
      for (Line& line : reader.read(socket.get())) heard.push_back(std::move(line.text));
    }
    if (heard.empty()) return reader.ended() ? "(closed)" : "(silence)";
    std::string line = std::move(heard.front());
    heard.pop_front();
    return line;
  }

  FileDescriptor socket{};
  LineReader reader{};
  std::deque<std::string> heard;
};

/// Gives `peer` one end of a new socket and returns the other.
FileDescriptor attach(Peer& peer) {
  std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  peer = Peer{FileDescriptor(ends[0])};
  return FileDescriptor(ends[1]);
}

TEST(Relay, AnswersEveryRequestWhateverBecomesOfTheApplication) {
  Peer client, first, second;
  const FileDescriptor streams = attach(client);
  std::deque<Result<FileDescriptor>> attempts;
  attempts.emplace_back(attach(first));
  attempts.emplace_back(failure("No display."));
  attempts.emplace_back(attach(second));
  const Connector connect = [&, next = std::size_t{0}]() mutable { return std::move(attempts.at(next++)); };
  auto relay = std::async([&] { return outcome_of(relay_lines(streams.get(), streams.get(), connect)); });

  client.say("not json");
  EXPECT_THAT(client.hear(), HasSubstr("-32700"));
  client.say(std::string(5 * max_request_bytes, '['));
  EXPECT_THAT(client.hear(), HasSubstr("-32600"));

  const std::string greeting = R"({"id":1,"method":"initialize"})";
  client.say(greeting);
  EXPECT_EQ(first.hear(), greeting);
  first.say(R"({"id":1,"result":{}})");
  EXPECT_EQ(client.hear(), R"({"id":1,"result":{}})");

  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
  client.say(R"({"params":)" + deep + R"(,"id":"cut short","method":"tools/call"})");
  EXPECT_THAT(first.hear(), HasSubstr("cut short"));
  std::ignore = write_all(first.socket.get(), R"({"id":"cut)");
  first = {};
  EXPECT_THAT(client.hear(), AllOf(HasSubstr(R"("id":"cut short")"), HasSubstr("closed before it answered")));

  client.say(R"({"method":"notifications/cancelled"})");
  client.say(R"({"id":3,"method":"ping"})");
  EXPECT_THAT(client.hear(), AllOf(HasSubstr(R"("id":3)"), HasSubstr("No display.")));

  client.say(R"({"id":4,"method":"ping"})");
  ::shutdown(client.socket.get(), SHUT_WR);
  EXPECT_EQ(second.hear(), greeting);
  EXPECT_EQ(second.hear(), R"({"id":4,"method":"ping"})");
  second.say(R"({"id":1,"result":{}})");
  second.say(R"({"id":4,"result":"\ud83d"})");
  EXPECT_EQ(client.hear(), R"({"id":4,"result":"\ud83d"})");
  EXPECT_EQ(relay.get(), "ok");
}

class AgentSocket : public testing::Test {
 protected:
  TempFolder temp;
  /// Longer than a socket's address may be.
  const Path home = temp / std::string(120, 'h');
  const MeetingPlace place = MeetingPlace::open(home).value();
};

TEST_F(AgentSocket, IsPrivateAndTakenOverOnlyWhenStale) {
  auto listener = place.listen();
  ASSERT_TRUE(listener);
  EXPECT_EQ(fs::status(home / ".local/state/app.brindle.desktop").permissions(), fs::perms::owner_all);
  EXPECT_EQ(outcome_of(place.listen()), "another Brindle is already listening");
  EXPECT_TRUE(place.connect());

  *listener = FileDescriptor();
  EXPECT_FALSE(place.connect());
  EXPECT_EQ(outcome_of(place.listen()), "ok");
}

TEST_F(AgentSocket, KeepsConnectionsApartAndEndsOnlyTheOneThatMisbehaves) {
  Peer closed;
  const Peer reporter{attach(closed)};
  Connections connections;
  connections.announce(home);
  connections.listen(home, {[&](std::uint64_t id, const std::string& line) { connections.reply(id, line + line); },
                            [&](std::uint64_t id) { reporter.say(std::to_string(id)); }});
  // There is no such program: an application that has announced itself is waited for, not started again.
  Peer first{reach_application(place, "/nowhere").value()};
  Peer second{place.connect()};

  const std::string large(max_request_bytes, 'a');
  first.say(large);
  second.say("b\xFF");
  EXPECT_EQ(second.hear(), "b\uFFFDb\uFFFD");
  EXPECT_TRUE(first.hear() == large + large);

  first.say(large + large);
  EXPECT_EQ(first.hear(), "(closed)");
  EXPECT_EQ(closed.hear(), "0");
  connections.reply(0, "too late");
  second.say("c");
  EXPECT_EQ(second.hear(), "cc");
}

TEST_F(AgentSocket, StartsTheApplicationInTheSessionItLastRanIn) {
  ::setenv("XDG_CURRENT_DESKTOP", "last", 1);
  ASSERT_TRUE(place.announce_application());
  ::unsetenv("XDG_CURRENT_DESKTOP");
  put_file(temp / "app", "#!/bin/sh\necho $XDG_CURRENT_DESKTOP $(readlink /proc/$$/fd/0) > \"$0.seen\"\nexit 1\n");
  fs::permissions(temp / "app", fs::perms::owner_all);

  EXPECT_THAT(outcome_of(reach_application(place, temp / "app")), HasSubstr("couldn't be started"));
  EXPECT_EQ(file_bytes(temp / "app.seen"), "last /dev/null\n");
}

}  // namespace
}  // namespace pelmarsh_lib::agent
