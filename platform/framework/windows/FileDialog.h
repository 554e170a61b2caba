#pragma once
#include "platform/base/BasicTypes.h"
#include "platform/framework/windows/WindowStyles.h"

// The system's open-file dialog. It is modal over its owner, recorded when shown, and answered by
// the scripted user with a path or a cancel.
class FileDialog {
public:
  void SetTitle(std::u16string_view title) { title_ = WideText(title); }
  // Description and pattern pairs separated by "|" ("所有CSV文件|*.CSV;").
  void SetFilter(std::u16string_view filter) { filter_ = WideText(filter); }
  void SetDefaultExtension(std::u16string_view extension) { defaultExtension_ = WideText(extension); }
  void SetInitialFolder(std::u16string_view folder) { initialFolder_ = WideText(folder); }
  const WideText& Title() const { return title_; }
  const WideText& Filter() const { return filter_; }
  const WideText& DefaultExtension() const { return defaultExtension_; }
  const WideText& InitialFolder() const { return initialFolder_; }

  // True when the user chose a file; Path() then holds its full path.
  bool ShowOpen(WindowHandle owner);
  const WideText& Path() const { return path_; }

private:
  WideText title_;
  WideText filter_;
  WideText defaultExtension_;
  WideText initialFolder_;
  WideText path_;
};

// The system's folder browser with a prompt: the chosen folder, or an empty text when cancelled.
WideText BrowseForFolder(WindowHandle owner, std::u16string_view prompt);
