/*
 * Lets the plug-in read and change the text and font size of a text shape. A TextObject hands out
 * ranges, and each range shares the pointer to the shape, so several ranges see each other's
 * changes. Every change is followed by RelayoutText, so that the shape's layout follows its new
 * text or size.
 */
#include "platform/hostapp/TextObjects.h"
#include <algorithm>
#include "platform/hostapp/ComText.h"
#include "platform/hostapp/ShapeEditing.h"

namespace hostapp {
namespace {

// Only A to Z are folded; accented and other letters must match exactly even when case is ignored.
char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

}  // namespace

WideText ReplaceAll(const WideText& text, const WideText& find, const WideText& replacement,
                    bool matchCase) {
  // An empty find would match at every position without moving on, and the loop below would never
  // end.
  if (find.empty()) return replacement;
  auto same = [&](char16_t a, char16_t b) { return matchCase ? a == b : Folded(a) == Folded(b); };
  WideText out;
  auto at = text.begin();
  while (true) {
    auto hit = std::search(at, text.end(), find.begin(), find.end(), same);
    out.append(at, hit);
    if (hit == text.end()) return out;
    out += replacement;
    // The search resumes after the match, and the replacement is never searched: "aaa" with "aa"
    // replaced by "b" gives "ba".
    at = hit + find.size();
  }
}

HRESULT TextObject::get_Range(IVGTextRange** range) {
  return Get("Text.GetRange", range, [&] {
    RequireLive(*shape_);
    return new TextRangeObject(SharedState(), shape_);
  });
}

// Checks the shape on each access, because a range can be held for longer than its shape stays in
// the document.
ShapeNode& TextRangeObject::Live() const {
  RequireLive(*shape_);
  return *shape_;
}

HRESULT TextRangeObject::get_Text(BSTR* text) {
  return Get("TextRange.GetText", text, [&] { return NewBstr(Live().text); });
}

HRESULT TextRangeObject::put_Text(BSTR text) {
  return Run("TextRange.SetText", [&] {
    Live().text = TextOf(text);
    shape_->RelayoutText();
  });
}

HRESULT TextRangeObject::get_Size(double* points) {
  return Get("TextRange.GetSize", points, [&] { return Live().fontSize; });
}

HRESULT TextRangeObject::put_Size(double points) {
  return Run("TextRange.SetSize", [&] {
    // Refuses zero, negative sizes and NaN.
    if (!(points > 0)) Fail(E_INVALIDARG, u"A font size must be greater than zero.");
    Live().fontSize = points;
    shape_->RelayoutText();
  });
}

HRESULT TextRangeObject::ReplaceWith(BSTR replacement, int32_t languageId, int32_t matchCase,
                                     BSTR find, IVGTextRange** result) {
  return Get("TextRange.ReplaceWith", result, [&] {
    ShapeNode& shape = Live();
    shape.text = ReplaceAll(shape.text, TextOf(find), TextOf(replacement), matchCase != 0);
    // Set even when find does not occur in the text.
    shape.languageId = languageId;
    shape.RelayoutText();
    return new TextRangeObject(SharedState(), shape_);
  });
}

}  // namespace hostapp
