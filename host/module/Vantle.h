#pragma once
#include "platform/framework/events/OwnedEventTarget.h"
#include "generation/MainWindow.h"
#include "host/CorelDRAW_CPG.h"

// The plug-in object: the root of the plug-in's object tree. It carries the texts of the one
// command, owns the main window, and handles session start and the command.
class Vantle : public ObjectClass<Vantle, CorelDRAW_CPG> {
public:
  static constexpr std::u16string_view ClassName = u"Vantle";
  static constexpr std::u16string_view ToolbarName = u"Doradav2";
  static constexpr std::u16string_view ButtonCategoryId = u"ab489730-8791-45d2-a825-b78bbe0d6a5d";
  static auto Members() {
    return MemberList(Field(&Vantle::CommandIds), Field(&Vantle::CommandCaptions),
                      Field(&Vantle::CommandIcons), Field(&Vantle::CommandHints),
                      Field(&Vantle::MainWindow));
  }

  Vantle();
  ~Vantle() override;

  static int OnStartSession(ObjectBase* owner, ObjectBase* sender, int32_t tag);
  static int OnPluginCommand(ObjectBase* owner, ObjectBase* sender, int32_t tag, const WideText& commandId);
  static void InstallCommand(Vantle& plugin, std::u16string_view toolbarName);
  // Shows the form as a modeless window owned by the host's frame window.
  static void ShowMainWindow(FormWindow& form, WindowHandle menu);

  // Parallel arrays: element i of each describes command i.
  WideText CommandIds[1];
  WideText CommandCaptions[1];
  WideText CommandIcons[1];
  WideText CommandHints[1];
  ::MainWindow MainWindow;
  OwnedEventTarget EventTarget;

private:
  void InitMembers();
  bool UseExistingToolbar(std::u16string_view toolbarName);
  void CreateToolbar(std::u16string_view toolbarName);
};
