#pragma once
#include <string>
#include "platform/hostapp/DocumentModel.h"

namespace hostapp {

// Renders documents to files at native paths: a PDF with one page per document page (of that
// page's size), or one PNG of one page at a resolution, on white. False when the file cannot be
// written.
bool RenderPdf(const DocumentNode& document, const std::string& nativePath);
bool RenderPng(const DocumentNode& document, size_t pageIndex, double dpi,
               const std::string& nativePath);

}  // namespace hostapp
