#pragma once
#include "platform/hostapp/DocumentModel.h"

namespace hostapp {

// The host's own document file: a UTF-8 text, one record per line, that starts with
// "TAVRIK-HOST-DOCUMENT 1". Pages ("page <width> <height>" ... "endpage") hold shapes
// ("shape <type code>" ... "end"), whose lines name their properties; a group's members stand
// inside it. Numbers are points; texts are escaped (\\, \n, \r); picture bytes are base64.

bool IsNativeFile(const ByteBlock& bytes);
// mode: VgSaveMode. Without VgSaveFlagOverwrite an existing file is left alone and the save
// fails. Saving an empty selection fails.
void SaveNativeFile(const DocumentNode& document, const WideText& fileName, int32_t mode,
                    int32_t flags);
// Every shape of every page of the file, as one group.
ShapePtr ReadNativeFile(const ByteBlock& bytes, const WideText& fileName);

std::string WriteNativeText(const std::vector<std::pair<const PageNode*, std::vector<ShapePtr>>>& pages);

}  // namespace hostapp
