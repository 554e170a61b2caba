/*
 * Turns a text into bar rectangles with zint, all inside the constructor. It looks the type number
 * up in a small table, encodes the text, asks zint for a vector picture and copies the rectangles
 * out, so no zint object outlives the call. A refusal leaves Ok() false and a reason in Error().
 */
#include "platform/report/BarcodeSymbol.h"
#include <zint.h>
#include <algorithm>
#include <array>
#include <memory>

namespace {

struct TypeEntry {
  int32_t type;
  int symbology;
};
constexpr std::array<TypeEntry, 4> Types = {{
    {1, BARCODE_CODE128},
    {6, BARCODE_CODE128B},
    {15, BARCODE_EANX},
    {16, BARCODE_UPCA},
}};

const TypeEntry* FindType(int32_t type) {
  auto it = std::find_if(Types.begin(), Types.end(), [type](const TypeEntry& e) { return e.type == type; });
  return it == Types.end() ? nullptr : &*it;
}

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

bool BarcodeSymbol::IsKnownType(int32_t type) { return FindType(type) != nullptr; }

BarcodeSymbol::BarcodeSymbol(int32_t type, const std::string& text) : humanText_(text) {
  const TypeEntry* entry = FindType(type);
  std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!entry || !symbol) {
    error_ = "unknown barcode type";
    return;
  }
  symbol->symbology = entry->symbology;
  symbol->show_hrt = 0;  // the caption is drawn by the report, in its own font
  // Compliant quiet zones, so that a symbol at the page's edge still reads.
  symbol->output_options |= BARCODE_QUIET_ZONES;
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  // Codes below ZINT_ERROR are warnings that still leave a usable symbol, so they pass. Encoding
  // has to come first, as the vector is built from its result.
  if (ZBarcode_Encode(symbol.get(), data, static_cast<int>(text.size())) >= ZINT_ERROR ||
      ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
    error_ = symbol->errtxt;
    return;
  }
  if (symbol->text[0]) humanText_ = reinterpret_cast<const char*>(symbol->text);
  width_ = symbol->vector->width;
  for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
    bars_.push_back({r->x, r->y, r->width, r->height});
    // The height is the lowest bar edge: bars ending at 50 and 55 give 55.
    height_ = std::max(height_, static_cast<double>(r->y + r->height));
  }
  ok_ = !bars_.empty() && width_ > 0 && height_ > 0;
  if (!ok_) error_ = "empty symbol";
}
