/*
 * Renders forms to bitmaps and checks them by sampling pixels, so drawing is tested without a
 * stored reference picture. Text is judged by counting dark pixels in a control's rectangle, which
 * tolerates differences in glyph shape, while flat areas are compared with an exact colour.
 * SmallForm sets the controls up in its constructor and creates them in Build, which the form
 * calls during Create. Rendering needs the created form, so a test closes it only after its last
 * picture.
 */
#include "platform/framework/controls/FormSnapshot.h"
#include <gtest/gtest.h>
#include "platform/framework/controls/CheckBox.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/EditBox.h"
#include "platform/framework/controls/GridControl.h"
#include "platform/framework/controls/GroupBox.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/controls/Painter.h"
#include "platform/framework/controls/PictureBox.h"
#include "platform/framework/controls/ProgressBar.h"
#include "platform/framework/controls/PushButton.h"
#include "tests/platform/framework/windows/TestForm.h"

namespace {

using FormSnapshotTest = WindowTest;

// The picture includes the window frame. Left and Top move a client position to its place in the
// picture, so client 0,0 is the pixel at Left, Top.
constexpr int Left = FormSnapshot::BorderWidth;
constexpr int Top = FormSnapshot::TitleBarHeight;

// Pixels in the rectangle (client coordinates) darker than mid-grey: drawn text.
int DarkPixels(const Bitmap& picture, const WindowRect& rect) {
  int dark = 0;
  for (int y = rect.top; y < rect.top + rect.height; ++y)
    for (int x = rect.left; x < rect.left + rect.width; ++x) {
      const uint32_t p = picture.Pixel(x + Left, y + Top);
      // Adds the three colour channels and compares with 330, an average of 110. White gives 765
      // and is not counted. A strong colour can count as well: pure red gives 255.
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110) ++dark;
    }
  return dark;
}

// A form with a mix of controls. The build function keeps a pointer to this object, so it must
// stay where it was constructed: a copied or moved one would still build the first.
struct SmallForm {
  TestForm form;
  GroupBox group;
  Label label;
  PushButton button;
  EditBox edit;
  ComboBox combo;
  CheckBox check;
  ProgressBar progress;
  GridControl grid;
  Painter painter;
  PictureBox picture;

  SmallForm() {
    form.SetTitle(u"Doradav2.6 愿世界和平");
    form.designWidth = 420;
    form.designHeight = 300;
    const WideText font = u"微软雅黑, 9, 0, 0, 0, 0, 0";
    // Gives one font to the controls that show text; the progress bar, painter and picture box are
    // left out.
    for (WindowBase* control : std::initializer_list<WindowBase*>{&group, &label, &button, &edit, &combo, &check, &grid})
      control->SetFontText(font);
    label.SetText(u"垂直间距");
    button.SetText(u"开始生成\r\n(绑定后全选)");
    edit.SetText(u"0");
    edit.SetCentred(true);
    combo.SetItemListText(u"位图二维码\n0\n矢量二维码\n0");
    group.SetText(u"参数设置");
    check.SetText(u"分页");
    check.SetChecked(true);
    grid.SetColumnCount(2);
    grid.SetRowCount(3);
    grid.SetFixedRows(1);
    grid.SetDefaultColumnWidth(90);
    grid.SetDefaultRowHeight(24);
    grid.SetCellText(0, 0, u"名称");
    grid.SetCellText(0, 1, u"条码");
    grid.SetCellText(1, 0, u"苹果");
    grid.SetCellText(1, 1, u"6920927143");
    painter.SetBackColor(0xFFFFFF);
    form.build = [this](TestForm& f) { Build(f); };
  }
  // The controls are all children of the form, even those that lie within the group box's
  // rectangle. That keeps their positions in form coordinates, which the pixel checks use
  // directly.
  void Build(TestForm& f) {
    label.Create(f, {20, 30, 80, 24}, 119);
    edit.Create(f, {100, 30, 60, 26}, 116);
    check.Create(f, {20, 64, 80, 20}, 122);
    group.Create(f, {10, 8, 200, 140}, 123);
    button.Create(f, {230, 10, 170, 70}, 103);
    combo.Create(f, {230, 90, 170, 26}, 104);
    combo.SetSelectedIndex(0);
    progress.Create(f, {20, 110, 180, 16}, 127);
    // 40 of the default range of 100 fills about 72 of the bar's 180 pixels. The test samples 2
    // pixels in from the corner, well inside the filled part.
    progress.SetPosition(40);
    grid.Create(f, {10, 160, 200, 100}, 132);
    painter.Create(f, {230, 130, 80, 60}, 131);
    // Colours here have red in the lowest byte, as in a Windows COLORREF, while bitmap pixels have
    // it above green and blue. So 0x0000FF is read back as 0xFFFF0000.
    painter.SetFillColor(0x0000FF);
    painter.FillRect(10, 10, 40, 30);
    Bitmap green(20, 20, 0xFF00C000u);
    picture.Create(f, {330, 130, 60, 60}, 130);
    picture.SetPictureBytes(EncodeBmp24(green));
  }
};

