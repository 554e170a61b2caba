#pragma once
#include <memory>
#include "platform/hostapp/HostState.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

// What the sinks answered to a command-state query: answered is false when none wrote the
// by-reference answer.
struct CommandStateAnswer {
  bool answered = false;
  bool enabled = false;
};

// The stand-in drawing host: its automation application object, plus the direct access that
// the host program and tests use to build documents and play the user. Geometry arguments here
// are in the active document's unit, positions are top-left corners (y grows upward).
class Host {
public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Borrowed; AddRef it to keep it.
  IVGApplication* Application() const { return application_; }
  HostState& State() const { return *state_; }
  FaultInjector& Faults() const { return state_->faults; }

  // A new document (one page of the given size in `unit`, which is not the document's own
  // unit: that starts as VgDefaultUnit); it becomes the active document.
  std::shared_ptr<DocumentNode> NewDocument(WideText name, double width = 210, double height = 297,
                                            int32_t unit = VgUnitMillimetre);
  std::shared_ptr<DocumentNode> ActiveDocument() const { return state_->activeDocument; }
  void CloseDocument(const std::shared_ptr<DocumentNode>& document);

  ShapePtr AddRectangle(double left, double top, double width, double height);
  ShapePtr AddText(double left, double top, const WideText& text, double fontSize);
  // As the automation import followed by Finish; throws HostFailure.
  ShapePtr ImportFile(const WideText& fileName, int32_t filter = VgFilterAuto);
  void Select(const std::vector<ShapePtr>& shapes);
  void SetAppWindowHandle(int32_t handle) { state_->appWindowHandle = handle; }

  // Plays the host's side of its application events on every subscribed sink: a command run
  // (dispatch id 20) and a command-state query (dispatch id 21). RunCommand gives the number
  // of sinks called.
  int RunCommand(const WideText& commandId);
  CommandStateAnswer QueryCommandState(const WideText& commandId);
  std::shared_ptr<CommandBarNode> FindCommandBar(const WideText& name) const;
  // Gives back every sink still subscribed (a plug-in that never unsubscribed).
  void ReleaseSinks();

private:
  std::shared_ptr<LayerNode> ActiveLayer() const;

  std::shared_ptr<HostState> state_;
  IVGApplication* application_ = nullptr;
};

}  // namespace hostapp
