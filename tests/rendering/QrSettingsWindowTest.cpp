/*
 * Drives the QR settings window through scripted clicks, typing and dialog answers, then checks
 * its controls, the settings file, the desktop export and the preview picture. A test queues the
 * user's actions first; ShowAndInspect then shows the window, lets them play and runs the given
 * checks. Files are written under Windows-style paths, and MapPath or DesktopFile gives the path
 * that a scanner can read. The window object outlives a showing, so two tests show it twice to
 * tell what is reset from what is kept.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <vector>
#include "settings/SettingsFile.h"
#include "platform/framework/core/ByteStream.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/controls/FormSnapshot.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/UiRecorder.h"
#include "rendering/QrSettingsWindow.h"
#include "tests/rendering/SettingsWindowFixture.h"

namespace {

using QrWindowTest = SettingsWindowTest;
using Actions = std::function<void(ScriptedUser&, QrSettingsWindow&)>;

constexpr std::u16string_view F10 = u"微软雅黑, 10, 0, 0, 0, 0, 0";
constexpr std::u16string_view LogoPath = u"C:\\logo.png";
// Neither black nor white, so a logo pixel cannot be taken for a module of the code.
constexpr uint32_t LogoRed = 0xFFFF0000u;

// Rows are matched to the window's controls by position, so they must keep the order that
// Controls() returns. The first number is the id that scripted actions use, such as 107 for the
// button that draws the preview and saves the settings. The two rows ending in false are the level
// label and slider, hidden until the vector kind is chosen. Positions and sizes are those at 96
// DPI.
constexpr ControlRow QrRows[] = {
    {101, u"Label", u"矢量二维码显示等级", {101, 205, 121, 32}, F10, false, false},
    {102, u"Label", u"二维码效果展示", {307, 55, 171, 32}, F10, false, true},
    {103, u"Label", u"二维码类型设置", {35, 23, 171, 32}, u"微软雅黑, 18, 0, 0, 0, 0, 0", false, true},
    {104, u"PictureBox", u"", {301, 90, 203, 179}, u"", false, true},
    {105, u"EditBox", u"https://tavrik.example/", {39, 132, 224, 48}, u"", false, true},
    {106, u"PushButton", u"保存到桌面", {345, 280, 117, 43}, F10, false, true},
    {107, u"PushButton", u"生成并保存参数", {87, 280, 129, 43}, F10, false, true},
    {108, u"CheckBox", u"是否带Logo", {46, 189, 90, 19}, F10, false, true},
    {109, u"CheckBox", u"是否圆形Logo", {158, 189, 123, 19}, F10, false, true},
    {110, u"GroupBox", u"参数设置", {20, 75, 267, 193}, F10, false, true},
    {111, u"ComboBox", u"位图二维码", {21, 28, 224, 27}, F10, true, true},
    {112, u"SliderBar", u"", {37, 161, 192, 27}, u"", true, false},
    {113, u"Label", u"提示：矢量二维码目前没有设置logo功能，生成速度较慢，如果功能需要定制可以联系我哦", {25, 343, 491, 16},
     u"微软雅黑, 8, 0, 0, 0, 0, 0", false, true},
};

void WriteLogo() {
  // ASSERT_TRUE returns from this helper only, so a failure here is recorded but the calling test
  // goes on.
  ASSERT_TRUE(CreateFolder(u"C:\\"));
  ASSERT_TRUE(WriteFileBytes(LogoPath, EncodePng(Bitmap(40, 40, LogoRed))));
}

// Leaves room for blending while still rejecting white, whose green and blue are high, and black,
// whose red is 0.
bool IsRed(uint32_t argb) { return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) < 60 && (argb & 0xFF) < 60; }

// ---- The control table --------------------------------------------------------------------------

struct ScaleCase {
  // At 144 DPI the scale is 1.5: 524 becomes 786, and 367 becomes 550.5, which is expected as 551.
  int dpi;
  double scale;
  int32_t clientWidth, clientHeight;
};

class QrWindowTableTest : public SettingsWindowTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(QrWindowTableTest, ControlsRightAfterCreationFollowTheTable) {
  const ScaleCase& c = GetParam();
  // Set before the window exists, so that its layout is made at this scale.
  SetDisplayDpi(c.dpi);
  QrSettingsWindow window;
  ShowAndInspect(window, [&] {
    EXPECT_EQ(ToUtf8(window.LiveWindow()->text), "二维码设置");
    EXPECT_EQ(window.LiveWindow()->rect.width, c.clientWidth);
    EXPECT_EQ(window.LiveWindow()->rect.height, c.clientHeight);
    const auto controls = window.Controls();
    // Checked with ASSERT because the loop indexes QrRows by the control's position.
    ASSERT_EQ(controls.size(), std::size(QrRows));
    for (size_t i = 0; i < controls.size(); ++i)
      ExpectControlMatches(*controls[i], QrRows[i], c.scale, window.Handle(), window.ParametersGroup.Handle());
    EXPECT_EQ(window.KindCombo.ItemCount(), 2);
    EXPECT_EQ(ToUtf8(window.KindCombo.ItemText(1)), "矢量二维码");
    EXPECT_EQ(window.KindCombo.SelectedIndex(), 0);
    EXPECT_FALSE(window.KindCombo.IsEditable());
    EXPECT_EQ(window.LevelSlider.Minimum(), 1);
    EXPECT_EQ(window.LevelSlider.Maximum(), 10);
    EXPECT_EQ(window.LevelSlider.Position(), 3);
    EXPECT_EQ(window.LevelSlider.TickFrequency(), 1);
    EXPECT_EQ(window.LevelSlider.SelectionStart(), 3);
    EXPECT_EQ(ToUtf8(window.LevelSlider.Tooltip()), "1-10级，越高生成的二维码越慢，但是显示的内容可以更多");
    EXPECT_TRUE(window.TextEdit.IsMultiLine());
    EXPECT_FALSE(window.LogoCheck.IsChecked());
    EXPECT_FALSE(window.RoundLogoCheck.IsChecked());
    // There is no picture until button 107 has been clicked.
    EXPECT_EQ(window.Preview.Picture(), nullptr);
  });
}

INSTANTIATE_TEST_SUITE_P(Scales, QrWindowTableTest,
                         ::testing::Values(ScaleCase{96, 1.0, 524, 367}, ScaleCase{144, 1.5, 786, 551}));

TEST_F(QrWindowTest, SnapshotShowsTheWindow) {
  WriteLogo();
  QrSettingsWindow window;
  auto& user = ScriptedUser::Instance();
  user.ChooseItem(window, 111, 1);
  user.SetCheck(window, 108, true);
  // Ticking box 108 opens the file dialog, and this is the answer it gets.
  user.AnswerFileDialog(LogoPath);
  user.SetCheck(window, 109, true);
  user.Click(window, 107);
  const std::string path = std::string(TAVRIK_BINARY_DIR) + "/tests/rendering/qr-settings-window.png";
  ShowAndInspect(window, [&] { EXPECT_TRUE(FormSnapshot::SavePng(window, path)); });
  Bitmap picture;
  // The snapshot lies in the build tree under its real path, so a plain stream reads it back
  // instead of the calls used for the C: paths.
  std::ifstream in(path, std::ios::binary);
  const ByteBlock bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(DecodeImage(bytes, picture));
  // The snapshot adds a border on the left and right of the 524-pixel client area.
  EXPECT_EQ(picture.Width(), 524 + 2 * FormSnapshot::BorderWidth);
}

// ---- The kind and the level ---------------------------------------------------------------------

struct KindCase {
  const char* name;
  // Item indexes picked in this order; an empty list leaves the window as it opens.
  std::vector<int32_t> choices;
  bool levelShown;
};

class QrWindowKindTest : public SettingsWindowTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(QrWindowKindTest, OnlyTheVectorKindShowsTheLevel) {
  QrSettingsWindow window;
  for (int32_t choice : GetParam().choices) ScriptedUser::Instance().ChooseItem(window, 111, choice);
  ShowAndInspect(window, [&] {
    EXPECT_EQ(window.LevelLabel.IsVisible(), GetParam().levelShown);
    EXPECT_EQ(window.LevelSlider.IsVisible(), GetParam().levelShown);
    // The logo boxes do not depend on the kind, so they are expected in each case.
    EXPECT_TRUE(window.LogoCheck.IsVisible());
    EXPECT_TRUE(window.RoundLogoCheck.IsVisible());
  });
}

INSTANTIATE_TEST_SUITE_P(Choices, QrWindowKindTest,
                         ::testing::Values(KindCase{"Opened", {}, false}, KindCase{"Vector", {1}, true},
                                           KindCase{"VectorThenBitmap", {1, 0}, false},
                                           KindCase{"BitmapAgain", {0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Saving -------------------------------------------------------------------------------------

struct SaveCase {
  const char* name;
  // Runs before the click on button 107 is queued, so it only sets up state and need not save.
  Actions actions;
  // The expected lines in file order, header first. The file is compared as a whole, so an extra
  // key, another order or different capitals would fail.
  std::vector<std::u16string> section;
};

class QrWindowSaveTest : public SettingsWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(QrWindowSaveTest, WritesExactlyTheFiveKeysOfSectionTwo) {
  WriteLogo();
  QrSettingsWindow window;
  GetParam().actions(ScriptedUser::Instance(), window);
  ScriptedUser::Instance().Click(window, 107);
  // Once the click has been handled, the caption must read as it does in QrRows.
  ShowAndInspect(window, [&] { EXPECT_EQ(ToUtf8(window.SaveSettingsButton.Text()), "生成并保存参数"); });
  EXPECT_EQ(SettingsBytes(), ExpectedIni(GetParam().section));
}

// Switch is the selected kind, LogoSwitch and CirCleSwitch are the two ticks, LogoData is the
// chosen path and QrCode is the slider's position, 3 unless moved. The keys are written
// independently of each other: a round tick without a logo is stored, and so is a level while the
// bitmap kind is selected.
const SaveCase SaveCases[] = {
    {"Defaults", [](ScriptedUser&, QrSettingsWindow&) {},
     {u"[2]", u"Switch=0", u"LogoSwitch=0", u"CirCleSwitch=0", u"LogoData=", u"QrCode=3"}},
    {"VectorLevelSeven",
     [](ScriptedUser& u, QrSettingsWindow& w) {
       u.ChooseItem(w, 111, 1);
       u.MoveSlider(w, 112, 7);
     },
     {u"[2]", u"Switch=1", u"LogoSwitch=0", u"CirCleSwitch=0", u"LogoData=", u"QrCode=7"}},
    {"SquareLogo",
     [](ScriptedUser& u, QrSettingsWindow& w) {
       u.SetCheck(w, 108, true);
       u.AnswerFileDialog(LogoPath);
     },
     {u"[2]", u"Switch=0", u"LogoSwitch=1", u"CirCleSwitch=0", u"LogoData=C:\\logo.png", u"QrCode=3"}},
    {"RoundLogo",
     [](ScriptedUser& u, QrSettingsWindow& w) {
       u.SetCheck(w, 108, true);
       u.AnswerFileDialog(LogoPath);
       u.SetCheck(w, 109, true);
     },
     {u"[2]", u"Switch=0", u"LogoSwitch=1", u"CirCleSwitch=1", u"LogoData=C:\\logo.png", u"QrCode=3"}},
    {"RoundWithoutLogo", [](ScriptedUser& u, QrSettingsWindow& w) { u.SetCheck(w, 109, true); },
     {u"[2]", u"Switch=0", u"LogoSwitch=0", u"CirCleSwitch=1", u"LogoData=", u"QrCode=3"}},
    {"LogoChosenThenUnticked",
     [](ScriptedUser& u, QrSettingsWindow& w) {
       u.SetCheck(w, 108, true);
       u.AnswerFileDialog(LogoPath);
       // Unticking clears LogoSwitch but not the path, so LogoData still names the file.
       u.SetCheck(w, 108, false);
     },
     {u"[2]", u"Switch=0", u"LogoSwitch=0", u"CirCleSwitch=0", u"LogoData=C:\\logo.png", u"QrCode=3"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, QrWindowSaveTest, ::testing::ValuesIn(SaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first showing leaves the path in the window object. The second ticks the box again, cancels
// the dialog and saves, and must still write LogoSwitch=1 with the earlier path.
TEST_F(QrWindowTest, CancellingTheLogoDialogKeepsTheTickAndTheEarlierPath) {
  WriteLogo();
  QrSettingsWindow window;
  ScriptedUser::Instance().SetCheck(window, 108, true);
  ScriptedUser::Instance().AnswerFileDialog(LogoPath);
  ShowAndInspect(window, {});
  ScriptedUser::Instance().SetCheck(window, 108, true);
  ScriptedUser::Instance().CancelFileDialog();
  ScriptedUser::Instance().Click(window, 107);
  ShowAndInspect(window, [&] { EXPECT_TRUE(window.LogoCheck.IsChecked()); });
  // One dialog for each showing: the second tick asked again instead of quietly reusing the stored
  // path.
  EXPECT_EQ(UiRecorder::Instance().Count(UiEvent::Kind::OpenFileDialog), 2u);
  EXPECT_EQ(SettingsBytes(), ExpectedIni({u"[2]", u"Switch=0", u"LogoSwitch=1", u"CirCleSwitch=0",
                                          u"LogoData=C:\\logo.png", u"QrCode=3"}));
}

// Every setting is first moved away from its initial value and saved, so the second showing would
// look different if it read the file or kept the state of the controls.
TEST_F(QrWindowTest, ReopenedWindowShowsItsInitialStatesWhateverTheFileHolds) {
  WriteLogo();
  QrSettingsWindow window;
  auto& user = ScriptedUser::Instance();
  user.ChooseItem(window, 111, 1);
  user.MoveSlider(window, 112, 9);
  user.SetCheck(window, 108, true);
  user.AnswerFileDialog(LogoPath);
  user.SetCheck(window, 109, true);
  user.Click(window, 107);
  // With no checks to run, this showing just plays the queued actions.
  ShowAndInspect(window, {});
  const std::string saved = SettingsBytes();
  ShowAndInspect(window, [&] {
    EXPECT_EQ(window.KindCombo.SelectedIndex(), 0);
    EXPECT_FALSE(window.LevelSlider.IsVisible());
    EXPECT_EQ(window.LevelSlider.Position(), 3);
    EXPECT_FALSE(window.LogoCheck.IsChecked());
    EXPECT_FALSE(window.RoundLogoCheck.IsChecked());
    EXPECT_EQ(ToUtf8(window.TextEdit.Text()), "https://tavrik.example/");
    // The members outlive the showing: the chosen path and the last preview's bytes.
    EXPECT_EQ(ToUtf8(window.LogoPath), "C:\\logo.png");
    EXPECT_FALSE(window.PreviewBytes.empty());
  });
  // Showing the window again without a click on button 107 must not write the file.
  EXPECT_EQ(SettingsBytes(), saved);
  // Confirms that the file held a level other than the slider's initial 3 while the window showed
  // 3.
  EXPECT_EQ(SettingsFile::Read(SettingsFile::VectorLevel), u"9");
}

// ---- The desktop export -------------------------------------------------------------------------

struct ExportCase {
  const char* name;
  Actions actions;
  bool written;  // false: the earlier desktop file is left as it was
};

class QrWindowExportTest : public SettingsWindowTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(QrWindowExportTest, SavesThePreviewedCodeOnTheDesktop) {
  const std::string path = DesktopFile(u"二维码.bmp");
  // A three-byte file is put on the desktop beforehand, so an export that wrote nothing can be
  // told from one that replaced it.
  ASSERT_TRUE(WriteFileBytes(GetDesktopFolder() + u"二维码.bmp", ByteBlock{'o', 'l', 'd'}));
  QrSettingsWindow window;
  GetParam().actions(ScriptedUser::Instance(), window);
  // Queued after the case's actions, since the export saves what the last preview made.
  ScriptedUser::Instance().Click(window, 106);
  ShowAndInspect(window, {});
  if (GetParam().written) {
    EXPECT_EQ(Scan(path), "QR-Code:https://tavrik.example/");
  } else {
    EXPECT_EQ(FileSize(path), 3u);
  }
}

const ExportCase ExportCases[] = {
    {"AfterAPreview", [](ScriptedUser& u, QrSettingsWindow& w) { u.Click(w, 107); }, true},
    {"BeforeAnyPreview", [](ScriptedUser&, QrSettingsWindow&) {}, false},
    {"AfterATextThatGaveNoCode",
     [](ScriptedUser& u, QrSettingsWindow& w) {
       // One backspace for each character of the sample text empties the box, and an empty text
       // gives no code.
       u.TypeText(w, 105, std::u16string(QrSettingsWindow::SampleText.size(), u'\b'));
       u.Click(w, 107);
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, QrWindowExportTest, ::testing::ValuesIn(ExportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The preview with and without a logo --------------------------------------------------------

struct PreviewCase {
  const char* name;
  Actions actions;
  bool logoInCentre;
  bool logoInCorner;  // the corner of the logo square: only a square logo covers it
};

class QrWindowPreviewTest : public SettingsWindowTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(QrWindowPreviewTest, PreviewIsABitmapCodeWithTheChosenLogo) {
  WriteLogo();
  QrSettingsWindow window;
  GetParam().actions(ScriptedUser::Instance(), window);
  ScriptedUser::Instance().Click(window, 107);
  ShowAndInspect(window, [&] {
    const auto picture = window.Preview.Picture();
    ASSERT_NE(picture, nullptr);
    const int W = picture->Width(), modules = W / 6;
    EXPECT_EQ(W % 6, 0);
    // The logo's side is 1.5 pixels per module, a quarter of the code's width at 6 pixels a
    // module. With 29 modules W is 174, the logo 43 and the tested corner 66. That point is about
    // 30 pixels from the centre, outside a circle of radius 21.75, so only a square logo colours
    // it.
    const int logo = modules * 3 / 2, at = (W - logo) / 2 + 1;
    EXPECT_EQ(IsRed(picture->Pixel(W / 2, W / 2)), GetParam().logoInCentre);
    EXPECT_EQ(IsRed(picture->Pixel(at, at)), GetParam().logoInCorner);
    // Written to a file because the scanner takes a path; the scan itself runs after the showing
    // has ended.
    ASSERT_TRUE(WriteFileBytes(u"D:\\preview.bmp", window.PreviewBytes));
  });
  EXPECT_EQ(ScanQrWithZxing(MapPath(u"D:\\preview.bmp")), "https://tavrik.example/");
}

const PreviewCase PreviewCases[] = {
    {"NoLogo", [](ScriptedUser&, QrSettingsWindow&) {}, false, false},
    {"SquareLogo",
     [](ScriptedUser& u, QrSettingsWindow& w) {
       u.SetCheck(w, 108, true);
       u.AnswerFileDialog(LogoPath);
     },
     true, true},
    {"RoundLogo",
     [](ScriptedUser& u, QrSettingsWindow& w) {
       u.SetCheck(w, 108, true);
       u.AnswerFileDialog(LogoPath);
       u.SetCheck(w, 109, true);
     },
     true, false},
    {"VectorKindStillPreviewsTheBitmapWithLogo",
     [](ScriptedUser& u, QrSettingsWindow& w) {
       // The kind changes what is saved, not the preview, which stays a bitmap code that can carry
       // the logo.
       u.ChooseItem(w, 111, 1);
       u.SetCheck(w, 108, true);
       u.AnswerFileDialog(LogoPath);
     },
     true, true},
    {"RoundBoxAloneGivesNoLogo", [](ScriptedUser& u, QrSettingsWindow& w) { u.SetCheck(w, 109, true); }, false,
     false},
    {"UnreadableLogoGivesNoLogo",
     [](ScriptedUser& u, QrSettingsWindow& w) {
       u.SetCheck(w, 108, true);
       // No file is written at this path, so the box is ticked but there is no logo to read. The
       // code must still be drawn and scan.
       u.AnswerFileDialog(u"C:\\missing.png");
     },
     false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, QrWindowPreviewTest, ::testing::ValuesIn(PreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// ---- The class machinery ------------------------------------------------------------------------

// The main window copies and streams its settings windows; what outlives a showing goes along.
TEST_F(QrWindowTest, CopyAndStreamCarryWhatOutlivesAShowing) {
  WriteLogo();
  QrSettingsWindow window;
  ScriptedUser::Instance().SetCheck(window, 108, true);
  ScriptedUser::Instance().AnswerFileDialog(LogoPath);
  ScriptedUser::Instance().Click(window, 107);
  ShowAndInspect(window, {});
  ASSERT_FALSE(window.PreviewBytes.empty());

  QrSettingsWindow copy;
  copy.CopyFrom(window);
  EXPECT_EQ(copy.LogoPath, window.LogoPath);
  EXPECT_EQ(copy.PreviewBytes, window.PreviewBytes);
  // Equal members do not make two windows equal: the copy differs from its source, while a window
  // equals itself.
  EXPECT_FALSE(copy.Equals(window));
  EXPECT_TRUE(window.Equals(window));

  ByteBlock bytes;
  ByteStream out(bytes);
  window.SaveToStream(out);
  ASSERT_FALSE(out.Failed());
  QrSettingsWindow loaded;
  // A second stream over the same bytes reads from their beginning, where the first one started
  // writing.
  ByteStream in(bytes);
  loaded.LoadFromStream(in);
  EXPECT_EQ(loaded.LogoPath, window.LogoPath);
  EXPECT_EQ(loaded.PreviewBytes, window.PreviewBytes);
  // The generator's image bytes travel in the stream too, not just the window's own members.
  EXPECT_EQ(loaded.Generator.ImageBytes, window.Generator.ImageBytes);
}

}  // namespace
