#include "platform/base/TextCodec.h"
#include <iconv.h>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

constexpr char16_t ReplacementChar = 0xFFFD;
std::atomic<int> ansiCodePage{936};

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16(WideText& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

// The valid range of the second byte of a UTF-8 sequence depends on its lead byte; this excludes
// overlong forms, encoded surrogates and values past U+10FFFF (RFC 3629).
bool SecondByteFits(unsigned char lead, unsigned char b) {
  if (lead == 0xE0) return b >= 0xA0 && b <= 0xBF;
  if (lead == 0xED) return b >= 0x80 && b <= 0x9F;
  if (lead == 0xF0) return b >= 0x90 && b <= 0xBF;
  if (lead == 0xF4) return b >= 0x80 && b <= 0x8F;
  return b >= 0x80 && b <= 0xBF;
}

// Decodes one sequence at `i`; an invalid one gives U+FFFD for its longest valid beginning
// (at least one byte), as the Unicode standard recommends.
char32_t DecodeUtf8At(std::string_view s, size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int more = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
           : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
  if (more < 0) return ReplacementChar;
  char32_t cp = lead & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    if (i >= s.size()) return ReplacementChar;
    const auto b = static_cast<unsigned char>(s[i]);
    if (k == 0 ? !SecondByteFits(lead, b) : (b & 0xC0) != 0x80) return ReplacementChar;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

std::string IconvName(int codePage) {
  switch (codePage) {
    case 65001: return "UTF-8";
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    default: return "CP" + std::to_string(codePage);
  }
}

// UTF-16 in the machine's own byte order, so that iconv reads and writes the units of a text
// in place.
constexpr const char* WideCharset = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One pair of converters per thread, reopened when the code page setting changes.
class Converters {
public:
  ~Converters() { Close(); }
  iconv_t ToWide() { Refresh(); return toWide_; }
  iconv_t FromWide() { Refresh(); return fromWide_; }

private:
  void Refresh() {
    const int page = ansiCodePage.load();
    if (page == page_) return;
    Close();
    page_ = page;
    const std::string name = IconvName(page);
    toWide_ = iconv_open(WideCharset, name.c_str());
    fromWide_ = iconv_open(name.c_str(), WideCharset);
  }
  void Close() {
    if (toWide_ != Invalid()) iconv_close(toWide_);
    if (fromWide_ != Invalid()) iconv_close(fromWide_);
    toWide_ = fromWide_ = Invalid();
  }
  static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

  int page_ = 0;
  iconv_t toWide_ = Invalid();
  iconv_t fromWide_ = Invalid();
};

Converters& ThreadConverters() {
  thread_local Converters converters;
  return converters;
}

bool IsValid(iconv_t cd) { return cd != reinterpret_cast<iconv_t>(-1); }

// What to do at an unconvertible or incomplete input sequence: the input bytes to skip and the
// units that stand for them in the output.
template <typename Unit>
struct Recovery {
  size_t skip;
  std::basic_string_view<Unit> replacement;
};

// Runs iconv over the whole input straight into the output text, which starts at `expected`
// units and grows only when the conversion needs more room; `onError` (input left, bytes left)
// says how an unconvertible or incomplete sequence is recovered from.
template <typename Text, typename OnError>
Text Convert(iconv_t cd, const char* in, size_t inLeft, size_t expected, OnError onError) {
  using Unit = typename Text::value_type;
  Text out(std::max<size_t>(expected, 8), Unit{});
  size_t used = 0;  // bytes written
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    char* begin = reinterpret_cast<char*>(out.data());
    char* outPtr = begin + used;
    size_t outLeft = out.size() * sizeof(Unit) - used;
    const size_t rc = iconv(cd, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
    used = static_cast<size_t>(outPtr - begin);
    if (rc != static_cast<size_t>(-1)) continue;
    const bool full = errno == E2BIG;
    const Recovery<Unit> recovery = full ? Recovery<Unit>{0, {}} : onError(in, inLeft);
    const size_t room = out.size() * sizeof(Unit) - used;
    if (full || room < recovery.replacement.size() * sizeof(Unit)) out.resize(out.size() * 2);
    if (full) continue;
    std::memcpy(reinterpret_cast<char*>(out.data()) + used, recovery.replacement.data(),
                recovery.replacement.size() * sizeof(Unit));
    used += recovery.replacement.size() * sizeof(Unit);
    const size_t skip = std::min(recovery.skip, inLeft);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(used / sizeof(Unit));
  return out;
}

char16_t UnitAt(const char* bytes) {
  char16_t unit;
  std::memcpy(&unit, bytes, sizeof unit);
  return unit;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, IsHighSurrogate(u) || IsLowSurrogate(u) ? ReplacementChar : u);
    }
  }
  return out;
}

WideText FromUtf8(std::string_view bytes) {
  WideText out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) AppendUtf16(out, DecodeUtf8At(bytes, i));
  return out;
}

std::string ToAnsi(std::u16string_view text) {
  iconv_t cd = ThreadConverters().FromWide();
  if (!IsValid(cd)) return std::string(text.size(), '?');
  // A character the code page lacks (or a lone surrogate) becomes one "?".
  auto onError = [](const char* in, size_t left) -> Recovery<char> {
    const bool pair = left >= 4 && IsHighSurrogate(UnitAt(in)) && IsLowSurrogate(UnitAt(in + 2));
    return {pair ? 4u : 2u, "?"};
  };
  // A double-byte code page needs at most two bytes a unit; others grow the text as they go.
  return Convert<std::string>(cd, reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t),
                              text.size() * 2, onError);
}

WideText FromAnsi(std::string_view bytes) {
  iconv_t cd = ThreadConverters().ToWide();
  if (!IsValid(cd)) return FromUtf8(bytes);
  // A byte that starts no valid character becomes U+FFFD, and decoding goes on at the next byte.
  auto onError = [](const char*, size_t) -> Recovery<char16_t> {
    return {1, std::u16string_view(&ReplacementChar, 1)};
  };
  // Every byte gives at most one unit in the code pages in use.
  return Convert<WideText>(cd, bytes.data(), bytes.size(), bytes.size(), onError);
}

void SetAnsiCodePage(int codePage) { ansiCodePage.store(codePage); }
int AnsiCodePage() { return ansiCodePage.load(); }

namespace {

// The C runtime's white space in the "C" locale.
bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

int32_t WtoI(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // Out of range values stop at INT_MIN/INT_MAX, as the C runtime's conversion does.
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
  }
  if (negative) return static_cast<int32_t>(-value);
  return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

double WtoF(std::u16string_view text) {
  // strtod in the "C" locale reads the same forms as the C runtime (decimal, exponent, hex,
  // INF and NAN) and gives +-HUGE_VAL on overflow; it only ever sees the text's ASCII prefix.
  std::string ascii;
  for (char16_t c : text) {
    if (c == 0 || c >= 0x80) break;
    ascii += static_cast<char>(c);
  }
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(ascii.c_str(), nullptr, cLocale);
}

WideText WideFromAscii(std::string_view ascii) {
  WideText out;
  out.reserve(ascii.size());
  for (char c : ascii) out += static_cast<unsigned char>(c) < 0x80 ? char16_t(c) : ReplacementChar;
  return out;
}
