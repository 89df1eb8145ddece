/*
 * Runs FileSystem against real folders on disk. Before each test a fresh temporary tree is built,
 * two of its folders are handed to FileSystem as allowed, and a third keeps a file that must stay
 * untouched. Refusals arrive as ScriptError, whose message some tests compare word for word. What
 * really happened is then checked past FileSystem, with std::filesystem and plain streams, so that
 * a wrong answer from the class cannot hide a wrong effect.
 */
#include "platform/fs/file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "platform/text/variant.h"

namespace tarvenix {
namespace {
namespace fsys = std::filesystem;

// A site root and a second allowed folder, with a folder beside them that
// no page may reach.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fsys::temp_directory_path() / "tarvenix-fs-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs a writable buffer, and the
    // pattern holds the real folder name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    root_ = base_ / "site";
    extra_ = base_ / "extra";
    outside_ = base_ / "site2";  // shares the root's name as a text prefix
    for (const auto& dir : {root_, root_ / "uptupian", extra_, outside_}) fsys::create_directories(dir);
    Put(outside_ / "secret.txt", "secret");
    // Built only here, hence the optional: the allowed folders have no names until mkdtemp has
    // run.
    fs_.emplace(std::vector<fsys::path>{root_, extra_});
  }
  void TearDown() override { fsys::remove_all(base_); }

  // The temporary stream closes at the end of the statement, so the bytes can be read back by the
  // very next call.
  static void Put(const fsys::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  static std::string Get(const fsys::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Turns the outcome into text, so that a call that wrongly succeeds fails the comparison with
  // "no failure". Exceptions of other types pass through and fail the test.
  static std::string FailureOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const ScriptError& e) {
      return e.what();
    }
    return "no failure";
  }

  fsys::path base_, root_, extra_, outside_;
  std::optional<FileSystem> fs_;
};

TEST_F(FileSystemTest, DotDotThatLeadsOutIsRefused) {
  // Different ways to the same kind of place: root/uptupian/../../site2 comes out at base/site2,
  // the third path does so through a folder that does not exist, and the relative one is taken
  // from the site root.
  const fsys::path escapes[] = {
      root_ / ".." / "site2" / "secret.txt",
      root_ / "uptupian" / ".." / ".." / "site2" / "secret.txt",
      root_ / "missing" / ".." / ".." / "site2" / "secret.txt",
      outside_ / "secret.txt",
      "../site2/secret.txt",
      "/etc/passwd",
  };
  for (const fsys::path& p : escapes) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(FailureOf([&] { fs_->Confine(p); }), "没有权限");
    EXPECT_THROW(fs_->FileExists(p), ScriptError);
    EXPECT_THROW(fs_->ReadFile(p), ScriptError);
    EXPECT_THROW(fs_->WriteTextFile(p, "x"), ScriptError);
    EXPECT_THROW(fs_->DeleteFile(p), ScriptError);
  }
  // The write and delete attempts above must have failed before touching the file, not after.
  EXPECT_EQ(Get(outside_ / "secret.txt"), "secret");
}

TEST_F(FileSystemTest, PathsInsideResolve) {
  // Paths compare equal element by element, so the result must come back with its ".." already
  // resolved.
  EXPECT_EQ(fs_->Confine(root_ / "uptupian" / ".." / "a.txt"), root_ / "a.txt");
  EXPECT_EQ(fs_->Confine("uptupian/1.jpg"), root_ / "uptupian" / "1.jpg");  // from the site root
  // A backslash separates folders too, though on POSIX it is an ordinary character of a name.
  EXPECT_EQ(fs_->Confine(root_.string() + "\\uptupian\\1.jpg"), root_ / "uptupian" / "1.jpg");
  EXPECT_EQ(fs_->Confine(extra_ / "b.txt"), extra_ / "b.txt");
  EXPECT_EQ(fs_->Confine(root_), root_);
}

