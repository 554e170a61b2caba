#include "generation/MainWindow.h"
#include "generation/NetworkState.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/windows/ShellOpen.h"
#include "resources/EmbeddedResources.h"

namespace {

constexpr uint32_t SelfCheckDelayMs = 500;

}  // namespace

int MainWindow::OnStartup(ObjectBase* owner, ObjectBase*, int32_t) {
  static_cast<MainWindow&>(*owner).Startup();
  return 0;
}

int MainWindow::OnSelfCheck(ObjectBase* owner, ObjectBase*, int32_t) {
  static_cast<MainWindow&>(*owner).SelfCheck();
  return 0;
}

// Only existence is tested: a file the user changed stays as it is. One that cannot be written
// is left out without a word; the self-check shows a missing icon.
void MainWindow::WriteStartupFile(std::u16string_view path, int resourceId) {
  if (PathExists(path)) return;
  WriteFileBytes(path, LoadEmbeddedResource(ResourceKind::RcData, resourceId));
}

void MainWindow::Startup() {
  WriteStartupFile(IconFilePath, ResourceId::IconFile);
  WriteStartupFile(ReportTemplatePath, ResourceId::ReportTemplate);
  NextColumnState = static_cast<uint32_t>(Grid.ColumnCount());
  // A failure stays in the report object; the barcode export finds it there.
  GrReport.CreateAndConnect();
  WideText scratch;
  if (!GetNetworkState(scratch)) {
    MattingFolderButton.SetEnabled(false);
    MattingFolderButton.SetCaption(u"批量抠图需要联网");
  }
}

void MainWindow::SelfCheck() {
  ProgressLabel.SetText(u"软件自检中...");
  DelayWithMessages(SelfCheckDelayMs);
  if (!PathExists(IconFilePath)) {
    ProgressLabel.SetText(u"D:\\TVRK.ico 文件不存在");
    return;
  }
  ProgressLabel.SetText(u"路径存在");
  if (PathExists(IconFilePath)) ProgressLabel.SetText(u"软件自检成功");
}

void MainWindow::OpenTutorial() {
  SupportWindow.ShowAt();
  ShellOpen(TutorialPageAddress);
  ShellOpen(SupportPageAddress);
}
