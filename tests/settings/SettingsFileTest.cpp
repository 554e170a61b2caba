/*
 * Checks how settings are stored in and read back from an INI file: defaults, number conversion,
 * repeated saves and a missing drive. Each test gets its own temporary folder as the drive root,
 * so the file starts out absent and the fixed path in SettingsFile leads into that folder. Tests
 * write through SettingsFile and read back through it, or through IniRead where the exact key
 * names matter.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "settings/SettingsFile.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/files/Ini.h"

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The seed and the test name keep the folders of different tests apart. Removing the folder
    // first clears what an interrupted run may have left.
    root_ = std::filesystem::temp_directory_path() /
            ("tavrik-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    // The folder D plays the drive that the settings path is on; without it, writes have nowhere
    // to go.
    std::filesystem::create_directories(root_ / "D");
    SetDriveRoot(root_.string());
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault) {
  EXPECT_FALSE(SettingsFile::Exists());
  for (const auto& key : SettingsFile::BarcodeStyleKeys) EXPECT_EQ(SettingsFile::Read(key), u"");
  // Import mode has a default of its own, 1, while the barcode style keys read as empty text.
  EXPECT_EQ(SettingsFile::ReadInteger(SettingsFile::ImportMode), 1);
}

TEST_F(SettingsFileTest, NumbersAreConvertedAsTheRuntimeDoes) {
  struct Case {
    const char16_t* stored;
    // Leading blanks are skipped and reading stops at the first character that is not part of the
    // number, so "12abc" gives 12. Text with no leading number gives 0.
    int32_t integer;
  } cases[] = {{u"12abc", 12}, {u"abc", 0}, {u" -3", -3}, {u"-1", -1}, {u"", 0}};
  for (const auto& c : cases) {
    SettingsFile::Write(SettingsFile::BarHeight, c.stored);
    EXPECT_EQ(SettingsFile::ReadInteger(SettingsFile::BarHeight), c.integer) << int(c.integer);
  }
  SettingsFile::Write(SettingsFile::Angle, u"12.5deg");
  EXPECT_DOUBLE_EQ(SettingsFile::ReadReal(SettingsFile::Angle), 12.5);
}

TEST_F(SettingsFileTest, SavingTheBarcodeStyleTwiceKeepsTheSecondAndLeavesSectionTwo) {
  // Section 2 is filled first, so that either of the two barcode saves below would show up if it
  // disturbed it.
  SettingsFile::WriteQrStyle({u"1", u"1", u"0", u"C:\\logo.png", u"4"});
  SettingsFile::WriteBarcodeStyle({u"0", u"宋体,11,1", u"80", u"0", u"0", u"-1", u"0"});
  SettingsFile::WriteBarcodeStyle({u"2", u"宋体,12,1", u"60", u"20", u"5", u"10", u"90"});
  EXPECT_TRUE(SettingsFile::Exists());
  EXPECT_EQ(SettingsFile::Read(SettingsFile::BarcodeKind), u"2");
  EXPECT_EQ(SettingsFile::Read(SettingsFile::BarcodeFont), u"宋体,12,1");
  EXPECT_EQ(SettingsFile::ReadInteger(SettingsFile::LeftDistance), 20);
  EXPECT_EQ(SettingsFile::Read(SettingsFile::LogoFile), u"C:\\logo.png");
  EXPECT_EQ(SettingsFile::ReadInteger(SettingsFile::VectorLevel), 4);
  // The keys are written exactly so, misspellings included.
  EXPECT_EQ(IniRead(u"1", u"Helght", u"?", SettingsFile::Path), u"60");
  // The fallback "?" differs from each saved value, so a key stored under another spelling would
  // fail the comparison.
  EXPECT_EQ(IniRead(u"1", u"Lift", u"?", SettingsFile::Path), u"20");
  EXPECT_EQ(IniRead(u"2", u"CirCleSwitch", u"?", SettingsFile::Path), u"0");
}

TEST_F(SettingsFileTest, WritesIntoAMissingDriveFailSilently) {
  std::filesystem::remove_all(root_ / "D");
  SettingsFile::Write(SettingsFile::ImportMode, u"3");
  EXPECT_FALSE(SettingsFile::Exists());
  // The write of 3 left nothing behind, so the default 1 comes back.
  EXPECT_EQ(SettingsFile::ReadInteger(SettingsFile::ImportMode), 1);
}

}  // namespace
