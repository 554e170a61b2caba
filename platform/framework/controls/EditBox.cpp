/*
 * Turns typed keys and pasted text into changes at the end of the box's text, and hands other
 * input to Control.
 */
#include "platform/framework/controls/EditBox.h"
#include "platform/framework/windows/MessageBox.h"

bool EditBox::Accepts(EditInputMode mode, char16_t key) {
  if (key < 0x20 || key == 0x7F) return true;  // control characters are not filtered
  const bool digitOrMinus = (key >= u'0' && key <= u'9') || key == u'-';
  switch (mode) {
    case EditInputMode::Integer: return digitOrMinus;
    case EditInputMode::Decimal: return digitOrMinus || key == u'.';
    case EditInputMode::Text: return true;
  }
  return true;
}

void EditBox::TypeKey(char16_t key) {
  // The filter runs before the read-only test, so a refused key beeps in a read-only box too.
  if (!Accepts(InputMode(), key)) {
    MessageBeep(RefusedKeyBeep);
    return;
  }
  if (IsReadOnly()) return;
  WideText text = Text();
  if (key == u'\b') {
    // A line break is stored as two characters and is removed as one.
    if (text.ends_with(u"\r\n")) text.resize(text.size() - 2);
    else if (!text.empty()) text.pop_back();
  } else if (key == u'\r' || key == u'\n') {
    if (!IsMultiLine()) return;
    text += u"\r\n";
  } else if (key >= 0x20 && key != 0x7F) {
    text += key;
  } else {
    return;
  }
  SetText(text);
}

void EditBox::Paste(const WideText& text) {
  if (IsReadOnly()) return;
  WideText pasted = text;
  // Without a break the search gives npos and substr keeps everything; "ab\r\ncd" becomes "ab".
  if (!IsMultiLine()) pasted = pasted.substr(0, pasted.find_first_of(u"\r\n"));
  SetText(Text() + pasted);
}

void EditBox::HandleInput(const UserInput& input) {
  if (input.kind == UserInput::Kind::Key) TypeKey(input.key);
  else if (input.kind == UserInput::Kind::Paste) Paste(input.text);
  else Control::HandleInput(input);
}
