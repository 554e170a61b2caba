#pragma once
#include "platform/framework/controls/Control.h"

// The check state of a check box or radio button: 0 clear, 1 checked.
struct ButtonCheckState {
  using CopiedOnly = void;
  int32_t check = 0;
};

// An automatic check box: a click toggles it and then fires ClickEvent.
class CheckBox : public ObjectClass<CheckBox, Control> {
public:
  static constexpr std::u16string_view ClassName = u"CheckBox";
  static auto Members() { return MemberList(Field(&CheckBox::stored_)); }

  void SetCaption(std::u16string_view caption) { SetText(caption); }
  WideText Caption() const { return Text(); }
  // From code: nothing fires.
  void SetChecked(bool checked) { KindState(stored_).check = checked ? 1 : 0; }
  bool IsChecked() const { return CheckValue() == 1; }
  int32_t CheckValue() const { return KindState(stored_).check; }

  void HandleInput(const UserInput& input) override;

protected:
  std::any InitialState() const override { return stored_; }
  virtual void OnUserClick();

  ButtonCheckState stored_;
};