TEST_F(FileSystemTest, LinkThatLeadsOutIsRefused) {
  fsys::create_directory_symlink(outside_, root_ / "link");
  fsys::create_symlink(outside_ / "secret.txt", root_ / "secret-link.txt");
  // The target does not exist yet, so a test for existence finds nothing there, while writing
  // through the link would create the file outside.
  fsys::create_symlink(outside_ / "not-yet.txt", root_ / "dangling.txt");
  for (const fsys::path& p : {root_ / "link" / "secret.txt", root_ / "link" / "new.txt", root_ / "secret-link.txt",
                              root_ / "dangling.txt"}) {
    SCOPED_TRACE(p.string());
    EXPECT_THROW(fs_->Confine(p), ScriptError);
    EXPECT_THROW(fs_->ReadFile(p), ScriptError);
    EXPECT_THROW(fs_->CreateNewFile(p, "x"), ScriptError);
    EXPECT_THROW(fs_->WriteTextFile(p, "x"), ScriptError);
  }
  EXPECT_FALSE(fsys::exists(outside_ / "new.txt"));
  EXPECT_FALSE(fsys::exists(outside_ / "not-yet.txt"));
  EXPECT_EQ(Get(outside_ / "secret.txt"), "secret");
}

TEST_F(FileSystemTest, LinkThatStaysInsideIsFollowed) {
  Put(root_ / "uptupian" / "a.jpg", "jpg");
  fsys::create_directory_symlink(root_ / "uptupian", root_ / "pics");
  // The answer names the real place, not the link by which it was reached.
  EXPECT_EQ(fs_->Confine(root_ / "pics" / "a.jpg"), root_ / "uptupian" / "a.jpg");
  EXPECT_EQ(fs_->ReadFile(root_ / "pics" / "a.jpg"), "jpg");
}

TEST_F(FileSystemTest, NamesMatchWithoutRegardToCase) {
  Put(root_ / "uptupian" / "Photo.JPG", "jpg");
  // The result takes the spelling found on disk, for the folder as well as for the file.
  EXPECT_EQ(fs_->Confine(root_ / "UPTUPIAN" / "photo.jpg"), root_ / "uptupian" / "Photo.JPG");
  EXPECT_TRUE(fs_->FileExists(root_ / "uptupian" / "PHOTO.jpg"));
  // A name that differs only in case counts as taken.
  EXPECT_FALSE(fs_->CreateNewFile(root_ / "uptupian" / "photo.jpg", "other"));
  EXPECT_EQ(Get(root_ / "uptupian" / "Photo.JPG"), "jpg");
}

TEST_F(FileSystemTest, CreateNewFileNeverReplaces) {
  const fsys::path file = root_ / "uptupian" / "20240503.jpg";
  // The length is given because the bytes include a zero, at which a plain C string would end.
  EXPECT_TRUE(fs_->CreateNewFile(file, std::string("\xFF\xD8\x00\x01", 4)));
  EXPECT_EQ(Get(file), std::string("\xFF\xD8\x00\x01", 4));
  EXPECT_FALSE(fs_->CreateNewFile(file, "second"));
  EXPECT_EQ(Get(file), std::string("\xFF\xD8\x00\x01", 4));
  // A taken name is an ordinary false, but a missing parent folder is a failure and throws.
  EXPECT_EQ(FailureOf([&] { fs_->CreateNewFile(root_ / "nofolder" / "x.jpg", "x"); }), "路径未找到");
}

TEST_F(FileSystemTest, WriteTextFileStoresGbkAndReplacesWhole) {
  // The root starts with only uptupian in it, so together with this file the count further down
  // must be 2.
  const fsys::path file = root_ / "indexjs.js";
  fs_->WriteTextFile(file, "document.write('中文·ⅹ😀');");
  // The two Chinese characters, the middle dot and the small roman numeral take two bytes each in
  // GBK; the emoji has no GBK form and becomes a single question mark.
  EXPECT_EQ(Get(file), "document.write('\xD6\xD0\xCE\xC4\xA1\xA4\xA2\xAA?');");
  // Shorter than the first text, so any leftover tail of the old content would show.
  fs_->WriteTextFile(file, "short");
  EXPECT_EQ(fs_->ReadFile(file), "short");
  // No work file is left beside it.
  EXPECT_EQ(std::distance(fsys::directory_iterator(root_), fsys::directory_iterator()), 2);
  EXPECT_EQ(FailureOf([&] { fs_->WriteTextFile(root_ / "uptupian", "x"); }), "没有权限");
}

