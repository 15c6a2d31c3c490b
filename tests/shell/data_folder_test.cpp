/*
 * Checks where the data folder ends up when the program starts, when the user moves it, and when a
 * move fails or is cut short, with real files in temporary folders. Each test lays out files and
 * often a pointer file, calls start(), which builds a fresh state over the same home, and then
 * compares the status and what is on disk. A move takes two calls, choose() and then apply(). What
 * remains to be done after it, such as deleting the old folder, travels to the next start in the
 * pointer file alone.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "data_folder/choice.hpp"
#include "data_home.hpp"

namespace pelmarsh_lib::data_folder {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Gives the exact bytes expected in the pointer file, so comparing with it also fixes the order of
// the keys and the spacing. The path goes in unescaped, which holds only for paths without quotes
// or backslashes.
std::string pointer_text(const Path& path) {
  return fmt::format(R"({{"path":"{}"}})", path.native());
}

std::string pointer_text(const Path& path, const Path& cleanup) {
  return fmt::format(R"({{"path":"{}","cleanup":"{}"}})", path.native(), cleanup.native());
}

using Placement = DataHome;

TEST_F(Placement, FirstStartTakesOverTheLegacyFolder) {
  put_file(home / "Documents/PelMarsh/brindle.json", "old");
  const auto status = start();
  EXPECT_TRUE(status.is_default);
  EXPECT_EQ(file_bytes(default_folder / "brindle.json"), "old");
  EXPECT_THAT(granted, ElementsAre(default_folder));
  // The default location needs no pointer, so taking over the old folder must not write one.
  EXPECT_FALSE(fs::exists(pointer));
}

TEST_F(Placement, AnUnusablePointerIsLeftAloneUntilTheUserSettlesIt) {
  // In order: empty, not an object, no path, a relative path, a repeated key, a cleanup of the
  // wrong type, a NUL inside the path, and bytes that are not UTF-8.
  for (const char* text : {"", "[]", "{}", "{\"path\":\"relative\"}", R"({"path":"/a","path":"/b"})",
                           R"({"path":"/a","cleanup":1})", R"({"path":"/a\u0000b"})", "{\"path\":\"/\xFF\"}"}) {
    put_file(pointer, text);
    const auto status = start();
    EXPECT_EQ(status.problem, Problem::unreadable) << text;
    EXPECT_EQ(status.path, default_folder);
    EXPECT_EQ(file_bytes(pointer), text);
    // While the pointer is in doubt the default path is only reported, not created. The call after
    // the loop is what drops the pointer and makes the folder.
    EXPECT_FALSE(fs::exists(default_folder));
  }
  EXPECT_EQ(use_default_data_folder(*state).value().problem, Problem::none);
  EXPECT_FALSE(fs::exists(pointer));
  EXPECT_TRUE(fs::exists(default_folder));
}

TEST_F(Placement, AMissingFolderIsTakenButNotCreated) {
  // A null cleanup and an unknown key do not make a pointer unreadable; the absent folder is the
  // only problem here.
  put_file(pointer, fmt::format(R"({{"path":"{}","cleanup":null,"more":{{"path":1}}}})", (home / "drive").native()));
  EXPECT_EQ(start().problem, Problem::missing);
  EXPECT_TRUE(fs::create_directory(home / "drive"));
  // The state is the same as before, so the status has to look at the disk again rather than
  // repeat what the start found.
  EXPECT_EQ(data_folder_status(*state)->problem, Problem::none);
}

TEST_F(Placement, CleanupNeverDeletesTheOnlyCopy) {
  put_file(home / "old/inner/brindle.json");
  // The folder in the pointer is absent, so old may hold the only copy left. The cleanup is
  // neither carried out nor forgotten: the pointer keeps its bytes.
  put_file(pointer, pointer_text(home / "unplugged", home / "old"));
  start();
  EXPECT_EQ(file_bytes(pointer), pointer_text(home / "unplugged", home / "old"));

  // The first cleanup contains the data, and the second is the data folder itself, spelled with a
  // trailing slash. Both are struck from the pointer and nothing is deleted.
  for (const char* cleanup : {"old", "old/inner/"}) {
    put_file(pointer, pointer_text(home / "old/inner", home / cleanup));
    start();
    EXPECT_EQ(file_bytes(pointer), pointer_text(home / "old/inner"));
  }
  EXPECT_TRUE(fs::exists(home / "old/inner/brindle.json"));
}

TEST_F(Placement, CleanupDeletesOnlyAnOldDataFolderApartFromTheDataAndTheUsersOwnFolders) {
  // With the data outside the home, the home and local can be offered for cleanup without
  // containing the data, so something else must protect them.
  const TempFolder other_drive{"/dev/shm"};
  put_file(home / "data/Brindle/brindle.json");
  put_file(other_drive / "Brindle/brindle.json");
  put_file(home / "Pictures/holiday.jpg");
  // These markers make the home, local and canvases look like data folders, so a missing marker
  // cannot be the reason they are kept.
  put_file(home / "brindle.json");
  put_file(home / "local/brindle.json");
  put_file(home / "data/Brindle/canvases/brindle.json");
  const std::pair<Path, Path> kept[] = {
      {home / "data/Brindle", home / "data"},     {home / "data/Brindle", home / "data/Brindle/canvases"},
      {home / "data/Brindle", home / "Pictures"}, {other_drive / "Brindle", home.path()},
      {other_drive / "Brindle", home / "local"},
  };
  // A refused cleanup is logged and taken out of the pointer, so it is not tried again at the next
  // start.
  for (const auto& [folder, cleanup] : kept) {
    put_file(pointer, pointer_text(folder, cleanup));
    testing::internal::CaptureStderr();
    EXPECT_EQ(start().path, folder);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                StartsWith("the old data folder was kept: " + cleanup.native() + ": "));
    EXPECT_EQ(file_bytes(pointer), pointer_text(folder)) << cleanup;
    EXPECT_EQ(state->left_behind.get(), std::nullopt);
  }
  for (const char* survivor :
       {"Pictures/holiday.jpg", "brindle.json", "local/brindle.json", "data/Brindle/canvases/brindle.json"}) {
    EXPECT_TRUE(fs::exists(home / survivor)) << survivor;
  }

  // The opposite case: a marked folder, apart from the data and from the user's own folders, is
  // deleted.
  put_file(home / "old/Brindle/brindle.json");
  put_file(pointer, pointer_text(home / "data/Brindle", home / "old/Brindle"));
  start();
  EXPECT_FALSE(fs::exists(home / "old/Brindle"));
}

TEST_F(Placement, RemovesOnlyTheProgramsOwnTemporaryFiles) {
  const Path canvas = default_folder / "canvases/Birds";
  // Two kinds of name count as the program's own: a record's name with .json.tmp in the places
  // where records are kept, and a dot, hexadecimal digits and .tmp for a piece of a file.
  const char* ours[] = {
      "brindle.json.tmp",
      "canvases/Birds/Files/.1f2e3d4c5b6a7988.tmp",
      "canvases/Birds/.brindle/cards/x.json.tmp",
      "canvases/Birds/.brindle/trash/x/deleted.json.tmp",
      "canvases/Birds/.brindle/trash/x/.brindle/cards/x.json.tmp",
      "canvases/Birds/Pages/Long read/.a0.tmp",
  };
  // Several of these just miss a pattern: .notes is not hexadecimal, and .1f2e3d4c5b6a79881 has 17
  // digits where the one removed above has 16. Others have a .tmp name the user could have given,
  // even inside the trash or the archive.
  const char* theirs[] = {
      "canvases/Birds/Files/report.tmp",
      "canvases/Birds/Files/.notes.tmp",
      "canvases/Birds/Files/.1f2e3d4c5b6a79881.tmp",
      "canvases/Birds/Notes/Idea.md.tmp",
      "canvases/Birds/.brindle/trash/x/Files/report.tmp",
      "canvases/Birds/.brindle/archive/y/Attachments/x/draft.tmp",
      "canvases/Birds/.brindle/cards/x.json",
      "elsewhere.tmp",
  };
  for (const char* path : ours) put_file(default_folder / path, "partial");
  for (const char* path : theirs) put_file(default_folder / path, "the user's");
  put_file(home / "outside/.1a.tmp", "the user's");
  // The names fit, but a folder, a link and a file reached through a linked folder must all stay:
  // only regular files within the tree are removed.
  fs::create_directories(canvas / "Files/.2b.tmp");
  fs::create_symlink(home / "outside/.1a.tmp", canvas / ".brindle/.3c.tmp");
  fs::create_symlink(home / "outside", canvas / "Files/linked");

  // The count of two stands for .1f2e3d4c5b6a7988.tmp and .a0.tmp; the four .json.tmp files are
  // removed without being counted.
  const auto status = start();
  // Only the pieces of files being added are the user's concern; the records are whole.
  EXPECT_EQ(status.removed_at_start.temporary_files, 2U);
  EXPECT_EQ(status.removed_at_start.partial_copy, std::nullopt);
  for (const char* path : ours) EXPECT_FALSE(fs::exists(default_folder / path)) << path;
  for (const char* path : theirs) EXPECT_EQ(file_bytes(default_folder / path), "the user's") << path;
  EXPECT_EQ(file_bytes(home / "outside/.1a.tmp"), "the user's");
  EXPECT_TRUE(fs::is_symlink(canvas / ".brindle/.3c.tmp"));
  EXPECT_TRUE(fs::is_directory(canvas / "Files/.2b.tmp"));
  EXPECT_FALSE(start().removed_at_start.any());
}

TEST_F(Placement, AFailureLeavesNoFolderInForce) {
  // A plain file takes the place of the Documents folder, so no default folder can be made below
  // it.
  put_file(home / "Documents");
  testing::internal::CaptureStderr();
  start();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), StartsWith("the data folder could not be placed: "));
  EXPECT_EQ(outcome_of(data_folder_status(*state)), "Brindle couldn't find a location for its default data folder.");
}

// Starts every test with data in the default folder and that folder in force, so a choice always
// has something to move. The second temporary folder lies outside the home and serves as the
// target that a move has to copy to.
class Choice : public DataHome {
 protected:
  void SetUp() override {
    put_file(default_folder / "brindle.json", "{}");
    put_file(default_folder / "canvases/A/note.md", "years of notes");
    start();
  }

  // Turns the outcome into text: the reason for a refusal, the chosen path followed by its
  // manifest or "unmarked", or "current" if it is neither. An accepted folder also becomes
  // state->pending, which apply() acts on.
  std::string choose(const Path& picked) {
    const auto choice = choose_data_folder(*state, data_folder_status(*state).value(), picked);
    if (const auto* refused = std::get_if<Refused>(&choice)) return refused->reason;
    const auto* chosen = std::get_if<Chosen>(&choice);
    return chosen ? chosen->path.native() + " " + chosen->manifest.value_or("unmarked") : "current";
  }

  // Gives "ok" or the error text. The steps are added to progress, which is not cleared between
  // calls.
  std::string apply() {
    return outcome_of(apply_data_folder_choice(*state, [this](DataFolderProgress step) { progress.push_back(step); }));
  }

  TempFolder other_drive{"/dev/shm"};
  std::vector<DataFolderProgress> progress;
};

TEST_F(Choice, SaysWhatAPickedFolderMeans) {
  fs::create_directories(home / "bRiNdLe");
  put_file(home / "marked/brindle.json", "manifest");
  put_file(home / "binary/Brindle/brindle.json", "\xFF");
  put_file(home / "busy/Brindle/other");
  put_file(home / "file/Brindle");
  const std::string root = home.path();
  // bRiNdLe is taken as it is because its name matches apart from case, and marked because it
  // holds a marker. Otherwise a Brindle folder below the picked one is meant, so Documents leads
  // to the current folder.
  const std::pair<const char*, std::string> cases[] = {
      {"bRiNdLe", root + "/bRiNdLe unmarked"},
      {"marked", root + "/marked manifest"},
      {"binary", root + "/binary/Brindle/brindle.json can't be read. Choose another folder."},
      {"marked/new", root + "/marked/new/Brindle unmarked"},
      {"busy", root + "/busy/Brindle contains other files. Choose another folder."},
      {"file", root + "/file/Brindle contains other files. Choose another folder."},
      {"Documents", "current"},
      {"Documents/Brindle/canvases", "This folder is inside your current data folder. Choose a folder outside it."},
  };
  for (const auto& [picked, meaning] : cases) EXPECT_EQ(choose(home / picked), meaning);
  // marked/new was the last pick accepted. The refusals after it, and picking the current folder,
  // leave the pending choice alone.
  EXPECT_EQ(state->pending.get(), home / "marked/new/Brindle");
}

TEST_F(Choice, MovesByRenamingAndBackAgain) {
  choose(home / "elsewhere");
  ASSERT_EQ(apply(), "ok");
  EXPECT_EQ(file_bytes(home / "elsewhere/Brindle/canvases/A/note.md"), "years of notes");
  EXPECT_EQ(file_bytes(pointer), pointer_text(home / "elsewhere/Brindle"));
  EXPECT_EQ(granted.back(), home / "elsewhere/Brindle");
  EXPECT_FALSE(fs::exists(default_folder));
  // A rename reports no progress, so an empty list shows that nothing was copied. The move also
  // used up the pending choice, so a second apply() is refused.
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(apply(), "Choose a folder first.");

  choose(home / "Documents");
  ASSERT_EQ(apply(), "ok");
  EXPECT_FALSE(fs::exists(pointer));
}

TEST_F(Choice, MovesByCopyingAndDeletesTheOldFolderAtTheNextStart) {
  put_file(home / "linked/kept");
  // The link must arrive as a link. Following it would copy what it leads to, and deleting through
  // it would destroy the files in linked.
  fs::create_symlink(home / "linked", default_folder / "link");
  const Path target = other_drive / "Brindle";
  choose(other_drive.path());
  ASSERT_EQ(apply(), "ok");
  ASSERT_FALSE(progress.empty());
  // 2 bytes of brindle.json and 14 of note.md; the link adds nothing.
  EXPECT_EQ(progress.back().copied_bytes, 16U);
  EXPECT_EQ(progress.back().total_bytes, 16U);
  // The pointer already names the new folder, with the old one as its cleanup. The next start
  // deletes the old one and then writes the pointer without it.
  EXPECT_EQ(file_bytes(pointer), pointer_text(target, default_folder));

  EXPECT_EQ(start().path, target);
  EXPECT_EQ(file_bytes(target / "canvases/A/note.md"), "years of notes");
  EXPECT_EQ(fs::read_symlink(target / "link"), home / "linked");
  EXPECT_EQ(file_bytes(pointer), pointer_text(target));
  EXPECT_FALSE(fs::exists(default_folder));
  EXPECT_TRUE(fs::exists(home / "linked/kept"));
}

TEST_F(Choice, ACopyThatFailsPartWayLeavesTheOldFolderWholeAndInForce) {
  // A pipe is no regular file and cannot be copied, so the copy fails after it has begun.
  ASSERT_EQ(::mkfifo((default_folder / "canvases/A/pipe").c_str(), 0600), 0);
  EXPECT_FALSE(copy_folder_with_progress(default_folder, home / "cut-short", [](DataFolderProgress) {}));
  // The unfinished copy has no marker, so it cannot pass for a data folder.
  EXPECT_FALSE(holds_data_marker(home / "cut-short"));

  choose(other_drive.path());
  EXPECT_THAT(apply(), StartsWith("Couldn't copy " + (default_folder / "canvases/A/pipe").native() + ".\n"));
  // apply() also clears away what it had copied, down to the Brindle folder it made.
  EXPECT_TRUE(fs::is_empty(other_drive.path()));
  EXPECT_EQ(current_data_folder(*state), default_folder);
  EXPECT_EQ(start().path, default_folder);
  EXPECT_EQ(file_bytes(default_folder / "canvases/A/note.md"), "years of notes");
}

TEST_F(Choice, AMoveThatTheEndOfTheProgramCutsShortIsUndoneAtTheNextStart) {
  put_file(default_folder / "canvases/A/Files/big.bin", std::string(4096, 'x'));
  const Path target = other_drive / "Brindle";
  struct Ended {};
  // Ends the copy as a kill would, once it has copied every byte: nothing after this point runs, nothing is cleaned
  // up. The marker is copied last, so with an empty one the end comes before it, and with one that holds something,
  // after it.
  const auto kill = [](DataFolderProgress step) {
    if (step.copied_bytes == step.total_bytes) throw Ended{};
  };
  for (const char* marker : {"", "{}"}) {
    put_file(default_folder / "brindle.json", marker);
    choose(other_drive.path());
    EXPECT_THROW(std::ignore = apply_data_folder_choice(*state, kill), Ended);
    ASSERT_TRUE(fs::exists(target / "canvases/A/Files/big.bin"));
    EXPECT_EQ(holds_data_marker(target), *marker != '\0');

    // Whether or not the marker had arrived, the old folder stays in force and the unfinished
    // target goes.
    const auto status = start();
    EXPECT_EQ(status.path, default_folder);
    EXPECT_EQ(status.removed_at_start.partial_copy, target);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(pointer));
    EXPECT_EQ(file_bytes(default_folder / "canvases/A/note.md"), "years of notes");
    // Nothing of the copy is left, so the same pick counts as a new, unmarked folder. The start
    // after it has nothing more to report.
    EXPECT_EQ(choose(other_drive.path()), target.native() + " unmarked");
    EXPECT_FALSE(start().removed_at_start.any());
  }
}

TEST_F(Placement, APartialCopyIsRemovedOnlyWhereItCannotBeTheUsersOwn) {
  put_file(default_folder / "brindle.json");
  put_file(default_folder / "canvases/A/note.md");
  put_file(home / "Pictures/holiday.jpg");
  // The home and Documents contain the data folder, canvases lies inside it, and local holds the
  // pointer, so removing any of them would take more than a copy.
  for (const Path& moving : {home.path(), default_folder / "canvases", home / "Documents", home / "local"}) {
    put_file(pointer, fmt::format(R"({{"path":"{}","moving":"{}"}})", default_folder.native(), moving.native()));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(start().removed_at_start.any());
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                StartsWith("the unfinished copy of the data folder was kept: " + moving.native() + ": "));
    EXPECT_FALSE(fs::exists(pointer));
  }
  EXPECT_TRUE(fs::exists(home / "Pictures/holiday.jpg"));
  EXPECT_TRUE(fs::exists(default_folder / "brindle.json"));
}

TEST_F(Choice, NeverMovesIntoAFolderThatGainedFilesAndOnlyAdoptsAMarkedOne) {
  const Path target = home / "new/Brindle";
  choose(home / "new");
  // The file appears between the choice and the move, so apply() has to check again that the
  // target is empty.
  put_file(target / "theirs");
  EXPECT_EQ(apply(), target.native() + " is no longer empty. Choose another folder.");

  // With a marker the folder is adopted as it stands: its own brindle.json is not overwritten, and
  // the old folder keeps its files.
  put_file(target / "brindle.json", "theirs");
  choose(home / "new");
  ASSERT_EQ(apply(), "ok");
  EXPECT_EQ(start().path, target);
  EXPECT_EQ(file_bytes(target / "brindle.json"), "theirs");
  EXPECT_TRUE(fs::exists(default_folder / "canvases/A/note.md"));
}

}  // namespace
}  // namespace pelmarsh_lib::data_folder
