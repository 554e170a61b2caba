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
#include "platform/framework/controls/ControlTableRow.h"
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

// The host shape the bind commands work on: copied with a reference of its own, never compared
// or streamed.
template <>
struct FieldTraits<HostShape> {
  static void Copy(HostShape& to, const HostShape& from) { to = from; }
};

// The main window's controls, 101 to 132 in creation order, one row each:
//   X(kind, member, bound event, the step that event runs, the kind's settings made before the
//     window exists, {id, caption, rectangle as left, top, width, height, font, in the settings
//     group, hidden, text colour, back colour})
// The window declares the members and lists them in Members() from it, and its control table
// (MainWindowControls.cpp, where the events, fonts and kind settings named here are defined) is
// made from it; Controls(), the creation, the event bindings and the steps come from that table.
// Adding a control is adding its row.
#define TAVRIK_MAIN_WINDOW_CONTROLS(X) \
  X(PushButton,    ExportButton,           Click, &Self::ExportCsv,           nullptr,        {101, u"导出数据", {416, 32, 87, 37}, u"微软雅黑, 9, 0, 1, 0, 0, 0", false, false, 0x00FF00}) \
  X(PushButton,    ImportCsvButton,        Click, &Self::ImportCsv,           nullptr,        {102, u"导入表格CSV数据", {293, 32, 117, 37}, F9, false, false}) \
  X(PushButton,    StartButton,            Click, &Self::RunGeneration,       Enabled,        {103, u"开始生成\r\n(绑定后全选)", {314, 448, 181, 83}, F9, false, false}) \
  X(ComboBox,      ColumnCombo,            None,  nullptr,                    DropDownList,   {104, u"", {419, 111, 85, 35}, F9, false, false}) \
  X(PushButton,    BindBarcodeButton,      Click, &Self::BindBarcode,         nullptr,        {105, u"绑定条形码", {419, 245, 85, 32}, F9, false, false}) \
  X(PushButton,    BindQrCodeButton,       Click, &Self::BindQrCode,          nullptr,        {106, u"绑定二维码", {419, 209, 85, 32}, F9, false, false}) \
  X(PushButton,    BindPictureButton,      Click, &Self::BindPicture,         nullptr,        {107, u"绑定图片", {419, 173, 85, 32}, F9, false, false}) \
  X(PushButton,    ResetButton,            Click, &Self::ResetTable,          nullptr,        {108, u"初始化", {29, 32, 50, 37}, F9, false, false}) \
  X(PushButton,    MattingFolderButton,    Click, &Self::ImportMattingFolder, nullptr,        {109, u"导入批量抠图", {83, 32, 97, 37}, F9, false, false}) \
  X(PushButton,    PictureFolderButton,    Click, &Self::ImportPictureFolder, nullptr,        {110, u"导入图片类文件", {185, 32, 103, 37}, F9, false, false}) \
  X(PushButton,    UnbindButton,           Click, &Self::Unbind,              nullptr,        {111, u"解除绑定", {419, 282, 85, 32}, F9, false, false}) \
  X(PushButton,    BindTextButton,         Click, &Self::BindText,            nullptr,        {112, u"绑定文本", {419, 137, 85, 32}, F9, false, false}) \
  X(GroupBox,      BindingGroup,           None,  nullptr,                    nullptr,        {113, u"绑定区", {414, 87, 96, 235}, F9, false, false}) \
  X(Label,         BindingLabel,           Press, nullptr,                    Wrapped,        {114, u"", {14, 327, 491, 37}, F9, false, false}) \
  X(GroupBox,      ImportGroup,            None,  nullptr,                    nullptr,        {115, u"导入文件", {15, 11, 495, 64}, F9, false, false}) \
  X(EditBox,       VerticalSpacingEdit,    None,  nullptr,                    IntegerEdit,    {116, u"0", {84, 431, 71, 27}, F9, false, false}) \
  X(EditBox,       HorizontalSpacingEdit,  None,  nullptr,                    IntegerEdit,    {117, u"0", {84, 399, 72, 27}, F9, false, false}) \
  X(EditBox,       WrapCountEdit,          None,  nullptr,                    IntegerEdit,    {118, u"5", {203, 401, 42, 27}, F9, false, false}) \
  X(Label,         VerticalSpacingLabel,   Press, nullptr,                    nullptr,        {119, u"垂直间距", {28, 425, 85, 37}, F9, false, false}) \
  X(Label,         HorizontalSpacingLabel, Press, nullptr,                    nullptr,        {120, u"水平间距", {28, 395, 85, 37}, F9, false, false}) \
  X(Label,         WrapCountLabel,         Press, nullptr,                    Centred,        {121, u"到第               个换行", {157, 401, 145, 27}, F9, false, false}) \
  X(CheckBox,      PagedCheck,             None,  nullptr,                    Unchecked,      {122, u"分页", {201, 440, 69, 16}, F9, false, false}) \
  X(GroupBox,      SettingsGroup,          None,  nullptr,                    nullptr,        {123, u"参数设置", {14, 370, 495, 165}, F9, false, false}) \
  X(Label,         ProgressLabel,          Press, nullptr,                    CentredWrapped, {124, u"湖上西风斜日，荷花落尽红英。", {16, 107, 245, 33}, u"微软雅黑, 8, 0, 0, 0, 0, 0", true, false}) \
  X(PushButton,    BarcodeSettingsButton,  Click, &Self::OpenBarcodeSettings, nullptr,        {125, u"条形码设置", {299, 29, 90, 37}, F9, true, false}) \
  X(PushButton,    QrSettingsButton,       Click, &Self::OpenQrSettings,      nullptr,        {126, u"二维码设置", {395, 29, 85, 37}, F9, true, false}) \
  X(::ProgressBar, ProgressBar,            None,  nullptr,                    nullptr,        {127, u"", {11, 144, 283, 16}, u"", true, true}) \
  X(Label,         TutorialLink,           Press, &Self::OpenTutorial,        nullptr,        {128, u"查看使用教程~", {345, 537, 181, 21}, u"微软雅黑, 10, 0, 1, 0, 0, 0", false, false, 0xFF0000}) \
  X(Label,         HintLabel,              Press, nullptr,                    nullptr,        {129, HintText, {13, 541, 496, 16}, F9, false, false}) \
  X(PictureBox,    QrPreview,              None,  nullptr,                    nullptr,        {130, u"", {291, 205, 112, 112}, u"", false, true, SystemColor, 0xFFFFFF}) \
  X(Painter,       BarcodePreview,         None,  nullptr,                    nullptr,        {131, u"", {274, 90, 128, 59}, u"", false, true, SystemColor, 0xFFFFFF}) \
  /* The grid's font comes in its own order, with its kind's settings. */ \
  X(GridControl,   Grid,                   None,  nullptr,                    GridSettings,   {132, u"", {14, 88, 389, 229}, u"", false, false})

