#pragma once
#include "platform/hostapp/DocumentModel.h"

namespace hostapp {

// Reads a file for import with a filter code (VgImportFilter): a picture becomes one bitmap or
// vector-graphic shape centred on the page, the host's own document file one group of its
// shapes where they were saved. Throws HostFailure with a description when the file cannot be
// read as that kind.
ShapePtr ReadImportFile(const WideText& fileName, int32_t filter, const PageNode& page);
// Puts an imported shape on the layer; it becomes the selection and the active shape.
void PlaceImport(const std::shared_ptr<LayerNode>& layer, const ShapePtr& shape);

}  // namespace hostapp
