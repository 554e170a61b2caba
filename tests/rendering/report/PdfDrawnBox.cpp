/*
 * Has pdftocairo draw the page into a temporary PNG beside the PDF, decodes it, and widens a pixel
 * box around what is opaque enough before turning it into centimetres. A failure on the way gives
 * the empty box.
 */
#include "tests/rendering/report/PdfDrawnBox.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "platform/framework/imaging/ImageCodec.h"

namespace {
constexpr int Dpi = 300;
constexpr double CmPerPixel = 2.54 / Dpi;
}  // namespace

DrawnBox PdfDrawnBox(const std::string& pdf) {
  const std::string picture = pdf + ".drawn";
  const std::string command = "pdftocairo -png -transp -singlefile -r " + std::to_string(Dpi) + " '" + pdf + "' '" +
                              picture + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream file(picture + ".png", std::ios::binary);
  const ByteBlock bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::filesystem::remove(picture + ".png");
  Bitmap page;
  if (!DecodeImage(bytes, page)) return {};
  // The box starts inside out, so the first pixel found sets all four sides; right still at -1
  // means that none was found.
  int left = page.Width(), top = page.Height(), right = -1, bottom = -1;
  for (int y = 0; y < page.Height(); ++y)
    for (int x = 0; x < page.Width(); ++x)
      if ((page.Pixel(x, y) >> 24) >= 0x80) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  // Right and bottom are pixel indexes, so 1 is added to reach the far edge: a last column of 299
  // ends at 300 pixels, 2.54 cm.
  return {left * CmPerPixel, top * CmPerPixel, (right + 1) * CmPerPixel, (bottom + 1) * CmPerPixel};
}
