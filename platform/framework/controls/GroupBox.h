#pragma once
#include "platform/framework/controls/Control.h"

// A frame with a caption. Controls inside its frame may be its children or the form's.
class GroupBox : public ObjectClass<GroupBox, Control> {
public:
  static constexpr std::u16string_view ClassName = u"GroupBox";
  static auto Members() { return MemberList(); }

  void SetCaption(std::u16string_view caption) { SetText(caption); }
  WideText Caption() const { return Text(); }
};
