/*
 * Carries out the document and layer calls that need a text argument or return a wrapper defined
 * in another header, which is why the shape and style headers are included here. Each text lives
 * in a local host string until the call is over.
 */
#include "host/HostDocuments.h"
#include "host/HostShapes.h"
#include "host/HostStyles.h"

void HostDocument::SaveAs(std::u16string_view path, const HostSaveOptions& options) const {
  const HostString file(path);
  // Get only lends the pointer, so the options keep their reference. Only the document is checked
  // for being empty: empty options reach the host as a null pointer.
  Call(&IVGDocument::SaveAs, BSTR(file), options.Get());
}

void HostDocument::BeginUndoGroup(std::u16string_view name) const {
  const HostString text(name);
  Call(&IVGDocument::BeginUndoGroup, BSTR(text));
}

HostPage HostDocument::AddPage(int32_t count, double width, double height) const {
  // A single page wrapper comes back even when count asks for several pages.
  return Fetch<HostPage>(&IVGDocument::AddPages, count, width, height);
}

HostFillStyle HostDocument::CreateFillStyle(std::u16string_view name) const {
  const HostString text(name);
  return Fetch<HostFillStyle>(&IVGDocument::CreateFillStyle, BSTR(text));
}

HostOutlineStyle HostDocument::CreateOutlineStyle(std::u16string_view name) const {
  const HostString text(name);
  return Fetch<HostOutlineStyle>(&IVGDocument::CreateOutlineStyle, BSTR(text));
}

HostShape HostLayer::CreateRectangle(double x, double y, double width, double height, double radius1,
                                     double radius2, double radius3, double radius4) const {
  return Fetch<HostShape>(&IVGLayer::CreateRectangle, x, y, width, height, radius1, radius2, radius3,
                          radius4);
}

HostImportFilter HostLayer::ImportFile(std::u16string_view path, int32_t filter,
                                       const HostImportOptions& options) const {
  const HostString file(path);
  return Fetch<HostImportFilter>(&IVGLayer::ImportFile, BSTR(file), filter, options.Get());
}
