/*
 * Maps drive-letter paths to native ones below a temporary root and back, and exercises the file,
 * folder and identity functions that take such paths. The TempDrives base gives each test a fresh
 * root and resets the root and the current folder afterwards, so no files carry over. Where the
 * system itself is the authority, as for the listing order or the program's own folder, the
 * expected value is asked from it directly instead of being written down.
 */
#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "tests/platform/framework/files/TempDrives.h"

namespace {

class FilePathsTest : public TempDrives {};

TEST_F(FilePathsTest, MapsPathTextsToThisMachine) {
  SetCurrentFolder(WideText(u"C:\\jobs"));
  const std::string& r = root;
  // The drive letter becomes an upper-case folder below the root and backslashes become slashes:
  // d:\a\b gives /D/a/b there. Relative and empty texts start from the current folder C:\jobs. A
  // text that begins with a slash is native already and has just its backslashes turned. A ".."
  // part is kept, not resolved.
  const struct {
    std::u16string text;
    std::string expected;
  } cases[] = {
      {u"D:\\En.ini", r + "/D/En.ini"},
      {u"d:\\a\\b", r + "/D/a/b"},
      {u"C:/x/y.txt", r + "/C/x/y.txt"},
      {u"C:", r + "/C"},
      {u"C:\\", r + "/C"},
      {u"C:\\VadOraz\\条码.bmp", r + "/C/VadOraz/\xE6\x9D\xA1\xE7\xA0\x81.bmp"},
      {u"C:\\a\\..\\b", r + "/C/a/../b"},
      {u"/tmp/native/x", "/tmp/native/x"},
      {u"/tmp/picked\\name.png", "/tmp/picked/name.png"},
      {u"rel\\f.CSV", r + "/C/jobs/rel/f.CSV"},
      {u"f.csv", r + "/C/jobs/f.csv"},
      {u"", r + "/C/jobs"},
  };
  for (const auto& c : cases) EXPECT_EQ(MapPath(c.text), c.expected) << ToUtf8(c.text);
}

TEST_F(FilePathsTest, UnmapsNativePathsUnderTheDriveRoot) {
  // A drive's own folder gets a closing backslash. Cx has two letters and so is no drive, and like
  // a path outside the root it comes back unchanged.
  const struct {
    std::string native;
    std::u16string expected;
  } cases[] = {
      {root + "/D/En.ini", u"D:\\En.ini"},
      {root + "/C", u"C:\\"},
      {root + "/C/a/b", u"C:\\a\\b"},
      {root + "/Cx/a", WideFromAscii(root + "/Cx/a")},
      {"/etc/hosts", u"/etc/hosts"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnmapPath(c.native), c.expected) << c.native;
  // The closing backslash is dropped when the folder is read back.
  SetCurrentFolder(u"C:\\jobs\\");
  EXPECT_EQ(GetCurrentFolder(), u"C:\\jobs");
  // With no current folder set, relative paths start from the working directory of the process.
  SetCurrentFolder(u"");
  EXPECT_EQ(MapPath(u"x"), std::filesystem::current_path().string() + "/x");
}

TEST_F(FilePathsTest, WritesReadsAndTestsFiles) {
  const ByteBlock bytes = {'a', 0, 0xFF};
  // A write does not create missing folders, and its failure leaves none behind.
  EXPECT_FALSE(WriteFileBytes(u"D:\\missing\\f.bin", bytes));
  EXPECT_FALSE(PathExists(u"D:\\missing"));
  ASSERT_TRUE(CreateFolder(u"D:\\data"));
  EXPECT_TRUE(WriteFileBytes(u"D:\\data\\f.bin", bytes));
  EXPECT_TRUE(WriteFileBytes(u"d:/data/f.bin", ByteBlock{'z'}));  // replaces the file
  // Starts with other content, to show that reading replaces the block instead of adding to it.
  ByteBlock read = {1, 2};
  EXPECT_TRUE(ReadFileBytes(u"D:\\data\\f.bin", read));
  EXPECT_EQ(read, ByteBlock{'z'});
  EXPECT_TRUE(WriteFileBytes(u"D:\\data\\empty", ByteBlock{}));
  // The block still holds the byte z here, so an empty file has to clear it.
  EXPECT_TRUE(ReadFileBytes(u"D:\\data\\empty", read));
  EXPECT_TRUE(read.empty());

  // A folder exists but cannot be read as a file, and a closing backslash changes nothing. Drive Z
  // has no folder below the fresh root.
  const struct {
    std::u16string path;
    bool exists, folder, readable;
  } cases[] = {
      {u"D:\\data\\f.bin", true, false, true},
      {u"D:\\data", true, true, false},
      {u"D:\\data\\", true, true, false},
      {u"D:\\data\\none", false, false, false},
      {u"Z:\\", false, false, false},
  };
  for (const auto& c : cases) {
    ByteBlock any;
    EXPECT_EQ(PathExists(c.path), c.exists) << ToUtf8(c.path);
    EXPECT_EQ(IsFolder(c.path), c.folder) << ToUtf8(c.path);
    EXPECT_EQ(ReadFileBytes(c.path, any), c.readable) << ToUtf8(c.path);
  }
}

// A file is read whole whatever its length says beforehand: a file of the proc file system says 0,
// and one written as it is read can grow.
TEST_F(FilePathsTest, ReadsAFileWholeThatDoesNotSayItsLength) {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const ByteBlock expected(std::istreambuf_iterator<char>(in), {});
  // Two empty blocks would compare equal and prove nothing.
  ASSERT_FALSE(expected.empty());
  ByteBlock read;
  ASSERT_TRUE(ReadFileBytes(u"/proc/self/cmdline", read));
  EXPECT_EQ(read, expected);
}

// The file system's own listing (readdir) is the reference for the order.
TEST_F(FilePathsTest, ListsAFoldersOwnEntriesInTheFileSystemsOrder) {
  // Makes the whole chain of folders in one call. The listing must show sub itself but neither
  // deeper nor x, which lie inside it.
  ASSERT_TRUE(CreateFolder(u"C:\\pics\\sub\\deeper"));
  for (const char16_t* name : {u"C:\\pics\\b.png", u"C:\\pics\\图片.jpg", u"C:\\pics\\a.txt", u"C:\\pics\\sub\\x"})
    ASSERT_TRUE(WriteFileBytes(name, ByteBlock{1}));
  TextArray expected;
  DIR* dir = opendir((root + "/C/pics").c_str());
  ASSERT_NE(dir, nullptr);
  while (dirent* entry = readdir(dir))
    if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") expected.push_back(FromUtf8(entry->d_name));
  closedir(dir);
  EXPECT_EQ(ListFolder(u"C:\\pics"), expected);
  EXPECT_EQ(ListFolder(u"C:\\pics\\").size(), 4u);
  // A missing folder and a plain file both give an empty list.
  EXPECT_TRUE(ListFolder(u"C:\\nothing").empty());
  EXPECT_TRUE(ListFolder(u"C:\\pics\\a.txt").empty());
}

// Links are followed: a folder and a link to it are one object, a sibling folder another.
TEST_F(FilePathsTest, AFolderAndALinkToItShareOneIdentity) {
  ASSERT_TRUE(CreateFolder(u"C:\\f\\sub"));
  ASSERT_TRUE(CreateFolder(u"C:\\g"));
  // The link's target is relative to the folder that holds it, so self is C:\f again and
  // self\self\sub is C:\f\sub.
  std::filesystem::create_directory_symlink(".", root + "/C/f/self");
  const auto folder = IdentityOf(u"C:\\f");
  // Must hold a value, or the comparisons below could match two missing identities.
  ASSERT_TRUE(folder);
  EXPECT_EQ(IdentityOf(u"C:\\f\\self"), folder);
  EXPECT_EQ(IdentityOf(u"C:\\f\\self\\self\\sub"), IdentityOf(u"C:\\f\\sub"));
  EXPECT_NE(IdentityOf(u"C:\\g"), folder);
  EXPECT_FALSE(IdentityOf(u"C:\\nothing"));
}

TEST_F(FilePathsTest, DesktopAndProgramFolders) {
  EXPECT_EQ(GetDesktopFolder(), u"C:\\Users\\Tavrik\\Desktop\\");
  // Nothing in the test makes this folder and the root is new, so it must have come into being by
  // the call above.
  EXPECT_TRUE(std::filesystem::is_directory(root + "/C/Users/Tavrik/Desktop"));

  char exe[4096] = {};
  // The call writes no closing zero; the array is zeroed and one byte is held back for it.
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  // An empty program folder falls back to the folder of the running executable.
  SetProgramFolder(u"");
  EXPECT_EQ(GetProgramFolder(), FromUtf8(std::filesystem::path(exe).parent_path().string()) + u"\\");
  SetProgramFolder(u"/opt/host");
  EXPECT_EQ(GetProgramFolder(), u"/opt/host\\");
  EXPECT_EQ(MapPath(GetProgramFolder() + u"Doradav2.so"), "/opt/host/Doradav2.so");
  SetProgramFolder(u"C:\\Prog\\");
  EXPECT_EQ(GetProgramFolder(), u"C:\\Prog\\");
  // TearDown of the base does not reset the program folder, so it is put back here for later
  // tests.
  SetProgramFolder(u"");
}

}  // namespace
