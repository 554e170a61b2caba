/*
 * Imports CSV files through the main window's file dialog and checks the resulting grid, the
 * column list and that no message appears. Inputs come from kept fixture files or from bytes
 * written to the work folder, and cover encodings, broken content, unreadable paths and large
 * tables. The first record becomes row 0 of the grid and also fills the column list, so row counts
 * here include the titles. The last two tests check what a cancelled dialog and a reset leave of
 * an earlier import.
 */
#include <fstream>
#include <sstream>
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "tests/generation/MainWindowFixture.h"

namespace {

using Rows = std::vector<std::vector<WideText>>;

// Opened in binary mode so that the bytes arrive unchanged, with no line-break conversion; the
// code-page test decodes them itself.
std::string FixtureBytes(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TextArray ComboItems(const ComboState& combo) { return combo.items; }

struct FixtureCase {
  const char* file;
  Rows rows;
};

// The kept fixture files, each with the grid it must give.
const std::vector<FixtureCase> FixtureCases{
    {"gbk.csv", {{u"名称", u"编号"}, {u"苹果", u"001"}, {u"香蕉", u"002"}}},
    {"utf16le-bom.csv", {{u"名称", u"编号"}, {u"苹果", u"001"}}},
    {"utf8-signature.csv", {{u"名称", u"编号"}, {u"苹果", u"001"}}},
    {"no-final-break.csv", {{u"A", u"B"}, {u"1", u"2"}}},
    {"two-final-breaks.csv", {{u"A", u"B"}, {u"1", u"2"}, {u"", u""}}},
    {"spaces.csv", {{u"A", u"B"}, {u"a", u"b"}}},
    {"quotes.csv", {{u"A", u"B"}, {u"\"x", u"y\""}}},
};

class CsvFixture : public MainWindowTest, public ::testing::WithParamInterface<FixtureCase> {};

TEST_P(CsvFixture, FillsTheGridAndTheColumnList) {
  const FixtureCase& c = GetParam();
  OpenMainWindow();
  // FixturePath is a path the host can open directly, as FixtureBytes does; UnmapPath turns it
  // into the form the window's dialog takes.
  ImportCsv(UnmapPath(FixturePath(c.file)));
  EXPECT_EQ(Cells(), c.rows);
  EXPECT_EQ(ComboItems(Combo()), c.rows[0]);
  EXPECT_EQ(Combo().selected, 0);
  EXPECT_TRUE(TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, CsvFixture, ::testing::ValuesIn(FixtureCases), [](const auto& info) {
  std::string name = info.param.file;
  // Test names may hold only letters, digits and underscores, so "utf16le-bom.csv" becomes
  // "utf16le_bom_csv". The cast matters because isalnum is undefined for a negative char.
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST_F(MainWindowTest, UTF8WithoutSignatureIsReadThroughTheCodePage) {
  OpenMainWindow();
  ImportCsv(UnmapPath(FixturePath("utf8.csv")));
  const std::string bytes = FixtureBytes("utf8.csv");
  // The bytes before the first comma are the first title. Decoding them through the code page
  // gives the garbled text the grid must show, whatever that text is.
  const WideText asAnsi = FromAnsi(bytes.substr(0, bytes.find(',')));
  EXPECT_NE(asAnsi, u"名称");
  EXPECT_EQ(Cells()[0][0], asAnsi);
  EXPECT_EQ(Cells().size(), 2u);
}

// Broken or odd files end in a defined table and nothing else is said.
struct BadCase {
  const char* name;
  std::string bytes;
  Rows rows;  // empty: the table stays as after the dialog, one empty column
};

// Builds a little-endian UTF-16 file: the mark FF FE, then the low byte of each unit before its
// high byte, so 'A' becomes 41 00. With oddByte a lone 'A' follows, half a unit that the import
// must drop.
std::string Utf16(const std::u16string& text, bool oddByte) {
  std::string out("\xFF\xFE", 2);
  for (char16_t unit : text) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
  if (oddByte) out.push_back('A');
  return out;
}

// Strings with zero bytes carry an explicit length, as the constructor would otherwise stop at the
// first zero. In Utf16StopsAtAZeroUnit the four added bytes are a zero unit and a '3', and that
// '3' must not reach the grid. Cells are fitted to the title count: with two titles "1,2,3" loses
// its 3 and "4" gains an empty cell.
const std::vector<BadCase> BadCases{
    {"EmptyFile", "", {}},
    {"FirstByteZero", std::string("\0A,B\n1,2\n", 9), {}},
    {"OnlyASignature", "\xEF\xBB\xBF", {}},
    {"Utf16WithAnOddByte", Utf16(u"A,B\n1,2", true), {{u"A", u"B"}, {u"1", u"2"}}},
    {"Utf16StopsAtAZeroUnit", Utf16(u"A,B\n1,2", false) + std::string("\0\0\x33\0", 4), {{u"A", u"B"}, {u"1", u"2"}}},
    {"MoreCellsThanTitlesAreDropped", "A,B\n1,2,3\n4\n", {{u"A", u"B"}, {u"1", u"2"}, {u"4", u""}}},
    {"EmptyLinesInBetweenStay", "A\n\n1\n", {{u"A"}, {u""}, {u"1"}}},
};

class BadCsv : public MainWindowTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadCsv, GivesADefinedTable) {
  const BadCase& c = GetParam();
  WriteBytes(u"C:\\work\\in.csv", c.bytes);
  OpenMainWindow();
  ImportCsv(u"C:\\work\\in.csv");
  if (c.rows.empty()) {
    EXPECT_EQ(Grid().columnCount, 1);
    // The number of rows is left open; whatever rows there are must hold one empty cell.
    for (const auto& row : Cells()) EXPECT_EQ(row, std::vector<WideText>{u""});
    EXPECT_TRUE(Combo().items.empty());
  } else {
    EXPECT_EQ(Cells(), c.rows);
  }
  EXPECT_TRUE(TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadCsv, ::testing::ValuesIn(BadCases), [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, InvalidCodePageBytesBecomeReplacementCharacters) {
  WriteBytes(u"C:\\work\\in.csv", "A,\xFF\x81\n1,2\n");
  OpenMainWindow();
  ImportCsv(u"C:\\work\\in.csv");
  // 0x81 is a lead byte in GBK and the line break follows it directly. Two rows show that the
  // break was not swallowed as its second byte.
  ASSERT_EQ(Cells().size(), 2u);
  EXPECT_EQ(Cells()[0][0], u"A");
  // Only the presence of U+FFFD is checked, not how many stand for the two bytes.
  EXPECT_NE(Cells()[0][1].find(u'\uFFFD'), WideText::npos);
  EXPECT_EQ(Cells()[1], (std::vector<WideText>{u"1", u"2"}));
}

TEST_F(MainWindowTest, AnUnreadableFileLeavesOneEmptyColumn) {
  // A folder with a .csv name gives a path that exists but cannot be read as a file, next to the
  // plain missing path.
  ASSERT_TRUE(CreateFolder(u"C:\\work\\folder.csv"));
  OpenMainWindow();
  ImportCsv(u"C:\\work\\missing.csv");
  EXPECT_EQ(Grid().columnCount, 1);
  ImportCsv(u"C:\\work\\folder.csv");
  EXPECT_EQ(Grid().columnCount, 1);
  EXPECT_TRUE(Combo().items.empty());
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(MainWindowTest, ALineLongerThanAMegabyteIsOneCell) {
  // 1 << 21 is 2,097,152 characters, twice a megabyte.
  const std::string longCell(1 << 21, 'x');
  WriteBytes(u"C:\\work\\in.csv", "T,U\n" + longCell + ",y\n");
  OpenMainWindow();
  ImportCsv(u"C:\\work\\in.csv");
  ASSERT_EQ(Cells().size(), 2u);
  EXPECT_EQ(Cells()[1][0].size(), longCell.size());
  EXPECT_EQ(Cells()[1][1], u"y");
}

TEST_F(MainWindowTest, AHundredThousandRecords) {
  std::string text = "a,b,c,d,e\n";
  for (int i = 0; i < 100000; ++i) text += std::to_string(i) + ",1,2,3,4\n";
  WriteBytes(u"C:\\work\\in.csv", text);
  OpenMainWindow();
  ImportCsv(u"C:\\work\\in.csv");
  const GridState grid = Grid();
  // The title line plus 100,000 records. Row 0 holds the titles, so the record numbered 99999 sits
  // in row 100000.
  ASSERT_EQ(grid.rows.size(), 100001u);
  EXPECT_EQ(grid.columnCount, 5);
  EXPECT_EQ(grid.rows[100000][0], u"99999");
  EXPECT_EQ(grid.rows[100000][4], u"4");
}

TEST_F(MainWindowTest, ACancelledDialogLeavesTheClearedGrid) {
  WriteBytes(u"C:\\work\\in.csv", "A,B,C\n1,2,3\n4,5,6\n");
  OpenMainWindow();
  ImportCsv(u"C:\\work\\in.csv");
  // The click and the cancel are scripted first and take effect in Run, since the dialog opens
  // while the click is being handled.
  user.Click(MainTitle, 102);
  user.CancelFileDialog();
  Run();
  // The grid is cleared before the dialog opens, so cancelling does not bring the table back. The
  // three rows remain but shrink from three columns to one.
  EXPECT_EQ(Cells(), (Rows{{u""}, {u""}, {u""}})) << "one empty column, the old rows emptied";
  EXPECT_TRUE(Combo().items.empty());
  const auto dialogs = UiRecorder::Instance().EventsOf(UiEvent::Kind::OpenFileDialog);
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs.back().text, u"\r\n所有CSV文件|*.CSV;");
  EXPECT_EQ(dialogs.back().owner, Main());
}

TEST_F(MainWindowTest, ResetOfAHundredAndFiftyRecordsKeepsFiftyEmptyRows) {
  std::string text = "A,B\n";
  for (int i = 0; i < 150; ++i) text += "x,y\n";
  WriteBytes(u"C:\\work\\in.csv", text);
  OpenMainWindow();
  ImportCsv(u"C:\\work\\in.csv");
  ASSERT_EQ(Cells().size(), 151u);
  Click(108);
  // Of the 151 rows 51 stay, the title row and fifty records, each cut to one empty cell.
  EXPECT_EQ(Cells(), Rows(51, std::vector<WideText>{u""}));
  EXPECT_EQ(Grid().columnWidths, std::vector<int32_t>{100});
  EXPECT_TRUE(Combo().items.empty());
  EXPECT_EQ(ControlText(114), u"");
}

}  // namespace