// The plug-in's main window, through which the user drives everything: the record grid, the
// bindings of document shapes to its columns, the table files and the generation run.
class MainWindow : public ObjectClass<MainWindow, FormWindow> {
public:
  using Self = MainWindow;
  static constexpr std::u16string_view ClassName = u"MainWindow";
  static constexpr std::u16string_view Title = u"Doradav2.6 愿世界和平";
  static constexpr int32_t DesignWidth = 518;
  static constexpr int32_t DesignHeight = 561;
  static constexpr std::u16string_view MessageCaption = u"信息:";
  static constexpr int32_t FirstControlId = 101;
  static constexpr size_t ControlCount = 0 TAVRIK_MAIN_WINDOW_CONTROLS(TAVRIK_CONTROL_COUNT);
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

  // The controls first, in table order, then the window's own state.
  static auto Members() {
    return MemberList(
        ByIdentity() TAVRIK_MAIN_WINDOW_CONTROLS(TAVRIK_CONTROL_FIELD), Field(&MainWindow::PictureColumnCount),
        Field(&MainWindow::FileNameColumnCount), Field(&MainWindow::MattingColumnCount),
        Field(&MainWindow::LastColumnTitle), Field(&MainWindow::NextColumnState),
        Field(&MainWindow::AddedColumnNumbers), Field(&MainWindow::BindingCount), Field(&MainWindow::BarcodeDrawer),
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

  // The controls in identifier order, 101 first, as the control table lists them.
  std::array<Control*, ControlCount> Controls();
  // Made from the list above (MainWindowControls.cpp); it drives the controls' creation, their
  // event bindings and the steps those events run.
  static const std::array<WindowControlRow<MainWindow>, ControlCount> ControlTable;

  // The form's creation and first-activation handlers (the owner is the window, the sender the
  // form); the controls' events run the steps their rows name.
  static int OnStartup(ObjectBase* owner, ObjectBase* sender, int32_t tag);
  static int OnSelfCheck(ObjectBase* owner, ObjectBase* sender, int32_t tag);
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

  // Controls 101 to 132, in the order of the list above.
  TAVRIK_MAIN_WINDOW_CONTROLS(TAVRIK_CONTROL_MEMBER)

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
  bool PassesBindRules(std::span<const int32_t> acceptedTypes, std::u16string_view typeMessage, WideText& title);
  void BindCoded(std::u16string_view suffix, bool colourCombo);
  void BindNamed(std::span<const int32_t> acceptedTypes, std::u16string_view typeMessage);
};
