#pragma once
#include <cairo.h>
#include "platform/base/BasicTypes.h"

// A cairo write function that appends what it is given to the ByteBlock `closure` points at: a
// PDF or PNG surface written to memory instead of to a file.
cairo_status_t AppendCairoBytes(void* closure, const unsigned char* data, unsigned int length);
