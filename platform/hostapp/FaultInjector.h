#pragma once
#include <string>
#include <vector>
#include "platform/com/Hresult.h"
#include "platform/base/BasicTypes.h"

namespace hostapp {

// The host's call log and its planned failures. Every automation operation enters here under
// its name ("Shape.SetName") before it does anything; a rule makes the n-th call of one
// operation, counted from when the rule was set, fail with a code and a description.
class FaultInjector {
public:
  void FailAt(std::string operation, int nthCall, HRESULT code, WideText description);
  void ClearRules() { rules_.clear(); }
  // Logs the call; throws HostFailure when a rule falls due. The name is a literal: the log keeps
  // it as it is.
  void Enter(const char* operation);

  std::vector<std::string> Log() const { return {log_.begin(), log_.end()}; }
  void ClearLog() { log_.clear(); }
  int CountOf(const std::string& operation) const;

private:
  struct Rule {
    std::string operation;
    int callsLeft;
    HRESULT code;
    WideText description;
  };
  std::vector<Rule> rules_;
  // A run enters some forty operations a copy, and the log lasts as long as the host: a name a
  // call, not a copy of it.
  std::vector<const char*> log_;
};

}  // namespace hostapp
