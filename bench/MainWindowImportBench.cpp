#include <benchmark/benchmark.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "generation/MainWindow.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/windows/ScriptedUser.h"
#include "platform/base/TextCodec.h"

// The CSV import of the main window as the user runs it (the file chosen in the dialog, read,
// decoded from the code page, split and laid into the grid, the column list refilled), beside a
// peer: the least any reader of the same file must do, which is to read it, convert it with one
// iconv call and split it into trimmed lines and cells. The two run in turn on one GBK file of
// 100,000 records of 5 columns, into a freshly opened window and again into the table of the
// import before; the benchmark prints the median of each (ours_ms, peer_ms), the median ratio of
// the pairs and the process's peak memory.

namespace {

constexpr int Records = 100000;
using Clock = std::chrono::steady_clock;
using Table = std::vector<std::vector<std::u16string>>;

std::string CsvText() {
  std::u16string text = u"编号,名称,条码,图片,备注\n";
  for (int i = 0; i < Records; ++i) {
    const std::u16string n = WideFromAscii(std::to_string(i));
    text += n + u",商品" + n + u",6901234567892,C:\\图片\\" + n + u".png,备注\n";
  }
  return ToAnsi(text);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
  return text;
}

// The peer reader: the whole file, one iconv call, then lines and cells.
Table PeerRead(const std::string& nativePath) {
  std::ifstream in(nativePath, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Every character of the code page is one or two bytes and becomes one UTF-16 unit.
  std::u16string text(bytes.size(), u'\0');
  iconv_t cd = iconv_open("UTF-16LE", "CP936");
  char* from = bytes.data();
  size_t fromLeft = bytes.size();
  char* to = reinterpret_cast<char*>(text.data());
  size_t toLeft = text.size() * 2;
  iconv(cd, &from, &fromLeft, &to, &toLeft);
  iconv_close(cd);
  text.resize(text.size() - toLeft / 2);
  Table table;
  table.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), u'\n')) + 1);
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(u'\n', start), text.size());
    const std::u16string_view line = Trim(std::u16string_view(text).substr(start, end - start));
    auto& row = table.emplace_back();
    row.reserve(table.size() > 1 ? table.front().size() : 8);
    for (size_t at = 0;;) {
      const size_t comma = line.find(u',', at);
      row.emplace_back(Trim(line.substr(at, comma == line.npos ? line.npos : comma - at)));
      if (comma == line.npos) break;
      at = comma + 1;
    }
    start = end + 1;
  }
  return table;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A main window as the user has it open, its start-up messages handled.
struct OpenWindow {
  OpenWindow() {
    window.Create(nullptr);
    while (MessageLoop::DispatchPending()) {
    }
  }
  ~OpenWindow() { window.Close(); }
  MainWindow window;
};

// Argument 0: every import into a freshly opened window; 1: each into the table of the one before.
void CsvImportBesideOneCallReader(benchmark::State& state) {
  char pattern[] = "/tmp/tavrik-bench-XXXXXX";
  if (!mkdtemp(pattern)) return state.SkipWithError("no temporary folder");
  SetDriveRoot(pattern);
  CreateFolder(u"C:\\bench");
  const std::string text = CsvText();
  WriteFileBytes(u"C:\\bench\\records.csv", ByteBlock(text.begin(), text.end()));
  const std::string native = MapPath(u"C:\\bench\\records.csv");
  std::vector<double> ours, peer;
  {
    auto open = std::make_unique<OpenWindow>();
    for (auto _ : state) {
      if (state.range(0) == 0) {
        state.PauseTiming();
        open = std::make_unique<OpenWindow>();
        state.ResumeTiming();
      }
      ScriptedUser::Instance().AnswerFileDialog(u"C:\\bench\\records.csv");
      const auto start = Clock::now();
      open->window.ImportCsv();
      const auto middle = Clock::now();
      const Table table = PeerRead(native);
      const auto end = Clock::now();
      benchmark::DoNotOptimize(table.data());
      ours.push_back(Milliseconds(middle - start));
      peer.push_back(Milliseconds(end - middle));
    }
    state.counters["rows"] = open->window.Grid.RowCount();
  }
  state.counters["ours_ms"] = Median(ours);
  state.counters["peer_ms"] = Median(peer);
  // Each pair ran back to back, under the same load: the median of their ratios.
  std::vector<double> ratios;
  for (size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / peer[i]);
  state.counters["ratio"] = Median(ratios);
  state.counters["peak_rss_MB"] = PeakMegabytes();
  SetDriveRoot("");
  std::filesystem::remove_all(pattern);
}

}  // namespace

BENCHMARK(CsvImportBesideOneCallReader)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("again")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
BENCHMARK_MAIN();
