/*
 * Reads and writes settings files made of sections and keys, and checks values, defaults,
 * encodings and the exact bytes left on disk. SetUp puts a new copy of a GBK fixture on drive D
 * below a temporary root, so the tests may change it freely. Writes are often compared through
 * FileText and not just read back, because line ends, the code page and the lines that were not
 * touched must be right too.
 */
#include <gtest/gtest.h>
#include <string>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/files/Ini.h"
#include "platform/base/TextCodec.h"
#include "tests/platform/framework/files/TempDrives.h"

namespace {

constexpr std::u16string_view SettingsPath = u"D:\\En.ini";

ByteBlock FixtureBytes() {
  ByteBlock bytes;
  // A fatal assertion needs a function that returns nothing, so this one can just record the
  // failure.
  EXPECT_TRUE(ReadFileBytes(WideFromAscii(TAVRIK_SOURCE_DIR "/tests/platform/framework/files/fixtures/settings-gbk.ini"), bytes));
  return bytes;
}

std::string FileText(std::u16string_view path) {
  ByteBlock bytes;
  ReadFileBytes(path, bytes);
  return std::string(bytes.begin(), bytes.end());
}

// The fixture is GBK text made by iconv, with CR LF lines, a comment, mixed-case names, a quoted
// value and a value with blanks around it.
class IniTest : public TempDrives {
protected:
  void SetUp() override {
    // Has to come first: it sets the drive root below which the next line makes drive D.
    TempDrives::SetUp();
    ASSERT_TRUE(CreateFolder(u"D:\\"));
    fixture = FixtureBytes();
    ASSERT_TRUE(WriteFileBytes(SettingsPath, fixture));
  }
  ByteBlock fixture;
};

TEST_F(IniTest, ReadsSectionsAndKeysWithoutRegardToCase) {
  // Section and key names match in any case, and blanks around a value are dropped. A key or
  // section that is absent gives the fallback, and a search does not run on into the next section.
  const struct {
    std::u16string section, key, fallback, expected;
  } cases[] = {
      {u"General", u"Name", u"-", u"条码报表"},
      {u"GENERAL", u"name", u"-", u"条码报表"},
      {u"general", u"PATH", u"-", u"C:\\VadOraz\\"},
      {u"1", u"EAN", u"", u"3"},
      {u"1", u"FontSize", u"", u"宋体,12,1"},
      {u"1", u"HELGHT", u"", u"12px"},
      {u"2", u"Switch", u"", u"1"},
      {u"1", u"Lift", u"", u""},
      {u"3", u"img", u"1", u"1"},
      {u"2", u"EAN", u"none", u"none"},        // a key of another section
      {u"General", u"; 设置", u"none", u"none"},  // comments are no keys
      {u"1", u"Top", u"dflt  ", u"dflt"},       // the default loses its trailing blanks
  };
  for (const auto& c : cases)
    EXPECT_EQ(IniRead(c.section, c.key, c.fallback, SettingsPath), c.expected)
        << ToUtf8(c.section) << "/" << ToUtf8(c.key);
  // The number is read up to the first character that is no digit, so 12px gives 12.
  EXPECT_EQ(WtoI(IniRead(u"1", u"Helght", u"", SettingsPath)), 12);
}

TEST_F(IniTest, MissingFileGivesDefaultsAndMissingFolderFailsTheWrite) {
  EXPECT_EQ(IniRead(u"3", u"img", u"1", u"D:\\none.ini"), u"1");
  EXPECT_EQ(IniRead(u"1", u"EAN", u"", u"Q:\\En.ini"), u"");
  EXPECT_FALSE(IniWrite(u"1", u"EAN", u"0", u"Q:\\En.ini"));
  // The failed write must not have made the drive or, below, the missing folder.
  EXPECT_FALSE(PathExists(u"Q:\\"));
  EXPECT_FALSE(IniWrite(u"1", u"EAN", u"0", u"D:\\sub\\En.ini"));
  EXPECT_FALSE(PathExists(u"D:\\sub"));
}

TEST_F(IniTest, FirstWriteCreatesTheFileInTheCodePage) {
  const std::u16string path = u"D:\\new.ini";
  EXPECT_TRUE(IniWrite(u"1", u"FontSize", u"宋体,12,1", path));
  EXPECT_TRUE(IniWrite(u"1", u"Helght", u"40", path));
  EXPECT_TRUE(IniWrite(u"2", u"Switch", u"1", path));
  // The second write lands behind the first key of section 1 and the third opens a new section.
  // The two Chinese characters are stored as four code page bytes, and each line ends in CR LF.
  EXPECT_EQ(FileText(path), "[1]\r\nFontSize=\xCB\xCE\xCC\xE5,12,1\r\nHelght=40\r\n[2]\r\nSwitch=1\r\n");
  EXPECT_EQ(IniRead(u"1", u"fontsize", u"", path), u"宋体,12,1");
}

TEST_F(IniTest, WriteReplacesInPlaceAndKeepsTheRestOfTheFile) {
  const std::string original(fixture.begin(), fixture.end());
  // Builds the expected file by changing one place in the fixture. The searched text must occur
  // there, since replace throws when find gives npos.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = original;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  EXPECT_TRUE(IniWrite(u"general", u"NAME", u"新", SettingsPath));
  // The key keeps the spelling found in the file, Name and not NAME, while the blanks around the
  // equals sign and the value go.
  EXPECT_EQ(FileText(SettingsPath), replaced("Name = " + ToAnsi(u"条码报表") + " \r\n", "Name=" + ToAnsi(u"新") + "\r\n"));
  // Restores the fixture, so the next write is compared with the original alone.
  ASSERT_TRUE(WriteFileBytes(SettingsPath, fixture));
  EXPECT_TRUE(IniWrite(u"1", u"Lift", u"5", SettingsPath));  // new key: end of its section
  EXPECT_EQ(FileText(SettingsPath), replaced("Helght=12px\r\n", "Helght=12px\r\nLift=5\r\n"));
  ASSERT_TRUE(WriteFileBytes(SettingsPath, fixture));
  EXPECT_TRUE(IniWrite(u"3", u"img", u"2", SettingsPath));  // new section: end of the file
  EXPECT_EQ(FileText(SettingsPath), original + "[3]\r\nimg=2\r\n");
}

TEST_F(IniTest, SavingTwiceLeavesOnlyTheSecondValues) {
  // The fixture has EAN in section 1 but no Top, so the first round replaces one key and adds the
  // other; the second round replaces both.
  for (const char16_t* value : {u"1", u"7"}) {
    EXPECT_TRUE(IniWrite(u"1", u"EAN", value, SettingsPath));
    EXPECT_TRUE(IniWrite(u"1", u"Top", value, SettingsPath));
  }
  EXPECT_EQ(IniRead(u"1", u"EAN", u"", SettingsPath), u"7");
  EXPECT_EQ(IniRead(u"1", u"Top", u"", SettingsPath), u"7");
  EXPECT_EQ(IniRead(u"2", u"Switch", u"", SettingsPath), u"1");
  const std::string text = FileText(SettingsPath);
  // The first and the last occurrence are the same, so the key was not written twice.
  EXPECT_EQ(text.find("EAN="), text.rfind("EAN="));
}

TEST_F(IniTest, LongValuesAreCutToTheReadBuffer) {
  // At most 10239 characters come back: 10239 written are read whole, 10240 lose one. A fallback
  // is cut at the same length.
  const struct {
    size_t written, read;
  } cases[] = {{10238, 10238}, {10239, 10239}, {10240, 10239}, {20000, 10239}};
  for (const auto& c : cases) {
    ASSERT_TRUE(IniWrite(u"2", u"LogoData", WideText(c.written, u'x'), SettingsPath));
    EXPECT_EQ(IniRead(u"2", u"LogoData", u"", SettingsPath).size(), c.read) << c.written;
  }
  EXPECT_EQ(IniRead(u"2", u"None", WideText(20000, u'd'), SettingsPath).size(), 10239u);
}

TEST_F(IniTest, ReadsLfOnlyAndUtf16Files) {
  ASSERT_TRUE(WriteFileBytes(u"D:\\lf.ini", ByteBlock{'[', 'a', ']', '\n', 'k', '=', ' ', 'v', ' ', '\n'}));
  EXPECT_EQ(IniRead(u"A", u"K", u"", u"D:\\lf.ini"), u"v");
  // FF FE is the byte order mark of little-endian UTF-16, so the bytes 61 67 make the character
  // U+6761.
  const ByteBlock utf16 = {0xFF, 0xFE, '[', 0, 'a', 0, ']', 0, '\r', 0, '\n', 0, 'k', 0, '=', 0, 0x61, 0x67, '\r', 0, '\n', 0};
  ASSERT_TRUE(WriteFileBytes(u"D:\\u.ini", utf16));
  EXPECT_EQ(IniRead(u"a", u"k", u"", u"D:\\u.ini"), u"条");
  EXPECT_TRUE(IniWrite(u"a", u"k", u"码", u"D:\\u.ini"));
  ByteBlock bytes;
  ASSERT_TRUE(ReadFileBytes(u"D:\\u.ini", bytes));
  ASSERT_GE(bytes.size(), 2u);
  // The mark is still there after the write, so the file was not turned into code page text.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(IniRead(u"a", u"k", u"", u"D:\\u.ini"), u"码");
}

}  // namespace
