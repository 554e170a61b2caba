/*
 * Holds the main window against one table of its controls, first through their properties at two
 * display scales and then through the pixels of a rendered snapshot. The table is in design
 * pixels: the scale test multiplies them with At, while the snapshot test uses them as they are at
 * the default scale. Lookups by id use the index id - 101, so the entries must stay in id order
 * without gaps. The remaining tests type into the edit boxes and close and reopen the window, to
 * check key filtering and that the controls are built anew.
 */
#include <array>
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/controls/EditBox.h"
#include "platform/framework/controls/FormSnapshot.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/controls/ProgressBar.h"
#include "platform/framework/windows/WindowRegistry.h"
#include "tests/generation/MainWindowFixture.h"

namespace {

// Compared as text with a control's font, so a difference in a single field or space fails the
// check.
constexpr char16_t F9[] = u"微软雅黑, 9, 0, 0, 0, 0, 0";

struct ExpectedControl {
  int32_t id;
  const char16_t* kind;
  // Null leaves the text unchecked, as for control 129.
  const char16_t* text;
  const char16_t* font;
  WindowRect rect;  // design pixels, relative to the parent
  // When set, the parent is group box 123 and the rectangle counts from that box's corner, not
  // from the window's.
  bool inSettingsGroup;
  bool visible;
};

// The window as a user sees it right after it opens.
constexpr std::array<ExpectedControl, 32> Expected{{
    {101, u"PushButton", u"导出数据", u"微软雅黑, 9, 0, 1, 0, 0, 0", {416, 32, 87, 37}, false, true},
    {102, u"PushButton", u"导入表格CSV数据", F9, {293, 32, 117, 37}, false, true},
    {103, u"PushButton", u"开始生成\r\n(绑定后全选)", F9, {314, 448, 181, 83}, false, true},
    {104, u"ComboBox", u"", F9, {419, 111, 85, 35}, false, true},
    {105, u"PushButton", u"绑定条形码", F9, {419, 245, 85, 32}, false, true},
    {106, u"PushButton", u"绑定二维码", F9, {419, 209, 85, 32}, false, true},
    {107, u"PushButton", u"绑定图片", F9, {419, 173, 85, 32}, false, true},
    {108, u"PushButton", u"初始化", F9, {29, 32, 50, 37}, false, true},
    {109, u"PushButton", u"导入批量抠图", F9, {83, 32, 97, 37}, false, true},
    {110, u"PushButton", u"导入图片类文件", F9, {185, 32, 103, 37}, false, true},
    {111, u"PushButton", u"解除绑定", F9, {419, 282, 85, 32}, false, true},
    {112, u"PushButton", u"绑定文本", F9, {419, 137, 85, 32}, false, true},
    {113, u"GroupBox", u"绑定区", F9, {414, 87, 96, 235}, false, true},
    {114, u"Label", u"", F9, {14, 327, 491, 37}, false, true},
    {115, u"GroupBox", u"导入文件", F9, {15, 11, 495, 64}, false, true},
    {116, u"EditBox", u"0", F9, {84, 431, 71, 27}, false, true},
    {117, u"EditBox", u"0", F9, {84, 399, 72, 27}, false, true},
    {118, u"EditBox", u"5", F9, {203, 401, 42, 27}, false, true},
    {119, u"Label", u"垂直间距", F9, {28, 425, 85, 37}, false, true},
    {120, u"Label", u"水平间距", F9, {28, 395, 85, 37}, false, true},
    {121, u"Label", u"到第               个换行", F9, {157, 401, 145, 27}, false, true},
    {122, u"CheckBox", u"分页", F9, {201, 440, 69, 16}, false, true},
    {123, u"GroupBox", u"参数设置", F9, {14, 370, 495, 165}, false, true},
    {124, u"Label", u"湖上西风斜日，荷花落尽红英。", u"微软雅黑, 8, 0, 0, 0, 0, 0", {16, 107, 245, 33}, true, true},
    {125, u"PushButton", u"条形码设置", F9, {299, 29, 90, 37}, true, true},
    {126, u"PushButton", u"二维码设置", F9, {395, 29, 85, 37}, true, true},
    {127, u"ProgressBar", u"", u"", {11, 144, 283, 16}, true, false},
    {128, u"Label", u"查看使用教程~", u"微软雅黑, 10, 0, 1, 0, 0, 0", {345, 537, 181, 21}, false, true},
    {129, u"Label", nullptr, F9, {13, 541, 496, 16}, false, true},
    {130, u"PictureBox", u"", u"", {291, 205, 112, 112}, false, false},
    {131, u"Painter", u"", u"", {274, 90, 128, 59}, false, false},
    {132, u"GridControl", u"", F9, {14, 88, 389, 229}, false, true},
}};

// Adding 0.5 before the cast rounds halves up: 87 * 1.5 = 130.5 becomes 131. The cast truncates
// toward zero, so this suits the non-negative design values used here.
int32_t At(double scale, int32_t v) { return static_cast<int32_t>(v * scale + 0.5); }

struct ScaleCase {
  int dpi;
  double scale;
};

class ControlTable : public MainWindowTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ControlTable, EveryControlStandsAsDesignedRightAfterCreation) {
  const ScaleCase c = GetParam();
  // Set before the command runs, so that the window is already created at this scale.
  SetDisplayDpi(c.dpi);
  ASSERT_EQ(host->RunCommand(u"Doradav2"), 1);
  ASSERT_NE(Main(), 0);
  const WindowRect client = GetWindowRect(Main());
  EXPECT_EQ(client.width, At(c.scale, 518));
  EXPECT_EQ(client.height, At(c.scale, 561));
  const WindowHandle group = ControlWindow(123)->handle;
  for (const ExpectedControl& e : Expected) {
    SCOPED_TRACE(e.id);
    const auto control = ControlWindow(e.id);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->className, e.kind);
    if (e.text) {
      EXPECT_EQ(control->text, e.text);
    }
    EXPECT_EQ(control->fontText, e.font);
    // Position and size are rounded separately, so a right edge can lie a pixel beyond the scaled
    // design edge. Control 102 at 1.5 starts at 440 and is 176 wide, ending at 616, while (293 +
    // 117) * 1.5 is 615.
    const WindowRect scaled{At(c.scale, e.rect.left), At(c.scale, e.rect.top), At(c.scale, e.rect.width),
                            At(c.scale, e.rect.height)};
    EXPECT_EQ(control->rect, scaled);
    EXPECT_EQ(control->parent, e.inSettingsGroup ? group : Main());
    EXPECT_EQ(control->IsVisible(), e.visible);
    EXPECT_TRUE(control->IsEnabled());
  }
  EXPECT_EQ(ControlWindow(101)->textColor, 0x00FF00u);
  // Text colours carry blue in the high byte, so 0xFF0000 is the blue that the snapshot test looks
  // for. Snapshot pixels have red there instead.
  EXPECT_EQ(ControlWindow(128)->textColor, 0xFF0000u);
  EXPECT_EQ(ControlWindow(130)->backColor, 0xFFFFFFu);
  EXPECT_EQ(ControlWindow(131)->backColor, 0xFFFFFFu);
  const GridState grid = Grid();
  EXPECT_EQ(grid.columnCount, 1);
  // The single row is the fixed title row; no records exist before an import.
  EXPECT_EQ(grid.rows.size(), 1u);
  EXPECT_EQ(grid.fixedRows, 1);
  EXPECT_EQ(grid.fixedColumns, 0);
  EXPECT_EQ(grid.defaultRowHeight, 40) << "the row height is not scaled";
  EXPECT_TRUE(grid.wholeRowSelection);
  EXPECT_TRUE(Combo().items.empty());
  EXPECT_FALSE(Combo().editable);
}

