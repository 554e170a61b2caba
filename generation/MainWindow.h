#pragma once
#include "platform/framework/FormWindow.h"
#include "platform/framework/ObjectClass.h"

// The plug-in's main window, through which the user drives everything.
class MainWindow : public ObjectClass<MainWindow, FormWindow> {
public:
  static constexpr std::u16string_view ClassName = u"MainWindow";
  static constexpr std::u16string_view Title = u"Doradav2.6 愿世界和平";
  static constexpr int32_t DesignWidth = 518;
  static constexpr int32_t DesignHeight = 561;
  static auto Members() { return MemberList(ByIdentity()); }

  MainWindow();

  int32_t GetDesignWidth() const override;
  int32_t GetDesignHeight() const override;

private:
  void InitForm();
};
