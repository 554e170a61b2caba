#pragma once
#include "platform/framework/events/OwnedEventTarget.h"
#include <array>
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/core/ObjectClass.h"
#include "platform/framework/controls/PushButton.h"
#include "platform/framework/controls/RadioButton.h"

// The window's controls, 101 to 104 in creation order, one row each:
//   X(kind, member, bound event, the step that event runs, the kind's settings made before the
//     window exists, {id, caption, rectangle as left, top, width, height, font, in a group, hidden})
// The window declares the members and lists them in Members() from it, and its control table
// (ImportOptionsWindow.cpp, where the events, fonts and kind settings named here are defined) is
// made from it.
#define TAVRIK_IMPORT_OPTIONS_CONTROLS(X) \
  X(RadioButton, BothRadio,      None,  nullptr,        nullptr,       {101, u"导入文件名+图片", {57, 77, 160, 32}, RadioFont, false, false}) \
  X(RadioButton, FileNamesRadio, None,  nullptr,        nullptr,       {102, u"导入文件名", {142, 23, 112, 32}, RadioFont, false, false}) \
  X(RadioButton, PicturesRadio,  None,  nullptr,        StartsChecked, {103, u"导入图片", {25, 23, 91, 32}, RadioFont, false, false}) \
  X(PushButton,  ConfirmButton,  Click, &Self::Confirm, nullptr,       {104, u"确认", {41, 130, 181, 43}, ButtonFont, false, false})

// The small modal window in which the user chooses what the picture-folder import makes of a
// folder: a picture column, a file-name column, or both. Confirming stores the choice in the
// settings file; the close box stores nothing.
class ImportOptionsWindow : public ObjectClass<ImportOptionsWindow, FormWindow> {
public:
  using Self = ImportOptionsWindow;
  static constexpr std::u16string_view ClassName = u"ImportOptionsWindow";
  static constexpr std::u16string_view Title = u"导入选项";
  static constexpr int32_t DesignWidth = 276;
  static constexpr int32_t DesignHeight = 196;
  static auto Members() { return MemberList(ByIdentity() TAVRIK_IMPORT_OPTIONS_CONTROLS(TAVRIK_CONTROL_FIELD)); }
  static constexpr size_t ControlCount = 0 TAVRIK_IMPORT_OPTIONS_CONTROLS(TAVRIK_CONTROL_COUNT);

  ImportOptionsWindow();
  ~ImportOptionsWindow() override;

  int32_t GetDesignWidth() const override;
  int32_t GetDesignHeight() const override;
  void CreateControls() override;
  void BindEvents() override;

  // Made from the list above; it drives the controls' creation, the confirm button's binding
  // and its step.
  static const std::array<WindowControlRow<ImportOptionsWindow>, ControlCount> ControlTable;

  TAVRIK_IMPORT_OPTIONS_CONTROLS(TAVRIK_CONTROL_MEMBER)
  OwnedEventTarget EventTarget;

private:
  void InitForm();
  void Confirm();
};
