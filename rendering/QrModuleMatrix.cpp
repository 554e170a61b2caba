#include "rendering/QrModuleMatrix.h"
#include <qrencode.h>
#include <memory>
#include <string>
#include "platform/base/TextCodec.h"

namespace {
struct SymbolDeleter {
  void operator()(QRcode* symbol) const { QRcode_free(symbol); }
};
}  // namespace

QrModuleMatrix EncodeQrModules(std::u16string_view text, int smallestVersion) {
  if (smallestVersion < 0 || smallestVersion > 40) return {};
  const std::string bytes = ToUtf8(text);
  std::unique_ptr<QRcode, SymbolDeleter> symbol(
      QRcode_encodeString(bytes.c_str(), smallestVersion, QR_ECLEVEL_H, QR_MODE_8, 1));
  if (!symbol || symbol->width <= 0) return {};
  const size_t count = static_cast<size_t>(symbol->width) * static_cast<size_t>(symbol->width);
  std::vector<uint8_t> dark(count);
  // Bit 0 of each of libqrencode's module bytes is the module's colour; the other bits say
  // which function pattern the module belongs to.
  for (size_t i = 0; i < count; ++i) dark[i] = symbol->data[i] & 1u;
  return QrModuleMatrix(symbol->width, std::move(dark));
}
