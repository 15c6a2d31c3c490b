/*
 * Checks atomic writes, appends, bounded reads, path containment, record parsing and text
 * decoding. The file tests work in temporary folders and look at the disk after a failure as well
 * as after a success: old bytes must stand, and no temporary file or new folder may remain. A full
 * disk is imitated by lowering the process's limit on file size, which must be raised again before
 * other files are written.
 */
#include "platform/files.hpp"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include "platform/file_scope.hpp"
#include "platform/paths.hpp"
#include "platform/stored_record.hpp"
#include "platform/utf8.hpp"
#include "temp_folder.hpp"

namespace pelmarsh_lib {
namespace {

using namespace std::string_literals;

TEST(WriteAtomic, CreatesFoldersAndKeepsThePermissionsOfWhatItReplaces) {
  const TempFolder temp;
  const Path file = temp / "a/b/card.json";
  ASSERT_EQ(outcome_of(write_atomic(file, "a longer first text")), "ok");
  // A usual umask such as 022 would strip bits from 0666 on a new file, so this mode survives only
  // if it is set explicitly on the replacement.
  for (const auto permissions : {fs::perms{0600}, fs::perms{0666}}) {
    fs::permissions(file, permissions);
    ASSERT_EQ(outcome_of(write_atomic(file, "second")), "ok");
    EXPECT_EQ(fs::status(file).permissions(), permissions);
  }
  EXPECT_EQ(file_bytes(file), "second");
  EXPECT_FALSE(fs::exists(temp / "a/b/card.json.tmp"));
}

TEST(WriteAtomic, KeepsTheOldBytesWhenItFails) {
  const TempFolder temp;
  put_file(temp / "card.json", "old");
  // A folder with something in it holds the temporary name, so the temporary file cannot be made
  // and the write fails before it reaches card.json.
  put_file(temp / "card.json.tmp/in-the-way");
  EXPECT_FALSE(write_atomic(temp / "card.json", "new"));
  EXPECT_EQ(file_bytes(temp / "card.json"), "old");
}

TEST(WriteAtomic, NeverWritesThroughALinkUnderTheTemporaryName) {
  const TempFolder temp;
  put_file(temp / "other", "untouched");
  // Opening the temporary name through this link would overwrite other, and renaming the link into
  // place would turn card.json into a link. The checks below rule out both.
  fs::create_symlink(temp / "other", temp / "card.json.tmp");
  ASSERT_EQ(outcome_of(write_atomic(temp / "card.json", "new")), "ok");
  EXPECT_EQ(file_bytes(temp / "other"), "untouched");
  EXPECT_FALSE(fs::is_symlink(temp / "card.json"));
}

TEST(AppendToFile, LeavesTheFileAsItWasWhenOnlyPartOfTheTextFits) {
  const TempFolder temp;
  const Path log = temp / "log.jsonl";
  put_file(log, "{\"fill\":0.5}\n");
  // A limit on the file's size stands in for a full disk: the write takes what fits, and then fails.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limit = saved;
  // Leaves room for 4 of the 11 bytes to be appended, so the part that was written has to be cut
  // off again.
  limit.rlim_cur = fs::file_size(log) + 4;
  // By default SIGXFSZ ends the process. Once it is ignored, the write fails with an error
  // instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const Result<void> appended = append_to_file(log, "{\"fill\":1}\n");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, handler);
  EXPECT_FALSE(appended);
  EXPECT_EQ(file_bytes(log), "{\"fill\":0.5}\n");
  ASSERT_EQ(outcome_of(append_to_file(log, "{\"fill\":1}\n")), "ok");
  EXPECT_EQ(file_bytes(log), "{\"fill\":0.5}\n{\"fill\":1}\n");
}

/// Every path below the folder, relative to it.
std::vector<std::string> paths_below(const Path& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    paths.push_back(entry.path().lexically_relative(folder));
  // The iterator gives no fixed order, so the paths are sorted before they are compared.
  std::ranges::sort(paths);
  return paths;
}

/// Runs `write` while a file may grow by no more than `limit` bytes, as on a full disk.
template <typename Write>
Result<void> on_a_full_disk(rlim_t limit, Write write) {
  // The limit applies to the size of every file the process writes, so `write` should do nothing
  // but the write under test. It must return rather than throw, because the limit and the signal
  // handler are put back after the call.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit full = saved;
  full.rlim_cur = limit;
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &full);
  Result<void> written = write();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, handler);
  return written;
}

