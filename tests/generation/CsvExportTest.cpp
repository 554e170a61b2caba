/*
 * Runs the main window's export against a fixed local time and checks the file on disk, the name
 * handed to the shell and the messages shown. A test fixes the time, opens the window, imports a
 * CSV and clicks button 101; the time must be set before that click because the file name is built
 * from it. The last test skips the import and points the current folder at a path that cannot be
 * written.
 */
#include "platform/framework/core/Clock.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "tests/generation/MainWindowFixture.h"

namespace {

struct ExportCase {
  const char* name;
  LocalTime when;
  const char16_t* fileName;
};

const ExportCase ExportCases[] = {
    {"NineOFiveOnTheThirdOfJuly", {2024, 7, 3, 9, 5, 0}, u"Tavrik保存文件2024年7月3日9时5分.CSV"},
    {"Midnight", {2024, 7, 3, 0, 0, 0}, u"Tavrik保存文件2024年7月3日.CSV"},
};

class CsvExport : public MainWindowTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(CsvExport, WritesEveryRowInTheCodePageAndOpensTheFile) {
  const ExportCase& c = GetParam();
  SetFixedLocalTime(c.when);
  WriteBytes(u"C:\\work\\in.csv", "A,B\n1,2\n");
  OpenMainWindow();
  ImportCsv(u"C:\\work\\in.csv");
  Click(101);
  // The input breaks its lines with LF and the export with CRLF, so a mere copy of the input would
  // not match.
  EXPECT_EQ(ReadBytes(u"C:\\work\\" + WideText(c.fileName)), "A,B\r\n1,2\r\n");
  const auto opened = UiRecorder::Instance().EventsOf(UiEvent::Kind::ShellOpen);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].text, c.fileName);
  EXPECT_TRUE(TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Times, CsvExport, ::testing::ValuesIn(ExportCases), [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, ExportWritesChineseTextInTheCodePage) {
  SetFixedLocalTime(LocalTime{2024, 1, 2, 3, 4, 5});
  // The blank after the comma is trimmed on import, so the exported title line has none.
  WriteBytes(u"C:\\work\\in.csv", ToAnsi(u"名称, 编号\n苹果,1\n"));
  OpenMainWindow();
  ImportCsv(u"C:\\work\\in.csv");
  Click(101);
  EXPECT_EQ(ReadBytes(u"C:\\work\\Tavrik保存文件2024年1月2日3时4分5秒.CSV"), ToAnsi(u"名称,编号\r\n苹果,1\r\n"));
}

TEST_F(MainWindowTest, AnExportThatCannotBeWrittenSaysSoAndOpensNothing) {
  SetFixedLocalTime(LocalTime{2024, 7, 3, 9, 5, 0});
  OpenMainWindow();
  SetCurrentFolder(u"C:\\missing");
  Click(101);
  EXPECT_EQ(UiRecorder::Instance().Count(UiEvent::Kind::ShellOpen), 0u);
  const auto messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(u"Tavrik保存文件2024年7月3日9时5分.CSV"), WideText::npos);
}

}  // namespace
