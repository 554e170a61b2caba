#pragma once
#include "platform/framework/events/OwnedEventTarget.h"
#include <array>
#include "platform/framework/controls/CheckBox.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/EditBox.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/controls/GroupBox.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/core/ObjectClass.h"
#include "platform/framework/controls/Painter.h"
#include "platform/framework/controls/PushButton.h"
#include "rendering/BarcodeDrawer.h"
#include "rendering/report/GrControls.h"
#include "rendering/BarcodeReport.h"
#include "rendering/report/GrReport.h"
#include "rendering/report/GrReportViewer.h"

// The dialog in which the user chooses how barcode columns are generated: the kind, the bar
// height, the offsets and font of the text line, the Code 128 text position and the rotation of
// the report kinds. It previews the kind on a sample value (the bitmap kinds through its own
// drawer in a painter; the report kinds through its own report object, shown live in the report
// component's display viewer where the painter stands), exports the preview to
// the desktop and stores the choices in section "1" of the settings file. It never reads that
// file: every showing starts from the initial states below.
class BarcodeSettingsWindow : public ObjectClass<BarcodeSettingsWindow, FormWindow> {
public:
  static constexpr std::u16string_view ClassName = u"BarcodeSettingsWindow";
  static constexpr std::u16string_view Title = u"条形码设置";
  static constexpr int32_t DesignWidth = 583;
  static constexpr int32_t DesignHeight = 443;
  static constexpr size_t ControlCount = 24;
  // The first kind rendered by the report component; the kinds before it are drawn as bitmaps.
  static constexpr int32_t FirstReportKind = 4;
  static constexpr std::u16string_view SampleValue = u"692092714327";
  static constexpr std::u16string_view SaveCaption = u"保存样式";
  static constexpr std::u16string_view SavedCaption = u"保存成功";
  static constexpr std::u16string_view AfterSaveCaption = u"保存";
  static constexpr uint32_t SavedCaptionMs = 500;
  static constexpr std::u16string_view BitmapFileName = u"条码.bmp";
  static constexpr std::u16string_view PdfFileName = u"条码.pdf";
  static constexpr std::u16string_view HintLabelText =
      u"提示：EAN-13格式是常用商品类型，需要12位数才能生成。联系：tavrik.example";
  static constexpr std::u16string_view ReportTemplatePath = BarcodeReport::TemplatePath;

  static auto Members() {
    using W = BarcodeSettingsWindow;
    return MemberList(ByIdentity(), Field(&W::BarHeightEdit), Field(&W::TopEdit), Field(&W::LeftEdit),
                      Field(&W::KindCombo), Field(&W::KindTitleLabel), Field(&W::ValueEdit),
                      Field(&W::ExportButton), Field(&W::SaveButton), Field(&W::BarHeightLabel),
                      Field(&W::PositionLabel), Field(&W::TopLabel), Field(&W::LeftLabel),
                      Field(&W::AngleLabel), Field(&W::FontSizeLabel), Field(&W::PositionEdit),
                      Field(&W::AngleEdit), Field(&W::FontSizeEdit), Field(&W::Viewer),
                      Field(&W::Preview), Field(&W::ShowTitleCheck), Field(&W::HintLabel),
                      Field(&W::ParametersGroup), Field(&W::FontNameEdit), Field(&W::FontLabel),
                      Field(&W::ReportControls), Field(&W::ReportControl), Field(&W::Report),
                      Field(&W::Drawer));
  }

  BarcodeSettingsWindow();
  ~BarcodeSettingsWindow() override;

  int32_t GetDesignWidth() const override;
  int32_t GetDesignHeight() const override;
  void CreateControls() override;
  void BindEvents() override;

  // Every member copied in order: the controls as handles onto the same windows, the viewer as
  // its own copy makes it (site part and control object, never its event slots), the report
  // holders and the report sharing their objects, the drawer member by member.
  void CopyFrom(const BarcodeSettingsWindow& other) { AssignFrom(other); }
  // The controls in identifier order, 101 first.
  std::array<Control*, ControlCount> Controls();

  // Event handlers: the owner is this window, the sender the firing form or control; each
  // returns 0.
  static int OnCreated(ObjectBase* owner, ObjectBase* sender, int32_t tag);
  static int OnTypeSelected(ObjectBase* owner, ObjectBase* sender, int32_t tag);
  static int OnButtonClicked(ObjectBase* owner, ObjectBase* sender, int32_t tag);

  // Builds the one-barcode report of the sample value on the window's own report object and
  // runs it in the viewer (stopped first when it was running).
  void RefreshReportPreview();
  // The font text of both drawing paths: name, size, bold on.
  WideText FontText() const;
  // The kind combo box's selection; -1 when there is none or the box has no window.
  int32_t SelectedKind() const;

  EditBox BarHeightEdit;
  EditBox TopEdit;
  EditBox LeftEdit;
  ComboBox KindCombo;
  Label KindTitleLabel;
  EditBox ValueEdit;
  PushButton ExportButton;
  PushButton SaveButton;
  Label BarHeightLabel;
  Label PositionLabel;
  Label TopLabel;
  Label LeftLabel;
  Label AngleLabel;
  Label FontSizeLabel;
  EditBox PositionEdit;
  EditBox AngleEdit;
  EditBox FontSizeEdit;
  GrReportViewer Viewer;
  Painter Preview;
  CheckBox ShowTitleCheck;
  Label HintLabel;
  GroupBox ParametersGroup;
  EditBox FontNameEdit;
  Label FontLabel;
  GrControls ReportControls;
  GrControl ReportControl;
  GrReport Report;
  BarcodeDrawer Drawer;
  OwnedEventTarget EventTarget;

private:
  void InitForm();
  void ApplyInitialStates();
  void DrawBitmapPreview();
  void ShowControlsForKind(int32_t kind);
  void ExportToDesktop();
  void SaveStyle();
  void BuildBarcodeReport(const WideText& value);
  void ConnectViewer();
};
