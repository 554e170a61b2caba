#include "rendering/BarcodeSettingsWindow.h"
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/controls/TableRowNames.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/events/SharedEventTarget.h"

namespace {

using namespace TableRowNames;

constexpr std::u16string_view Font9 = u"微软雅黑, 9, 0, 0, 0, 0, 0";
constexpr std::u16string_view Font10 = u"微软雅黑, 10, 0, 0, 0, 0, 0";
constexpr std::u16string_view Font15 = u"微软雅黑, 15, 0, 0, 0, 0, 0";
constexpr std::u16string_view Font18 = u"微软雅黑, 18, 0, 0, 0, 0, 0";

constexpr COLORREF White = 0xFFFFFF;

// Items and their numbers, one line each; only the position of the chosen item is used.
constexpr std::u16string_view KindItems =
    u"EAN-13\n0\ncode128A\n1\ncode128B\n2\ncode128C\n3\nUPC_A (矢量)\n4\nCodeEAN13(矢量)\n0\n"
    u"Code128A(矢量)\n0\n更多类型-联系作者\n0";

// The settings of each kind beyond caption, font and colours, made again before each creation.
void CentredBox(EditBox& box) { box.SetCentred(true); }

void IntegerBox(EditBox& box) {
  box.SetInputMode(EditInputMode::Integer);
  box.SetCentred(true);
}

void DecimalBox(EditBox& box) {
  box.SetInputMode(EditInputMode::Decimal);
  box.SetCentred(true);
}

void KindList(ComboBox& combo) {
  combo.SetEditable(true);
  combo.SetItemListText(KindItems);
  combo.SetSelectedIndex(0);
}

}  // namespace

BarcodeSettingsWindow::BarcodeSettingsWindow() { InitForm(); }

void BarcodeSettingsWindow::InitForm() {
  EventTarget.Make(this);
  SetTitle(Title);
  SetIconId(0);
}

BarcodeSettingsWindow::~BarcodeSettingsWindow() {
  MarkBeingDestroyed();
  EventTarget.CutOff();
}

int32_t BarcodeSettingsWindow::GetDesignWidth() const { return Scale(DesignWidth); }
int32_t BarcodeSettingsWindow::GetDesignHeight() const { return Scale(DesignHeight); }

constexpr std::array<WindowControlRow<BarcodeSettingsWindow>, BarcodeSettingsWindow::ControlCount>
    BarcodeSettingsWindow::ControlTable{{TAVRIK_BARCODE_SETTINGS_CONTROLS(TAVRIK_CONTROL_ROW)}};

static_assert(IdsRunFrom(BarcodeSettingsWindow::ControlTable, 101));

std::array<Control*, BarcodeSettingsWindow::ControlCount> BarcodeSettingsWindow::Controls() {
  return TableControls(*this);
}

// Every setting is made again before each creation: a handle keeps what was set on it while it
// had no window (the caption that the save sets after its wait, when the window was closed
// meanwhile), and each showing must start from the table.
void BarcodeSettingsWindow::CreateControls() {
  BindEvents();
  CreateTableControls(*this, ParametersGroup, RowLook::Restore);
}

void BarcodeSettingsWindow::BindEvents() {
  CreatedEvent.Bind(&BarcodeSettingsWindow::OnCreated, EventTarget, 0);
  AttachListener();
  BindTableEvents(*this, EventTarget);
}

WideText BarcodeSettingsWindow::FontText() const { return FontNameEdit.Text() + u"," + FontSizeEdit.Text() + u",1"; }

int32_t BarcodeSettingsWindow::SelectedKind() const { return KindCombo.HasWindow() ? KindCombo.SelectedIndex() : -1; }