TEST_F(FileSystemTest, CopyFile) {
  Put(root_ / "a.asp", "database");
  fsys::create_directory(root_ / "DataBackup");
  const fsys::path backup = root_ / "DataBackup" / "#databack#.asp";
  fs_->CopyFile(root_ / "a.asp", backup);
  EXPECT_EQ(Get(backup), "database");
  Put(root_ / "a.asp", "newer");
  fs_->CopyFile(root_ / "a.asp", backup, true);
  EXPECT_EQ(Get(backup), "newer");
  // Replacing is refused when the last argument is false, even though the same copy has just
  // succeeded with true.
  EXPECT_EQ(FailureOf([&] { fs_->CopyFile(root_ / "a.asp", backup, false); }), "文件已存在");
  EXPECT_EQ(FailureOf([&] { fs_->CopyFile(root_ / "missing.asp", backup); }), "文件未找到");
  EXPECT_EQ(Get(backup), "newer");
  fs_->CopyFile(root_ / "a.asp", root_.string() + "\\uptupian\\");
  EXPECT_EQ(Get(root_ / "uptupian" / "a.asp"), "newer");
  // Both ends are confined: neither copying out nor copying in from outside is allowed.
  EXPECT_THROW(fs_->CopyFile(root_ / "a.asp", outside_ / "a.asp"), ScriptError);
  EXPECT_THROW(fs_->CopyFile(outside_ / "secret.txt", root_ / "s.txt"), ScriptError);
  EXPECT_FALSE(fsys::exists(outside_ / "a.asp"));
  EXPECT_FALSE(fsys::exists(root_ / "s.txt"));
}

TEST_F(FileSystemTest, MoveFileNeverReplaces) {
  Put(root_ / "a.txt", "a");
  Put(root_ / "b.txt", "b");
  // A plain POSIX rename would silently replace b.txt. The refused move must also leave a.txt in
  // place, since the next move needs it.
  EXPECT_EQ(FailureOf([&] { fs_->MoveFile(root_ / "a.txt", root_ / "b.txt"); }), "文件已存在");
  EXPECT_EQ(Get(root_ / "b.txt"), "b");
  fs_->MoveFile(root_ / "a.txt", extra_ / "c.txt");
  EXPECT_FALSE(fsys::exists(root_ / "a.txt"));
  EXPECT_EQ(Get(extra_ / "c.txt"), "a");
  EXPECT_EQ(FailureOf([&] { fs_->MoveFile(root_ / "a.txt", root_ / "d.txt"); }), "文件未找到");
  EXPECT_THROW(fs_->MoveFile(root_ / "b.txt", outside_ / "b.txt"), ScriptError);
  EXPECT_TRUE(fsys::exists(root_ / "b.txt"));
}

TEST_F(FileSystemTest, DeleteFileAndFolders) {
  Put(root_ / "uptupian" / "x.jpg", "x");
  EXPECT_TRUE(fs_->FileExists(root_ / "uptupian" / "x.jpg"));
  EXPECT_FALSE(fs_->FileExists(root_ / "uptupian"));
  EXPECT_TRUE(fs_->FolderExists(root_ / "uptupian"));
  fs_->DeleteFile(root_ / "uptupian" / "x.jpg");
  EXPECT_FALSE(fs_->FileExists(root_ / "uptupian" / "x.jpg"));
  EXPECT_EQ(FailureOf([&] { fs_->DeleteFile(root_ / "uptupian" / "x.jpg"); }), "文件未找到");
  // To DeleteFile a folder is no file, so it is reported as not found and stays.
  EXPECT_EQ(FailureOf([&] { fs_->DeleteFile(root_ / "uptupian"); }), "文件未找到");
  Put(root_ / "uptupian" / "ro.jpg", "x");
  // On POSIX, unlinking depends on the permissions of the folder, not of the file, so the refusal
  // expected next has to come from looking at the file's own mode.
  fsys::permissions(root_ / "uptupian" / "ro.jpg", fsys::perms::owner_read);
  EXPECT_EQ(FailureOf([&] { fs_->DeleteFile(root_ / "uptupian" / "ro.jpg"); }), "没有权限");
  EXPECT_TRUE(fsys::exists(root_ / "uptupian" / "ro.jpg"));

  fs_->CreateFolder(root_ / "ads");
  EXPECT_TRUE(fs_->FolderExists(root_ / "ads"));
  EXPECT_EQ(FailureOf([&] { fs_->CreateFolder(root_ / "ads"); }), "文件已存在");
  // Only the last level is created; the missing parent "a" is not made along the way.
  EXPECT_EQ(FailureOf([&] { fs_->CreateFolder(root_ / "a" / "b"); }), "路径未找到");
  EXPECT_THROW(fs_->CreateFolder(root_ / ".." / "made-outside"), ScriptError);
  EXPECT_FALSE(fsys::exists(base_ / "made-outside"));
}

}  // namespace
}  // namespace tarvenix
