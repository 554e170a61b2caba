/*
 * Allocates, measures and frees BSTRs. Each one is a single malloc block of byte length,
 * characters and terminator, and callers hold a pointer just past the length. The creating
 * functions end in AllocateBytes, and freeing or measuring steps back to the block start through
 * BlockOf, so only pointers made here may be passed in.
 */
#include "platform/com/Bstr.h"
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr size_t PrefixBytes = sizeof(uint32_t);

// The block that holds a BSTR starts with its byte length.
char* BlockOf(BSTR text) { return reinterpret_cast<char*>(text) - PrefixBytes; }

BSTR AllocateBytes(const void* source, uint32_t byteLength) {
  // Room for the prefix and a terminating zero character must not wrap around.
  if (byteLength > std::numeric_limits<uint32_t>::max() - PrefixBytes - 2 * sizeof(OLECHAR))
    return nullptr;
  // Two characters take 4 + 4 + 4 = 12 bytes; the terminator area is two OLECHARs wide.
  const size_t total = PrefixBytes + size_t{byteLength} + 2 * sizeof(OLECHAR);
  char* block = static_cast<char*>(std::malloc(total));
  if (!block) return nullptr;
  std::memcpy(block, &byteLength, PrefixBytes);
  if (source)
    std::memcpy(block + PrefixBytes, source, byteLength);
  else
    std::memset(block + PrefixBytes, 0, byteLength);
  std::memset(block + PrefixBytes + byteLength, 0, 2 * sizeof(OLECHAR));
  return reinterpret_cast<BSTR>(block + PrefixBytes);
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<uint32_t>(std::char_traits<OLECHAR>::length(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length) {
  // Checked before multiplying: 0x80000000 characters would wrap to a byte length of 0.
  if (length > std::numeric_limits<uint32_t>::max() / sizeof(OLECHAR)) return nullptr;
  return AllocateBytes(text, length * static_cast<uint32_t>(sizeof(OLECHAR)));
}

void SysFreeString(BSTR text) {
  if (text) std::free(BlockOf(text));
}

uint32_t SysStringByteLen(BSTR text) {
  if (!text) return 0;
  uint32_t bytes = 0;
  std::memcpy(&bytes, BlockOf(text), PrefixBytes);
  return bytes;
}

uint32_t SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

BSTR BstrFromText(std::u16string_view text) {
  // Must precede the cast below, which would silently cut a longer size to 32 bits.
  if (text.size() > std::numeric_limits<uint32_t>::max() / sizeof(OLECHAR)) return nullptr;
  // data() of an empty view may be null; the empty BSTR is still allocated.
  static constexpr OLECHAR Empty[1] = {0};
  return SysAllocStringLen(text.empty() ? Empty : text.data(), static_cast<uint32_t>(text.size()));
}

std::u16string BstrToText(BSTR text) {
  if (!text) return {};
  // Uses the stored length rather than the terminator, so embedded zero characters survive.
  return std::u16string(text, SysStringLen(text));
}
