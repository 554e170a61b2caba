// The generation run: one filled copy of the selected layout per record of the grid, placed
// beside the layout in lines (tiled) or on a page of its own (paged).
#include <array>
#include <string>
#include "generation/MainWindow.h"
#include "settings/SettingsFile.h"
#include "host/ModuleGlobals.h"
#include "host/TryCleanUp.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/windows/MessageBox.h"
#include "platform/base/TextCodec.h"

namespace {

// Values the run hands to the host as they are; their meaning is the host's.
constexpr int32_t RunUnit = 3;
constexpr int32_t TemplateFilter = 1795;
constexpr int32_t TemplateSaveFlag = 1;
constexpr int32_t TemplateSaveMode = 2;
constexpr std::u16string_view UndoGroupName = u"qv";

// The twelve settings of a run, in the order they are read.
struct RunSettingRow {
  const SettingsKey* key;
  WideText MainWindow::RunSettings::*value;
};
using Settings = MainWindow::RunSettings;
constexpr std::array<RunSettingRow, 12> RunSettingRows{{
    {&SettingsFile::BarcodeKind, &Settings::barcodeKind},
    {&SettingsFile::BarcodeFont, &Settings::font},
    {&SettingsFile::BarHeight, &Settings::barHeight},
    {&SettingsFile::LeftDistance, &Settings::left},
    {&SettingsFile::TopDistance, &Settings::top},
    {&SettingsFile::TextPosition, &Settings::textPosition},
    {&SettingsFile::Angle, &Settings::angle},
    {&SettingsFile::QrKind, &Settings::qrKind},
    {&SettingsFile::LogoSwitch, &Settings::logoSwitch},
    {&SettingsFile::RoundLogo, &Settings::roundLogo},
    {&SettingsFile::VectorLevel, &Settings::vectorLevel},
    {&SettingsFile::LogoFile, &Settings::logoFile},
}};

WideText Decimal(int32_t value) { return WideFromAscii(std::to_string(value)); }

// Clears the in-progress flag however the run ends.
class RunScope {
public:
  explicit RunScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunScope() { flag_ = false; }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

private:
  bool& flag_;
};

}  // namespace

void MainWindow::RunGeneration() {
  if (RunInProgress) return;
  const RunScope scope(RunInProgress);
  Run = RunState{};
  try {
    ReadRunSettings();
    PrepareRun();
    if (Run.paged)
      RunPaged();
    else
      RunTiled();
    FinishRun();
  } catch (const HostCallError& error) {
    OnGenerationError(error);
  }
  Run = RunState{};
  if (CloseAfterRun) {
    CloseAfterRun = false;
    PostClose();
  }
}

// Closing destroys the grid and the controls that a run reads and writes between its waits, so
// a close during a run would cut it short without a word. It is carried out once the run has
// ended instead, from the message loop, after the start button's click has returned.
void MainWindow::OnCloseRequest() {
  if (RunInProgress) {
    CloseAfterRun = true;
    return;
  }
  FormWindow::OnCloseRequest();
}

void MainWindow::ReadRunSettings() {
  if (!SettingsFile::Exists()) {
    ShowInfo(MissingSettingsText);
    QrSettingsWindow.ShowAt();
    BarcodeSettingsWindow.ShowAt();
  }
  for (const RunSettingRow& row : RunSettingRows) Run.settings.*row.value = SettingsFile::Read(*row.key);
  Run.settings.roundFlag = WtoI(Run.settings.roundLogo) == 1 ? 1 : 0;
}

void MainWindow::PrepareRun() {
  StartButton.SetEnabled(false);
  GlobalHostApplication.SetBatchMode(1);
  ProgressBar.Show();
  ProgressBar.SetRange(0, RecordCount());
  Run.document = GlobalHostApplication.GetActiveDocument();
  Run.document.BeginUndoGroup(UndoGroupName);
  Run.undoGroupOpen = true;
  Run.paged = PagedCheck.IsChecked();
}

// The titles are taken once: a table replaced during one of the run's waits must not make it
// look up columns the layout was never bound to.
void MainWindow::TakeTitles() {
  Run.titles.clear();
  for (int32_t column = 0; column < Grid.ColumnCount(); ++column)
    Run.titles.push_back(Grid.CellText(0, column));
}

