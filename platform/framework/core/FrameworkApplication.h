#pragma once
#include "platform/framework/core/ObjectClass.h"

// The window framework's application class: a program derives from it and keeps or replaces its
// start and exit hooks. The framework's start-up makes the program's single instance from its
// class record when the module is loaded, and its exit runs when the module is unloaded.
class FrameworkApplication : public ObjectClass<FrameworkApplication> {
public:
  static constexpr std::u16string_view ClassName = u"FrameworkApplication";
  static auto Members() { return MemberList(); }

  virtual bool InitInstance() { return true; }
  virtual int ExitInstance() { return 0; }

  static FrameworkApplication* Current();
};

// The framework's start-up and exit for one module, as a module-lifetime object: the calling
// thread's apartment, per-monitor DPI awareness, the process-wide DPI scale, and the application
// instance made from `applicationClass`, which must be of the framework's application kind.
class FrameworkModule {
public:
  explicit FrameworkModule(const ClassInfo& applicationClass);
  ~FrameworkModule();
  FrameworkModule(const FrameworkModule&) = delete;
  FrameworkModule& operator=(const FrameworkModule&) = delete;

  FrameworkApplication* Application() const { return application_; }

private:
  FrameworkApplication* application_ = nullptr;
  bool apartment_ = false;
};

bool IsPerMonitorDpiAware();
