// Whole tiled runs through the loaded plug-in, 1,000 records each, for three layouts:
//   TextAndPicture   a text column and a picture column;
//   TextEanQrLogo    a text column, an EAN-13 column and a bitmap QR column with a round logo;
//   BitmapEan13      an EAN-13 column drawn by the plug-in (a 24-bit BMP a record);
//   ReportEan13      the same column drawn by the report component (a PDF a record).
// Every column of every copy ends with a 1 ms message-pumping wait, so a run can never take less
// than records x columns x 1 ms: that is its floor. Each run prints
//   ms_per_record   the run's wall time a record, from the click on the start button to its end,
//   floor_ms        the floor a record (columns x 1 ms),
//   beyond_floor_ms what a record costs beyond its waits (ms_per_record - floor_ms),
//   ratio_to_floor  the run's time over its floor (1.0 would be a run that does nothing but wait),
//   peak_MB         the process's peak resident memory so far.
// Run it with --benchmark_repetitions=5 for the medians. The session's drives are made under the
// system's temporary folder (TMPDIR), which decides the file system the work files go to.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "tests/generation/RunSession.h"

namespace {

constexpr int Records = 1000;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// One layout: its table and its shapes, bound; the shapes the run is started on.
struct Layout {
  std::vector<hostapp::ShapePtr> shapes;
  int columns = 0;
  size_t shapesAfterRun = 0;
};

bool TextAndPicture(RunSession& session, Layout& layout) {
  // A settings file of its own, so the run does not first ask for the styles to be saved.
  session.WriteSetting(u"1", u"EAN", u"0");
  session.WritePng(u"C:\\pics\\p.png", 64, 48, 0xFF3366CCu);
  std::vector<WideText> lines{u"姓名,图片"};
  for (int i = 0; i < Records; ++i)
    lines.push_back(u"Name " + WideText(std::u16string(1, u'A' + i % 26)) + u",C:\\pics\\p.png");
  session.WriteCsv(u"C:\\data\\bench.csv", lines);
  auto text = session.AddText(10, 280, u"NAME", 10);
  auto frame = session.AddRectangle(10, 270, 20, 15);
  layout = {{text, frame}, 2, 2 + Records * 3u};  // each copy: its two shapes and the picture
  return session.ImportCsv(u"C:\\data\\bench.csv") && session.Bind(text, 0, 112) && session.Bind(frame, 1, 107);
}

// Valid EAN-13 values (the drawer adds the check digit) and URL-like QR texts of about 30
// characters, different in every record, as a label run has them.
bool TextEanQrLogo(RunSession& session, Layout& layout) {
  session.WriteSetting(u"1", u"EAN", u"0");
  session.WriteSetting(u"1", u"FontSize", u"宋体, 11, 1");
  session.WriteSetting(u"1", u"Helght", u"60");
  session.WriteSetting(u"2", u"Switch", u"0");
  session.WriteSetting(u"2", u"LogoSwitch", u"1");
  session.WriteSetting(u"2", u"CirCleSwitch", u"1");
  session.WriteSetting(u"2", u"LogoData", u"C:\\pics\\logo.png");
  std::ifstream in(TAVRIK_SOURCE_DIR "/tests/rendering/fixtures/qr-logo.png", std::ios::binary);
  WriteFileBytes(u"C:\\pics\\logo.png", ByteBlock(std::istreambuf_iterator<char>(in), {}));
  std::vector<WideText> lines{u"姓名,编号,网址"};
  for (int i = 0; i < Records; ++i) {
    const std::string n = std::to_string(100000 + i);
    lines.push_back(u"Name " + WideFromAscii(n) + u",692092" + WideFromAscii(n) + u",https://tavrik.example/p/" +
                    WideFromAscii(n));
  }
  session.WriteCsv(u"C:\\data\\bench.csv", lines);
  auto text = session.AddText(10, 280, u"NAME", 10);
  auto barcode = session.AddRectangle(10, 270, 30, 15);
  auto qr = session.AddRectangle(42, 270, 15, 15);
  layout = {{text, barcode, qr}, 3, 3 + Records * 5u};  // each copy: its three shapes and two pictures
  return session.ImportCsv(u"C:\\data\\bench.csv") && session.Bind(text, 0, 112) &&
         session.Bind(barcode, 1, 105) && session.Bind(qr, 2, 106);
}

// The EAN-13 values of TextEanQrLogo in one column, drawn by the plug-in as bitmaps (kind 0) or by
// the report component and imported as PDF drawings (kind 5).
template <int Kind>
bool Ean13Column(RunSession& session, Layout& layout) {
  session.WriteSetting(u"1", u"EAN", WideFromAscii(std::to_string(Kind)));
  std::vector<WideText> lines{u"编号"};
  for (int i = 0; i < Records; ++i) lines.push_back(u"692092" + WideFromAscii(std::to_string(100000 + i)));
  session.WriteCsv(u"C:\\data\\bench.csv", lines);
  auto barcode = session.AddRectangle(10, 270, 30, 15);
  layout = {{barcode}, 1, 1 + Records * 2u};  // each copy: its placeholder and the picture
  return session.ImportCsv(u"C:\\data\\bench.csv") && session.Bind(barcode, 0, 105);
}

template <bool (*Prepare)(RunSession&, Layout&)>
void BM_TiledRun(benchmark::State& state) {
  double msPerRecord = 0, floorMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RunSession session;
    Layout layout;
    if (!session.Ready() || !Prepare(session, layout) || !session.SetParameters(2, 2, 8)) {
      state.SkipWithError(session.Failure().c_str());
      return;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    session.Start(layout.shapes);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    msPerRecord = took.count() / Records;
    floorMs = layout.columns * 1.0;
    // A skipped benchmark must not resume its timer: leave the loop at once.
    if (session.Shapes().size() != layout.shapesAfterRun) {
      state.SkipWithError("the run did not make every copy");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["ms_per_record"] = msPerRecord;
  state.counters["floor_ms"] = floorMs;
  state.counters["beyond_floor_ms"] = msPerRecord - floorMs;
  state.counters["ratio_to_floor"] = msPerRecord / floorMs;
  state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK_TEMPLATE(BM_TiledRun, TextAndPicture)->Name("TiledRun/TextAndPicture")->Unit(benchmark::kMillisecond)
    ->Iterations(1)->UseRealTime();
BENCHMARK_TEMPLATE(BM_TiledRun, TextEanQrLogo)->Name("TiledRun/TextEanQrLogo")->Unit(benchmark::kMillisecond)
    ->Iterations(1)->UseRealTime();
BENCHMARK_TEMPLATE(BM_TiledRun, Ean13Column<0>)->Name("TiledRun/BitmapEan13")->Unit(benchmark::kMillisecond)
    ->Iterations(1)->UseRealTime();
BENCHMARK_TEMPLATE(BM_TiledRun, Ean13Column<5>)->Name("TiledRun/ReportEan13")->Unit(benchmark::kMillisecond)
    ->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
