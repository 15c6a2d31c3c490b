/*
 * Checks range parsing, call decoding, reply encoding and grant lookup on fixed inputs, with no
 * set-up shared between tests. Input that cannot be used has to come back as an empty or failed
 * result, and accepted input is compared value by value.
 */
#include <gmock/gmock.h>

#include "platform/byte_range.hpp"
#include "platform/capabilities.hpp"
#include "platform/messages.hpp"

namespace pelmarsh_lib {
namespace {

TEST(ByteRange, ReadsOneRangeAndIgnoresAnythingElse) {
  // The content is 10 bytes long and a range is a start and a length, so the inclusive 2-4 becomes
  // {2, 3} and 8-99 is cut to {8, 2}. A start right at the end gives an empty range, not nullopt.
  const std::vector<std::pair<std::string, std::optional<ByteRange>>> cases{
      {"bytes=0-", ByteRange{0, 10}},
      {"bytes=2-4", ByteRange{2, 3}},
      {"bytes=8-99", ByteRange{8, 2}},
      {"bytes=-3", ByteRange{7, 3}},
      {"bytes=-99", ByteRange{0, 10}},
      {"bytes=10-", ByteRange{0, 0}},
      {"bytes=4-2", std::nullopt},
      {"bytes=-", std::nullopt},
      {"bytes=0-1,4-5", std::nullopt},
      {"bytes=99999999999999999999-", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [header, range] : cases) EXPECT_EQ(parse_byte_range(header, 10), range) << header;
}

TEST(Messages, AMalformedCallIsRefusedWithAText) {
  // The brackets balance, so the nesting alone must get this message refused.
  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
  for (const std::string& message : std::vector<std::string>{
           "",
           "[]",
           R"({"key":"k"})",
           R"({"key":7,"command":"quit"})",
           R"({"key":"kk","command":"quit"})",
           R"({"key":"k","command":"\ud83d"})",
           "{\"key\":\"k\",\"command\":\"\xff\"}",
           R"({"key":"k","command":"quit","args":{"payload":)" + deep + "}}",
       }) {
    EXPECT_FALSE(decode_call(message, "k")) << message.substr(0, 60);
  }
  const auto odd = decode_call(R"({"key":"k","command":"quit","args":7,"headers":{"a":1,"path":"p"}})", "k");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->args, Json::object());
  EXPECT_THAT(odd->headers, testing::ElementsAre(testing::Pair("path", "p")));
}

TEST(Messages, AReplyIsJsonWhateverBytesItHolds) {
  EXPECT_EQ(encode_reply(failure("bad \xff name")), "{\"error\":\"bad \uFFFD name\"}");
}

TEST(Capabilities, NeedTheCommandTheWindowAndTheAddressInOneGrant) {
  const std::vector<Capability> grants{{{"main"}, {"open"}, {"https://*"}}, {{"card-*"}, {"pin"}, {}}};
  const auto granted = [&](const char* window, const char* command, const std::string& url) {
    return check_granted(grants, {.command = command, .window = window, .args = {{"url", url}}}).has_value();
  };
  EXPECT_TRUE(granted("main", "open", "HTTPS://example.com/a/b"));
  EXPECT_TRUE(granted("card-a", "pin", ""));
  // The window is in one grant and the command in the other, which must not add up to a
  // permission.
  EXPECT_FALSE(granted("card-a", "open", "https://example.com"));
  EXPECT_FALSE(granted("capture-1", "pin", ""));
  EXPECT_FALSE(granted("main", "open", "file:///https://"));
  EXPECT_FALSE(granted("main", "open", std::string("https://a\0b", 11)));
}

}  // namespace
}  // namespace pelmarsh_lib
