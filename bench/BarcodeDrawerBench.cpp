#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zint.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include "bench/PeerCounters.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/controls/Painter.h"
#include "rendering/BarcodeDrawer.h"

// One symbol drawn and saved as the run does it (the drawer into the preview painter, then its
// picture written as a 24-bit BMP) beside a like-for-like peer: libzint encoding the same symbol
// with its human-readable text into its raster buffer, that raster written as the same kind of
// 24-bit BMP file. Both run in turns within each iteration; the counters give the mean time of
// each a symbol (microseconds) and the ratio ours / peer. Run with --benchmark_repetitions and
// read the medians.
namespace {

constexpr std::u16string_view Font = u"宋体, 11, 1";
constexpr int32_t BarHeight = 80;  // the settings window's default; the peer's bars are as high
constexpr float ZintHeight = BarHeight / 2.0f;  // in modules of two pixels

// The work folder under a drive root (on disk unless TAVRIK_BENCH_DRIVE_ROOT names another
// place), and a white painter on a form, as the main window's preview in a run.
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

// libzint's raster (RGB, rows top-down) as a 24-bit BMP file.
void ZintToBmp(int symbology, const char* data, std::u16string_view path) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = symbology;
  symbol->height = ZintHeight;
  const int error = ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(data),
                                               static_cast<int>(std::strlen(data)), 0);
  if (error < ZINT_ERROR) {
    const int width = symbol->bitmap_width;
    const unsigned char* rgb = symbol->bitmap;
    WriteFileBytes(path, EncodeBmp24(width, symbol->bitmap_height, [&](int y, uint8_t* out) {
                     const unsigned char* row = rgb + static_cast<size_t>(y) * width * 3;
                     for (int x = 0; x < width; ++x) {
                       out[3 * x] = row[3 * x + 2];
                       out[3 * x + 1] = row[3 * x + 1];
                       out[3 * x + 2] = row[3 * x];
                     }
                   }));
  }
  ZBarcode_Delete(symbol);
}

// Runs ours and the peer alternately (which goes first changes each iteration) and reports both.
void Pair(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& peer) {
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{}, peerTime{};
  bool oursFirst = true;
  for (auto _ : state) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool runOurs = (turn == 0) == oursFirst;
      const auto start = Clock::now();
      runOurs ? ours() : peer();
      (runOurs ? oursTime : peerTime) += Clock::now() - start;
    }
    oursFirst = !oursFirst;
  }
  ReportAgainstPeer(state, oursTime, peerTime);
}

void BM_Ean13DrawAndSave(benchmark::State& state) {
  Painter& painter = Ensure().painter;
  BarcodeDrawer drawer;
  Pair(
      state,
      [&] {
        WideText code = u"692092714327";
        benchmark::DoNotOptimize(drawer.DrawEan13(code, painter, BarHeight, 0, 0, Font, u""));
        drawer.SaveBitmap(u"C:\\VadOraz\\bench-ean.bmp");
      },
      [] { ZintToBmp(BARCODE_EANX, "692092714327", u"C:\\VadOraz\\bench-zint-ean.bmp"); });
}
BENCHMARK(BM_Ean13DrawAndSave)->Unit(benchmark::kMicrosecond);

void BM_Code128DrawAndSave(benchmark::State& state) {
  Painter& painter = Ensure().painter;
  BarcodeDrawer drawer;
  Pair(
      state,
      [&] {
        WideText code = u"Hello123";
        benchmark::DoNotOptimize(drawer.DrawCode128(code, painter, 1, BarHeight, 0, 0, Font, -1, u""));
        drawer.SaveBitmap(u"C:\\VadOraz\\bench-code128.bmp");
      },
      [] { ZintToBmp(BARCODE_CODE128B, "Hello123", u"C:\\VadOraz\\bench-zint-code128.bmp"); });
}
BENCHMARK(BM_Code128DrawAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace

// The heap is never given back to the system between the turns: otherwise whichever side allocates
// after the other freed its picture pays the page faults, and the ratio measures glibc's trimming.
int main(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