INSTANTIATE_TEST_SUITE_P(Scales, ControlTable, ::testing::Values(ScaleCase{96, 1.0}, ScaleCase{144, 1.5}),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param.dpi); });

// The expected numbers are written out and not taken from At, so an error in that helper cannot
// hide here: 518 * 1.5 = 777, and 561 * 1.5 = 841.5 rounds to 842.
TEST_F(MainWindowTest, AtOneAndAHalfTheExportButtonSitsWhereTheDesignSays) {
  SetDisplayDpi(144);
  OpenMainWindow();
  EXPECT_EQ(ControlWindow(101)->rect, (WindowRect{624, 48, 131, 56}));
  EXPECT_EQ(GetWindowRect(Main()).width, 777);
  EXPECT_EQ(GetWindowRect(Main()).height, 842);
}

// Pixels of a snapshot, in the window's client coordinates.
class ClientPicture {
public:
  explicit ClientPicture(Bitmap picture) : picture_(std::move(picture)) {}
  // Shifts client coordinates past the drawn border and title bar, and masks off alpha so that
  // results compare directly with 0xRRGGBB constants.
  uint32_t At(int x, int y) const {
    return picture_.Pixel(x + FormSnapshot::BorderWidth, y + FormSnapshot::TitleBarHeight) & 0xFFFFFFu;
  }
  // How many pixels of the rectangle pass the test.
  template <typename Test>
  int Count(const WindowRect& r, Test test) const {
    int n = 0;
    // The right and bottom edges are exclusive, so a 71 by 27 rectangle tests 1917 pixels.
    for (int y = r.top; y < r.top + r.height; ++y)
      for (int x = r.left; x < r.left + r.width; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }

private:
  Bitmap picture_;
};

int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(uint32_t p) { return static_cast<int>(p & 0xFF); }
// Dark means an average channel value below 110, a sum under 330. Pure green and pure blue sum to
// 255 and count as ink, so coloured captions pass too; the grid's 0xABABAB sums to 513 and does
// not.
bool IsInk(uint32_t p) { return Red(p) + Green(p) + Blue(p) < 3 * 110; }

// A picture a person can hold against the table above: every caption legible where its control
// stands and in its colour, the spacing controls inside their group box, the grid with its one
// title row, the previews and the progress bar hidden.
TEST_F(MainWindowTest, SnapshotOfTheMainWindow) {
  OpenMainWindow();
  // The renderer needs the form object behind the window handle; the cast gives null if that
  // object is of another class.
  auto* form = dynamic_cast<FormWindow*>(WindowRegistry::Instance().Find(Main())->object);
  ASSERT_NE(form, nullptr);
  const std::string path = TAVRIK_BINARY_DIR "/mainwindow-snapshot.png";
  ASSERT_TRUE(FormSnapshot::SavePng(*form, path));
  // The checks below work on this rendering in memory; the saved file is for viewing.
  const Bitmap rendered = FormSnapshot::Render(*form);
  ASSERT_EQ(rendered.Width(), 518 + 2 * FormSnapshot::BorderWidth);
  ASSERT_EQ(rendered.Height(), 561 + FormSnapshot::TitleBarHeight + FormSnapshot::BorderWidth);
  const ClientPicture picture(rendered);

  const WindowRect settings = Expected[123 - 101].rect;
  for (const ExpectedControl& e : Expected) {
    // Taken from the live control and not from the table, so a control whose text the table leaves
    // open is checked as well when it has a caption.
    const WideText caption = ControlText(e.id);
    if (!e.visible || caption.empty()) continue;
    SCOPED_TRACE(e.id);
    WindowRect r = e.rect;
    // Converts from the group box's coordinates to the window's: control 125 at (299, 29) is
    // looked for at (313, 399).
    if (e.inSettingsGroup) r = {r.left + settings.left, r.top + settings.top, r.width, r.height};
    // A group box's caption sits on its top line; the rest of its frame holds other controls.
    if (e.kind == std::u16string_view(u"GroupBox")) r.height = 16;
    EXPECT_GT(picture.Count(r, IsInk), 8) << "the caption is drawn where the control stands";
  }
  // Glyph edges may blend with the background, so these tests accept a range around the pure
  // colour, and a handful of strongly coloured pixels is enough.
  const auto green = [](uint32_t p) { return Green(p) > 150 && Red(p) < 90 && Blue(p) < 90; };
  const auto blue = [](uint32_t p) { return Blue(p) > 150 && Red(p) < 90 && Green(p) < 90; };
  EXPECT_GT(picture.Count(Expected[0].rect, green), 8) << "the export button's green caption";
  EXPECT_GT(picture.Count(Expected[128 - 101].rect, blue), 8) << "the tutorial link's blue text";
  // The box covers 71 * 27 = 1917 pixels. Asking for more than 1500 white ones leaves room for its
  // border and digit, but fails if the group box is painted over it.
  EXPECT_GT(picture.Count(Expected[116 - 101].rect, [](uint32_t p) { return p == 0xFFFFFFu; }), 1500)
      << "the spacing edit box shows inside the group box's frame";

  // This point lies left of and above the controls in the table, so it samples the bare window.
  // The hidden progress bar's area must match it in each pixel.
  const uint32_t background = picture.At(5, 5);
  const WindowRect progress = Expected[127 - 101].rect;
  EXPECT_EQ(picture.Count({progress.left + settings.left, progress.top + settings.top, progress.width, progress.height},
                          [&](uint32_t p) { return p != background; }),
            0)
      << "the progress bar is hidden";
  constexpr uint32_t GridBack = 0xABABABu, TitleCell = 0xF0F0F0u;
  // This point and the next lie near the middle of controls 131 and 130, inside the grid's area. A
  // visible preview would show its white background there.
  EXPECT_EQ(picture.At(338, 120), GridBack) << "the barcode preview is hidden, the grid shows";
  EXPECT_EQ(picture.At(347, 261), GridBack) << "the QR preview is hidden, the grid shows";
  EXPECT_EQ(picture.At(20, 95), TitleCell) << "the one column's title cell";
  // The title row is 40 pixels high and ends at 88 + 40 = 128, so y = 150 is where a first record
  // would appear.
  EXPECT_EQ(picture.At(60, 150), GridBack) << "no record rows";
}

TEST_F(MainWindowTest, TheEditBoxesTakeOnlyIntegerKeys) {
  OpenMainWindow();
  for (int32_t id : {116, 117, 118}) {
    SCOPED_TRACE(id);
    const WideText before = ControlText(id);
    // Clears earlier events so that the two beeps counted below, one for each refused character,
    // come from this box.
    UiRecorder::Instance().Clear();
    user.TypeText(MainTitle, id, u"a.");
    Run();
    EXPECT_EQ(ControlText(id), before);
    EXPECT_EQ(UiRecorder::Instance().Count(UiEvent::Kind::Beep), 2u);
    // The minus is accepted even after the existing digit, giving "5-" in box 118: typing is
    // filtered by character, not by whether the whole text is a number.
    user.TypeText(MainTitle, id, u"-");
    Run();
    EXPECT_EQ(ControlText(id), before + u"-");
  }
}

TEST_F(MainWindowTest, ClosingAndReopeningBuildsTheControlsAgain) {
  OpenMainWindow();
  // Changes the box from its initial "5", so finding "5" after reopening proves that the typed
  // text was not carried over.
  user.TypeText(MainTitle, 118, u"7");
  Run();
  ASSERT_EQ(ControlText(118), u"57");
  CloseMainWindow();
  EXPECT_EQ(Main(), 0);
  OpenMainWindow();
  EXPECT_EQ(ControlText(118), u"5");
  // The first opening shows the text given in the table for this label; the second shows a
  // different one.
  EXPECT_EQ(ControlText(124), u"软件自检成功");
  const WindowHandle first = Main();
  host->RunCommand(u"Doradav2");
  // An equal handle shows that the command reused the open window and did not create another.
  EXPECT_EQ(Main(), first) << "a second command shows the same window";
}

}  // namespace
