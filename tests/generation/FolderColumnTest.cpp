/*
 * Imports folders into the main window as columns of file names, pictures or cut-outs and checks
 * the cells, the titles and the column list. The fixture builds a small folder tree, opens the
 * window and scripts the clicks and dialog answers, which Run then plays. An import either takes
 * over an existing single column or appends to the table, and each kind of column numbers its
 * titles with a counter of its own. Those counters and the mode stored in En.ini carry over from
 * one import to the next, so the order of steps within a test matters.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/files/Ini.h"
#include "tests/generation/MainWindowFixture.h"

namespace {

using Rows = std::vector<std::vector<WideText>>;

class FolderColumns : public MainWindowTest {
protected:
  // The base fixture is set up first, then the files, then the window. Only the deepest folders
  // are named, so CreateFolder has to make their parents too.
  void SetUp() override {
    MainWindowTest::SetUp();
    for (const char16_t* folder : {u"C:\\图\\子\\孙", u"C:\\二"}) ASSERT_TRUE(CreateFolder(folder));
    // The names exercise the title rule: "b.v1.jpg" has two dots and "c" has none.
    for (const char16_t* file : {u"C:\\图\\a.png", u"C:\\图\\子\\b.v1.jpg", u"C:\\图\\子\\孙\\c", u"C:\\二\\d.png"})
      WriteBytes(file, "x");
    OpenMainWindow();
  }
  // The import-options window answered with one of its radio buttons (0: confirm at once).
  void ImportPictures(std::u16string_view folder, int32_t radio) {
    user.Click(MainTitle, 110);
    // With 0 the window keeps the choice it opens with, pictures, so the import gives a 图片 column.
    if (radio) user.Click(u"导入选项", radio);
    user.Click(u"导入选项", 104);
    user.AnswerFolderBrowser(folder);
    Run();
  }
  void ImportMatting(std::u16string_view folder) {
    // This import shows no options window; the folder browser follows the click directly.
    user.Click(MainTitle, 109);
    user.AnswerFolderBrowser(folder);
    Run();
  }
  std::vector<WideText> Column(size_t c) const {
    std::vector<WideText> column;
    for (const auto& row : Cells()) column.push_back(c < row.size() ? row[c] : u"<none>");
    return column;
  }
};

// Every entry at every depth: a folder's own entries first, then everything below each of its
// subfolders in turn, before the next subfolder's. Within one folder the file system's order holds.
TEST_F(FolderColumns, ListsAFoldersOwnEntriesThenAllBelowEachSubfolderInTurn) {
  for (const char16_t* folder : {u"C:\\树\\甲\\子", u"C:\\树\\乙\\丑"}) ASSERT_TRUE(CreateFolder(folder));
  for (const char16_t* file : {u"C:\\树\\t.png", u"C:\\树\\甲\\a.png", u"C:\\树\\甲\\子\\c.png",
                               u"C:\\树\\乙\\b.png", u"C:\\树\\乙\\丑\\d.png"})
    WriteBytes(file, "x");
  ImportPictures(u"C:\\树", 0);
  const auto column = Column(0);
  // One title and nine entries: three in the top folder, then two own entries and one deeper file
  // for each of the two subfolders.
  ASSERT_EQ(column.size(), 10u);
  EXPECT_EQ(column[0], u"图片1");
  using Set = std::set<WideText>;
  // Compared as a set, because the order within one folder belongs to the file system.
  EXPECT_EQ((Set{column[1], column[2], column[3]}), (Set{u"C:\\树\\t.png", u"C:\\树\\甲", u"C:\\树\\乙"}));
  // The subfolder listed first among the folder's own entries is the first to be gone through.
  const auto first = std::find(column.begin() + 1, column.begin() + 4, u"C:\\树\\甲") <
                             std::find(column.begin() + 1, column.begin() + 4, u"C:\\树\\乙")
                         ? std::pair{u"甲", u"乙"}
                         : std::pair{u"乙", u"甲"};
  // Gives what a subfolder must contribute: its two own entries as a set, and the single file one
  // level deeper. The expected rows can then follow whichever subfolder was listed first.
  auto below = [](const WideText& sub) {
    const WideText at = u"C:\\树\\" + sub;
    return sub == u"甲" ? std::pair{Set{at + u"\\a.png", at + u"\\子"}, at + u"\\子\\c.png"}
                        : std::pair{Set{at + u"\\b.png", at + u"\\丑"}, at + u"\\丑\\d.png"};
  };
  const auto [ownOfFirst, deepOfFirst] = below(first.first);
  const auto [ownOfSecond, deepOfSecond] = below(first.second);
  EXPECT_EQ((Set{column[4], column[5]}), ownOfFirst);
  EXPECT_EQ(column[6], deepOfFirst) << "all below the first subfolder before the second one's";
  EXPECT_EQ((Set{column[7], column[8]}), ownOfSecond);
  EXPECT_EQ(column[9], deepOfSecond);
  EXPECT_EQ(Combo().items, (TextArray{u"图片1"}));
  // Confirming stores the mode: 1 for pictures, as here, and 2 for file names alone.
  EXPECT_EQ(IniRead(u"3", u"img", u"", u"D:\\En.ini"), u"1");
}

// A folder that links back to itself is listed once: its entries (the links among them) are
// there, and the listing ends at once instead of growing with every level.
TEST_F(FolderColumns, AFolderLinkedBackToItselfIsListedOnce) {
  namespace fs = std::filesystem;
  for (const char16_t* folder : {u"C:\\一环", u"C:\\两环"}) {
    ASSERT_TRUE(CreateFolder(folder));
    WriteBytes(WideText(folder) + u"\\p.png", "x");
  }
  // A link's relative target is resolved from the folder holding the link, so "." points back to
  // that folder itself.
  fs::create_directory_symlink(".", Native(u"C:\\一环\\回"));
  ImportPictures(u"C:\\一环", 0);
  // Three rows: the title, p.png and the link.
  ASSERT_EQ(Column(0).size(), 3u) << "the picture and the link, once each";
  // With two links to the same folder, following them would double the paths at every level, 1,024
  // of them ten levels down. The time limit below catches a listing that is finite but still grows
  // this way.
  for (const char* link : {"l1", "l2"}) fs::create_directory_symlink(".", Native(u"C:\\两环") + "/" + link);
  const auto start = std::chrono::steady_clock::now();
  ImportPictures(u"C:\\两环", 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  const auto column = Column(0);
  EXPECT_EQ(std::count(column.begin(), column.end(), u"C:\\两环\\p.png"), 1);
  // The title, p.png and the two links.
  EXPECT_EQ(column.size(), 4u);
}

TEST_F(FolderColumns, FileNameModeKeepsTheTitleBeforeTheFirstDot) {
  ImportPictures(u"C:\\二", 102);
  EXPECT_EQ(Cells(), (Rows{{u"文件名字1"}, {u"d"}}));
  ImportPictures(u"C:\\图\\子", 102);
  // The title counter moves on to 2 although the first column is gone. "b.v1.jpg" is cut at its
  // first dot to "b", and the folder 孙 is listed like a file.
  EXPECT_EQ(Cells(), (Rows{{u"文件名字2"}, {u"b"}, {u"孙"}, {u"c"}})) << "a one-column grid is replaced";
  EXPECT_EQ(Combo().items, (TextArray{u"文件名字2"})) << "and so is its item in the column list";
}

// After every folder import the column list names exactly the grid's columns, in order (a
// column taken over has its item replaced), and its first item is the one chosen, whatever was
// chosen before.
TEST_F(FolderColumns, EveryImportLeavesTheListNamingTheColumnsWithTheFirstChosen) {
  // The first three values are the radio buttons' ids and go straight to ImportPictures. CutOuts
  // is no button; it selects ImportMatting instead.
  constexpr int32_t Both = 101, FileNames = 102, Pictures = 103, CutOuts = 0;
  const struct {
    const char* name;
    const char* csv;  // the table before the import; null: the window's fresh one
    int32_t import;
    TextArray items;
  } cases[] = {
      {"pictures appended", "A,B\n1,2\n", Pictures, {u"A", u"B", u"图片1"}},
      {"file names appended", "A,B\n1,2\n", FileNames, {u"A", u"B", u"文件名字1"}},
      {"both appended", "A,B\n1,2\n", Both, {u"A", u"B", u"文件名字1", u"图片1"}},
      {"cut-outs appended", "A,B\n1,2\n", CutOuts, {u"A", u"B", u"抠图1"}},
      {"pictures take over", "A\n1\n", Pictures, {u"图片1"}},
      {"file names take over", "A\n1\n", FileNames, {u"文件名字1"}},
      {"both take over", "A\n1\n", Both, {u"文件名字1", u"图片1"}},
      {"cut-outs take over", nullptr, CutOuts, {u"抠图1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset clears the previous case's table and restarts the counters, so the new titles in
    // every case end in 1.
    Click(108);
    if (c.csv) {
      WriteBytes(u"C:\\work\\in.csv", c.csv);
      ImportCsv(u"C:\\work\\in.csv");
      // Choosing the last column makes the final check meaningful: with A and B the choice is 1
      // before the import and must be 0 after it.
      ChooseColumn(static_cast<int32_t>(Combo().items.size()) - 1);
    }
    if (c.import == CutOuts)
      ImportMatting(u"C:\\二");
    else
      ImportPictures(u"C:\\二", c.import);
    EXPECT_EQ(Combo().items, c.items);
    const auto titles = Cells()[0];
    EXPECT_EQ(Combo().items, TextArray(titles.begin(), titles.end()));
    EXPECT_EQ(Combo().selected, 0);
  }
}

TEST_F(FolderColumns, BothModeAddsFileNamesThenPictures) {
  ImportPictures(u"C:\\二", 101);
  EXPECT_EQ(Cells(), (Rows{{u"文件名字1", u"图片1"}, {u"d", u"C:\\二\\d.png"}}));
  // The grid now has two columns, so nothing is taken over and both new columns are appended with
  // the number 2.
  ImportPictures(u"C:\\图\\子\\孙", 101);
  EXPECT_EQ(Cells(), (Rows{{u"文件名字1", u"图片1", u"文件名字2", u"图片2"},
                           {u"d", u"C:\\二\\d.png", u"c", u"C:\\图\\子\\孙\\c"}}))
      << "the second import lists only its own folder";
  EXPECT_EQ(Combo().items, (TextArray{u"文件名字1", u"图片1", u"文件名字2", u"图片2"}));
  EXPECT_EQ(Combo().selected, 0);
}

TEST_F(FolderColumns, APictureColumnOnACsvTableIsAppendedAndCut) {
  WriteBytes(u"C:\\work\\in.csv", "A,B\n1,2\n");
  ImportCsv(u"C:\\work\\in.csv");
  ImportPictures(u"C:\\图", 0);
  const auto column = Column(2);
  // The folder tree holds five entries, but the table has one record, so only the first entry
  // finds a place. It may be either of the folder's own two, depending on the file system's order.
  ASSERT_EQ(column.size(), 2u) << "the records' count stays";
  EXPECT_EQ(column[0], u"图片1");
  EXPECT_TRUE(column[1] == u"C:\\图\\a.png" || column[1] == u"C:\\图\\子");
}

TEST_F(FolderColumns, MattingColumnsReplaceTheInitialColumnThenAppend) {
  ImportMatting(u"C:\\二");
  EXPECT_EQ(Cells(), (Rows{{u"抠图1"}, {u"C:\\二\\d.png"}}));
  // The grid has one column here too, yet the cut-outs are appended. Unlike a picture import, this
  // one takes over only the window's initial empty column, not one that already has content.
  ImportMatting(u"C:\\图\\子\\孙");
  EXPECT_EQ(Cells(), (Rows{{u"抠图1", u"抠图2"}, {u"C:\\二\\d.png", u"C:\\图\\子\\孙\\c"}}));
  ImportPictures(u"C:\\二", 0);
  // Pictures have their own counter, so the title is 图片1 despite two earlier cut-out columns.
  EXPECT_EQ(Column(2), (std::vector<WideText>{u"图片1", u"C:\\二\\d.png"}));
}

TEST_F(FolderColumns, AMattingColumnAfterACsvKeepsItsRows) {
  WriteBytes(u"C:\\work\\in.csv", "A\n1\n2\n3\n");
  ImportCsv(u"C:\\work\\in.csv");
  ImportMatting(u"C:\\二");
  // The folder gives one entry for three records; the remaining cells are filled with empty text.
  EXPECT_EQ(Cells(), (Rows{{u"A", u"抠图1"}, {u"1", u"C:\\二\\d.png"}, {u"2", u""}, {u"3", u""}}));
}

TEST_F(FolderColumns, ResetStartsTheCountersAgainButReopeningDoesNot) {
  ImportMatting(u"C:\\二");
  CloseMainWindow();
  OpenMainWindow();
  ImportMatting(u"C:\\二");
  EXPECT_EQ(Cells()[0][0], u"抠图2") << "the counters outlive the window";
  Click(108);
  ImportMatting(u"C:\\二");
  EXPECT_EQ(Cells()[0][0], u"抠图1");
}

TEST_F(FolderColumns, ACancelledBrowserAddsNothing) {
  user.Click(MainTitle, 109);
  user.CancelFolderBrowser();
  Run();
  // An empty path from the browser must count as a cancel as well.
  ImportPictures(u"", 0);
  EXPECT_EQ(Cells(), (Rows{{u""}}));
  EXPECT_TRUE(Combo().items.empty());
}

TEST_F(FolderColumns, TheOptionsWindowStoresNothingWhenClosedWithItsCloseBox) {
  IniWrite(u"1", u"EAN", u"4", u"D:\\En.ini");
  IniWrite(u"3", u"img", u"2", u"D:\\En.ini");
  const std::string before = ReadBytes(u"D:\\En.ini");
  user.Click(MainTitle, 110);
  // The radio button is clicked but never confirmed. Had the choice been taken, both kinds of
  // column would appear; the stored 2 gives the file names alone.
  user.Click(u"导入选项", 101);
  user.CloseWindow(u"导入选项");
  user.AnswerFolderBrowser(u"C:\\二");
  Run();
  EXPECT_EQ(ReadBytes(u"D:\\En.ini"), before);
  EXPECT_EQ(Cells(), (Rows{{u"文件名字1"}, {u"d"}})) << "the import goes on with the stored mode";
}

TEST_F(FolderColumns, ConfirmingTheFileNameChoiceWritesTwoAndKeepsTheOtherSections) {
  IniWrite(u"1", u"EAN", u"4", u"D:\\En.ini");
  ImportPictures(u"C:\\二", 102);
  EXPECT_EQ(IniRead(u"3", u"img", u"", u"D:\\En.ini"), u"2");
  EXPECT_EQ(IniRead(u"1", u"EAN", u"", u"D:\\En.ini"), u"4");
  const auto shown = UiRecorder::Instance().EventsOf(UiEvent::Kind::ModalWindow);
  // The folder browser is not recorded as a modal window, so the options window is the single
  // event.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, u"导入选项");
  EXPECT_EQ(shown[0].owner, Main());
}

}  // namespace
