/*
 * Runs the barcode settings window under a scripted user and checks its controls, its preview, the
 * settings file it saves and the picture it exports to the desktop. Typing, choices and clicks are
 * handed to ScriptedUser before ShowAndInspect shows the window. Checks on live controls sit in
 * the inspection callback, while checks on exported files follow once the showing is over. Tests
 * of saving pass a third argument, a condition on the save button's caption, to tie the showing to
 * the progress of the save. One control table serves both the creation test and the reopening
 * test, which index it by control position.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <vector>
#include "settings/SettingsFile.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/controls/FormSnapshot.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/UiRecorder.h"
#include "rendering/BarcodeSettingsWindow.h"
#include "tests/rendering/SettingsWindowFixture.h"

namespace {

using BarcodeWindowTest = SettingsWindowTest;
using Actions = std::function<void(ScriptedUser&, BarcodeSettingsWindow&)>;

constexpr std::u16string_view F10 = u"微软雅黑, 10, 0, 0, 0, 0, 0";
constexpr std::u16string_view F15 = u"微软雅黑, 15, 0, 0, 0, 0, 0";

// The rows stand in the order of window.Controls(), since the tests pair the two by index: a
// control added to the window needs its row at the same place. Captions and visibility are those
// of a window just opened, and rectangles are in 96 dpi units. The angle label (113), the angle
// box (116) and the viewer (118) start hidden because the first kind is drawn as a bitmap.
constexpr ControlRow BarcodeRows[] = {
    {101, u"EditBox", u"80", {174, 269, 48, 27}, u"", false, true},
    {102, u"EditBox", u"0", {107, 269, 48, 27}, u"", false, true},
    {103, u"EditBox", u"0", {107, 237, 48, 27}, u"", false, true},
    {104, u"ComboBox", u"EAN-13", {15, 59, 239, 27}, F15, false, true},
    {105, u"Label", u"条形码类型选择", {49, 13, 171, 32}, u"微软雅黑, 18, 0, 0, 0, 0, 0", false, true},
    {106, u"EditBox", u"692092714327", {14, 97, 243, 37}, F15, false, true},
    {107, u"PushButton", u"导出桌面", {483, 18, 85, 38}, F10, false, true},
    {108, u"PushButton", u"保存样式", {67, 359, 123, 37}, F10, false, true},
    {109, u"Label", u"条码高度", {171, 245, 60, 16}, F10, false, true},
    {110, u"Label", u"\"条码位置", {33, 310, 69, 16}, F10, false, true},
    {111, u"Label", u"\"编码顶距", {32, 275, 117, 16}, F10, false, true},
    {112, u"Label", u"\"编码左距", {32, 243, 117, 16}, F10, false, true},
    {113, u"Label", u"旋转角度", {35, 210, 64, 16}, F10, false, false},
    {114, u"Label", u"字体大小", {38, 209, 64, 16}, F10, false, true},
    {115, u"EditBox", u"100", {105, 303, 128, 27}, u"", false, true},
    {116, u"EditBox", u"0", {110, 205, 128, 27}, u"", false, false},
    {117, u"EditBox", u"11", {107, 205, 128, 27}, u"", false, true},
    {118, u"ActiveXControlSite", u"", {270, 61, 299, 337}, u"", false, false},
    {119, u"Painter", u"", {270, 61, 299, 335}, u"", false, true},
    {120, u"CheckBox", u"是否显示标题", {35, 173, 197, 24}, F10, false, true},
    {121, u"Label", BarcodeSettingsWindow::HintLabelText, {9, 412, 533, 28}, F10, false, true},
    {122, u"GroupBox", u"参数设置", {16, 145, 240, 198}, u"", false, true},
    {123, u"EditBox", u"宋体", {91, 27, 128, 27}, u"微软雅黑, 9, 0, 0, 0, 0, 0", true, true},
    {124, u"Label", u"字体设置", {21, 32, 80, 16}, F10, true, true},
};

// Replaces the text of an edit box key by key, as a user would.
void Retype(ScriptedUser& user, BarcodeSettingsWindow& window, int32_t id, size_t oldLength, std::u16string_view text) {
  // One backspace goes out for each old character, so oldLength must match what the box holds.
  // Typing "120" over "80" takes 2; with 0 the box would end up with "80120".
  user.TypeText(window, id, std::u16string(oldLength, u'\b') + std::u16string(text));
}

// A pixel counts when its three channels add up to less than 330, an average below 110. Black text
// and bars count, while the white board (765) and light edge smoothing do not, so a result above
// zero means that something was drawn.
int DarkPixels(const Bitmap& picture) {
  int dark = 0;
  for (uint32_t p : picture.Pixels())
    if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110) ++dark;
  return dark;
}

// ---- The control table --------------------------------------------------------------------------

struct ScaleCase {
  int dpi;
  double scale;
  // Half pixels round up: at 144 dpi, 583 * 1.5 = 874.5 gives 875 and 443 * 1.5 = 664.5 gives 665.
  int32_t clientWidth, clientHeight;
};

class BarcodeWindowTableTest : public SettingsWindowTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(BarcodeWindowTableTest, ControlsRightAfterCreationFollowTheTable) {
  const ScaleCase& c = GetParam();
  // Set before the window exists, so that its creation already works at this scale.
  SetDisplayDpi(c.dpi);
  BarcodeSettingsWindow window;
  ShowAndInspect(window, [&] {
    EXPECT_EQ(ToUtf8(window.LiveWindow()->text), "条形码设置");
    EXPECT_EQ(window.LiveWindow()->rect.width, c.clientWidth);
    EXPECT_EQ(window.LiveWindow()->rect.height, c.clientHeight);
    const auto controls = window.Controls();
    // Stops the test on a differing count, because the loop below would otherwise read past the
    // end of BarcodeRows.
    ASSERT_EQ(controls.size(), std::size(BarcodeRows));
    for (size_t i = 0; i < controls.size(); ++i)
      ExpectControlMatches(*controls[i], BarcodeRows[i], c.scale, window.Handle(), window.ParametersGroup.Handle());
    // Indexes 0 to 3 are the bitmap kinds and 4 to 7 the report kinds; the other tests choose
    // kinds by these numbers.
    EXPECT_EQ(window.KindCombo.ItemCount(), 8);
    EXPECT_EQ(ToUtf8(window.KindCombo.ItemText(7)), "更多类型-联系作者");
    EXPECT_EQ(window.KindCombo.SelectedIndex(), 0);
    EXPECT_TRUE(window.KindCombo.IsEditable());
    // Integer mode still lets a minus sign through, as the save case that types "-3" into the top
    // box relies on, but it refuses letters and the decimal point.
    for (EditBox* box : {&window.BarHeightEdit, &window.TopEdit, &window.LeftEdit, &window.PositionEdit,
                         &window.FontSizeEdit})
      EXPECT_EQ(box->InputMode(), EditInputMode::Integer);
    // The angle may have a fraction, so this box takes the point that the integer boxes refuse.
    EXPECT_EQ(window.AngleEdit.InputMode(), EditInputMode::Decimal);
    // Code 128 values can hold letters and punctuation, so the value box must not filter keys by
    // number.
    EXPECT_EQ(window.ValueEdit.InputMode(), EditInputMode::Text);
    EXPECT_TRUE(window.ValueEdit.IsCentred());
    EXPECT_TRUE(window.ShowTitleCheck.IsChecked());
    EXPECT_TRUE(window.HintLabel.WordWrap());
    EXPECT_EQ(window.Preview.BackColor(), 0xFFFFFFu);
  });
}

INSTANTIATE_TEST_SUITE_P(Scales, BarcodeWindowTableTest,
                         ::testing::Values(ScaleCase{96, 1.0, 583, 443}, ScaleCase{144, 1.5, 875, 665}));

struct SnapshotCase {
  const char* name;
  int32_t kind;
};

class BarcodeWindowSnapshotTest : public SettingsWindowTest, public ::testing::WithParamInterface<SnapshotCase> {};

// The pictures land in the build folder for a person to look at.
TEST_P(BarcodeWindowSnapshotTest, SnapshotShowsTheWindow) {
  BarcodeSettingsWindow window;
  ScriptedUser::Instance().ChooseItem(window, 104, GetParam().kind);
  // The case name is part of the file name, so the pictures of the two kinds do not overwrite each
  // other.
  const std::string path =
      std::string(TAVRIK_BINARY_DIR) + "/tests/rendering/barcode-settings-" + GetParam().name + ".png";
  ShowAndInspect(window, [&] { EXPECT_TRUE(FormSnapshot::SavePng(window, path)); });
  std::ifstream in(path, std::ios::binary);
  const ByteBlock bytes((std::istreambuf_iterator<char>(in)), {});
  Bitmap picture;
  ASSERT_TRUE(DecodeImage(bytes, picture));
  // 583 is the client width at 96 dpi, and the snapshot adds a border on the left and on the
  // right.
  EXPECT_EQ(picture.Width(), 583 + 2 * FormSnapshot::BorderWidth);
}

// One bitmap kind and one report kind, which between them show both sets of controls.
INSTANTIATE_TEST_SUITE_P(Kinds, BarcodeWindowSnapshotTest,
                         ::testing::Values(SnapshotCase{"Ean13", 0}, SnapshotCase{"ReportKind", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Choosing a kind ----------------------------------------------------------------------------

struct PreviewCase {
  const char* name;
  int32_t kind;
  std::u16string_view value;  // typed over the sample value; empty keeps it
  const char* scanned;        // what zbarimg reads from the desktop export
};

class BarcodeWindowPreviewTest : public SettingsWindowTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(BarcodeWindowPreviewTest, ChosenKindIsDrawnAndExportedToTheDesktop) {
  const PreviewCase& c = GetParam();
  BarcodeSettingsWindow window;
  auto& user = ScriptedUser::Instance();
  // The value is typed before the kind is chosen, because the choice is what draws the symbol. The
  // export click comes last, as it writes what has been drawn.
  if (!c.value.empty()) Retype(user, window, 106, BarcodeSettingsWindow::SampleValue.size(), c.value);
  user.ChooseItem(window, 104, c.kind);
  user.Click(window, 107);
  ShowAndInspect(window, [&] {
    EXPECT_TRUE(window.Preview.IsVisible());
    EXPECT_GT(DarkPixels(window.Preview.Picture()), 0);
  });
  EXPECT_EQ(Scan(DesktopFile(u"条码.bmp")), c.scanned);
}

// The 13-digit row shows that a value with its check digit is accepted: 978711121382 weighs 28 + 3
// * 22 = 94, so the computed digit is 6, the same as the one typed. The Code 128 rows keep to what
// their set can hold: capitals, digits and a hyphen for A, small letters too for B, and an even
// number of digits for C.
INSTANTIATE_TEST_SUITE_P(Kinds, BarcodeWindowPreviewTest,
                         ::testing::Values(PreviewCase{"Ean13", 0, u"", "EAN-13:6920927143274"},
                                           PreviewCase{"Ean13CutToTwelve", 0, u"9787111213826", "EAN-13:9787111213826"},
                                           PreviewCase{"Code128A", 1, u"TAVRIK-128", "CODE-128:TAVRIK-128"},
                                           PreviewCase{"Code128B", 2, u"Tavrik-42", "CODE-128:Tavrik-42"},
                                           PreviewCase{"Code128C", 3, u"20231224", "CODE-128:20231224"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MessageCase {
  const char* name;
  int32_t kind;
  std::u16string_view value;
};

class BarcodeWindowMessageTest : public SettingsWindowTest, public ::testing::WithParamInterface<MessageCase> {};

// A value the kind cannot take leaves the drawer's message in the painter and no symbol; as the
// first drawing of the window object, it leaves nothing to export either.
TEST_P(BarcodeWindowMessageTest, ValueTheKindCannotTakeShowsAMessage) {
  const MessageCase& c = GetParam();
  BarcodeSettingsWindow window;
  auto& user = ScriptedUser::Instance();
  Retype(user, window, 106, BarcodeSettingsWindow::SampleValue.size(), c.value);
  user.ChooseItem(window, 104, c.kind);
  user.Click(window, 107);
  // Dark pixels alone could be bars and an empty scan alone could be a blank board. Only both
  // together show that a message stands there in place of a symbol.
  ShowAndInspect(window, [&] {
    const Bitmap picture = window.Preview.Picture();
    EXPECT_GT(DarkPixels(picture), 0);
    // The reader needs a file and the export writes none for these values, so the painter's own
    // picture is saved for it.
    ASSERT_TRUE(WriteFileBytes(u"D:\\painter.bmp", EncodeBmp24(picture)));
  });
  EXPECT_EQ(Scan(MapPath(u"D:\\painter.bmp")), "");
  EXPECT_FALSE(FileExists(DesktopFile(u"条码.bmp")));
}

// Eleven digits are one short of the twelve an EAN-13 needs, and five digits cannot be split into
// the pairs of code set C.
INSTANTIATE_TEST_SUITE_P(Values, BarcodeWindowMessageTest,
                         ::testing::Values(MessageCase{"Ean13ElevenDigits", 0, u"69209271432"},
                                           MessageCase{"Code128COddLength", 3, u"12345"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VisibilityCase {
  const char* name;
  // Chosen one after the other within a single showing; empty leaves the window as it opened.
  std::vector<int32_t> choices;
  // Kept apart from the bitmap controls because the two do not go together: the box shows at
  // opening beside them, yet hides as soon as a bitmap kind is chosen.
  bool titleBoxShown;
  bool reportControlsShown;  // the viewer, the angle label and box
  bool bitmapControlsShown;  // the twelve controls only the bitmap drawing reads, and the painter
};

class BarcodeWindowVisibilityTest : public SettingsWindowTest,
                                    public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(BarcodeWindowVisibilityTest, KindDecidesWhichControlsShow) {
  const VisibilityCase& c = GetParam();
  BarcodeSettingsWindow window;
  // Only the state after the last choice is checked, so a row with two choices tests that the
  // second one undoes what the first one hid or showed.
  for (int32_t choice : c.choices) ScriptedUser::Instance().ChooseItem(window, 104, choice);
  ShowAndInspect(window, [&] {
    EXPECT_EQ(window.ShowTitleCheck.IsVisible(), c.titleBoxShown);
    EXPECT_EQ(window.Viewer.IsVisible(), c.reportControlsShown);
    EXPECT_EQ(window.AngleLabel.IsVisible(), c.reportControlsShown);
    EXPECT_EQ(window.AngleEdit.IsVisible(), c.reportControlsShown);
    for (const Control* control : std::initializer_list<const Control*>{
             &window.FontLabel, &window.FontSizeLabel, &window.LeftLabel, &window.TopLabel, &window.BarHeightLabel,
             &window.PositionLabel, &window.FontNameEdit, &window.FontSizeEdit, &window.LeftEdit, &window.TopEdit,
             &window.PositionEdit, &window.BarHeightEdit, &window.Preview})
      EXPECT_EQ(control->IsVisible(), c.bitmapControlsShown) << control->Id();
  });
}

// The last four rows go from a report kind back to a bitmap kind. Between them they leave each of
// the kinds 4 to 7 once and enter each of the kinds 0 to 3 once, so a branch that forgets to
// restore a control fails here.
INSTANTIATE_TEST_SUITE_P(
    Choices, BarcodeWindowVisibilityTest,
    ::testing::Values(VisibilityCase{"Opened", {}, true, false, true},
                      VisibilityCase{"Ean13", {0}, false, false, true},
                      VisibilityCase{"UpcA", {4}, true, true, false},
                      VisibilityCase{"CodeEan13Vector", {5}, true, true, false},
                      VisibilityCase{"Code128AVector", {6}, true, true, false},
                      VisibilityCase{"MoreKinds", {7}, true, true, false},
                      VisibilityCase{"UpcAThenEan13", {4, 0}, false, false, true},
                      VisibilityCase{"MoreKindsThenCode128A", {7, 1}, false, false, true},
                      VisibilityCase{"VectorThenCode128B", {6, 2}, false, false, true},
                      VisibilityCase{"CodeEan13ThenCode128C", {5, 3}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Saving -------------------------------------------------------------------------------------

struct SaveCase {
  const char* name;
  // Run before the click on the save button, so the section expected is the one these actions lead
  // to.
  Actions actions;
  // The lines of the section in file order, its header included.
  std::vector<std::u16string> section;
  // One beep is expected for each key that a box refuses.
  size_t beeps;
};

class BarcodeWindowSaveTest : public SettingsWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(BarcodeWindowSaveTest, WritesExactlyTheSevenKeysOfSectionOne) {
  BarcodeSettingsWindow window;
  GetParam().actions(ScriptedUser::Instance(), window);
  ScriptedUser::Instance().Click(window, 108);
  // The caption goes from 保存样式 to 保存成功 and then to 保存. Waiting for the last one lets the whole
  // save sequence finish before the window closes.
  ShowAndInspect(window, {}, [&] { return window.SaveButton.Text() == u"保存"; });
  // The whole file is compared, so an extra key, a missing one or a changed order fails as well as
  // a wrong value.
  EXPECT_EQ(SettingsBytes(), ExpectedIni(GetParam().section));
  EXPECT_EQ(UiRecorder::Instance().Count(UiEvent::Kind::Beep), GetParam().beeps);
}

// Key names are compared as spelled, Helght and Lift included, so renaming one in the settings
// code breaks these rows. The last row removes a digit from the sample value, leaving eleven, too
// few to draw an EAN-13; the section must still be written, since the value is no part of it.
const SaveCase SaveCases[] = {
    {"Defaults", [](ScriptedUser&, BarcodeSettingsWindow&) {},
     {u"[1]", u"EAN=0", u"FontSize=宋体,11,1", u"Helght=80", u"Lift=0", u"Top=0", u"location=100", u"angle=0"},
     0},
    {"MoreKinds", [](ScriptedUser& u, BarcodeSettingsWindow& w) { u.ChooseItem(w, 104, 7); },
     {u"[1]", u"EAN=7", u"FontSize=宋体,11,1", u"Helght=80", u"Lift=0", u"Top=0", u"location=100", u"angle=0"},
     0},
    {"TypedValuesStoredAsTheyStand",
     [](ScriptedUser& u, BarcodeSettingsWindow& w) {
       // Nothing is normalised on the way to the file. The "5" is typed behind the "0" already in
       // the left box and is stored as "05", the negative top stays "-3", and the emptied position
       // box gives a key with no value.
       u.ChooseItem(w, 104, 2);
       Retype(u, w, 101, 2, u"120");
       u.TypeText(w, 103, u"5");
       Retype(u, w, 102, 1, u"-3");
       Retype(u, w, 115, 3, u"");
       Retype(u, w, 123, 2, u"黑体");
       Retype(u, w, 117, 2, u"14");
     },
     {u"[1]", u"EAN=2", u"FontSize=黑体,14,1", u"Helght=120", u"Lift=05", u"Top=-3", u"location=", u"angle=0"},
     0},
    {"LetterTypedIsRefusedPastedIsKept",
     [](ScriptedUser& u, BarcodeSettingsWindow& w) {
       // Both typed keys are refused with a beep each and the height stays 80. Pasting bypasses
       // the key filter, so "px" lands behind the "0" without a beep and is saved as "0px".
       u.TypeText(w, 101, u"a.");
       u.PasteText(w, 102, u"px");
     },
     {u"[1]", u"EAN=0", u"FontSize=宋体,11,1", u"Helght=80", u"Lift=0", u"Top=0px", u"location=100", u"angle=0"},
     2},
    {"AngleOfAReportKind",
     [](ScriptedUser& u, BarcodeSettingsWindow& w) {
       // The report kind comes first because the angle box is hidden under a bitmap kind. Typed
       // behind the "0", the keys leave "0.5"; the "x" is refused and makes the one beep.
       u.ChooseItem(w, 104, 5);
       u.TypeText(w, 116, u".5x");
     },
     {u"[1]", u"EAN=5", u"FontSize=宋体,11,1", u"Helght=80", u"Lift=0", u"Top=0", u"location=100", u"angle=0.5"},
     1},
    {"ShortEan13IsSavedAllTheSame",
     [](ScriptedUser& u, BarcodeSettingsWindow& w) { u.TypeText(w, 106, u"\b"); },
     {u"[1]", u"EAN=0", u"FontSize=宋体,11,1", u"Helght=80", u"Lift=0", u"Top=0", u"location=100", u"angle=0"},
     0},
};

INSTANTIATE_TEST_SUITE_P(Cases, BarcodeWindowSaveTest, ::testing::ValuesIn(SaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarcodeWindowTest, SavingTwiceKeepsTheSecondSetAndLeavesSectionTwoAlone) {
  // Puts section 2 into the file before the window saves anything, which is why the expected file
  // has it ahead of section 1.
  SettingsFile::Write(SettingsFile::QrKind, u"1");
  BarcodeSettingsWindow window;
  auto& user = ScriptedUser::Instance();
  // This save writes kind 0 and height 80. The second one must replace them with 3 and 60 under
  // the same keys, so that each key still stands in the section once.
  user.Click(window, 108);
  user.ChooseItem(window, 104, 3);
  Retype(user, window, 101, 2, u"60");
  user.Click(window, 108);
  ShowAndInspect(window, {}, [&] { return window.SaveButton.Text() == u"保存"; });
  EXPECT_EQ(SettingsBytes(), ExpectedIni({u"[2]", u"Switch=1", u"[1]", u"EAN=3", u"FontSize=宋体,11,1", u"Helght=60",
                                          u"Lift=0", u"Top=0", u"location=100", u"angle=0"}));
}

// The caption tells of the save for half a second. A window closed during that wait opens again
// with its own caption, not with the one the wait set after it had gone.
TEST_F(BarcodeWindowTest, SaveCaptionDuringTheWaitAndAtTheNextShowing) {
  BarcodeSettingsWindow window;
  // The condition is met while the success caption is up, so the inspection runs, and the window
  // closes, inside the half-second wait.
  ScriptedUser::Instance().Click(window, 108);
  ShowAndInspect(window, [&] { EXPECT_EQ(ToUtf8(window.SaveButton.Text()), "保存成功"); },
                 [&] { return window.SaveButton.Text() == u"保存成功"; });
  // The settings are in the file although the window closed before the wait ran out, so the
  // writing does not depend on the wait ending.
  EXPECT_FALSE(SettingsBytes().empty());
  ShowAndInspect(window, [&] { EXPECT_EQ(ToUtf8(window.SaveButton.Text()), "保存样式"); });
}

TEST_F(BarcodeWindowTest, ReopenedWindowShowsItsInitialValuesWhateverTheFileHolds) {
  BarcodeSettingsWindow window;
  auto& user = ScriptedUser::Instance();
  // Kind, angle, value and check box are all moved away from their initial state, so that anything
  // carried over to the next showing would be seen. The report kind must come first, as it brings
  // up the angle box.
  user.ChooseItem(window, 104, 6);
  user.TypeText(window, 116, u"45");
  Retype(user, window, 106, 12, u"ABC");
  user.SetCheck(window, 120, false);
  user.Click(window, 108);
  ShowAndInspect(window, {}, [&] { return window.SaveButton.Text() == u"保存"; });
  const std::string saved = SettingsBytes();
  ShowAndInspect(window, [&] {
    const auto controls = window.Controls();
    for (size_t i = 0; i < controls.size(); ++i) {
      EXPECT_EQ(ToUtf8(controls[i]->Text()), ToUtf8(BarcodeRows[i].caption)) << BarcodeRows[i].id;
      EXPECT_EQ(controls[i]->IsVisible(), BarcodeRows[i].visible) << BarcodeRows[i].id;
    }
    EXPECT_EQ(window.KindCombo.SelectedIndex(), 0);
    EXPECT_TRUE(window.ShowTitleCheck.IsChecked());
  });
  // Showing the window again must not write to the file.
  EXPECT_EQ(SettingsBytes(), saved);
  // The typed "45" stands behind the initial "0". This proves that the file did hold a value other
  // than the initial one while the reopened box showed "0".
  EXPECT_EQ(SettingsFile::Read(SettingsFile::Angle), u"045");
}

// ---- The desktop export -------------------------------------------------------------------------

TEST_F(BarcodeWindowTest, ExportBeforeAnyDrawingWritesNothing) {
  BarcodeSettingsWindow window;
  // The first kind is already selected at opening, but with no choice made nothing has been drawn,
  // so the click finds nothing to export.
  ScriptedUser::Instance().Click(window, 107);
  ShowAndInspect(window, {});
  EXPECT_FALSE(FileExists(DesktopFile(u"条码.bmp")));
  EXPECT_FALSE(FileExists(DesktopFile(u"条码.pdf")));
}

// The drawer's painter of an earlier showing has gone with its window: nothing is left to export
// until this showing draws.
TEST_F(BarcodeWindowTest, ExportAfterReopeningWritesNothingUntilDrawnAgain) {
  BarcodeSettingsWindow window;
  // One window object goes through three showings: the first draws, the second only clicks export,
  // and the third draws and then exports.
  ScriptedUser::Instance().ChooseItem(window, 104, 0);
  ShowAndInspect(window, {});
  ScriptedUser::Instance().Click(window, 107);
  ShowAndInspect(window, {});
  // Checked before the third showing, which writes this same file.
  EXPECT_FALSE(FileExists(DesktopFile(u"条码.bmp")));
  ScriptedUser::Instance().ChooseItem(window, 104, 2);
  ScriptedUser::Instance().Click(window, 107);
  ShowAndInspect(window, {});
  // The value box is back at the sample value in the new showing, so kind 2 draws that as Code
  // 128.
  EXPECT_EQ(Scan(DesktopFile(u"条码.bmp")), "CODE-128:692092714327");
}

}  // namespace
