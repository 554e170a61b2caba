#pragma once
#include "rendering/report/GrItemBase.h"

// A report section wrapper level without members of its own.
class GrHeaderBase : public ObjectClass<GrHeaderBase, GrItemBase> {
public:
  static constexpr std::u16string_view ClassName = u"GrHeaderBase";
  static auto Members() { return MemberList(); }
};
