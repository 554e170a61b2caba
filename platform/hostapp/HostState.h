#pragma once
#include <memory>
#include <vector>
#include "platform/com/ComPtr.h"
#include "platform/hostapp/DocumentModel.h"
#include "platform/hostapp/FaultInjector.h"
#include "platform/hostapp/UserInterfaceModel.h"

namespace hostapp {

struct EventSink {
  int32_t cookie = 0;
  ComPtr<IDispatch> sink;
};

// Everything the host application knows, shared by all of its automation objects.
class HostState {
public:
  std::vector<std::shared_ptr<DocumentNode>> documents;
  std::shared_ptr<DocumentNode> activeDocument;

  bool batchMode = false;
  bool liveUpdates = true;
  int batchModeCalls = 0;
  int liveUpdatesCalls = 0;
  int refreshCount = 0;        // application refreshes
  int windowRefreshCount = 0;  // active-window refreshes
  int32_t appWindowHandle = 0x00010010;

  FaultInjector faults;

  std::vector<std::shared_ptr<CommandBarNode>> commandBars;
  std::vector<RegisteredCommand> commands;
  std::vector<EventSink> sinks;
  int32_t nextCookie = 1;

  // The active document; throws HostFailure when none is open.
  std::shared_ptr<DocumentNode> RequireActiveDocument() const;
};

}  // namespace hostapp