void MainWindow::RunTiled() {
  const HostApplication& app = GlobalHostApplication;
  app.GetActiveDocument().SetUnit(RunUnit);
  Run.templateRange = app.GetSelectionRange();
  Run.width = Run.templateRange.GetWidth();
  Run.height = Run.templateRange.GetHeight();
  Run.dx = EditValue(HorizontalSpacingEdit) + Run.width;
  Run.dy = 0.0;
  Run.record = 1;
  TakeTitles();
  while (Run.record - 1 < RecordCount()) {
    if (Run.copiesOnLine == EditValue(WrapCountEdit)) {
      Run.copiesOnLine = 0;
      Run.dx = EditValue(HorizontalSpacingEdit) + Run.width;
      Run.dy = Run.dy - EditValue(VerticalSpacingEdit) - Run.height;
    }
    const HostShapeRange copy = app.GetSelectionRange().Duplicate(Run.dx, Run.dy);
    Run.dx = Run.dx + Run.width + EditValue(HorizontalSpacingEdit);
    FillCopy(copy, Run.record);
    ShowProgress();
    ++Run.copiesOnLine;
  }
}

void MainWindow::RunPaged() {
  const HostApplication& app = GlobalHostApplication;
  app.GetActiveDocument().SetUnit(RunUnit);
  Run.templateRange = app.GetSelectionRange();
  const HostShapeRange measured = app.GetSelectionRange();
  Run.width = measured.GetWidth();
  Run.height = measured.GetHeight();
  app.GetActivePage().SetWidth(Run.width);
  app.GetActivePage().SetHeight(Run.height);
  Run.templateRange.SetPosition(0.0, Run.height);
  Run.record = 1;
  TakeTitles();
  SaveTemplate();
  const HostDocument active = app.GetActiveDocument();
  active.SetUnit(app.GetActiveDocument().GetUnit());
  Run.importOptions = app.CreateImportOptions();
  Run.settings.angle = SettingsFile::Read(SettingsFile::Angle);
  while (Run.record - 1 < RecordCount()) {
    app.GetActiveDocument().AddPage(1, Run.width, Run.height).Activate();
    app.GetActiveLayer().ImportFile(Run.templatePath, TemplateFilter, Run.importOptions).Finish();
    app.GetSelectionShape().Ungroup();
    const HostShapeRange copy = app.GetSelectionRange();
    FillCopy(copy, Run.record);
    ShowProgress();
  }
}

// The selection, saved as the template file that every page imports; an earlier run's file is
// replaced.
void MainWindow::SaveTemplate() {
  const HostApplication& app = GlobalHostApplication;
  Run.saveOptions = app.CreateSaveOptions();
  Run.saveOptions.SetFlag(TemplateSaveFlag);
  Run.saveOptions.SetFilter(TemplateFilter);
  Run.saveOptions.SetMode(TemplateSaveMode);
  Run.templatePath = GetProgramFolder() + WideText(TemplateFileName);
  app.GetActiveDocument().SaveAs(Run.templatePath, Run.saveOptions);
}

void MainWindow::ShowProgress() {
  ++Run.record;
  ProgressBar.SetPosition(Run.record);
  ProgressLabel.SetText(u"正在跑第" + Decimal(Run.record) + u"个，剩余" +
                        Decimal(ProgressBar.Maximum() - Run.record) + u"个");
}

void MainWindow::FinishRun() {
  StartButton.SetEnabled(true);
  GlobalHostApplication.SetBatchMode(0);
  GlobalHostApplication.GetActiveWindow().Refresh();
  ProgressBar.SetPosition(0);
  ProgressBar.Hide();
  BarcodePreview.Hide();
  QrPreview.Hide();
  ProgressLabel.SetText(RunFinishedText);
  Run.document.EndUndoGroup();
  Run.undoGroupOpen = false;
}

void MainWindow::OnGenerationError(const HostCallError& error) {
  ShowMessageBox(0, error.Description(), RunErrorCaption, MB_OK | MB_ICONERROR);
  TryCleanUp([] { GlobalHostApplication.SetBatchMode(0); });
  TryCleanUp([] { GlobalHostApplication.GetActiveWindow().Refresh(); });
  StartButton.SetEnabled(true);
  BarcodePreview.Hide();
  QrPreview.Hide();
  ProgressBar.SetPosition(0);
  ProgressBar.Hide();
  if (Run.undoGroupOpen)
    TryCleanUp([this] {
      Run.document.EndUndoGroup();
      Run.undoGroupOpen = false;
    });
}

int32_t MainWindow::RecordCount() const { return Grid.RowCount() - 1; }

int32_t MainWindow::EditValue(const EditBox& edit) { return WtoI(edit.Text()); }
