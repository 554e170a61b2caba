#pragma once
#include "platform/framework/core/FrameworkApplication.h"

// The program's application class: the framework's default start and exit hooks, and nothing of
// its own beyond the object header.
class PluginApplication : public ObjectClass<PluginApplication, FrameworkApplication> {
public:
  static constexpr std::u16string_view ClassName = u"PluginApplication";
  static auto Members() { return MemberList(); }
};
