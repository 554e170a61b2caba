#pragma once
#include "host/HostCallError.h"

// Runs one clean-up step after a host failure. A host that fails again there must not keep the
// remaining steps from running, nor replace the failure being handled: its error is dropped.
template <typename Step>
void TryCleanUp(Step&& step) {
  try {
    step();
  } catch (const HostCallError&) {
  }
}
