#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>
#include <string>
#include "rendering/QrCodeGenerator.h"

// MakeBitmap as the generation run calls it, once per record: a text of the given length (lower-case
// letters and digits, a URL-like mix), without a logo and with the logo fixture, square or round.

namespace {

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

void Run(benchmark::State& state, const ByteBlock& logo, int32_t round) {
  const std::u16string text = TextOfLength(state.range(0));
  QrCodeGenerator generator;
  size_t bytes = 0;
  for (auto _ : state) {
    ByteBlock made = generator.MakeBitmap(text, 6, 0, 3, 0.0, 0.0, 0.0, logo, round, 1, 50.0, 50.0);
    bytes = made.size();
    benchmark::DoNotOptimize(made);
  }
  state.counters["bmp_bytes"] = static_cast<double>(bytes);
}

void MakeBitmapWithoutLogo(benchmark::State& state) { Run(state, {}, 1); }
void MakeBitmapWithSquareLogo(benchmark::State& state) { Run(state, LogoFixture(), 0); }
void MakeBitmapWithRoundLogo(benchmark::State& state) { Run(state, LogoFixture(), 1); }

}  // namespace

BENCHMARK(MakeBitmapWithoutLogo)->Arg(1)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(MakeBitmapWithSquareLogo)->Arg(1)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(MakeBitmapWithRoundLogo)->Arg(1)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
