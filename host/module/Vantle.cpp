#include "host/module/Vantle.h"
#include "host/ModuleGlobals.h"

Vantle::Vantle() { InitMembers(); }

void Vantle::InitMembers() {
  EventTarget.Make(this);
  CommandIds[0] = u"Doradav2";
  CommandCaptions[0] = u"Doradav2";
  CommandIcons[0] = u"D:\\TVRK.ico";
  CommandHints[0] = u"Doradav2";
  SessionStartEvent.Bind(&Vantle::OnStartSession, EventTarget, 0);
  CommandEvent.Bind(&Vantle::OnPluginCommand, EventTarget, 0);
}

Vantle::~Vantle() {
  MarkBeingDestroyed();
  // From here on every event delivery to this object is dropped; a delivery running on another
  // thread ends first.
  EventTarget.CutOff();
}

int Vantle::OnStartSession(ObjectBase* owner, ObjectBase*, int32_t) {
  auto& plugin = static_cast<Vantle&>(*owner);
  try {
    InstallCommand(plugin, ToolbarName);
  } catch (const HostCallError&) {
    // Without its toolbar the plug-in can still work on the host's documents, so the session's
    // application is kept all the same.
  }
  if (!plugin.Application.IsSameObject(GlobalHostApplication)) GlobalHostApplication = plugin.Application;
  return 0;
}

void Vantle::InstallCommand(Vantle& plugin, std::u16string_view toolbarName) {
  if (!plugin.UseExistingToolbar(toolbarName)) plugin.CreateToolbar(toolbarName);
  // Every session start subscribes; one left over from an earlier start would deliver each
  // command once more and hold this object past its unload. When the host refuses to cancel
  // it, that one stays the only subscription.
  plugin.CancelSubscription();
  plugin.EventCookie = CorelDRAW_CPG::SharedApplication.AdviseEvents(plugin.PluginInterface());
}

bool Vantle::UseExistingToolbar(std::u16string_view toolbarName) {
  try {
    const HostApplication& app = CorelDRAW_CPG::SharedApplication;
    const HostCommandBar bar = app.GetUiFrame().GetCommandBars().Item(toolbarName);
    if (bar.IsEmpty()) throw HostCallError(E_POINTER);
    for (size_t i = 0; i < std::size(CommandIds); ++i) {
      app.RegisterCommand(CommandIds[i], CommandIds[i], CommandHints[i]);
      bar.GetControls().Item(static_cast<int32_t>(i) + 1).SetIcon(CommandIcons[i]);
    }
    return true;
  } catch (const HostCallError&) {
    // Usually no toolbar of that name exists yet; any failure makes a new one.
    return false;
  }
}

void Vantle::CreateToolbar(std::u16string_view toolbarName) {
  const HostApplication& app = CorelDRAW_CPG::SharedApplication;
  const HostCommandBar bar = app.GetUiFrame().GetCommandBars().Add(toolbarName, 4, false);
  bar.SetVisible(1);
  for (size_t i = 0; i < std::size(CommandIds); ++i) {
    const HostCommandBarControl button =
        bar.GetControls().AddCustomButton(ButtonCategoryId, CommandIds[i], static_cast<int32_t>(i) + 1, false);
    button.SetIcon(CommandIcons[i]);
    button.SetDisplayMode(1);
    app.RegisterCommand(CommandIds[i], CommandIds[i], CommandHints[i]);
  }
}

int Vantle::OnPluginCommand(ObjectBase* owner, ObjectBase*, int32_t, const WideText& commandId) {
  auto& plugin = static_cast<Vantle&>(*owner);
  if (commandId == u"Doradav2") ShowMainWindow(plugin.MainWindow, 0);
  return 0;
}

void Vantle::ShowMainWindow(FormWindow& form, WindowHandle) {
  FormWindow owner;  // stands for the host's frame window; never created
  const int32_t frame = CorelDRAW_CPG::SharedApplication.GetAppWindow().GetHandle();
  owner.SetHandle(static_cast<WindowHandle>(frame));
  form.AddCreationStyle(WS_POPUP | WS_VISIBLE);
  form.Create(frame != 0 ? &owner : nullptr);
  form.RemoveStyle(WS_POPUP | WS_MINIMIZEBOX);
  // The temporary must leave the host's frame window alone when it goes.
  owner.SetHandle(0);
}
