#include "generation/MainWindow.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/events/SharedEventTarget.h"
#include "resources/EmbeddedResources.h"

MainWindow::MainWindow() { InitForm(); }

void MainWindow::InitForm() {
  EventTarget.Make(this);
  PictureColumnCount = 0;
  FileNameColumnCount = 0;
  MattingColumnCount = 0;
  NextColumnState = 0;
  BindingCount = 0;
  SetTitle(Title);
  SetStartPosition(0);
  SetAlwaysOnTop(true);
  SetIconId(ResourceId::ProductIcon);
  SetMinimizeBox(true);
}

MainWindow::~MainWindow() {
  MarkBeingDestroyed();
  // From here on every event delivery to this window is dropped; one running on another thread
  // ends first. The members then go in reverse order, the controls last, by the compiler.
  EventTarget.CutOff();
}

int32_t MainWindow::GetDesignWidth() const { return Scale(DesignWidth); }
int32_t MainWindow::GetDesignHeight() const { return Scale(DesignHeight); }

void MainWindow::ShowInfo(std::u16string_view text) { ShowMessage(text, MessageCaption); }
