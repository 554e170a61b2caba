#pragma once
#include "platform/framework/events/OwnedEventTarget.h"
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>
#include "generation/ImportOptionsWindow.h"
#include "generation/SupportWindow.h"
#include "host/HostApplication.h"
#include "platform/framework/controls/CheckBox.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/EditBox.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/controls/GridControl.h"
#include "platform/framework/controls/GroupBox.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/core/ObjectClass.h"
#include "platform/framework/controls/Painter.h"
#include "platform/framework/controls/PictureBox.h"
#include "platform/framework/controls/ProgressBar.h"
#include "platform/framework/controls/PushButton.h"
#include "rendering/BarcodeDrawer.h"
#include "rendering/BarcodeSettingsWindow.h"
#include "rendering/report/GrControl.h"
#include "rendering/report/GrControls.h"
#include "rendering/BarcodeReport.h"
#include "rendering/report/GrReport.h"
#include "rendering/QrCodeGenerator.h"
#include "rendering/QrSettingsWindow.h"

struct ControlTableRow;

// The host shape the bind commands work on: copied with a reference of its own, never compared
// or streamed.
template <>
struct FieldTraits<HostShape> {
  static void Copy(HostShape& to, const HostShape& from) { to = from; }
};

// The plug-in's main window, through which the user drives everything: the record grid, the
// bindings of document shapes to its columns, the table files and the generation run.
class MainWindow : public ObjectClass<MainWindow, FormWindow> {
public:
  static constexpr std::u16string_view ClassName = u"MainWindow";
  static constexpr std::u16string_view Title = u"Doradav2.6 愿世界和平";
  static constexpr int32_t DesignWidth = 518;
  static constexpr int32_t DesignHeight = 561;
  static constexpr std::u16string_view MessageCaption = u"信息:";
  static constexpr int32_t FirstControlId = 101;
  static constexpr size_t ControlCount = 32;
  static constexpr int32_t GridColumnWidth = 100;
  static constexpr int32_t GridRowHeight = 40;
  static constexpr COLORREF BoundComboColor = 0xFF8800;
  static constexpr std::u16string_view BarcodeSuffix = u" 转条形码";
  static constexpr std::u16string_view QrCodeSuffix = u" 转二维码";
  static constexpr std::u16string_view BoundMark = u" 已绑定  ";
  static constexpr std::u16string_view UnboundName = u"qv";
  static constexpr std::u16string_view IconFilePath = u"D:\\TVRK.ico";
  static constexpr std::u16string_view ReportTemplatePath = BarcodeReport::TemplatePath;
  static constexpr std::u16string_view TutorialPageAddress = u"https://tavrik.example/tutorial";
  static constexpr std::u16string_view SupportPageAddress = u"https://tavrik.example/support";

  static auto Members() {
    return MemberList(
        ByIdentity(), Field(&MainWindow::ExportButton), Field(&MainWindow::ImportCsvButton),
        Field(&MainWindow::StartButton), Field(&MainWindow::ColumnCombo),
        Field(&MainWindow::BindBarcodeButton), Field(&MainWindow::BindQrCodeButton),
        Field(&MainWindow::BindPictureButton), Field(&MainWindow::ResetButton),
        Field(&MainWindow::MattingFolderButton), Field(&MainWindow::PictureFolderButton),
        Field(&MainWindow::UnbindButton), Field(&MainWindow::BindTextButton),
        Field(&MainWindow::BindingGroup), Field(&MainWindow::BindingLabel),
        Field(&MainWindow::ImportGroup), Field(&MainWindow::VerticalSpacingEdit),
        Field(&MainWindow::HorizontalSpacingEdit), Field(&MainWindow::WrapCountEdit),
        Field(&MainWindow::VerticalSpacingLabel), Field(&MainWindow::HorizontalSpacingLabel),
        Field(&MainWindow::WrapCountLabel), Field(&MainWindow::PagedCheck),
        Field(&MainWindow::SettingsGroup), Field(&MainWindow::ProgressLabel),
        Field(&MainWindow::BarcodeSettingsButton), Field(&MainWindow::QrSettingsButton),
        Field(&MainWindow::ProgressBar), Field(&MainWindow::TutorialLink),
        Field(&MainWindow::HintLabel), Field(&MainWindow::QrPreview),
        Field(&MainWindow::BarcodePreview), Field(&MainWindow::Grid),
        Field(&MainWindow::PictureColumnCount), Field(&MainWindow::FileNameColumnCount),
        Field(&MainWindow::MattingColumnCount), Field(&MainWindow::LastColumnTitle),
        Field(&MainWindow::NextColumnState), Field(&MainWindow::AddedColumnNumbers),
        Field(&MainWindow::BindingCount), Field(&MainWindow::BarcodeDrawer),
        Field(&MainWindow::BarcodeSettingsWindow), Field(&MainWindow::QrSettingsWindow),
        Field(&MainWindow::QrCodeGenerator), Field(&MainWindow::QrImageBytes),
        Field(&MainWindow::ImportOptionsWindow), Field(&MainWindow::CurrentShape, fields::CopyOnly),
        Field(&MainWindow::SupportWindow), Field(&MainWindow::GrControls), Field(&MainWindow::GrReport),
        Field(&MainWindow::GrControl));
  }

