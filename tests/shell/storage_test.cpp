/*
 * Runs the storage functions against real temporary folders and reads the disk back, so that a
 * refusal has to leave the files alone as well as return the right text. The DataFiles fixture
 * gives its tests a data folder with links that lead out of it. The app-local test works in a
 * folder of its own, and the queue test records only the order in which work is released.
 */
#include <gmock/gmock.h>

#include "data_home.hpp"
#include "storage/app_local_files.hpp"
#include "storage/data_files.hpp"
#include "storage/path_queue.hpp"

namespace pelmarsh_lib::storage {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

class DataFiles : public DataHome {
 protected:
  void SetUp() override {
    start();
    put_file(outside / "file", "untouched");
    // The target comes first in these calls: out leads to an outside folder, dangling to an
    // outside file that does not exist, and in leads from outside back into the data folder.
    fs::create_symlink(outside, default_folder / "out");
    fs::create_symlink(outside / "not-yet", default_folder / "dangling");
    fs::create_symlink(default_folder / "inside", outside / "in");
  }

  std::string write_piece(const Path& path, std::string_view bytes, FilePiece piece) {
    return outcome_of(write_data_bytes(*state, {path, piece}, bytes));
  }

  const Path outside = home / "Documents/Brindle 2";
};

TEST_F(DataFiles, NoCommandGetsOutOfTheFolder) {
  const auto expect_refusal = [&](const Path& path, const std::string& reason) {
    const std::string refusal = reason + path.native();
    EXPECT_EQ(outcome_of(write_data_text(*state, path, "x")), refusal);
    EXPECT_EQ(outcome_of(append_data_text(*state, path, "x")), refusal);
    EXPECT_EQ(write_piece(path, "x", {0, 1}), refusal);
    // A write through dangling would create a file outside, but removal takes away the link itself
    // and is allowed. The path dangling/x has the file name x, so its removal is still checked.
    if (path.filename() != "dangling") {
      EXPECT_EQ(outcome_of(remove_data_path(*state, path)), refusal);
    }
  };
  for (const Path& path : {Path("relative"), default_folder / "a/../b", default_folder / "..\0/x"s}) {
    expect_refusal(path, "not a path in the data folder: ");
  }
  for (const Path& path : {default_folder, default_folder / "", default_folder / ".", outside / "file", outside / "in",
                           default_folder / "out/file", default_folder / "dangling", default_folder / "dangling/x"}) {
    expect_refusal(path, "not in the data folder: ");
  }
  EXPECT_EQ(file_bytes(outside / "file"), "untouched");
  // The two entries are file and in; a third would show that a write had followed dangling and
  // created not-yet.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), {}), 2);
}

TEST_F(DataFiles, OnlyTheFolderAndWhatItHoldsCanBeOpened) {
  fs::create_symlink("a/b", default_folder / "deep");
  for (const char* path : {"", "a", "a/../b"}) EXPECT_TRUE(resolve_openable_path(*state, default_folder / path));
  // Read as text, deep/../.. climbs to the parent of the data folder, although following the link
  // to a/b first would end in the folder itself. It must be refused all the same.
  for (const auto& path : {".."s, "none/../../Brindle 2"s, "out"s, "dangling"s, "..\0x"s, "deep/../.."s}) {
    EXPECT_FALSE(resolve_openable_path(*state, default_folder / path)) << path;
  }
}

TEST_F(DataFiles, WritesAppendsAndRemoves) {
  // Common file systems allow names of up to 255 bytes, so a temporary name made by adding a
  // suffix to this one would not fit.
  const Path longest = default_folder / "a/b" / std::string(255, 'n');
  EXPECT_EQ(outcome_of(write_data_text(*state, longest, "one")), "ok");
  EXPECT_EQ(outcome_of(append_data_text(*state, longest, "two")), "ok");
  EXPECT_EQ(file_bytes(longest), "onetwo");
  // A folder goes with its contents, a missing path counts as removed, and out/ loses the link but
  // not the folder behind it, despite the slash.
  for (const char* name : {"a", "never-there", "out/", "dangling"}) {
    EXPECT_EQ(outcome_of(remove_data_path(*state, default_folder / name)), "ok") << name;
  }
  EXPECT_TRUE(fs::is_empty(default_folder));
  EXPECT_EQ(file_bytes(outside / "file"), "untouched");
}

TEST_F(DataFiles, BytesAppearWholeWithTheirLastPiece) {
  const Path file = default_folder / "Files/film";
  put_file(file, "old");
  put_file(default_folder / "Files/film.tmp", "another file");
  EXPECT_EQ(write_piece(file, "ab", {0, 5}), "ok");
  // Only two bytes have arrived, so offset 4 leaves a gap. The refusal must keep those two,
  // because the next piece continues at offset 2 and completes the five.
  EXPECT_EQ(write_piece(file, "e", {4, 5}), "the piece does not continue the file");
  EXPECT_EQ(file_bytes(file), "old");
  EXPECT_EQ(write_piece(file, "cde", {2, 5}), "ok");
  EXPECT_EQ(file_bytes(file), "abcde");
  EXPECT_EQ(file_bytes(default_folder / "Files/film.tmp"), "another file");
}

TEST(BytesTarget, ReadsItsHeaders) {
  EXPECT_EQ(read_bytes_target({{"path", "/a+%zz%E2%82%AC"}}, 3)->path, "/a+%zz€");
  EXPECT_EQ(outcome_of(read_bytes_target({{"path", "/%FF"}}, 0)), "invalid utf-8 sequence of 1 bytes from index 1");
  // A raw non-ASCII character in the header counts as no path; it has to be percent-encoded, as in
  // the first check.
  EXPECT_EQ(outcome_of(read_bytes_target({{"path", "/€"}}, 0)), "the request names no path");
  EXPECT_EQ(outcome_of(read_bytes_target({}, 0)), "the request names no path");
  EXPECT_FALSE(read_bytes_target({{"path", "/a"}, {"offset", "-1"}}, 0));
}

TEST(AppLocalFiles, AreThePagesOwnRecordsInOneFolder) {
  const TempFolder temp;
  const Path folder = temp / "local";
  for (const auto& name : {""s, ".hidden"s, ".."s, "a/b"s, "a\\b"s, "a\0b"s}) {
    EXPECT_EQ(outcome_of(write_app_local_file(folder, name, "x")), "not a file name: " + name);
  }
  for (const auto* name : {"data-folder.json", "data-folder.json.tmp", "usage.json.tmp", "Usage.json", "other.json"}) {
    EXPECT_EQ(outcome_of(write_app_local_file(folder, name, "{}")), "not an app-local file: "s + name);
    EXPECT_EQ(outcome_of(read_app_local_file(folder, name)), "not an app-local file: "s + name);
  }
  EXPECT_FALSE(fs::exists(folder));
  // A missing file is a success that holds nullopt, unlike the invalid UTF-8 below, which is a
  // failure.
  EXPECT_EQ(read_app_local_file(folder, "usage.json").value(), std::nullopt);
  EXPECT_EQ(outcome_of(write_app_local_file(folder, "usage.json", "text")), "ok");
  EXPECT_EQ(read_app_local_file(folder, "usage.json").value(), "text");
  put_file(folder / "usage.json", "\xFF");
  EXPECT_FALSE(read_app_local_file(folder, "usage.json"));
}

TEST(PathQueue, OrdersWorkOnOnePathAndItsFoldersButNothingElse) {
  std::vector<PathQueue::Work> spawned;
  PathQueue queue([&](PathQueue::Work work) { spawned.push_back(std::move(work)); });
  std::string ran;
  const char* paths[] = {"/d/a/x", "/d/a//./x", "/d/a/y", "/d/ab", "/d/a", "/d/a/z", "/d/ab"};
  for (int index = 0; const char* path : paths) queue.submit(path, [&ran, n = index++] { ran += std::to_string(n); });

  std::vector<std::string> side_by_side;
  while (!spawned.empty()) {
    // The batch is moved out before it runs, so work released meanwhile lands in the emptied
    // vector and counts as the next round.
    for (const auto& work : std::exchange(spawned, {})) work();
    side_by_side.push_back(std::exchange(ran, ""));
  }
  // Job 1 waits for 0, since both paths mean /d/a/x, and 6 waits for 3. Job 4 is on the folder
  // /d/a and waits for 0, 1 and 2, and 5 waits for 4. /d/ab only shares leading letters with /d/a,
  // so 3 starts at once.
  EXPECT_THAT(side_by_side, ElementsAre("023", "16", "4", "5"));
}

}  // namespace
}  // namespace pelmarsh_lib::storage
