/*
 * Scans the linked table for the first entry matching both kind and number, and hands out a view
 * of its bytes or a copy.
 */
#include "resources/EmbeddedResources.h"

std::span<const uint8_t> FindEmbeddedResource(ResourceKind kind, int id) {
  for (size_t i = 0; i < EmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = EmbeddedResourceTable[i];
    if (r.kind == kind && r.id == id) return {r.data, r.size};
  }
  return {};
}

ByteBlock LoadEmbeddedResource(ResourceKind kind, int id) {
  const auto bytes = FindEmbeddedResource(kind, id);
  return ByteBlock(bytes.begin(), bytes.end());
}