  MainWindow();
  ~MainWindow() override;

  int32_t GetDesignWidth() const override;
  int32_t GetDesignHeight() const override;
  void CreateControls() override;
  void BindEvents() override;

  // The 32 controls in identifier order, 101 first, as the control table lists them.
  std::array<Control*, ControlCount> Controls();

  // Event handlers (the owner is the window, the sender the firing form or control).
  static int OnStartup(ObjectBase* owner, ObjectBase* sender, int32_t tag);
  static int OnSelfCheck(ObjectBase* owner, ObjectBase* sender, int32_t tag);
  static int OnCommand(ObjectBase* owner, ObjectBase* sender, int32_t tag);
  static int OnLabelClicked(ObjectBase* owner, ObjectBase* sender, int32_t tag, int32_t x, int32_t y,
                            uint32_t keys);

  // Runs the step of the button that fired; a sender that is no button runs nothing.
  void DispatchCommand(const ObjectBase* sender);
  // A message box owned by this window, captioned "信息:".
  void ShowInfo(std::u16string_view text);

  // Binding commands.
  void BindBarcode();
  void BindQrCode();
  void BindPicture();
  void BindText();
  void Unbind();
  void OpenQrSettings();
  void OpenBarcodeSettings();

  // Record table.
  void ResetTable();
  void ImportCsv();
  void ExportCsv();
  void ImportMattingFolder();
  void ImportPictureFolder();
  // Empties every cell and leaves `columns` columns of the standard width, the rows kept.
  void BlankGrid(int32_t columns);
  // Empties the grid down to one empty column of the standard width, and the combo.
  void ClearTable();
  // Fills the emptied grid and the combo from a file's text.
  void LoadCsvText(const WideText& text);
  // Every entry below the folder, the folder's own first, then each subfolder's, at every depth.
  static TextArray ListFolderEntries(const WideText& folder);
  // The text after the last "\", cut before its first ".".
  static WideText FileTitle(const WideText& path);
  // Adds a column titled prefix + the raised counter, one cell per entry.
  void AddFolderColumn(std::u16string_view prefix, uint32_t& counter, const TextArray& entries,
                       const std::function<WideText(const WideText&)>& value, bool selectFirst);
  // Gives the column list the title of grid column `column` (appended or taken over).
  void NameColumnInList(int32_t column, const WideText& title);

  // Start-up, self-check and the tutorial link.
  void Startup();
  void SelfCheck();
  void OpenTutorial();
  static void WriteStartupFile(std::u16string_view path, int resourceId);

  // Controls 101 to 132, in this order (their table is in MainWindowControls.cpp).
  PushButton ExportButton;
  PushButton ImportCsvButton;
  PushButton StartButton;
  ComboBox ColumnCombo;
  PushButton BindBarcodeButton;
  PushButton BindQrCodeButton;
  PushButton BindPictureButton;
  PushButton ResetButton;
  PushButton MattingFolderButton;
  PushButton PictureFolderButton;
  PushButton UnbindButton;
  PushButton BindTextButton;
  GroupBox BindingGroup;
  Label BindingLabel;
  GroupBox ImportGroup;
  EditBox VerticalSpacingEdit;
  EditBox HorizontalSpacingEdit;
  EditBox WrapCountEdit;
  Label VerticalSpacingLabel;
  Label HorizontalSpacingLabel;
  Label WrapCountLabel;
  CheckBox PagedCheck;
  GroupBox SettingsGroup;
  Label ProgressLabel;
  PushButton BarcodeSettingsButton;
  PushButton QrSettingsButton;
  ::ProgressBar ProgressBar;
  Label TutorialLink;
  Label HintLabel;
  PictureBox QrPreview;
  Painter BarcodePreview;
  GridControl Grid;

