#pragma once
#include "platform/framework/controls/Control.h"

// A push button: its caption is the text; a click fires ClickEvent.
class PushButton : public ObjectClass<PushButton, Control> {
public:
  static constexpr std::u16string_view ClassName = u"PushButton";
  static auto Members() { return MemberList(); }

  void SetCaption(std::u16string_view caption) { SetText(caption); }
  WideText Caption() const { return Text(); }
  void HandleInput(const UserInput& input) override;
};
