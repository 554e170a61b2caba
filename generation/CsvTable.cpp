/*
 * Turns an imported file's bytes into text, cuts text into trimmed lines and cells, and builds the
 * bytes and name of an exported file. DecodeText's result suits SplitLines, and each line from
 * that suits SplitCells; AppendLine adds one row to the caller's buffer. No state is kept between
 * calls.
 */
#include "generation/CsvTable.h"
#include <algorithm>
#include <string>
#include "platform/base/TextCodec.h"

namespace {

bool StartsWith(const ByteBlock& bytes, std::initializer_list<uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

WideText DecodeUtf16(const ByteBlock& bytes) {
  WideText text;
  text.reserve(bytes.size() / 2);
  // Starts past the two-byte mark, low byte first; a lone last byte is dropped, so FF FE 41 00 42
  // gives "A".
  for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
    const char16_t unit = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

// The view points into `bytes`, so the block must outlive it; `from` must not exceed the size,
// which the signature check ensures for 3.
std::string_view UpToZero(const ByteBlock& bytes, size_t from) {
  const auto begin = reinterpret_cast<const char*>(bytes.data()) + from;
  const auto end = reinterpret_cast<const char*>(bytes.data()) + bytes.size();
  return std::string_view(begin, static_cast<size_t>(std::find(begin, end, '\0') - begin));
}

WideText Number(int value) { return WideFromAscii(std::to_string(value)); }

}  // namespace

WideText CsvTable::DecodeText(const ByteBlock& bytes) {
  if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes);
  // Spreadsheet programs save UTF-8 with this signature; read through the code page it would
  // garble every non-ASCII character and the first title.
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return FromUtf8(UpToZero(bytes, 3));
  return FromAnsi(UpToZero(bytes, 0));
}

std::u16string_view CsvTable::Trim(std::u16string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return text.substr(begin, end - begin);
}

TextArray CsvTable::SplitLines(std::u16string_view text) {
  TextArray lines;
  ForEachLine(text, [&](std::u16string_view line) { lines.emplace_back(line); });
  return lines;
}

// An empty line still gives one empty cell, and "a,,b" gives three, so later columns keep their
// positions.
TextArray CsvTable::SplitCells(std::u16string_view line) {
  TextArray cells;
  ForEachCell(line, [&](std::u16string_view cell) { cells.emplace_back(cell); });
  return cells;
}

void CsvTable::AppendLine(const TextArray& cells, ByteBlock& out) {
  WideText line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) line += u',';
    line += cells[i];
  }
  line += u"\r\n";
  const std::string bytes = ToAnsi(line);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

WideText CsvTable::ExportFileName(const Timestamp& when) {
  WideText name = u"Tavrik保存文件";
  name += Number(when.year) + u"年" + Number(when.month) + u"月" + Number(when.day) + u"日";
  // Zeros before the last non-zero part stay: 10:00:05 gives 10时0分5秒, 10:00:00 gives 10时, and
  // midnight adds nothing to the date.
  if (when.second != 0)
    name += Number(when.hour) + u"时" + Number(when.minute) + u"分" + Number(when.second) + u"秒";
  else if (when.minute != 0)
    name += Number(when.hour) + u"时" + Number(when.minute) + u"分";
  else if (when.hour != 0)
    name += Number(when.hour) + u"时";
  return name + u".CSV";
}
