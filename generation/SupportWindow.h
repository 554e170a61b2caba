#pragma once
#include "platform/framework/events/OwnedEventTarget.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/core/ObjectClass.h"

// A window without controls that shows the embedded support notice, stretched over its client
// area. The picture is decoded once per object, not per show.
class SupportWindow : public ObjectClass<SupportWindow, FormWindow> {
public:
  static constexpr std::u16string_view ClassName = u"SupportWindow";
  static constexpr std::u16string_view Title = u"技术支持";
  static constexpr int32_t DesignWidth = 561;
  static constexpr int32_t DesignHeight = 247;
  static auto Members() { return MemberList(); }

  SupportWindow();
  ~SupportWindow() override;

  int32_t GetDesignWidth() const override;
  int32_t GetDesignHeight() const override;
  void CreateControls() override { BindEvents(); }
  void BindEvents() override;

  static int OnCreated(ObjectBase* owner, ObjectBase* sender, int32_t tag);

  OwnedEventTarget EventTarget;

private:
  void InitForm();
};
