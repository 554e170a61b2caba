/*
 * Opens the main window on temporary drives and checks what its startup leaves behind: the two
 * files on drive D, the self-check text in control 124 and the state of button 109. The drives or
 * the network override are prepared before OpenMainWindow, since the results are read straight
 * after it. The link tests go on from there with queued user steps that Run carries out, and read
 * the outcome from the shared UiRecorder.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include "platform/framework/net/ConnectionState.h"
#include "platform/framework/files/FilePaths.h"
#include "tests/generation/MainWindowFixture.h"

namespace {

// Binary mode keeps the bytes as stored, so the comparison with the written files is exact. A path
// that cannot be opened gives an empty string, not an error.
std::string SourceBytes(const std::string& relative) {
  std::ifstream in(TAVRIK_SOURCE_DIR "/" + relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(MainWindowTest, StartupWritesTheIconAndTheReportTemplateAsEmbedded) {
  OpenMainWindow();
  EXPECT_EQ(ReadBytes(u"D:\\TVRK.ico"), SourceBytes("resources/data/TVRK.ico"));
  EXPECT_EQ(ReadBytes(u"D:\\条码报表.grf"), SourceBytes("resources/data/report-template.grf"));
  EXPECT_EQ(ControlText(124), u"软件自检成功");
}

TEST_F(MainWindowTest, StartupLeavesExistingFilesAlone) {
  WriteBytes(u"D:\\TVRK.ico", "changed icon");
  WriteBytes(u"D:\\条码报表.grf", "changed template");
  OpenMainWindow();
  EXPECT_EQ(ReadBytes(u"D:\\TVRK.ico"), "changed icon");
  EXPECT_EQ(ReadBytes(u"D:\\条码报表.grf"), "changed template");
}

TEST_F(MainWindowTest, WithoutDriveDTheSelfCheckReportsTheMissingIcon) {
  std::filesystem::remove_all(Native(u"D:\\"));
  OpenMainWindow();
  EXPECT_EQ(ControlText(124), u"D:\\TVRK.ico 文件不存在");
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(MainWindowTest, AFolderNamedLikeTheIconCountsAsPresent) {
  // The self-check asks only whether something exists at the path, so a directory passes as well
  // as a file.
  ASSERT_TRUE(CreateFolder(u"D:\\TVRK.ico"));
  OpenMainWindow();
  EXPECT_EQ(ControlText(124), u"软件自检成功");
}

struct NetworkCase {
  const char* name;
  uint32_t flags;
  bool querySucceeds;
  bool enabled;
};

// A flag can outweigh another: 0x22 holds the 0x20 of the Offline case plus 0x02, and the button
// is still enabled. Flags of 0x00 enable it only when the query itself succeeded, as the last row
// shows.
const NetworkCase NetworkCases[] = {
    {"ConfiguredOnly", 0x40, true, false},
    {"LanAndOfflineIsLan", 0x22, true, true},
    {"NoFlagCountsAsConnected", 0x00, true, true},
    {"Proxy", 0x04, true, true},
    {"ModemBusy", 0x08, true, false},
    {"Offline", 0x20, true, false},
    {"FailedQuery", 0x00, false, false},
};

class NetworkAtStartup : public MainWindowTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(NetworkAtStartup, DecidesTheMattingButton) {
  const NetworkCase& c = GetParam();
  SetNetworkStateOverride(c.flags, c.querySucceeds);
  OpenMainWindow();
  const auto button = ControlWindow(109);
  EXPECT_EQ(button->IsEnabled(), c.enabled);
  EXPECT_EQ(button->text, c.enabled ? u"导入批量抠图" : u"批量抠图需要联网");
}

INSTANTIATE_TEST_SUITE_P(Flags, NetworkAtStartup, ::testing::ValuesIn(NetworkCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, TheTutorialLinkShowsTheSupportWindowThenTwoPages) {
  OpenMainWindow();
  for (int32_t label : {114, 119, 120, 121, 124, 129}) user.PressLeftButton(MainTitle, label);
  Run();
  // This also proves that nothing was recorded before the link is pressed, which lets the checks
  // below count events from index 0.
  EXPECT_TRUE(UiRecorder::Instance().Events().empty()) << "the other labels do nothing";
  user.PressLeftButton(MainTitle, 128);
  // Queued before Run because the press brings up a modal window, which the script has to close.
  user.CloseWindow(u"技术支持");
  Run();
  const auto events = UiRecorder::Instance().Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, UiEvent::Kind::ModalWindow);
  EXPECT_EQ(events[0].caption, u"技术支持");
  EXPECT_EQ(events[0].owner, Main());
  EXPECT_EQ(events[1].kind, UiEvent::Kind::ShellOpen);
  EXPECT_EQ(events[1].text, u"https://tavrik.example/tutorial");
  EXPECT_EQ(events[2].kind, UiEvent::Kind::ShellOpen);
  EXPECT_EQ(events[2].text, u"https://tavrik.example/support");
}

TEST_F(MainWindowTest, ReopeningRunsTheSelfCheckAgain) {
  OpenMainWindow();
  user.PressLeftButton(MainTitle, 128);
  user.CloseWindow(u"技术支持");
  Run();
  CloseMainWindow();
  OpenMainWindow();
  EXPECT_EQ(ControlText(124), u"软件自检成功");
  user.PressLeftButton(MainTitle, 128);
  user.CloseWindow(u"技术支持");
  Run();
  // Two openings with two pages each make 4; the recorder keeps its events when the main window
  // closes.
  EXPECT_EQ(UiRecorder::Instance().Count(UiEvent::Kind::ShellOpen), 4u);
}

}  // namespace
