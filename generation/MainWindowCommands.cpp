#include <algorithm>
#include <array>
#include "generation/MainWindow.h"
#include "settings/SettingsFile.h"
#include "host/ModuleGlobals.h"

namespace {

constexpr std::u16string_view SelectToBind = u"请先选择要绑定的对象";
constexpr std::u16string_view SelectToUnbind = u"请先选择要解除绑定的对象";
constexpr int32_t RectangleTypes[] = {1, 3};
constexpr int32_t TextTypes[] = {6};

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != text.npos; }

// Every occurrence removed, left to right, without overlap.
WideText RemoveAll(std::u16string_view text, std::u16string_view part) {
  WideText out;
  size_t at = 0;
  for (size_t found; !part.empty() && (found = text.find(part, at)) != text.npos; at = found + part.size())
    out.append(text.substr(at, found - at));
  out.append(text.substr(at));
  return out;
}

}  // namespace

// Steps 2 to 5 of every binding: the active shape, its kind, and the column not bound yet. False
// (after its message) when the binding stops.
bool MainWindow::PassesBindRules(std::span<const int32_t> acceptedTypes, std::u16string_view typeMessage,
                                 WideText& title) {
  CurrentShape = GlobalHostApplication.GetActiveShape();
  const int32_t type = CurrentShape.GetType();
  if (std::find(acceptedTypes.begin(), acceptedTypes.end(), type) == acceptedTypes.end()) {
    ShowInfo(typeMessage);
    return false;
  }
  title = ColumnCombo.SelectedText();
  // An empty title is found in every list, so nothing can be bound to an empty column.
  if (Contains(BindingLabel.Text(), title)) {
    ShowInfo(title + u"已经绑定有控件");
    return false;
  }
  if (CurrentShape.GetName() == title) {
    ShowInfo(title + u"已经绑定");
    return false;
  }
  return true;
}

// Barcode and QR bindings: the shape and the column's title get the suffix.
void MainWindow::BindCoded(std::u16string_view suffix, bool colourCombo) {
  WideText title;
  if (!PassesBindRules(RectangleTypes, u"这里只能绑定矩形哦", title)) return;
  const WideText name = title + WideText(suffix);
  Grid.SetCellText(0, ColumnCombo.SelectedIndex(), name);
  CurrentShape.SetName(name);
  if (colourCombo) ColumnCombo.SetTextColor(BoundComboColor);
  BindingLabel.SetText(BindingLabel.Text() + CurrentShape.GetName() + WideText(BoundMark));
  ++BindingCount;
}

// Picture and text bindings: the shape takes the column's title as it stands.
void MainWindow::BindNamed(std::span<const int32_t> acceptedTypes, std::u16string_view typeMessage) {
  WideText title;
  if (!PassesBindRules(acceptedTypes, typeMessage, title)) return;
  CurrentShape.SetName(title);
  ColumnCombo.SetTextColor(BoundComboColor);
  BindingLabel.SetText(BindingLabel.Text() + title + WideText(BoundMark));
  ++BindingCount;
}

void MainWindow::BindBarcode() {
  try {
    const int32_t kind = SettingsFile::ReadInteger(SettingsFile::BarcodeKind);
    const WideText value = Grid.CellText(1, ColumnCombo.SelectedIndex());
    // EAN-13 (ISO/IEC 15420) needs 12 data digits; the binding still goes on.
    if (kind == 0 && value.size() < 12) ShowInfo(u"表格的条码位数有误，请检查条码模式或数据");
    BindCoded(BarcodeSuffix, false);
  } catch (const HostCallError&) {
    ShowInfo(SelectToBind);
  }
}

void MainWindow::BindQrCode() {
  try {
    BindCoded(QrCodeSuffix, true);
  } catch (const HostCallError&) {
    ShowInfo(SelectToBind);
  }
}

void MainWindow::BindPicture() {
  try {
    BindNamed(RectangleTypes, u"这里只能绑定矩形哦");
  } catch (const HostCallError&) {
    ShowInfo(SelectToBind);
  }
}

void MainWindow::BindText() {
  try {
    BindNamed(TextTypes, u"这里只能绑定文本哦");
  } catch (const HostCallError&) {
    ShowInfo(SelectToBind);
  }
}

void MainWindow::Unbind() {
  try {
    CurrentShape = GlobalHostApplication.GetActiveShape();
    const WideText name = CurrentShape.GetName();
    if (!Contains(BindingLabel.Text(), name)) {
      ShowInfo(u"解除失败");
      return;
    }
    BindingLabel.SetText(RemoveAll(BindingLabel.Text(), name + u" 已绑定"));
    CurrentShape.SetName(UnboundName);
    --BindingCount;
    ShowInfo(u"已解除");
  } catch (const HostCallError&) {
    ShowInfo(SelectToUnbind);
  }
}

void MainWindow::OpenQrSettings() { QrSettingsWindow.ShowAt(); }
void MainWindow::OpenBarcodeSettings() { BarcodeSettingsWindow.ShowAt(); }
