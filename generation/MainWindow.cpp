#include "generation/MainWindow.h"
#include "platform/framework/DpiScale.h"
#include "resources/EmbeddedResources.h"

MainWindow::MainWindow() { InitForm(); }

void MainWindow::InitForm() {
  SetTitle(Title);
  SetStartPosition(0);
  SetAlwaysOnTop(true);
  SetIconId(ResourceId::ProductIcon);
  SetMinimizeBox(true);
}

int32_t MainWindow::GetDesignWidth() const { return Scale(DesignWidth); }
int32_t MainWindow::GetDesignHeight() const { return Scale(DesignHeight); }
