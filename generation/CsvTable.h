#pragma once
#include <algorithm>
#include <string_view>
#include "platform/base/BasicTypes.h"

// The record table's file format: lines separated by LF (CR LF is accepted, since every line is
// trimmed), the first line the column titles, cells separated by commas with no quoting of any
// kind. Import reads UTF-16LE after its byte-order mark, UTF-8 after its signature, else the ANSI
// code page; export writes the ANSI code page with CR LF after every line.
class CsvTable {
public:
  struct Timestamp {
    int year, month, day, hour, minute, second;
  };

  // The file's text, up to its first zero unit (or byte); an empty block gives an empty text.
  static WideText DecodeText(const ByteBlock& bytes);
  // Lines at every LF, each trimmed; a final LF starts no further line.
  static TextArray SplitLines(std::u16string_view text);
  // Cells at every comma, each trimmed.
  static TextArray SplitCells(std::u16string_view line);
  // The same splits, handing each piece to `visit` as a view into the text, copying nothing.
  template <typename Visit>
  static void ForEachLine(std::u16string_view text, Visit visit);
  template <typename Visit>
  static void ForEachCell(std::u16string_view line, Visit visit);
  // Both ends cut of every character up to U+0020.
  static std::u16string_view Trim(std::u16string_view text);
  // One exported line: the cells joined with "," and ended by CR LF, in the ANSI code page.
  static void AppendLine(const TextArray& cells, ByteBlock& out);
  // "Tavrik保存文件" + the date (+ the time, down to its last non-zero part) + ".CSV".
  static WideText ExportFileName(const Timestamp& when);
};

template <typename Visit>
void CsvTable::ForEachLine(std::u16string_view text, Visit visit) {
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(u'\n', start), text.size());
    visit(Trim(text.substr(start, end - start)));
    start = end + 1;
  }
}

template <typename Visit>
void CsvTable::ForEachCell(std::u16string_view line, Visit visit) {
  for (size_t start = 0;;) {
    const size_t end = line.find(u',', start);
    visit(Trim(line.substr(start, end == std::u16string_view::npos ? end : end - start)));
    if (end == std::u16string_view::npos) return;
    start = end + 1;
  }
}
