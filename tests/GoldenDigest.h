#pragma once
#include <openssl/evp.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "platform/framework/imaging/Bitmap.h"

// Golden outputs are kept as the SHA-256 of what was made, so a test can hold many of them and
// still tell a change of a single byte or pixel.
namespace golden {

// 64 lower-case hex digits.
inline std::string Sha256Hex(const void* data, size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr)) return {};
  std::string hex;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

// The picture's size and pixels (0xAARRGGBB, rows top-down), whatever file they were read from.
inline std::string PixelDigest(const Bitmap& picture) {
  std::vector<uint32_t> words{static_cast<uint32_t>(picture.Width()), static_cast<uint32_t>(picture.Height())};
  words.insert(words.end(), picture.Pixels().begin(), picture.Pixels().end());
  return Sha256Hex(words.data(), words.size() * sizeof(uint32_t));
}

}  // namespace golden
