/*
 * Checks that a document arriving in numbered pieces is joined again, and that oversized or
 * malformed input is refused. Messages go one by one into a single CaptureChunks that keeps state
 * between them, and the joined text goes to captured_html.
 */
#include "lib/capture_chunks.hpp"

#include <gtest/gtest.h>

namespace pelmarsh_lib {
namespace {

TEST(CaptureChunks, JoinsTheLastDocumentsPiecesAndIgnoresTheRest) {
  CaptureChunks chunks;
  EXPECT_FALSE(chunks.started());
  // The second message opens a set of two, which drops the text of the first; the later ones must
  // not disturb it.
  for (const char* message : {"chunk/0/3/left%20behind", "chunk/0/2/%7B%22html%22%3A%22caf", "chunk/1/3/x",
                              "chunk/2/2/x", "chunk/0/0/", "chunk/-1/2/x", "chunk/1", "other/1/2/x"}) {
    EXPECT_EQ(chunks.add(message).value(), std::nullopt) << message;
  }
  EXPECT_TRUE(chunks.started());
  // A body follows the address's piece, and is taken as it is: "%" in it is no escape.
  EXPECT_EQ(captured_html(chunks.add("chunk/1/2/%C3%A9", R"(/100%"})").value().value()).value(), "café/100%");
}

TEST(CaptureChunks, RefusesTooMuchAndWhatIsNoPage) {
  EXPECT_FALSE(CaptureChunks().add("chunk/0/99999999999/x"));
  EXPECT_FALSE(CaptureChunks().add("chunk/0/2/" + std::string(CaptureChunks::most_bytes + 1, 'x')));
  EXPECT_FALSE(CaptureChunks().add("chunk/0/2/", std::string(CaptureChunks::most_bytes + 1, 'x')));
  for (const char* joined : {"", "\xFF", "[]", R"({"html":1})"}) EXPECT_FALSE(captured_html(joined)) << joined;
}

}  // namespace
}  // namespace pelmarsh_lib
