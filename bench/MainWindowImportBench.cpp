#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <filesystem>
#include <string>
#include "generation/MainWindow.h"
#include "platform/framework/FilePaths.h"
#include "platform/framework/MessageLoop.h"
#include "platform/framework/ScriptedUser.h"

// The CSV import of the main window as the user runs it: the file chosen in the dialog, read,
// decoded from the code page, split and laid into the grid, the column list refilled.

namespace {

constexpr int Records = 100000;

std::string CsvText() {
  std::string text = "编号,名称,条码,图片,备注\n";
  for (int i = 0; i < Records; ++i)
    text += std::to_string(i) + ",item" + std::to_string(i) + ",6901234567892,C:\\pics\\" + std::to_string(i) +
            ".png,note\n";
  return text;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ImportHundredThousandRecords(benchmark::State& state) {
  char pattern[] = "/tmp/tavrik-bench-XXXXXX";
  if (!mkdtemp(pattern)) return state.SkipWithError("no temporary folder");
  SetDriveRoot(pattern);
  CreateFolder(u"C:\\bench");
  const std::string text = CsvText();
  WriteFileBytes(u"C:\\bench\\records.csv", ByteBlock(text.begin(), text.end()));
  {
    MainWindow window;
    window.Create(nullptr);
    while (MessageLoop::DispatchPending()) {
    }
    for (auto _ : state) {
      ScriptedUser::Instance().AnswerFileDialog(u"C:\\bench\\records.csv");
      window.ImportCsv();
    }
    state.counters["rows"] = window.Grid.RowCount();
    window.Close();
  }
  state.counters["peak_rss_MB"] = PeakMegabytes();
  SetDriveRoot("");
  std::filesystem::remove_all(pattern);
}

}  // namespace

BENCHMARK(ImportHundredThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
