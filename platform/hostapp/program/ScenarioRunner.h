#pragma once
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include "platform/hostapp/Host.h"
#include "platform/hostapp/program/Scenario.h"

namespace hostapp {

// Plays a scenario against the host and the loaded plug-in: puts its files in place, builds its
// document, then runs its actions in order. Host-side actions wait until every queued action of
// the scripted user has been delivered, so the two kinds interleave as a person's would.
class ScenarioRunner {
public:
  ScenarioRunner(Host& host, const Scenario& scenario, std::string outputFolder)
      : host_(host), scenario_(scenario), output_(std::move(outputFolder)) {}

  // Called whenever the queued user actions have all been delivered, so that what they showed can
  // be reported before the next step changes it.
  void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  // Each step false with a reason in `error`.
  bool PrepareFiles(std::string& error);
  bool BuildDocument(std::string& error);
  bool RunActions(std::string& error);

private:
  bool RunAction(const ScenarioAction& action, std::string& error);
  bool QueueUserAction(const ScenarioAction& action, std::string& error);
  bool Select(const ScenarioAction& action, std::string& error);
  bool Snapshot(const ScenarioAction& action, std::string& error);
  bool DrainUserActions(std::string& error);
  ShapePtr AddShape(const ScenarioShape& shape, std::string& error);

  Host& host_;
  const Scenario& scenario_;
  std::string output_;
  std::map<std::string, ShapePtr> shapes_;
  std::function<void()> observer_;
};

}  // namespace hostapp
