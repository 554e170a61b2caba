/*
 * Records operation names and throws a planned HostFailure when a matching rule's countdown runs
 * out.
 */
#include "platform/hostapp/FaultInjector.h"
#include <algorithm>
#include "platform/hostapp/HostFailure.h"

namespace hostapp {

void FaultInjector::FailAt(std::string operation, int nthCall, HRESULT code, WideText description) {
  // A count of zero or less means the next call.
  rules_.push_back({std::move(operation), std::max(nthCall, 1), code, std::move(description)});
}

void FaultInjector::Enter(const char* operation) {
  log_.emplace_back(operation);
  for (auto rule = rules_.begin(); rule != rules_.end(); ++rule) {
    // The countdown moves only on a name match: a rule set for call 3 goes 2, 1, 0 and fires at 0.
    if (rule->operation != operation || --rule->callsLeft > 0) continue;
    // The failure takes the rule's data before erase destroys it; a rule fires once.
    HostFailure failure{rule->code, std::move(rule->description)};
    rules_.erase(rule);
    throw failure;
  }
}

int FaultInjector::CountOf(const std::string& operation) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const char* name) { return operation == name; }));
}

}  // namespace hostapp
