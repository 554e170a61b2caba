// The bitmap QR code as the generation run makes it, once per record: MakeBitmap with the run's
// arguments and SaveToFile of the work file, beside a like-for-like peer in the same loop:
// libqrencode with the same parameters, the same 24-bit BMP of 6 x 6 pixel modules built in a
// buffer, written to a file the same way (WriteFileBytes), so that the file system's costs are
// the same on both sides. The peer draws no logo (it has none to draw); the cases with a logo
// show what the logo costs on top of the same file (its bytes are read once here; a run reads the
// logo file again for every record).
//
// Each iteration runs ours, then the peer, timing each; every case prints
//   ours_us   our microseconds a code,
//   peer_us   the peer's microseconds a code,
//   ratio     ours_us / peer_us.
// Run it with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for the medians.
// The work files go under TAVRIK_BENCH_DRIVE_ROOT (default /tmp/tavrik-qr-bench).
#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include "bench/PeerCounters.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "rendering/QrCodeGenerator.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::u16string_view OurFile = u"C:\\VadOraz\\二维码.bmp";
constexpr std::u16string_view PeerFile = u"C:\\VadOraz\\peer.bmp";

// Lower-case letters and digits in a URL-like mix, as a QR column of a table holds.
std::u16string TextOfLength(int64_t length) {
  static constexpr char16_t alphabet[] = u"https://example.com/tavrik?id=0123456789&q=abcdefghijklmnopqrstuvwxyz";
  std::u16string text;
  for (int64_t i = 0; i < length; ++i) text += alphabet[i % (std::size(alphabet) - 1)];
  return text;
}

ByteBlock LogoFixture() {
  std::ifstream in(TAVRIK_SOURCE_DIR "/tests/rendering/fixtures/qr-logo.png", std::ios::binary);
  return ByteBlock(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void EnsureWorkFolder() {
  static const bool ready = [] {
    const char* root = std::getenv("TAVRIK_BENCH_DRIVE_ROOT");
    SetDriveRoot(root ? root : "/tmp/tavrik-qr-bench");
    return CreateFolder(u"C:\\VadOraz");
  }();
  benchmark::DoNotOptimize(ready);
}

struct SymbolDeleter {
  void operator()(QRcode* symbol) const { QRcode_free(symbol); }
};

// The peer: encode, then the 24-bit BMP (bottom-up rows padded to four bytes, BGR) straight from
// the modules, then one write.
bool PeerMakeAndWrite(const std::string& utf8) {
  std::unique_ptr<QRcode, SymbolDeleter> symbol(QRcode_encodeString(utf8.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1));
  if (!symbol) return false;
  const int side = symbol->width * QrCodeGenerator::ModulePixels;
  const uint32_t rowBytes = (static_cast<uint32_t>(side) * 3 + 3) & ~3u;
  const uint32_t imageSize = rowBytes * side, fileSize = 54 + imageSize;
  ByteBlock bmp(fileSize, 0);
  auto put = [&bmp](size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, fileSize, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, side, 4);
  put(22, side, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, imageSize, 4);
  constexpr int module = QrCodeGenerator::ModulePixels;
  for (int y = 0; y < side; ++y) {
    uint8_t* row = bmp.data() + 54 + static_cast<size_t>(side - 1 - y) * rowBytes;
    const unsigned char* modules = symbol->data + static_cast<size_t>(y / module) * symbol->width;
    for (int x = 0; x < side; ++x) {
      const uint8_t value = (modules[x / module] & 1) ? 0x00 : 0xFF;
      row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = value;
    }
  }
  return WriteFileBytes(PeerFile, bmp);
}

// Like for like: without a logo, ours and the peer write the same bytes.
bool WriteTheSameFile(QrCodeGenerator& generator, const std::u16string& text, const std::string& utf8) {
  ByteBlock ours, peers;
  generator.MakeBitmap(text, 6, 0, 3, 0.0, 0.0, 0.0, {}, 1, 1, 50.0, 50.0);
  generator.SaveToFile(WideText(OurFile));
  PeerMakeAndWrite(utf8);
  return ReadFileBytes(OurFile, ours) && ReadFileBytes(PeerFile, peers) && !ours.empty() && ours == peers;
}

void Compare(benchmark::State& state, const ByteBlock& logo, int32_t round) {
  EnsureWorkFolder();
  const std::u16string text = TextOfLength(state.range(0));
  const std::string utf8 = ToUtf8(text);
  const WideText ourFile(OurFile);
  QrCodeGenerator generator;
  if (logo.empty() && !WriteTheSameFile(generator, text, utf8)) {
    state.SkipWithError("the peer does not write our file");
    return;
  }
  Clock::duration ours{}, peer{};
  for (auto _ : state) {
    const auto start = Clock::now();
    ByteBlock made = generator.MakeBitmap(text, 6, 0, 3, 0.0, 0.0, 0.0, logo, round, 1, 50.0, 50.0);
    generator.SaveToFile(ourFile);
    const auto middle = Clock::now();
    benchmark::DoNotOptimize(PeerMakeAndWrite(utf8));
    ours += middle - start;
    peer += Clock::now() - middle;
    benchmark::DoNotOptimize(made);
  }
  ReportAgainstPeer(state, ours, peer);
}

void BM_QrWithoutLogo(benchmark::State& state) { Compare(state, {}, 1); }
void BM_QrWithSquareLogo(benchmark::State& state) { Compare(state, LogoFixture(), 0); }
void BM_QrWithRoundLogo(benchmark::State& state) { Compare(state, LogoFixture(), 1); }

}  // namespace

BENCHMARK(BM_QrWithoutLogo)->Arg(26)->Arg(100)->ArgName("chars")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QrWithSquareLogo)->Arg(26)->Arg(100)->ArgName("chars")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QrWithRoundLogo)->Arg(26)->Arg(100)->ArgName("chars")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