TEST(WriteAtomic, LeavesNothingBehindWhenAWriteFailsOrIsRefused) {
  const TempFolder temp;
  put_file(temp / "kept/card.json", "old");
  // File systems commonly allow 255 bytes in a name. 300 is too long by itself, while 254 fits but
  // would not with .tmp added, which makes 258.
  const std::string too_long(300, 'n');
  const std::string longest(254, 'n');
  // Apart from kept, the folders in these paths do not exist yet. A write that makes them and then
  // fails must remove them too, which is why the same two paths are expected after each case.
  const std::pair<std::string, std::function<Result<void>()>> writes[] = {
      {"a name too long", [&] { return write_atomic(temp / "a/b" / too_long, "x"); }},
      {"a name too long in a folder that is there", [&] { return write_atomic(temp / "kept/new" / too_long, "x"); }},
      {"a full disk", [&] { return on_a_full_disk(2, [&] { return write_atomic(temp / "c/d/card.json", "new"); }); }},
      {"a full disk, replacing",
       [&] { return on_a_full_disk(2, [&] { return write_atomic(temp / "kept/card.json", "new"); }); }},
      {"a file too large for any disk",
       [&] {
         return write_piece_atomic(temp / "e/film", "x", {0, UINT64_MAX});
       }},
      {"a file larger than the disk",
       [&] {
         // Unlike UINT64_MAX, 2^62 fits in a signed 64-bit file offset, so a check for overflow
         // alone does not catch it.
         return write_piece_atomic(temp / "e/film", "x", {0, std::uint64_t{1} << 62});
       }},
      {"a piece of a name too long",
       [&] {
         return write_piece_atomic(temp / "f" / too_long, "x", {0, 1});
       }},
      {"a piece on a full disk",
       [&] { return on_a_full_disk(2, [&] {
               return write_piece_atomic(temp / "g/" / longest, "abc", {0, 9});
             }); }},
  };
  for (const auto& [how, write] : writes) {
    EXPECT_FALSE(write()) << how;
    EXPECT_EQ(paths_below(temp.path()), (std::vector<std::string>{"kept", "kept/card.json"})) << how;
    EXPECT_EQ(file_bytes(temp / "kept/card.json"), "old") << how;
  }
}

TEST(ReadWholeFile, RefusesAtOnceWhatIsNoRegularFileOrLargerThanAsked) {
  const TempFolder temp;
  // Opening a pipe for reading normally waits for a writer, so a read that did not check the type
  // first would hang here.
  ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
  put_file(temp / "record", "0123456789");
  EXPECT_EQ(outcome_of(read_whole_file(temp / "pipe")), "not a regular file");
  EXPECT_EQ(outcome_of(read_whole_file("/dev/zero")), "not a regular file");
  // The limit is inclusive: 10 bytes are refused at 9 and read at 10.
  EXPECT_EQ(outcome_of(read_whole_file(temp / "record", 9)), "the file is too large to read: 10 bytes");
  EXPECT_EQ(read_whole_file(temp / "record", 10), "0123456789");
}

TEST(Paths, ContainmentGoesByWhereAPathLeads) {
  const TempFolder temp;
  const Path data = temp / "data";
  put_file(data / "sub/file");
  put_file(temp / "data-2/file");
  fs::create_symlink(temp / "data-2", data / "out");
  // dangling leads to a path beside data where nothing exists yet, and circle leads only to
  // itself. Neither may count as inside.
  fs::create_symlink("../not-yet", data / "dangling");
  fs::create_symlink("circle", data / "circle");
  fs::create_symlink("sub", data / "in");
  fs::create_symlink(data, temp / "alias");

  for (const auto* inside : {"data/sub/file", "data/new/deeper", "data/in/file", "alias/sub", "data/sub/../new"}) {
    EXPECT_TRUE(folder_contains(temp / inside, data)) << inside;
  }
  // data is not inside itself, and data-2 shares only the beginning of its name. The s suffix
  // keeps the NUL in the last path, which a plain C string would cut to "data/..".
  for (const std::string& outside :
       {"data"s, "data/"s, "data/sub/.."s, "data-2/file"s, "data/out/file"s, "data/dangling"s, "data/circle/x"s,
        "data/none/../../data-2"s, "data/none/../out/file"s, "data/..\0/x"s}) {
    EXPECT_FALSE(folder_contains(temp / outside, data)) << outside;
  }
  EXPECT_TRUE(same_folder(temp / "alias/", data));
  // An empty path names no folder, so it does not even match itself.
  EXPECT_FALSE(same_folder("", ""));
  EXPECT_FALSE(folder_contains(data, ""));
}

