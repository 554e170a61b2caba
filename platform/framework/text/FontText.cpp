#include "platform/framework/text/FontText.h"
#include <array>
#include <vector>
#include "platform/base/TextCodec.h"

namespace {

// A LOGFONT face name holds 31 characters and its terminator.
constexpr size_t MaxFaceLength = 31;
constexpr size_t MaxFields = 7;
constexpr int32_t FullTurn = 3600;

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

std::vector<std::u16string_view> SplitFields(std::u16string_view text) {
  std::vector<std::u16string_view> fields;
  while (fields.size() < MaxFields) {
    const size_t comma = text.find(u',');
    fields.push_back(Trim(text.substr(0, comma)));
    if (comma == std::u16string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return fields;
}

WideText CutFaceName(std::u16string_view name) {
  if (name.size() <= MaxFaceLength) return WideText(name);
  size_t keep = MaxFaceLength;
  // Never keep half of a surrogate pair.
  if (name[keep - 1] >= 0xD800 && name[keep - 1] <= 0xDBFF) --keep;
  return WideText(name.substr(0, keep));
}

}  // namespace

FontSpec DefaultGuiFont() { return FontSpec{}; }

FontSpec ParseFontText(std::u16string_view text, const FontSpec& defaults) {
  FontSpec font = defaults;
  const auto fields = SplitFields(text);
  // An empty name or a size that is not positive keeps the default: no font has either.
  if (!fields[0].empty()) font.faceName = CutFaceName(fields[0]);
  if (fields.size() > 1 && WtoF(fields[1]) > 0) font.pointSize = WtoF(fields[1]);
  const std::array<bool*, 4> flags = {&font.bold, &font.italic, &font.underline, &font.strikeout};
  for (size_t i = 0; i < flags.size() && i + 2 < fields.size(); ++i) *flags[i] = fields[i + 2] == u"1";
  if (fields.size() > 6) font.escapement = WtoI(fields[6]) % FullTurn;
  return font;
}
