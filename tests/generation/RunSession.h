#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/framework/windows/UiRecorder.h"
#include "platform/framework/windows/Window.h"
#include "platform/hostapp/Host.h"
#include "platform/hostapp/PluginModule.h"
#include "platform/hostapp/PluginSession.h"

class ProgressBar;

// One session of the plug-in module, loaded from its file as the host loads it, around a
// stand-in host with one document in millimetres and temporary drives: the main window is open
// and the user is played by the scripted user, as a person would drive the program.
class RunSession {
public:
  static constexpr double PageWidth = 210, PageHeight = 297;

  RunSession();
  ~RunSession();
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  bool Ready() const { return ready_; }
  // Why the session could not be set up, or what the scripted user could not deliver.
  const std::string& Failure() const { return failure_; }

  // The layout, in millimetres (top-left corners, y up).
  hostapp::ShapePtr AddText(double left, double top, const WideText& text, double fontSize = 12);
  hostapp::ShapePtr AddRectangle(double left, double top, double width, double height);

  // Native path of a path text under the temporary drives.
  std::string Native(std::u16string_view path) const;
  // A file of CSV lines in the ANSI code page; a picture file of one colour.
  void WriteCsv(std::u16string_view path, const std::vector<WideText>& lines) const;
  void WritePng(std::u16string_view path, int width, int height, uint32_t argb) const;
  void WriteSetting(std::u16string_view section, std::u16string_view key, std::u16string_view value) const;

  // User steps on the main window; each returns once the scripted user delivered it.
  bool ImportCsv(std::u16string_view path);
  bool Bind(const hostapp::ShapePtr& shape, int32_t column, int32_t bindButtonId);
  bool SetParameters(int32_t horizontal, int32_t vertical, int32_t wrap, bool paged = false);
  // Selects the layout in the host and presses the start button; the windows named are closed
  // in turn as they come up during the run.
  bool Start(const std::vector<hostapp::ShapePtr>& layout, const std::vector<WideText>& closeWindows = {});

  // What the main window shows.
  WindowHandle MainWindowHandle() const;
  WindowHandle ControlHandle(int32_t id) const;
  WideText ControlText(int32_t id) const;
  ProgressBar* Progress() const;
  std::vector<UiEvent> MessageBoxes() const;

  // The document's shapes on a page, live ones only, with their members' members flattened out.
  std::vector<hostapp::ShapePtr> Shapes(size_t page = 0) const;
  std::shared_ptr<hostapp::DocumentNode> Document() const { return document_; }
  double Millimetres(double points) const { return points * 25.4 / 72.0; }

  hostapp::Host& Host() { return *host_; }
  const std::string& DriveRoot() const { return root_; }

private:
  bool Deliver();

  std::string root_;
  std::unique_ptr<hostapp::Host> host_;
  std::unique_ptr<hostapp::PluginModule> module_;
  std::unique_ptr<hostapp::PluginSession> session_;
  std::shared_ptr<hostapp::DocumentNode> document_;
  bool ready_ = false;
  std::string failure_;
};

// Control identifiers of the main window that the tests use.
namespace ids {
constexpr int32_t ImportCsv = 102, Start = 103, Combo = 104, BindBarcode = 105, BindQr = 106,
                  BindPicture = 107, BindText = 112, VerticalSpacing = 116, HorizontalSpacing = 117,
                  WrapCount = 118, Paged = 122, ProgressLabel = 124, ProgressBar = 127, QrPreview = 130,
                  BarcodePreview = 131;
}

constexpr std::u16string_view MainTitle = u"Doradav2.6 愿世界和平";
constexpr std::u16string_view ErrorCaption = u"错误,请检查有没有绑定和空白列表之类的哦";
constexpr std::u16string_view FinishedText = u"跑完了哦,求关注~";

// Runs a program and gives its standard output; exit code in `status`.
std::string RunCommand(const std::string& command, int* status = nullptr);