TEST(Paths, ABatchInOneFolderResolvesAsEachPathAlone) {
  const TempFolder temp;
  const Path data = temp / "data";
  put_file(data / "cards/a.json");
  put_file(data / "sub/b.json");
  put_file(temp / "elsewhere/c.json");
  fs::create_symlink(temp / "elsewhere/c.json", data / "cards/out.json");
  fs::create_symlink("../sub/b.json", data / "cards/in.json");
  fs::create_symlink(temp / "elsewhere", data / "away");
  fs::create_symlink(data, temp / "alias");
  // Paths are resolved against the folders allowed so far, so this has to come before the calls
  // below.
  allow_folder_in_scope(data);

  std::vector<Path> paths;
  for (const std::string& name :
       {"data/cards/a.json"s, "data/cards/none.json"s, "data/cards/out.json"s, "data/cards/in.json"s,
        "data/away/c.json"s, "alias/cards/a.json"s, "data/cards/../sub/b.json"s, "data/cards/.."s, "data/cards/"s,
        "elsewhere/c.json"s, "data/cards/a\0.json"s}) {
    paths.push_back(temp / name);
  }
  // This one stays relative, since it is not joined to the temporary folder.
  paths.emplace_back("data/cards/a.json");
  const auto batch = resolve_all_in_scope(paths);
  ASSERT_EQ(batch.size(), paths.size());
  for (std::size_t index = 0; index < paths.size(); ++index) {
    const auto alone = resolve_in_scope(paths[index]);
    EXPECT_EQ(outcome_of(batch[index]), outcome_of(alone)) << paths[index];
    if (alone && batch[index]) EXPECT_EQ(*batch[index], *alone) << paths[index];
  }
  // The loop would also pass if both functions were wrong in the same way, so some results are
  // fixed here: the link out of data is forbidden, and the link within it resolves to its target.
  EXPECT_EQ(outcome_of(batch[0]), "ok");
  EXPECT_THAT(outcome_of(batch[2]), testing::HasSubstr("forbidden path"));
  EXPECT_EQ(*batch[3], data / "sub/b.json");
  EXPECT_THAT(outcome_of(batch[4]), testing::HasSubstr("forbidden path"));
  EXPECT_EQ(*batch[5], data / "cards/a.json");
}

TEST(StoredRecord, ParsesWhatThePageWouldReadTheSameAndLeavesTheRestToIt) {
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  // "none" means that no value is returned, as for a lone surrogate, a number too large for a
  // double, or nesting 300 deep. A byte order mark is skipped, the last of two equal keys wins,
  // and 2^53 + 1 keeps its digits, which a double could not hold.
  const std::pair<std::string, std::string> cases[] = {
      {"{\n  \"b\": 1,\n  \"a\": [1.5, -0.0, 9007199254740993, \"\u00e9\", \"[{\"]\n}\n",
       R"({"b":1,"a":[1.5,-0.0,9007199254740993,"é","[{"]})"},
      {"\xEF\xBB\xBF{\"a\": 1}", R"({"a":1})"},
      {R"({"a": 1, "a": 2})", R"({"a":2})"},
      {R"({"a": 1)", "none"},
      {"", "none"},
      {"[1] x", "none"},
      {R"(["\ud800"])", "none"},
      {"[1e400]", "none"},
      {deep, "none"},
  };
  for (const auto& [text, expected] : cases) {
    const auto value = parse_record(text);
    EXPECT_EQ(value ? value->dump() : "none", expected) << text;
  }
}

TEST(Utf8, NamesAndReplacesBadSequences) {
  EXPECT_EQ(outcome_of(check_utf8("a€😀")), "ok");
  EXPECT_EQ(outcome_of(check_utf8("ab\xFF")), "invalid utf-8 sequence of 1 bytes from index 2");
  // These bytes would encode the surrogate U+D800, which UTF-8 does not allow, so the error is at
  // the first byte.
  EXPECT_EQ(outcome_of(check_utf8("\xED\xA0\x80")), "invalid utf-8 sequence of 1 bytes from index 0");
  EXPECT_EQ(outcome_of(check_utf8("a\xE2\x82")), "incomplete utf-8 byte sequence from index 1");
  // The cut-off pair E2 82 becomes one replacement character, not two, and the z after it is kept.
  EXPECT_EQ(lossy_utf8("\xE2\x82z\xC0€"), "\uFFFDz\uFFFD€");
}

TEST(Utf8, ReadsTextOfOtherEncodingsAsWhatItSays) {
  // Bytes that are not UTF-8 are read as Windows-1252, where 93 is a curly quote. Café with a
  // stray FF stays UTF-8 because its é is valid. FF FE marks little-endian UTF-16: 3D D8 00 DE is
  // the pair D83D DE00, the emoji, and the odd last byte is replaced. FE FF marks big-endian, here
  // ending in half a pair.
  const std::pair<std::string, std::string> cases[] = {
      {"Caf\xE9 cr\xE8me, na\xEFve", "Café crème, naïve"},
      {"\x93quoted\x94 \x80 5 \x85 \x81", "“quoted” € 5 … \u0081"},
      {"Café\xFF", "Café\uFFFD"},
      {"Café", "Café"},
      {std::string("\xFF\xFE"
                   "C\0a\0=\xD8\0\xDE\x01",
                   11),
       "Ca😀\uFFFD"},
      {std::string("\xFE\xFF\0C\xD8\x3D", 6), "C\uFFFD"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(decode_text(bytes), text) << bytes;
}

}  // namespace
}  // namespace pelmarsh_lib
