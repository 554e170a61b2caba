/*
 * Runs the host side: it owns the shared state and the application object, edits documents
 * directly and calls the subscribed event sinks. Direct edits go to the active layer of the active
 * document and fail with HostFailure when no document is open. Events go out through
 * IDispatch::Invoke, with a fresh command string for each sink.
 */
#include "platform/hostapp/Host.h"
#include <algorithm>
#include "platform/hostapp/ApplicationObject.h"
#include "platform/hostapp/FileImport.h"
#include "platform/hostapp/ShapeEditing.h"

namespace hostapp {
namespace {

// Written before a command-state query; a sink that answers overwrites it.
constexpr VARIANT_BOOL Unanswered = 0x5A5A;

// Copies the references, so a sink that subscribes or unsubscribes during its call cannot disturb
// the caller's loop, and a removed sink stays alive until the loop ends.
std::vector<ComPtr<IDispatch>> SinksOf(const HostState& state) {
  std::vector<ComPtr<IDispatch>> sinks;
  for (const EventSink& s : state.sinks) sinks.push_back(s.sink);
  return sinks;
}

}  // namespace

Host::Host() : state_(std::make_shared<HostState>()) {
  // The new object starts with a reference count of 1; that reference belongs to the Host and is
  // given back in the destructor.
  application_ = new ApplicationObject(state_);
}

Host::~Host() {
  // Other automation objects may still share the state after the Host is gone, so the sinks are
  // released explicitly instead of waiting for the state to die.
  ReleaseSinks();
  application_->Release();
}

std::shared_ptr<DocumentNode> Host::NewDocument(WideText name, double width, double height,
                                                int32_t unit) {
  // Sizes are stored in points: 210 millimetres become 210 * 72 / 25.4, about 595.3.
  auto document = DocumentNode::Create(std::move(name), ToPoints(width, unit), ToPoints(height, unit));
  state_->documents.push_back(document);
  state_->activeDocument = document;
  return document;
}

void Host::CloseDocument(const std::shared_ptr<DocumentNode>& document) {
  std::erase(state_->documents, document);
  // Closing the active document activates the last one left in the list, or none; closing another
  // leaves the active one alone.
  if (state_->activeDocument == document)
    state_->activeDocument = state_->documents.empty() ? nullptr : state_->documents.back();
}

std::shared_ptr<LayerNode> Host::ActiveLayer() const {
  return state_->RequireActiveDocument()->ActivePage()->ActiveLayer();
}

ShapePtr Host::AddRectangle(double left, double top, double width, double height) {
  auto document = state_->RequireActiveDocument();
  Box box;
  // The box extends downward from top: top 100 and height 30 cover y from 70 to 100.
  // LayerObject::CreateRectangle instead takes the bottom edge and extends upward.
  box.Include(Point{document->ToPoints(left), document->ToPoints(top - height)});
  box.Include(Point{document->ToPoints(left + width), document->ToPoints(top)});
  ShapePtr shape = ShapeNode::MakeRectangle(box);
  AddToLayer(ActiveLayer(), shape);
  return shape;
}

ShapePtr Host::AddText(double left, double top, const WideText& text, double fontSize) {
  auto document = state_->RequireActiveDocument();
  ShapePtr shape = ShapeNode::MakeText({document->ToPoints(left), document->ToPoints(top)}, text, fontSize);
  AddToLayer(ActiveLayer(), shape);
  return shape;
}

ShapePtr Host::ImportFile(const WideText& fileName, int32_t filter) {
  std::shared_ptr<LayerNode> layer = ActiveLayer();
  ShapePtr shape = ReadImportFile(fileName, filter, *layer->page.lock());
  PlaceImport(layer, shape);
  return shape;
}

void Host::Select(const std::vector<ShapePtr>& shapes) {
  SelectOnly(*state_->RequireActiveDocument(), shapes);
}

int Host::RunCommand(const WideText& commandId) {
  std::vector<ComPtr<IDispatch>> sinks = SinksOf(*state_);
  for (const ComPtr<IDispatch>& sink : sinks) {
    VARIANT argument;
    argument.vt = VT_BSTR;
    argument.bstrVal = BstrFromText(commandId);
    DISPPARAMS params{&argument, nullptr, 1, 0};
    // The result is ignored, so the returned number counts sinks called, including those that
    // failed.
    sink->Invoke(DISPID_PLUGIN_COMMAND, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                 nullptr, nullptr, nullptr);
    // Frees the string after the call; the sink merely borrows an argument passed by value.
    VariantClear(&argument);
  }
  return static_cast<int>(sinks.size());
}

CommandStateAnswer Host::QueryCommandState(const WideText& commandId) {
  VARIANT_BOOL answer = Unanswered;
  for (const ComPtr<IDispatch>& sink : SinksOf(*state_)) {
    VARIANT arguments[3];
    // DISPPARAMS holds arguments in reverse order, so the last element is the first parameter, the
    // command id, and the by-reference answer before it is the second.
    arguments[2].vt = VT_BSTR;
    arguments[2].bstrVal = BstrFromText(commandId);
    arguments[1].vt = VT_BYREF | VT_BOOL;
    arguments[1].pboolVal = &answer;
    DISPPARAMS params{arguments, nullptr, 3, 0};
    sink->Invoke(DISPID_PLUGIN_COMMAND_STATE, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                 &params, nullptr, nullptr, nullptr);
    VariantClear(&arguments[2]);
  }
  // All sinks share one answer variable, so the last one to write decides. The starting value
  // equals neither VARIANT_TRUE nor VARIANT_FALSE, which tells silence apart from a "disabled"
  // answer.
  return {answer != Unanswered, answer == VARIANT_TRUE};
}

std::shared_ptr<CommandBarNode> Host::FindCommandBar(const WideText& name) const {
  for (const auto& bar : state_->commandBars)
    if (bar->name == name) return bar;
  return nullptr;
}

void Host::ReleaseSinks() {
  // Moving the list out first means the state already shows no sinks when the references are
  // dropped at the end of this function, should a sink call back while being released.
  std::vector<EventSink> sinks = std::move(state_->sinks);
  state_->sinks.clear();
}

}  // namespace hostapp
