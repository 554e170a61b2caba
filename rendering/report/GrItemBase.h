#pragma once
#include "platform/framework/comclient/ComObject.h"

// The root of the report's item wrappers; it adds no members.
class GrItemBase : public ObjectClass<GrItemBase, ComObject> {
public:
  static constexpr std::u16string_view ClassName = u"GrItemBase";
  static auto Members() { return MemberList(); }
};