TEST_F(FormSnapshotTest, SmallFormWithChineseCaptionsRendersToPng) {
  SmallForm small;
  small.form.Create(nullptr);
  const Bitmap picture = FormSnapshot::Render(small.form);
  // The frame adds a border on both sides, but in height a title bar above and one border below.
  ASSERT_EQ(picture.Width(), 420 + 2 * Left);
  ASSERT_EQ(picture.Height(), 300 + Top + FormSnapshot::BorderWidth);
  const std::string path = std::string(TAVRIK_BINARY_DIR) + "/windows-snapshot.png";
  ASSERT_TRUE(FormSnapshot::SavePng(small.form, path));

  EXPECT_GT(DarkPixels(picture, {20, 30, 80, 24}), 30) << "the label's caption";
  // The rectangle is the button's own, 230,10,170,70, drawn in by 2 pixels on each side, so that
  // the outline is not counted as text.
  EXPECT_GT(DarkPixels(picture, {232, 12, 166, 66}), 60) << "the button's two caption lines";
  EXPECT_GT(DarkPixels(picture, {232, 92, 140, 22}), 30) << "the combo box's text";
  EXPECT_GT(DarkPixels(picture, {12, 162, 180, 46}), 40) << "the grid's cells";
  EXPECT_EQ(picture.Pixel(Left + 230 + 20, Top + 130 + 20), 0xFFFF0000u) << "the painter's red rectangle";
  EXPECT_EQ(picture.Pixel(Left + 330 + 5, Top + 130 + 5), 0xFF00C000u) << "the picture box's picture";
  EXPECT_EQ(picture.Pixel(Left + 22, Top + 112), 0xFF06B025u) << "the progress bar's filled part";
  small.form.Close();
}

TEST_F(FormSnapshotTest, StretchedBackgroundFillsTheClientArea) {
  TestForm form;
  Bitmap blue(4, 2, 0xFF0000FFu);
  form.SetBackgroundPicture(blue);
  // Layout 3 stretches the 4 by 2 picture over the 56 by 24 client area, so its first and last
  // pixels, 0,0 and 55,23, are both blue.
  form.SetBackgroundLayout(3);
  form.designWidth = 56;
  form.designHeight = 24;
  form.Create(nullptr);
  const Bitmap picture = FormSnapshot::Render(form);
  EXPECT_EQ(picture.Pixel(Left, Top), 0xFF0000FFu);
  EXPECT_EQ(picture.Pixel(Left + 55, Top + 23), 0xFF0000FFu);
  // Layout 0 draws the picture at its own size in the top left corner: 3,1 is its last pixel and
  // 10,10 lies outside. The change shows in the next render without creating the form again.
  form.SetBackgroundLayout(0);
  const Bitmap topLeft = FormSnapshot::Render(form);
  EXPECT_EQ(topLeft.Pixel(Left + 3, Top + 1), 0xFF0000FFu);
  EXPECT_NE(topLeft.Pixel(Left + 10, Top + 10), 0xFF0000FFu);
  form.Close();
}

}  // namespace
