/*
 * Declares the wrappers for documents, pages, layers, imports and windows. A document makes pages
 * and styles, while a layer makes rectangles and imports files. The methods are const because they
 * leave the wrapper's reference alone, though many of them change the host object behind it.
 */
#pragma once
#include "host/HostObject.h"
#include "platform/vgcore/VGCore.h"

// Naming these classes is enough to declare the methods below; code that calls a method returning
// one of them needs the header with its full definition.
class HostPage;
class HostShape;
class HostSaveOptions;
class HostImportOptions;
class HostFillStyle;
class HostOutlineStyle;

// The host's documents, pages, layers and windows.

class HostDocumentList : public HostObject<IVGDocuments> {
public:
  using HostObject::HostObject;
  // The plug-in class answers a command-state query only when this count is above 0.
  int32_t GetCount() const { return Read<int32_t>(&IVGDocuments::get_Count); }
};

class HostDocument : public HostObject<IVGDocument> {
public:
  using HostObject::HostObject;
  void SaveAs(std::u16string_view path, const HostSaveOptions& options) const;
  int32_t GetUnit() const { return Read<int32_t>(&IVGDocument::get_Unit); }
  // The unit applies to shape geometry read or set afterwards. Code that changes it for its own
  // measures can keep GetUnit's value and put it back.
  void SetUnit(int32_t unit) const { Call(&IVGDocument::put_Unit, unit); }
  void BeginUndoGroup(std::u16string_view name) const;
  // No destructor calls this, so a caller that opened a group has to close it on the error path
  // too.
  void EndUndoGroup() const { Call(&IVGDocument::EndUndoGroup); }
  HostPage AddPage(int32_t count, double width, double height) const;
  HostFillStyle CreateFillStyle(std::u16string_view name) const;
  HostOutlineStyle CreateOutlineStyle(std::u16string_view name) const;
};

class HostLayer;

class HostPage : public HostObject<IVGPage> {
public:
  using HostObject::HostObject;
  void SetWidth(double width) const { Call(&IVGPage::put_SizeWidth, width); }
  void SetHeight(double height) const { Call(&IVGPage::put_SizeHeight, height); }
  void Activate() const { Call(&IVGPage::Activate); }
};

class HostImportFilter : public HostObject<IVGImportFilter> {
public:
  using HostObject::HostObject;
  void Finish() const { Call(&IVGImportFilter::Finish); }
};

class HostLayer : public HostObject<IVGLayer> {
public:
  using HostObject::HostObject;
  HostShape CreateRectangle(double x, double y, double width, double height, double radius1,
                            double radius2, double radius3, double radius4) const;
  HostImportFilter ImportFile(std::u16string_view path, int32_t filter,
                              const HostImportOptions& options) const;
};

class HostWindow : public HostObject<IVGWindow> {
public:
  using HostObject::HostObject;
  void Refresh() const { Call(&IVGWindow::Refresh); }
};

class HostAppWindow : public HostObject<IVGAppWindow> {
public:
  using HostObject::HostObject;
  int32_t GetHandle() const { return Read<int32_t>(&IVGAppWindow::get_Handle); }
};
