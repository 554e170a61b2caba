#pragma once
#include <memory>
#include <vector>
#include "platform/base/BasicTypes.h"

namespace hostapp {

// The host's toolbars, their buttons and its registered commands, as the automation calls left
// them; tests read them back.

struct CommandButton {
  WideText categoryId;
  WideText commandId;
  bool temporary = false;
  WideText iconFile;
  int setIconCalls = 0;
  int32_t displayMode = 0;
};

struct CommandBarNode {
  WideText name;
  int32_t position = 0;
  bool temporary = false;
  bool visible = false;
  std::vector<std::shared_ptr<CommandButton>> buttons;
};

struct RegisteredCommand {
  WideText id;
  WideText caption;
  WideText hint;
};

}  // namespace hostapp
