/*
 * Carries out the shape and text calls that pass a text or return a text wrapper. Reaching the
 * characters of a shape takes two steps, from HostShape to HostText and on to its HostTextRange.
 */
#include "host/HostShapes.h"

void HostShape::SetName(std::u16string_view name) const {
  const HostString text(name);
  Call(&IVGShape::put_Name, BSTR(text));
}

HostText HostShape::GetText() const { return Fetch<HostText>(&IVGShape::get_Text); }

HostShape HostShapeRange::Item(std::u16string_view name) const {
  const HostVariant index(name);
  return Fetch<HostShape>(&IVGShapeRange::get_Item, index.Get());
}

HostTextRange HostText::GetRange() const { return Fetch<HostTextRange>(&IVGText::get_Range); }

void HostTextRange::SetText(std::u16string_view text) const {
  const HostString value(text);
  Call(&IVGTextRange::put_Text, BSTR(value));
}

HostTextRange HostTextRange::ReplaceWith(std::u16string_view replacement, int32_t languageId,
                                         int32_t matchCase, std::u16string_view find) const {
  // The replacement comes first and the text to find last; both have the same type, so swapped
  // arguments would still compile.
  const HostString with(replacement), what(find);
  return Fetch<HostTextRange>(&IVGTextRange::ReplaceWith, BSTR(with), languageId, matchCase, BSTR(what));
}
