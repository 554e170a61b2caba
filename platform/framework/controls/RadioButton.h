#pragma once
#include "platform/framework/controls/CheckBox.h"

// An automatic radio button. Its group is the run of radio buttons among its parent's children
// (in creation order) that a WS_GROUP control starts; a click checks it, clears the others of the
// group and fires ClickEvent. Checking from code changes only this button.
class RadioButton : public ObjectClass<RadioButton, CheckBox> {
public:
  static constexpr std::u16string_view ClassName = u"RadioButton";
  static auto Members() { return MemberList(); }

protected:
  void OnUserClick() override;

private:
  void ClearGroupSiblings();
};
