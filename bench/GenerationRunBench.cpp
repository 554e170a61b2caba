// A whole tiled run through the loaded plug-in: 1,000 records, a text column and a picture
// column. Every column of every copy ends with a 1 ms message-pumping wait, so the run can never
// take less than records x columns milliseconds; the figure reported is the time over that floor.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <chrono>
#include <string>
#include "tests/run/RunSession.h"

namespace {

constexpr int Records = 1000;
constexpr int Columns = 2;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void BM_TiledRun(benchmark::State& state) {
  double ratio = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RunSession session;
    if (!session.Ready()) {
      state.SkipWithError(session.Failure().c_str());
      return;
    }
    session.WriteSetting(u"1", u"EAN", u"0");
    session.WritePng(u"C:\\pics\\p.png", 64, 48, 0xFF3366CCu);
    std::vector<WideText> lines{u"姓名,图片"};
    for (int i = 0; i < Records; ++i)
      lines.push_back(u"Name " + WideText(std::u16string(1, u'A' + i % 26)) + u",C:\\pics\\p.png");
    session.WriteCsv(u"C:\\data\\bench.csv", lines);
    auto text = session.AddText(10, 280, u"NAME", 10);
    auto frame = session.AddRectangle(10, 270, 20, 15);
    const bool ready = session.ImportCsv(u"C:\\data\\bench.csv") && session.Bind(text, 0, 112) &&
                       session.Bind(frame, 1, 107) && session.SetParameters(2, 2, 8);
    if (!ready) {
      state.SkipWithError(session.Failure().c_str());
      return;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    session.Start({text, frame});
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    ratio = took.count() / (Records * Columns * 1.0);
    if (session.Shapes().size() != 2 + Records * 3u) state.SkipWithError("the run did not make every copy");
    state.ResumeTiming();
  }
  state.counters["time_over_waits"] = ratio;
  state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK(BM_TiledRun)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
