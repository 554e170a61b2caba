#pragma once
#include <cstdint>
#include <string_view>
#include "platform/base/BasicTypes.h"

// A font as the framework's font texts describe it: "name, size, bold, italic, underline,
// strikeout, escapement". Up to seven comma-separated fields, each trimmed; a flag is on only when
// its field is exactly "1"; the face name keeps at most 31 characters; the escapement (tenths of a
// degree) is taken modulo 3600; missing fields keep the defaults.
struct FontSpec {
  WideText faceName = u"宋体";  // the system's default GUI font stands for an unset face
  double pointSize = 9.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int32_t escapement = 0;

  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

FontSpec DefaultGuiFont();
FontSpec ParseFontText(std::u16string_view text, const FontSpec& defaults = DefaultGuiFont());
