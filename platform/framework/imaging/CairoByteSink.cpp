/*
 * Collects cairo's output in memory, adding each chunk after the bytes already there.
 */
#include "platform/framework/imaging/CairoByteSink.h"

cairo_status_t AppendCairoBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto& bytes = *static_cast<ByteBlock*>(closure);
  bytes.insert(bytes.end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}
