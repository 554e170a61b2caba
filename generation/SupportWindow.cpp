/*
 * Builds the support notice window: the constructor prepares the event target, the picture, its
 * layout and the title, and BindEvents later connects the creation handler through that same
 * target.
 */
#include "generation/SupportWindow.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/events/SharedEventTarget.h"
#include "resources/EmbeddedResources.h"

SupportWindow::SupportWindow() { InitForm(); }

void SupportWindow::InitForm() {
  EventTarget.Make(this);
  // Decoded once per object; a picture that does not decode leaves the plain background.
  Bitmap picture;
  if (DecodeImage(LoadEmbeddedResource(ResourceKind::RcData, ResourceId::SupportPicture), picture))
    SetBackgroundPicture(std::make_shared<const Bitmap>(std::move(picture)));
  SetBackgroundLayout(PictureLayout::Stretched);
  SetTitle(Title);
}

SupportWindow::~SupportWindow() {
  // Both steps run in the destructor body, before members and base classes are torn down, so
  // EventTarget and the window part still exist while the bindings are cut off.
  MarkBeingDestroyed();
  EventTarget.CutOff();
}

int32_t SupportWindow::GetDesignWidth() const { return Scale(DesignWidth); }
int32_t SupportWindow::GetDesignHeight() const { return Scale(DesignHeight); }

void SupportWindow::BindEvents() {
  CreatedEvent.Bind(&SupportWindow::OnCreated, EventTarget, 0);
  AttachListener();
}

int SupportWindow::OnCreated(ObjectBase*, ObjectBase*, int32_t) { return 0; }
