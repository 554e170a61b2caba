#include "platform/hostapp/PdfStreamInflater.h"
#include <zlib.h>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hostapp {
namespace {

using std::string_view;

// ISO 32000-1, 7.2.2: the white-space and delimiter characters; every other one is regular.
constexpr bool IsWhite(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
constexpr string_view Delimiters{"()<>[]{}/%"};
constexpr bool IsRegular(char c) { return !IsWhite(c) && Delimiters.find(c) == string_view::npos; }

constexpr int DepthLimit = 32;          // nesting past this is not a plain document
constexpr size_t TailSearch = 1024;     // where "startxref" is looked for, from the end
constexpr uint64_t ObjectLimit = 8388607;  // ISO 32000-1, C.2: the largest object number

struct Entry {
  string_view key;    // the name, slash included
  string_view value;  // the value as written
};

// Reads tokens and values from a position in a text; each step fails rather than run past it.
class Scanner {
public:
  Scanner(string_view text, size_t at) : text_(text), at_(std::min(at, text.size())) {}

  size_t At() const { return at_; }
  void Skip(size_t n) { at_ = std::min(at_ + n, text_.size()); }
  bool StartsWith(string_view s) const { return text_.substr(at_).starts_with(s); }

  void SkipWhite() {
    while (at_ < text_.size()) {
      if (text_[at_] == '%')
        while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
      else if (IsWhite(text_[at_]))
        ++at_;
      else
        return;
    }
  }
  bool Finished() {
    SkipWhite();
    return at_ == text_.size();
  }

  // The next run of regular characters (a number, a keyword); empty when none comes next.
  string_view Token() {
    SkipWhite();
    const size_t begin = at_;
    while (at_ < text_.size() && IsRegular(text_[at_])) ++at_;
    return text_.substr(begin, at_ - begin);
  }
  bool Keyword(string_view word) {
    const size_t begin = at_;
    if (Token() == word) return true;
    at_ = begin;
    return false;
  }
  std::optional<uint64_t> Integer() {
    const size_t begin = at_;
    const string_view token = Token();
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (!token.empty() && error == std::errc() && end == token.data() + token.size()) return value;
    at_ = begin;
    return std::nullopt;
  }

  // A name, slash included; empty when no name comes next.
  string_view Name() {
    SkipWhite();
    if (!StartsWith("/")) return {};
    const size_t begin = at_++;
    while (at_ < text_.size() && IsRegular(text_[at_])) ++at_;
    return text_.substr(begin, at_ - begin);
  }

  // One value, an indirect reference "n g R" counting as one.
  bool SkipValue(int depth = 0) {
    const size_t begin = at_;
    if (Integer() && Integer() && Keyword("R")) return true;
    at_ = begin;
    return SkipDirect(depth);
  }

  // A dictionary; its entries go to `entries` when given.
  bool Dictionary(std::vector<Entry>* entries, int depth = 0) {
    SkipWhite();
    if (!StartsWith("<<") || depth > DepthLimit) return false;
    at_ += 2;
    for (;;) {
      SkipWhite();
      if (StartsWith(">>")) {
        at_ += 2;
        return true;
      }
      const string_view key = Name();
      if (key.empty()) return false;
      SkipWhite();
      const size_t value = at_;
      if (!SkipValue(depth + 1)) return false;
      if (entries) entries->push_back({key, text_.substr(value, at_ - value)});
    }
  }

private:
  bool SkipDirect(int depth) {
    SkipWhite();
    if (at_ >= text_.size() || depth > DepthLimit) return false;
    switch (text_[at_]) {
      case '/': return !Name().empty();
      case '(': return SkipString();
      case '[': return SkipArray(depth);
      case '<': return StartsWith("<<") ? Dictionary(nullptr, depth) : SkipHexString();
      default: return !Token().empty();
    }
  }
  bool SkipString() {
    int open = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '\\') {
        if (at_ < text_.size()) ++at_;
      } else if (c == '(') {
        ++open;
      } else if (c == ')' && --open == 0) {
        return true;
      }
    }
    return false;
  }
  bool SkipHexString() {
    const size_t close = text_.find('>', at_);
    if (close == string_view::npos) return false;
    at_ = close + 1;
    return true;
  }
  bool SkipArray(int depth) {
    ++at_;
    for (;;) {
      SkipWhite();
      if (StartsWith("]")) {
        ++at_;
        return true;
      }
      if (!SkipValue(depth + 1)) return false;
    }
  }