  uint32_t PictureColumnCount = 0;
  uint32_t FileNameColumnCount = 0;
  uint32_t MattingColumnCount = 0;
  WideText LastColumnTitle;
  uint32_t NextColumnState = 0;
  std::vector<int32_t> AddedColumnNumbers;
  uint32_t BindingCount = 0;
  ::BarcodeDrawer BarcodeDrawer;
  ::BarcodeSettingsWindow BarcodeSettingsWindow;
  ::QrSettingsWindow QrSettingsWindow;
  ::QrCodeGenerator QrCodeGenerator;
  ByteBlock QrImageBytes;
  ::ImportOptionsWindow ImportOptionsWindow;
  HostShape CurrentShape;
  ::SupportWindow SupportWindow;
  // The report object (made and connected at start-up) and the two holders of the barcode export.
  ::GrControls GrControls;
  ::GrReport GrReport;
  ::GrControl GrControl;
  OwnedEventTarget EventTarget;

  // ---- generation run --------------------------------------------------------------------
  // The run: one filled copy of the layout per record, tiled or one page each (MainWindowRun.cpp),
  // and the filling of each copy's bound shapes (MainWindowFill.cpp).

  // The twelve values a run reads from the settings file, as texts, and the round flag.
  struct RunSettings {
    WideText barcodeKind, font, barHeight, left, top, textPosition, angle;
    WideText qrKind, logoSwitch, roundLogo, vectorLevel, logoFile;
    int32_t roundFlag = 0;
  };
  // What exists only while a run is in progress.
  struct RunState {
    HostDocument document;
    bool undoGroupOpen = false;
    HostShapeRange templateRange;
    double width = 0.0, height = 0.0;
    TextArray titles;
    int32_t record = 1;
    double dx = 0.0, dy = 0.0;
    int32_t copiesOnLine = 0;
    WideText templatePath;
    HostSaveOptions saveOptions;
    HostImportOptions importOptions;
    RunSettings settings;
    bool paged = false;
  };

  void RunGeneration();
  void ReadRunSettings();
  void RunTiled();
  void RunPaged();
  void FinishRun();
  void OnGenerationError(const HostCallError& error);
  void FillCopy(const HostShapeRange& copy, int32_t record);
  void ReplaceText(const HostShape& shape, const WideText& value);
  void PlacePicture(const HostShape& shape, const WideText& value);
  void PlaceBarcode(const HostShape& shape, const WideText& value);
  void PlaceQrCode(const HostShape& shape, const WideText& value);
  void PlaceMattedImage(const HostShape& shape, const WideText& value);
  void ExportBarcodePdf(const WideText& value);

  // Work files through which the filling hands pictures to the host; nothing creates the folder.
  static constexpr std::u16string_view QrWorkFile = u"C:\\VadOraz\\二维码.bmp";
  static constexpr std::u16string_view BarcodeWorkFile = u"C:\\VadOraz\\条码.bmp";
  static constexpr std::u16string_view BarcodePdfWorkFile = u"C:\\VadOraz\\条码.pdf";
  static constexpr std::u16string_view MattingWorkFile = u"C:\\VadOraz\\test.png";
  static constexpr std::u16string_view TemplateFileName = u"1.cdr";
  static constexpr std::u16string_view RunFinishedText = u"跑完了哦,求关注~";
  static constexpr std::u16string_view RunErrorCaption = u"错误,请检查有没有绑定和空白列表之类的哦";
  static constexpr std::u16string_view MissingSettingsText = u"请先点击保存样式";

  // The steps of a run between the settings and the placement, and after each record.
  void PrepareRun();
  void TakeTitles();
  void SaveTemplate();
  void ShowProgress();
  // Fills one bound shape of a copy with its cell's value, by the kind its name gives.
  void FillShape(const HostShape& shape, const WideText& name, const WideText& value);
  void DrawBarcode(int32_t kind, const WideText& value);
  void PlaceBitmapQrCode(const HostShape& shape, const WideText& value);
  void PlaceVectorQrCode(const HostShape& shape, const WideText& value);
  // Imports a file onto the active layer and gives the imported object the placeholder's box.
  void ImportAndFit(std::u16string_view file, const HostShape& placeholder, bool rotate);
  // The grid's record count now, and the integer an edit box holds now.
  int32_t RecordCount() const;
  static int32_t EditValue(const EditBox& edit);

  RunState Run;
  // True from the start of a run to its end, so that a click delivered during one of its waits
  // cannot start a second run inside the first.
  bool RunInProgress = false;
  // A close of the window asked for during a run, carried out once the run has ended.
  bool CloseAfterRun = false;
  void OnCloseRequest() override;
  // ---- end of generation run ---------------------------------------------------------------

private:
  void InitForm();
  void SetUpControl(Control& control, const ControlTableRow& spec, void (*setUpKind)(MainWindow&));
  bool PassesBindRules(std::span<const int32_t> acceptedTypes, std::u16string_view typeMessage, WideText& title);
  void BindCoded(std::u16string_view suffix, bool colourCombo);
  void BindNamed(std::span<const int32_t> acceptedTypes, std::u16string_view typeMessage);
};
