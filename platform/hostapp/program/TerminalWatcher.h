#pragma once
#include <cstdint>
#include <ostream>
#include "platform/base/BasicTypes.h"

namespace hostapp {

// Shows on the terminal what a user of the plug-in would see: every message box and shell open
// as it happens, and the main window's progress text each time it changes. It looks on a timer,
// which every dispatching loop runs, nested modal loops and message-pumping waits included.
class TerminalWatcher {
public:
  explicit TerminalWatcher(std::ostream& out) : out_(out) {}
  ~TerminalWatcher() { Stop(); }
  void Start();
  void Stop();
  // Reports whatever is new since the last look.
  void Poll();

private:
  void ReportEvents();
  void ReportProgress();

  std::ostream& out_;
  uint32_t timer_ = 0;
  size_t eventsSeen_ = 0;
  WideText lastProgress_;
};

}  // namespace hostapp
