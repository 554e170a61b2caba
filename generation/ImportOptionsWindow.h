#pragma once
#include "platform/framework/events/OwnedEventTarget.h"
#include <array>
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/core/ObjectClass.h"
#include "platform/framework/controls/PushButton.h"
#include "platform/framework/controls/RadioButton.h"

// The small modal window in which the user chooses what the picture-folder import makes of a
// folder: a picture column, a file-name column, or both. Confirming stores the choice in the
// settings file; the close box stores nothing.
class ImportOptionsWindow : public ObjectClass<ImportOptionsWindow, FormWindow> {
public:
  static constexpr std::u16string_view ClassName = u"ImportOptionsWindow";
  static constexpr std::u16string_view Title = u"导入选项";
  static constexpr int32_t DesignWidth = 276;
  static constexpr int32_t DesignHeight = 196;
  static auto Members() {
    return MemberList(ByIdentity(), Field(&ImportOptionsWindow::BothRadio),
                      Field(&ImportOptionsWindow::FileNamesRadio), Field(&ImportOptionsWindow::PicturesRadio),
                      Field(&ImportOptionsWindow::ConfirmButton));
  }

  ImportOptionsWindow();
  ~ImportOptionsWindow() override;

  int32_t GetDesignWidth() const override;
  int32_t GetDesignHeight() const override;
  void CreateControls() override;
  void BindEvents() override;

  static int OnConfirmClicked(ObjectBase* owner, ObjectBase* sender, int32_t tag);

  RadioButton BothRadio;
  RadioButton FileNamesRadio;
  RadioButton PicturesRadio;
  PushButton ConfirmButton;
  OwnedEventTarget EventTarget;

private:
  void InitForm();
  void Confirm();
};