  string_view text_;
  size_t at_;
};

// A row of the cross-reference table, and for an object in use, where it lies and what it holds.
struct Row {
  uint64_t offset = 0;  // the object's, or for a free row the next free number
  uint32_t generation = 0;
  bool listed = false;
  bool inUse = false;
  size_t end = 0;                 // just past the object's "endobj"
  string_view value;              // its value as written (a stream's dictionary)
  std::vector<Entry> dictionary;  // a stream's entries
  bool stream = false;
  size_t dataBegin = 0, dataLength = 0;
  ByteBlock inflated;
  bool replaced = false;
};

enum class Inflation { Done, Kept, TooLarge };

// ISO 32000-1, 7.5.4: a row of the table is twenty bytes, a ten-digit offset (for a free row the
// next free number) and a five-digit generation.
void PutRow(ByteBlock& out, uint64_t offset, uint32_t generation, char kind) {
  char row[20];
  for (int i = 9; i >= 0; --i, offset /= 10) row[i] = static_cast<char>('0' + offset % 10);
  row[10] = ' ';
  for (int i = 15; i >= 11; --i, generation /= 10) row[i] = static_cast<char>('0' + generation % 10);
  row[16] = ' ';
  row[17] = kind;
  row[18] = ' ';
  row[19] = '\n';
  out.insert(out.end(), row, row + sizeof row);
}

class Rewriter {
public:
  explicit Rewriter(const ByteBlock& pdf) : text_(reinterpret_cast<const char*>(pdf.data()), pdf.size()) {}

