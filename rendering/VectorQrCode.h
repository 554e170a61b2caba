#pragma once
#include <cstdint>
#include "host/HostShapes.h"

// Builds a QR code out of host shapes in the active document: one 1 x 1 square per dark module
// (in the document unit the call sets), one fill and no outline, combined into a single shape,
// which is returned. Row 0 of the symbol is the top row, as on every printed code. The host is
// left with batch mode off and live updates on, also when one of its calls fails: the undo group
// the code opened is then ended before the host's HostCallError travels on. A text that cannot
// be encoded raises HostCallError with a description before the host is touched. The last five
// arguments are not used.
HostShape CreateVectorQrCode(const WideText& text, int32_t level, int32_t unused1, int32_t unused2,
                             int32_t unused3, int32_t unused4, int32_t unused5);
