#include <benchmark/benchmark.h>
#include <zint.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include "platform/framework/FilePaths.h"
#include "platform/framework/FormWindow.h"
#include "platform/framework/Painter.h"
#include "rendering/BarcodeDrawer.h"

// Our drawing and saving of one symbol beside libzint encoding the same symbol to a bitmap, in
// memory and as a BMP file.
namespace {

constexpr std::u16string_view EanPath = u"C:\\VadOraz\\bench-ean.bmp";
constexpr std::u16string_view Code128Path = u"C:\\VadOraz\\bench-code128.bmp";

// The work folder under a drive root (on disk unless TAVRIK_BENCH_DRIVE_ROOT names another
// place), and a white painter on a form, as in a run.
struct Workspace {
  Workspace() {
    const char* root = std::getenv("TAVRIK_BENCH_DRIVE_ROOT");
    SetDriveRoot(root ? root : "/tmp/tavrik-barcode-bench");
    CreateFolder(u"C:\\VadOraz");
    form.Create(nullptr, WindowRect{0, 0, 600, 400});
    painter.SetBackColor(0xFFFFFF);
    painter.Create(form, WindowRect{274, 90, 128, 59}, 131);
  }
  FormWindow form;
  Painter painter;
};

Workspace& Ensure() {
  static Workspace workspace;
  return workspace;
}

void BM_DrawEan13AndSave(benchmark::State& state) {
  Painter& painter = Ensure().painter;
  BarcodeDrawer drawer;
  for (auto _ : state) {
    WideText code = u"692092714327";
    benchmark::DoNotOptimize(drawer.DrawEan13(code, painter, 80, 0, 0, u"宋体, 11, 1", u""));
    drawer.SaveBitmap(EanPath);
  }
}
BENCHMARK(BM_DrawEan13AndSave)->Unit(benchmark::kMicrosecond);

void BM_DrawCode128AndSave(benchmark::State& state) {
  Painter& painter = Ensure().painter;
  BarcodeDrawer drawer;
  for (auto _ : state) {
    WideText code = u"Hello123";
    benchmark::DoNotOptimize(drawer.DrawCode128(code, painter, 1, 80, 0, 0, u"宋体, 11, 1", -1, u""));
    drawer.SaveBitmap(Code128Path);
  }
}
BENCHMARK(BM_DrawCode128AndSave)->Unit(benchmark::kMicrosecond);

// libzint: encode and rasterise; with `toFile` also write the BMP, as SaveBitmap does.
void ZintSymbol(benchmark::State& state, int symbology, const char* data, const char* file) {
  Ensure();
  const std::string out = MapPath(WideText(file, file + std::strlen(file)));
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->height = 40;
    std::strncpy(symbol->outfile, out.c_str(), sizeof symbol->outfile - 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    int length = static_cast<int>(std::strlen(data));
    int error = state.range(0) ? ZBarcode_Encode_and_Print(symbol, bytes, length, 0)
                               : ZBarcode_Encode_and_Buffer(symbol, bytes, length, 0);
    benchmark::DoNotOptimize(error);
    ZBarcode_Delete(symbol);
  }
}

void BM_ZintEan13(benchmark::State& state) {
  ZintSymbol(state, BARCODE_EANX, "692092714327", "C:\\VadOraz\\bench-zint-ean.bmp");
}
BENCHMARK(BM_ZintEan13)->Arg(0)->Arg(1)->ArgName("toFile")->Unit(benchmark::kMicrosecond);

void BM_ZintCode128(benchmark::State& state) {
  ZintSymbol(state, BARCODE_CODE128B, "Hello123", "C:\\VadOraz\\bench-zint-code128.bmp");
}
BENCHMARK(BM_ZintCode128)->Arg(0)->Arg(1)->ArgName("toFile")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
