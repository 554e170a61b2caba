#pragma once
#include <cstddef>
#include <optional>
#include "platform/base/BasicTypes.h"

namespace hostapp {

// Poppler inflates Flate streams with a decoder of its own, several times slower than zlib's:
// for the small drawings a run imports (a barcode with its caption) that is a third of reading
// one. The host hands poppler such a document with those streams already inflated by zlib. The
// rewritten document holds the same objects with the same values, so it draws the same; as it is
// only drawn, its trailer leaves out the document's information dictionary.
//
// Only a document of the plain shape is rewritten: one cross-reference table (no update
// sections, no cross-reference streams), not encrypted, every object where its table entry puts
// it. A stream is inflated only when its one filter is /FlateDecode without parameters and zlib
// reads it to its end; any other stream is kept as it is. Anything unexpected leaves the whole
// document as it came, for poppler to read (and, where it can, mend) itself. So does a large
// document: the host draws only a first page, and most of a large file's streams lie elsewhere.
class PdfStreamInflater {
public:
  // The document with its Flate streams inflated; nothing when it is left as it came.
  static std::optional<ByteBlock> Inflate(const ByteBlock& pdf);

  // The largest document rewritten.
  static constexpr size_t DocumentLimit = size_t{1} << 20;
  // Inflated bytes a document may grow by; past it the document is left as it came, so a
  // small file cannot make the host hold a huge one.
  static constexpr size_t InflatedLimit = size_t{64} << 20;
};

}  // namespace hostapp
