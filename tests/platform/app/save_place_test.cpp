/*
 * Checks where the save lives: which base folder the environment yields, and how
 * prepare_save_place readies the save folder and brings in a save from an older one. The file
 * tests work on real files in a temporary folder and judge the result by the returned path, notice
 * and error and by what is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/paths.hpp"
#include "platform/store/store_test_support.hpp"

namespace {

namespace fs = std::filesystem;
using platform::prepare_save_place;
using platform::SavePlace;
using platform::user_data_folder;
using store_test::read_file;
using store_test::TempDir;
using store_test::write_file;

TEST(UserDataFolder, FollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  };
  // A null stands for an unset variable. The first value wins if it is an absolute path, then an
  // absolute home with the share folder appended; with neither, the result is empty.
  const Case cases[] = {
      {"/data", "/home/ann", "/data"},
      {nullptr, "/home/ann", "/home/ann/.local/share"},
      {"", "/home/ann", "/home/ann/.local/share"},         // empty: ignored
      {"data", "/home/ann", "/home/ann/.local/share"},     // relative: ignored
      {"./x/../y", "/home/ann", "/home/ann/.local/share"},
      {nullptr, nullptr, ""},
      {"", "relative-home", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(user_data_folder(c.xdg, c.home), fs::path(c.want))
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

TEST(SavePlace, AnOldSaveMovesOnceWithItsLogFiles) {
  TempDir dir;
  // Two levels deep, so the check below can tell whether the emptied parent goes as well.
  const fs::path old_folder = dir / "Quillfern" / "Burrow";
  fs::create_directories(old_folder);
  write_file(old_folder / "progress.db", "the save");
  write_file(old_folder / "progress.db-wal", "its log");
  write_file(old_folder / "progress.db-shm", "its index");

  // The first candidate does not exist and has to be passed over for the second. The side files
  // must travel with the save, since SQLite can hold committed changes in the -wal file that the
  // main file lacks.
  const SavePlace first = prepare_save_place(dir / "burrow", {dir / "elsewhere", old_folder});
  ASSERT_EQ(first.error, "");
  EXPECT_EQ(first.path, (dir / "burrow" / "progress.db").string());
  EXPECT_EQ(first.notice, "moved the save from " + (old_folder / "progress.db").string() + " to " +
                              first.path);
  EXPECT_EQ(read_file(first.path), "the save");
  EXPECT_EQ(read_file(first.path + "-wal"), "its log");
  EXPECT_EQ(read_file(first.path + "-shm"), "its index");
  EXPECT_FALSE(fs::exists(dir / "Quillfern")) << "the emptied old folders stay behind";
  // Read, write and enter for the owner, nothing for group or others.
  EXPECT_EQ(fs::status(dir / "burrow").permissions() & fs::perms::all, fs::perms::owner_all);

  // Once moved, the next start says nothing.
  const SavePlace second = prepare_save_place(dir / "burrow", {old_folder});
  EXPECT_EQ(second.path, first.path);
  EXPECT_EQ(second.notice, "");
}

TEST(SavePlace, ASaveAtTheNewPlaceIsNeverReplacedByAnOldOne) {
  TempDir dir;
  fs::create_directories(dir / "old");
  fs::create_directories(dir / "burrow");
  write_file(dir / "old" / "progress.db", "old progress");
  write_file(dir / "burrow" / "progress.db", "new progress");

  // The old save is neither moved nor deleted, so its progress stays on disk.
  const SavePlace place = prepare_save_place(dir / "burrow", {dir / "old"});
  EXPECT_EQ(place.notice, "");
  EXPECT_EQ(read_file(place.path), "new progress");
  EXPECT_EQ(read_file(dir / "old" / "progress.db"), "old progress");
}

TEST(SavePlace, AFolderThatCannotBeMadeIsOneLine) {
  TempDir dir;
  // A plain file stands where a parent folder is needed, so creating the folder fails whatever the
  // user's rights. Failure shows as an empty path plus an error naming the folder.
  write_file(dir / "file", "in the way");
  const SavePlace place = prepare_save_place(dir / "file" / "burrow", {});
  EXPECT_EQ(place.path, "");
  EXPECT_NE(place.error.find((dir / "file" / "burrow").string()), std::string::npos) << place.error;
  EXPECT_EQ(place.error.find('\n'), std::string::npos);
}

}  // namespace
