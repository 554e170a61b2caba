#include "generation/ImportOptionsWindow.h"
#include "settings/SettingsFile.h"
#include "platform/framework/controls/TableRowNames.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/events/SharedEventTarget.h"

namespace {

// Only the event names: this window's own Checked (a radio button's state) would meet the
// table's kind setting of that name.
using TableRowNames::Click;
using TableRowNames::None;

constexpr std::u16string_view RadioFont = u"微软雅黑, 13, 0, 0, 0, 0, 0";
constexpr std::u16string_view ButtonFont = u"微软雅黑, 15, 0, 0, 0, 0, 0";

// The pictures-only import is the one the window starts with.
void StartsChecked(RadioButton& radio) { radio.SetChecked(true); }

// Exactly the checked state, as the button reports it.
bool Checked(const RadioButton& radio) { return radio.HasWindow() && radio.CheckValue() == 1; }

}  // namespace

ImportOptionsWindow::ImportOptionsWindow() { InitForm(); }

void ImportOptionsWindow::InitForm() {
  EventTarget.Make(this);
  SetTitle(Title);
}

ImportOptionsWindow::~ImportOptionsWindow() {
  MarkBeingDestroyed();
  EventTarget.CutOff();
}

int32_t ImportOptionsWindow::GetDesignWidth() const { return Scale(DesignWidth); }
int32_t ImportOptionsWindow::GetDesignHeight() const { return Scale(DesignHeight); }

constexpr std::array<WindowControlRow<ImportOptionsWindow>, ImportOptionsWindow::ControlCount>
    ImportOptionsWindow::ControlTable{{TAVRIK_IMPORT_OPTIONS_CONTROLS(TAVRIK_CONTROL_ROW)}};

static_assert(IdsRunFrom(ImportOptionsWindow::ControlTable, 101));

void ImportOptionsWindow::CreateControls() {
  BindEvents();
  CreateTableControls(*this, *this, RowLook::Overlay);
}

void ImportOptionsWindow::BindEvents() { BindTableEvents(*this, EventTarget); }

void ImportOptionsWindow::Confirm() {
  if (Checked(PicturesRadio)) SettingsFile::Write(SettingsFile::ImportMode, u"1");
  if (Checked(FileNamesRadio)) SettingsFile::Write(SettingsFile::ImportMode, u"2");
  if (Checked(BothRadio)) SettingsFile::Write(SettingsFile::ImportMode, u"3");
  PostClose();
}
