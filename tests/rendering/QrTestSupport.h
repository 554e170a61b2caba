#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include "platform/base/BasicTypes.h"
#include "platform/framework/imaging/Bitmap.h"

// Oracles for the QR code tests: the reference pictures of Debian's qrencode, our own small readers
// of the BMP and PNG files involved (so a fault in the framework's codecs cannot hide one of ours),
// and the two barcode readers.
namespace qrtest {

constexpr uint32_t Black = 0xFF000000u;
constexpr uint32_t White = 0xFFFFFFFFu;

// A 24-bit BMP file (bottom-up rows padded to four bytes) as opaque pixels; empty when the bytes
// are not such a file.
Bitmap ReadBmp24(const ByteBlock& bytes);
// An 8-bit RGBA PNG file (qrencode's PNG32, non-interlaced) as pixels; empty when it is not one.
Bitmap ReadPngRgba(const ByteBlock& bytes);

ByteBlock ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const ByteBlock& bytes);

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

// `qrencode -l H -s 6 -m 0` of the UTF-8 text, given as a file so any bytes pass unchanged.
Bitmap ReferenceQrPicture(const std::string& utf8, const std::filesystem::path& work);

// What zbarimg (--raw -q) and ZXingReader read from a picture file; empty when nothing was read.
std::string ScanWithZbar(const std::filesystem::path& picture);
std::string ScanWithZxing(const std::filesystem::path& picture);

}  // namespace qrtest
