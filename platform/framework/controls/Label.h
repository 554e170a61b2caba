/*
 * A static text control whose two layout flags live in one state struct, which the setters and
 * getters all reach through KindState(stored_).
 */
#pragma once
#include "platform/framework/controls/Control.h"

struct LabelState {
  using CopiedOnly = void;
  bool wordWrap = false;
  bool centred = false;
};

// A static text. It reports the left mouse button pressed over it (LeftButtonDownEvent).
class Label : public ObjectClass<Label, Control> {
public:
  static constexpr std::u16string_view ClassName = u"Label";
  static auto Members() { return MemberList(Field(&Label::stored_)); }

  void SetWordWrap(bool on) { KindState(stored_).wordWrap = on; }
  bool WordWrap() const { return KindState(stored_).wordWrap; }
  void SetCentred(bool on) { KindState(stored_).centred = on; }
  bool IsCentred() const { return KindState(stored_).centred; }

protected:
  // The std::any holds its own copy, so changes made to it later leave stored_ as it was.
  std::any InitialState() const override { return stored_; }

private:
  LabelState stored_;
};
