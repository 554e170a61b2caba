#pragma once
#include <cstdint>
#include "platform/base/BasicTypes.h"

// The machine's internet connection as the main window's start-up judges it: the first flag of
// the connection-state query that is set decides the state and its text. States 0 to 4 count as
// connected.
struct NetworkState {
  uint32_t state = 0;
  bool connected = false;

  // Classifies the query's answer; the text is set only for a known flag or a failed query.
  static NetworkState Classify(bool querySucceeded, uint32_t flags, WideText& text);
};

// Runs the system's connection-state query (reserved argument 0) and classifies it.
bool GetNetworkState(WideText& text);
