/*
 * Treats a profile file as a list of text lines: Decode turns the bytes into lines and notes their
 * encoding, FindSection and FindKey locate a line by its index, and Encode turns the lines back
 * into bytes. IniRead and IniWrite load the file anew on each call, so no state is shared between
 * calls. A write changes or adds single lines and then stores the whole text, which is how
 * comments and unrelated lines survive it.
 */
#include "platform/framework/files/Ini.h"
#include <optional>
#include <vector>
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"

namespace {

enum class FileForm { Ansi, Utf16Le, Utf8 };

struct ProfileText {
  FileForm form = FileForm::Ansi;
  // Held without line ends; Encode adds them again.
  std::vector<WideText> lines;
};

// Indices into ProfileText::lines; the keys lie strictly between the two, and inserting a line
// makes a Range stale.
struct Range {
  size_t header;  // the section's own line
  size_t end;     // the next section's line, or the line count
};

// One place in the buffer is left for the terminating null.
constexpr size_t MaxValueLength = IniReadBufferLength - 1;

// Control characters such as tabs count as blanks too.
bool IsBlank(char16_t c) { return c <= u' '; }

// The result is a view into the caller's text and must not outlive it.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Case folding for the letters that profile names use: ASCII, Latin-1 and the full-width forms.
char16_t Fold(char16_t c) {
  // 0xD7 is the multiplication sign, which sits among the capitals but has no small form; folding
  // it would make it equal to the division sign 0xF7.
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
  return c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

WideText DecodeUtf16Le(const ByteBlock& bytes, size_t from) {
  WideText text;
  // Low byte first; an odd last byte is dropped.
  for (size_t i = from; i + 1 < bytes.size(); i += 2) text += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  return text;
}

ProfileText Decode(const ByteBlock& bytes) {
  ProfileText profile;
  WideText text;
  // The mark is skipped as well as recognised: left in the text, it would stand before a "[" on
  // the first line and hide that section.
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    profile.form = FileForm::Utf16Le;
    text = DecodeUtf16Le(bytes, 2);
  } else if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    profile.form = FileForm::Utf8;
    text = FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3));
  } else {
    text = FromAnsi(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // A final "\n" adds no empty line, because start then equals the text's size and the loop ends.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(u'\n', start);
    if (end == WideText::npos) end = text.size();
    WideText line = text.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    profile.lines.push_back(std::move(line));
    start = end + 1;
  }
  return profile;
}

ByteBlock Encode(const ProfileText& profile) {
  WideText text;
  // Line ends become uniform here: a bare "\n" or an unended last line is written with "\r\n".
  for (const WideText& line : profile.lines) text += line + u"\r\n";
  ByteBlock bytes;
  if (profile.form == FileForm::Utf16Le) {
    bytes = {0xFF, 0xFE};
    for (char16_t c : text) {
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
  }
  if (profile.form == FileForm::Utf8) bytes = {0xEF, 0xBB, 0xBF};
  const std::string encoded = profile.form == FileForm::Utf8 ? ToUtf8(text) : ToAnsi(text);
  bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  return bytes;
}

std::optional<std::u16string_view> SectionName(std::u16string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != u'[') return std::nullopt;
  line.remove_prefix(1);
  // Without a "]" the rest of the line is the name; text after a "]" is ignored, so " [ Main ] x"
  // gives "Main".
  return Trim(line.substr(0, line.find(u']')));
}

struct KeyLine {
  std::u16string_view key;
  std::u16string_view value;
};

// The first "=" splits the line, so "a = b=c" gives key "a" and value "b=c"; a line without one is
// a key with an empty value. The views point into the line passed in.
std::optional<KeyLine> ParseKeyLine(std::u16string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() == u';' || line.front() == u'[') return std::nullopt;
  const size_t equals = line.find(u'=');
  if (equals == std::u16string_view::npos) return KeyLine{line, {}};
  return KeyLine{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// The first section of that name wins; a later one of the same name is not searched.
std::optional<Range> FindSection(const ProfileText& profile, std::u16string_view section) {
  const auto& lines = profile.lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i]);
    if (!name || !SameName(*name, section)) continue;
    size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end])) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(const ProfileText& profile, Range range, std::u16string_view key) {
  for (size_t i = range.header + 1; i < range.end; ++i) {
    const auto line = ParseKeyLine(profile.lines[i]);
    if (line && SameName(line->key, key)) return i;
  }
  return std::nullopt;
}

// One pair of matching quotes around a value is not part of it.
std::u16string_view Unquote(std::u16string_view value) {
  // The size check keeps a lone quote from pairing with itself.
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

WideText Cut(std::u16string_view value) { return WideText(value.substr(0, MaxValueLength)); }

// Unlike a value from the file, a default keeps its leading blanks and its quotes.
WideText DefaultResult(std::u16string_view defaultValue) {
  while (!defaultValue.empty() && IsBlank(defaultValue.back())) defaultValue.remove_suffix(1);
  return Cut(defaultValue);
}

void PutKey(ProfileText& profile, std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  auto& lines = profile.lines;
  const auto range = FindSection(profile, Trim(section));
  if (!range) {
    lines.push_back(u"[" + WideText(section) + u"]");
    lines.push_back(WideText(key) + u"=" + WideText(value));
    return;
  }
  if (const auto at = FindKey(profile, *range, Trim(key))) {
    // The key keeps the file's spelling, but blanks around it go: "Key = 1" set to 2 becomes
    // "Key=2". The new text is complete before the assignment replaces the line that the parsed
    // key points into.
    lines[*at] = WideText(ParseKeyLine(lines[*at])->key) + u"=" + WideText(value);
    return;
  }
  // Steps back over blank lines at the section's end, so they still separate it from the next one:
  // with the header at 0, a key at 1, a blank at 2 and the next header at 3, the new key goes in
  // at 2.
  size_t insertAt = range->end;
  while (insertAt > range->header + 1 && Trim(lines[insertAt - 1]).empty()) --insertAt;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), WideText(key) + u"=" + WideText(value));
}

}  // namespace

WideText IniRead(std::u16string_view section, std::u16string_view key, std::u16string_view defaultValue,
                 std::u16string_view path) {
  ByteBlock bytes;
  if (!ReadFileBytes(path, bytes)) return DefaultResult(defaultValue);
  const ProfileText profile = Decode(bytes);
  const auto range = FindSection(profile, Trim(section));
  if (!range) return DefaultResult(defaultValue);
  const auto at = FindKey(profile, *range, Trim(key));
  if (!at) return DefaultResult(defaultValue);
  // Unquoting comes before cutting, or a long value would lose its closing quote and keep the
  // opening one.
  return Cut(Unquote(ParseKeyLine(profile.lines[*at])->value));
}

bool IniWrite(std::u16string_view section, std::u16string_view key, std::u16string_view value,
              std::u16string_view path) {
  ProfileText profile;
  ByteBlock bytes;
  if (ReadFileBytes(path, bytes)) profile = Decode(bytes);
  else if (PathExists(path)) return false;
  PutKey(profile, section, key, value);
  return WriteFileBytes(path, Encode(profile));
}
