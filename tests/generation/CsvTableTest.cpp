#include <gtest/gtest.h>
#include <string>
#include "generation/CsvTable.h"

namespace {

ByteBlock Bytes(std::string_view text) { return ByteBlock(text.begin(), text.end()); }

struct DecodeCase {
  const char* name;
  ByteBlock bytes;
  WideText expected;
};

// "条码" is CC F5 C2 EB in GBK, E6 9D A1 E7 A0 81 in UTF-8 and 6761 7801 in UTF-16.
TEST(CsvTable, DecodesEachEncodingUpToTheFirstZero) {
  const DecodeCase cases[] = {
      {"gbk", Bytes("\xCC\xF5\xC2\xEB,b\r\n"), u"条码,b\r\n"},
      {"utf16 with mark", {0xFF, 0xFE, 0x61, 0x67, 0x01, 0x78, ',', 0, 'b', 0}, u"条码,b"},
      {"utf16 odd byte dropped", {0xFF, 0xFE, 'a', 0, 'b'}, u"a"},
      {"utf16 stops at zero unit", {0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}, u"a"},
      {"utf8 with signature", Bytes("\xEF\xBB\xBF\xE6\x9D\xA1\xE7\xA0\x81,b"), u"条码,b"},
      {"ansi stops at zero byte", Bytes(std::string("ab\0cd", 5)), u"ab"},
      {"first byte zero", Bytes(std::string("\0ab", 3)), u""},
      {"empty", {}, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvTable::DecodeText(c.bytes), c.expected) << c.name;
  // Without its signature UTF-8 is read through the code page, garbled as any other text would be.
  EXPECT_NE(CsvTable::DecodeText(Bytes("A\xE6\x9D\xA1")), u"A条");
}

TEST(CsvTable, SplitsLinesAndCellsTrimmingBlanks) {
  struct Case {
    const char16_t* text;
    TextArray lines;
  } cases[] = {
      {u"A,B\r\n1,2\r\n", {u"A,B", u"1,2"}},
      {u"A,B\n1,2", {u"A,B", u"1,2"}},                 // no final line break
      {u"A\n1\n\n", {u"A", u"1", u""}},                // two final line breaks: an empty record
      {u"A\n\n1\n", {u"A", u"", u"1"}},                // empty lines in between stay
      {u"  A \t\r\n", {u"A"}},
      {u"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvTable::SplitLines(c.text), c.lines) << std::u16string(c.text).size();

  EXPECT_EQ(CsvTable::SplitCells(u"a , b"), (TextArray{u"a", u"b"}));
  EXPECT_EQ(CsvTable::SplitCells(u"\"x,y\""), (TextArray{u"\"x", u"y\""}));  // no quoting
  EXPECT_EQ(CsvTable::SplitCells(u",,"), (TextArray{u"", u"", u""}));
  EXPECT_EQ(CsvTable::SplitCells(u""), (TextArray{u""}));
}

TEST(CsvTable, ExportsLinesInTheCodePageWithCrLf) {
  ByteBlock out;
  CsvTable::AppendLine({u"A", u"B"}, out);
  CsvTable::AppendLine({u"1", u"2"}, out);
  EXPECT_EQ(out, Bytes("A,B\r\n1,2\r\n"));
  out.clear();
  CsvTable::AppendLine({u"条码"}, out);
  EXPECT_EQ(out, Bytes("\xCC\xF5\xC2\xEB\r\n"));
}

TEST(CsvTable, ExportFileNameKeepsTheTimeDownToItsLastNonZeroPart) {
  struct Case {
    CsvTable::Timestamp when;
    const char16_t* name;
  } cases[] = {
      {{2024, 7, 3, 9, 5, 0}, u"Tavrik保存文件2024年7月3日9时5分.CSV"},
      {{2024, 7, 3, 0, 0, 0}, u"Tavrik保存文件2024年7月3日.CSV"},
      {{2024, 12, 31, 23, 59, 7}, u"Tavrik保存文件2024年12月31日23时59分7秒.CSV"},
      {{2024, 1, 2, 14, 0, 0}, u"Tavrik保存文件2024年1月2日14时.CSV"},
      {{2024, 1, 2, 0, 0, 30}, u"Tavrik保存文件2024年1月2日0时0分30秒.CSV"},
      {{2024, 1, 2, 8, 1, 0}, u"Tavrik保存文件2024年1月2日8时1分.CSV"},  // hh:01 keeps its minute
      {{2024, 1, 2, 8, 1, 1}, u"Tavrik保存文件2024年1月2日8时1分1秒.CSV"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvTable::ExportFileName(c.when), c.name);
}

}  // namespace
