#pragma once
#include <memory>
#include <optional>
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/events/EventBinding.h"
#include "platform/framework/windows/WindowBase.h"

// How a form's background picture is laid out over its client area.
enum class PictureLayout : int32_t { TopLeft = 0, Tiled = 1, CentredShrunk = 2, Stretched = 3 };

struct FormSettings {
  using CopiedOnly = void;
  int32_t startPosition = 0;  // 0: where creation puts it, neither minimised nor maximised
  bool alwaysOnTop = false;
  int32_t iconId = 0;         // 0: the framework's default icon
  bool minimizeBox = false;
  bool maximizeBox = false;
  uint32_t creationStyle = 0;
  std::shared_ptr<const Bitmap> background;
  PictureLayout layout = PictureLayout::TopLeft;
};

// A top-level window. Derived windows give their design size, create their controls and bind
// their events; the form runs create-controls while its window is being created, then its created
// event, and at its first activation (once per window instance) the first-activation event.
// Closing destroys the window and its controls' windows, not the object.
class FormWindow : public ObjectClass<FormWindow, WindowBase> {
public:
  static constexpr std::u16string_view ClassName = u"FormWindow";
  static auto Members() { return MemberList(Field(&FormWindow::form_)); }

  FormWindow() { SetVisible(false); }
  ~FormWindow() override;

  // The client size used when a form is created without a size, in pixels.
  virtual int32_t GetDesignWidth() const;
  virtual int32_t GetDesignHeight() const;
  // Called while the window is being created; the default only binds the events.
  virtual void CreateControls() { BindEvents(); }
  virtual void BindEvents() {}

  void SetTitle(std::u16string_view title) { SetText(title); }
  WideText Title() const { return Text(); }
  void SetStartPosition(int32_t mode) { form_.startPosition = mode; }
  int32_t StartPosition() const { return form_.startPosition; }
  // Applied at creation, or at once (no move, size or activation) when the window exists.
  void SetAlwaysOnTop(bool on);
  bool IsAlwaysOnTop() const { return form_.alwaysOnTop; }
  void SetIconId(int32_t iconId) { form_.iconId = iconId; }
  int32_t IconId() const { return form_.iconId; }
  void SetMinimizeBox(bool on) { form_.minimizeBox = on; }
  void SetMaximizeBox(bool on) { form_.maximizeBox = on; }
  // Style bits added to the frame's own when the window is created (WS_POPUP | WS_VISIBLE...).
  void AddCreationStyle(uint32_t bits) { form_.creationStyle |= bits; }
  uint32_t CreationStyle() const { return form_.creationStyle; }

  // Creates the window (nothing when it exists): owned by `owner` when that has a handle, at
  // `rect` (the client area on the screen) or centred at the design size. Visible only when the
  // creation style holds WS_VISIBLE. True when the window exists afterwards.
  bool Create(const FormWindow* owner, std::optional<WindowRect> rect = std::nullopt, bool modal = false);
  // Shows the window and makes it the active one (before creation: it is created visible).
  void Show();
  // Destroys the window and its controls' windows.
  void Close();
  // Posts the close request (ends the modal show when the window runs modally).
  void PostClose() { PostCloseRequest(Handle()); }
  // The modal show: a dialog frame without minimise and maximise boxes, centred at the design
  // size unless `rect` is given, owned by the window active now, which stays disabled until
  // this window closes; the call returns then. 1 when the user closed it, 0 when the scripted
  // user gave up on it or it was already shown.
  int ShowAt(std::optional<WindowRect> rect = std::nullopt);
  bool IsModalRunning() const { return modalDepth_ > 0; }
  // A message box owned by this form with an OK button; the focus goes back afterwards.
  int ShowMessage(std::u16string_view text, std::u16string_view caption);

  // Stands for a window that exists elsewhere (a host's frame): no window is made for it.
  void SetHandle(WindowHandle handle) { manualHandle_ = handle; }

  void SetBackgroundPicture(std::shared_ptr<const Bitmap> picture) { form_.background = std::move(picture); }
  void SetBackgroundPicture(const Bitmap& picture) { SetBackgroundPicture(std::make_shared<Bitmap>(picture)); }
  std::shared_ptr<const Bitmap> BackgroundPicture() const { return form_.background; }
  void SetBackgroundLayout(PictureLayout layout) { form_.layout = layout; }
  void SetBackgroundLayout(int32_t layout) { form_.layout = static_cast<PictureLayout>(layout & 3); }
  PictureLayout BackgroundLayout() const { return form_.layout; }

  EventBinding<> CreatedEvent;
  EventBinding<> FirstActivationEvent;

  void OnFirstActivation() override;
  void OnCloseRequest() override { Close(); }

private:
  bool CreateOwned(WindowHandle owner, std::optional<WindowRect> rect, bool modal);
  uint32_t FrameStyle(bool modal) const;
  WindowRect CentredRect() const;

  FormSettings form_;
  int modalDepth_ = 0;
};
