#pragma once
#include <fstream>
#include <sstream>
#include <string>

// The process's peak resident memory from the moment the meter is made: it resets the kernel's
// high-water mark (Linux, /proc/self/clear_refs "5"), so each case of a table measures its own.
class PeakMemory {
public:
  PeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

  // VmHWM since then, in megabytes.
  static double Megabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmHWM:", 0) != 0) continue;
      std::istringstream fields(line.substr(6));
      double kilobytes = 0;
      fields >> kilobytes;
      return kilobytes / 1024.0;
    }
    return 0;
  }
};
