#include "generation/ImportOptionsWindow.h"
#include "settings/SettingsFile.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/events/SharedEventTarget.h"

namespace {

struct RadioSpec {
  std::u16string_view caption;
  WindowRect rect;
};

constexpr std::u16string_view RadioFont = u"微软雅黑, 13, 0, 0, 0, 0, 0";
constexpr std::u16string_view ButtonFont = u"微软雅黑, 15, 0, 0, 0, 0, 0";
// Controls 101 to 103, in creation order.
constexpr std::array<RadioSpec, 3> Radios{{
    {u"导入文件名+图片", {57, 77, 160, 32}},
    {u"导入文件名", {142, 23, 112, 32}},
    {u"导入图片", {25, 23, 91, 32}},
}};
constexpr WindowRect ConfirmRect{41, 130, 181, 43};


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

void ImportOptionsWindow::CreateControls() {
  BindEvents();
  RadioButton* radios[] = {&BothRadio, &FileNamesRadio, &PicturesRadio};
  for (size_t i = 0; i < Radios.size(); ++i) {
    radios[i]->SetCaption(Radios[i].caption);
    radios[i]->SetFontText(RadioFont);
    radios[i]->Create(*this, Scale(Radios[i].rect), static_cast<int32_t>(101 + i));
  }
  PicturesRadio.SetChecked(true);
  ConfirmButton.SetCaption(u"确认");
  ConfirmButton.SetFontText(ButtonFont);
  ConfirmButton.Create(*this, Scale(ConfirmRect), 104);
}

void ImportOptionsWindow::BindEvents() {
  ConfirmButton.ClickEvent.Bind(&ImportOptionsWindow::OnConfirmClicked, EventTarget, 0);
  ConfirmButton.AttachListener();
}

int ImportOptionsWindow::OnConfirmClicked(ObjectBase* owner, ObjectBase* sender, int32_t) {
  auto& window = static_cast<ImportOptionsWindow&>(*owner);
  if (IsSameObject(sender, &window.ConfirmButton)) window.Confirm();
  return 0;
}

void ImportOptionsWindow::Confirm() {
  if (Checked(PicturesRadio)) SettingsFile::Write(SettingsFile::ImportMode, u"1");
  if (Checked(FileNamesRadio)) SettingsFile::Write(SettingsFile::ImportMode, u"2");
  if (Checked(BothRadio)) SettingsFile::Write(SettingsFile::ImportMode, u"3");
  PostClose();
}
