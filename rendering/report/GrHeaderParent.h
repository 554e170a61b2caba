#pragma once
#include "rendering/report/GrHeaderBase.h"

// The level between the section wrappers and the report header; no members of its own.
class GrHeaderParent : public ObjectClass<GrHeaderParent, GrHeaderBase> {
public:
  static constexpr std::u16string_view ClassName = u"GrHeaderParent";
  static auto Members() { return MemberList(); }
};