  std::optional<ByteBlock> Run() {
    if (!ReadTable()) return std::nullopt;
    for (uint32_t number = 0; number < rows_.size(); ++number)
      if (rows_[number].inUse && !ReadObject(number)) return std::nullopt;
    bool any = false;
    for (uint32_t number = 0; number < rows_.size(); ++number) {
      Row& row = rows_[number];
      if (!row.stream) continue;
      if (!ReadStreamData(row)) return std::nullopt;
      if (!Inflatable(row)) continue;
      const Inflation result = InflateStream(row);
      if (result == Inflation::TooLarge) return std::nullopt;
      any = any || result == Inflation::Done;
    }
    if (!any) return std::nullopt;
    const std::vector<uint32_t> order = ByOffset();
    if (order.empty()) return std::nullopt;
    return Write(order);
  }

private:
  bool ReadTable() {
    if (!text_.starts_with("%PDF-")) return false;
    const size_t mark = text_.rfind("startxref");
    if (mark == string_view::npos || mark + TailSearch < text_.size()) return false;
    Scanner tail(text_, mark + 9);
    const std::optional<uint64_t> table = tail.Integer();
    if (!table || *table >= text_.size()) return false;
    Scanner s(text_, *table);
    if (!s.Keyword("xref")) return false;
    while (!s.Keyword("trailer"))
      if (!ReadSection(s)) return false;
    if (!s.Dictionary(&trailer_)) return false;
    uint64_t size = 0;
    for (const Entry& e : trailer_) {
      // An update section, an encrypted document or a hybrid one is not rewritten.
      if (e.key == "/Prev" || e.key == "/Encrypt" || e.key == "/XRefStm") return false;
      if (e.key == "/Size") {
        Scanner value(e.value, 0);
        if (const auto n = value.Integer(); n && value.Finished()) size = *n;
      }
    }
    // A plain table lists every object number below the trailer's size, each once.
    if (size == 0 || size != rows_.size()) return false;
    return std::all_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.listed; }) && !rows_[0].inUse;
  }

  bool ReadSection(Scanner& s) {
    const std::optional<uint64_t> first = s.Integer(), count = s.Integer();
    // Every number below the size has its row, and a row takes some bytes of the file: a count
    // past what the file could hold is refused before any room is made for it.
    if (!first || !count || *first > ObjectLimit || *count > ObjectLimit + 1 - *first ||
        *first + *count > text_.size() / 6 + 1)
      return false;
    if (rows_.size() < *first + *count) rows_.resize(*first + *count);
    for (uint64_t i = 0; i < *count; ++i) {
      const std::optional<uint64_t> offset = s.Integer(), generation = s.Integer();
      const string_view kind = s.Token();
      Row& row = rows_[*first + i];
      if (!offset || !generation || *generation > 65535 || (kind != "n" && kind != "f") || row.listed) return false;
      row.offset = *offset;
      row.generation = static_cast<uint32_t>(*generation);
      row.listed = true;
      row.inUse = kind == "n";
      if (row.inUse && row.offset >= text_.size()) return false;
    }
    return true;
  }

  bool ReadObject(uint32_t number) {
    Row& row = rows_[number];
    Scanner s(text_, row.offset);
    if (s.Integer() != number || s.Integer() != row.generation || !s.Keyword("obj")) return false;
    s.SkipWhite();
    const size_t value = s.At();
    const bool dictionary = s.StartsWith("<<");
    std::vector<Entry> entries;
    if (!(dictionary ? s.Dictionary(&entries) : s.SkipValue())) return false;
    row.value = text_.substr(value, s.At() - value);
    if (!s.Keyword("stream")) {
      if (!s.Keyword("endobj")) return false;
      row.end = s.At();
      return true;
    }
    // ISO 32000-1, 7.3.8.1: the keyword ends with CR LF or LF, and the data follows.
    size_t at = s.At();
    if (at < text_.size() && text_[at] == '\r') ++at;
    if (!dictionary || at >= text_.size() || text_[at] != '\n') return false;
    row.stream = true;
    row.dictionary = std::move(entries);
    row.dataBegin = at + 1;
    return true;
  }

  // The data's length comes from the dictionary, directly or from another object, which is why
  // it is read once every object is.
  bool ReadStreamData(Row& row) {
    const std::optional<uint64_t> length = StreamLength(row);
    if (!length || *length > text_.size() - row.dataBegin) return false;
    row.dataLength = *length;
    Scanner s(text_, row.dataBegin + row.dataLength);
    if (!s.Keyword("endstream") || !s.Keyword("endobj")) return false;
    row.end = s.At();
    return true;
  }

  std::optional<uint64_t> StreamLength(const Row& row) const {
    const auto length = std::find_if(row.dictionary.begin(), row.dictionary.end(),
                                     [](const Entry& e) { return e.key == "/Length"; });
    if (length == row.dictionary.end()) return std::nullopt;
    Scanner s(length->value, 0);
    const std::optional<uint64_t> number = s.Integer();
    if (number && s.Finished()) return number;
    const std::optional<uint64_t> generation = s.Integer();
    if (!number || !generation || !s.Keyword("R") || !s.Finished() || *number >= rows_.size()) return std::nullopt;
    const Row& target = rows_[*number];
    if (!target.inUse || target.stream || target.generation != *generation) return std::nullopt;
    Scanner value(target.value, 0);
    const std::optional<uint64_t> n = value.Integer();
    return n && value.Finished() ? n : std::nullopt;
  }

  // A stream whose one filter is /FlateDecode, with no parameters and its data in this file.
  static bool Inflatable(const Row& row) {
    bool flate = false;
    for (const Entry& e : row.dictionary) {
      if (e.key == "/DecodeParms" || e.key == "/F" || e.key == "/FFilter" || e.key == "/FDecodeParms") return false;
      if (e.key == "/Filter") flate = IsFlateAlone(e.value);
    }
    return flate;
  }
  static bool IsFlateAlone(string_view value) {
    Scanner s(value, 0);
    s.SkipWhite();
    const bool array = s.StartsWith("[");
    if (array) s.Skip(1);
    if (s.Name() != "/FlateDecode") return false;
    if (array) {
      s.SkipWhite();
      if (!s.StartsWith("]")) return false;
      s.Skip(1);
    }
    return s.Finished();
  }

  Inflation InflateStream(Row& row) {
    if (row.dataLength > UINT_MAX) return Inflation::Kept;
    const size_t room = PdfStreamInflater::InflatedLimit - inflatedTotal_;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return Inflation::Kept;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text_.data() + row.dataBegin));
    z.avail_in = static_cast<uInt>(row.dataLength);
    ByteBlock out(std::clamp<size_t>(row.dataLength * 4, 1, room));
    Inflation result = Inflation::Done;
    for (;;) {
      if (z.total_out == out.size()) {
        if (out.size() >= room) {
          result = Inflation::TooLarge;
          break;
        }
        out.resize(std::min(out.size() * 2, room));
      }
      z.next_out = out.data() + z.total_out;
      z.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - z.total_out, UINT_MAX));
      const int status = inflate(&z, Z_NO_FLUSH);
      if (status == Z_STREAM_END) break;
      // Data that ends early or does not decode is left for poppler, which reads what it can.
      if (status != Z_OK) {
        result = Inflation::Kept;
        break;
      }
    }
    out.resize(z.total_out);
    inflateEnd(&z);
    if (result != Inflation::Done) return result;
    inflatedTotal_ += out.size();
    row.inflated = std::move(out);
    row.replaced = true;
    return result;
  }

  // The objects in use in the order the file holds them; empty when two overlap.
  std::vector<uint32_t> ByOffset() const {
    std::vector<uint32_t> order;
    for (uint32_t number = 0; number < rows_.size(); ++number)
      if (rows_[number].inUse) order.push_back(number);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return rows_[a].offset < rows_[b].offset; });
    for (size_t i = 1; i < order.size(); ++i)
      if (rows_[order[i - 1]].end > rows_[order[i]].offset) return {};
    return order;
  }

  ByteBlock Write(const std::vector<uint32_t>& order) const {
    ByteBlock out;
    out.reserve(text_.size() + inflatedTotal_ + rows_.size() * 20 + 64);
    const auto put = [&out](string_view s) { out.insert(out.end(), s.begin(), s.end()); };
    const auto number = [&put](uint64_t n) {
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
      put({digits, static_cast<size_t>(end - digits)});
    };
    put(text_.substr(0, rows_[order.front()].offset));  // the header and its binary comment
    std::vector<uint64_t> offsets(rows_.size());
    for (const uint32_t n : order) {
      const Row& row = rows_[n];
      offsets[n] = out.size();
      if (!row.replaced) {
        put(text_.substr(row.offset, row.end - row.offset));
        put("\n");
        continue;
      }
      number(n);
      put(" ");
      number(row.generation);
      put(" obj\n<<");
      for (const Entry& e : row.dictionary) {
        if (e.key == "/Filter" || e.key == "/Length") continue;
        put(" ");
        put(e.key);
        put(" ");
        put(e.value);
      }
      put(" /Length ");
      number(row.inflated.size());
      put(" >>\nstream\n");
      out.insert(out.end(), row.inflated.begin(), row.inflated.end());
      put("\nendstream\nendobj\n");
    }
    const size_t table = out.size();
    put("xref\n0 ");
    number(rows_.size());
    put("\n");
    for (size_t n = 0; n < rows_.size(); ++n) {
      const Row& row = rows_[n];
      PutRow(out, row.inUse ? offsets[n] : row.offset, row.generation, row.inUse ? 'n' : 'f');
    }
    // The document is only drawn: the trailer leaves out the document's information dictionary,
    // which poppler reads over and over when it opens one (to tell its PDF/A or PDF/X kind).
    put("trailer\n<<");
    for (const Entry& e : trailer_) {
      if (e.key == "/Info") continue;
      put(" ");
      put(e.key);
      put(" ");
      put(e.value);
    }
    put(" >>\nstartxref\n");
    number(table);
    put("\n%%EOF\n");
    return out;
  }

  string_view text_;
  std::vector<Row> rows_;
  std::vector<Entry> trailer_;
  size_t inflatedTotal_ = 0;
};

}  // namespace

std::optional<ByteBlock> PdfStreamInflater::Inflate(const ByteBlock& pdf) {
  if (pdf.size() > DocumentLimit) return std::nullopt;
  return Rewriter(pdf).Run();
}

}  // namespace hostapp
