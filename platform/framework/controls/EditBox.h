#pragma once
#include "platform/framework/controls/Control.h"

// Which typed characters an edit box takes. Integer: the digits and "-"; decimal: also ".".
enum class EditInputMode { Text, Integer, Decimal };

struct EditState {
  using CopiedOnly = void;
  EditInputMode mode = EditInputMode::Text;
  bool multiLine = false;
  bool centred = false;
  bool verticalScrollBar = false;
  bool readOnly = false;
};

// A text box. Typed printable characters pass the input mode's filter or are refused with the
// warning beep (type 0x30); control characters always pass (backspace deletes, a carriage return
// breaks the line of a multi-line box). Pasted text is not filtered; a single-line box keeps the
// pasted text up to its first line break.
class EditBox : public ObjectClass<EditBox, Control> {
public:
  static constexpr std::u16string_view ClassName = u"EditBox";
  static auto Members() { return MemberList(Field(&EditBox::stored_)); }
  static constexpr uint32_t RefusedKeyBeep = 0x30;

  void SetInputMode(EditInputMode mode) { KindState(stored_).mode = mode; }
  EditInputMode InputMode() const { return KindState(stored_).mode; }
  void SetMultiLine(bool on) { KindState(stored_).multiLine = on; }
  bool IsMultiLine() const { return KindState(stored_).multiLine; }
  void SetCentred(bool on) { KindState(stored_).centred = on; }
  bool IsCentred() const { return KindState(stored_).centred; }
  void SetVerticalScrollBar(bool on) { KindState(stored_).verticalScrollBar = on; }
  void SetReadOnly(bool on) { KindState(stored_).readOnly = on; }
  bool IsReadOnly() const { return KindState(stored_).readOnly; }

  // True when the mode lets a typed character through.
  static bool Accepts(EditInputMode mode, char16_t key);
  void HandleInput(const UserInput& input) override;

protected:
  std::any InitialState() const override { return stored_; }

private:
  void TypeKey(char16_t key);
  void Paste(const WideText& text);

  EditState stored_;
};
