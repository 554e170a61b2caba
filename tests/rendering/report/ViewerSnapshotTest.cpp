#include <filesystem>
#include <string>
#include "ViewerFixture.h"
#include "platform/framework/controls/FormSnapshot.h"

namespace {

class ViewerSnapshotTest : public ViewerTest {
protected:
  static std::string PicturePath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TAVRIK_BINARY_DIR) / "test-output" / "viewer";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
  }
};

// The grey desk a viewer shows around its page, and nothing but it while it does not run.
constexpr uint32_t Desk = 0xFFA0A0A0u;
constexpr uint32_t White = 0xFFFFFFFFu;

bool IsDark(uint32_t argb) { return ((argb >> 16) & 0xFF) < 80 && ((argb >> 8) & 0xFF) < 80 && (argb & 0xFF) < 80; }

size_t DarkPixels(const Bitmap& picture) {
  size_t dark = 0;
  for (uint32_t p : picture.Pixels()) dark += IsDark(p) ? 1 : 0;
  return dark;
}

// What a person sees of the barcode preview: the form, the viewer and in it the report's page
// with the barcode, which a barcode reader reads from the picture.
TEST_F(ViewerSnapshotTest, TheShownBarcodeReadsFromTheFormsPicture) {
  ViewerForm form;
  form.showReport = true;
  form.viewerVisible = true;
  ASSERT_TRUE(form.Create(nullptr));
  ASSERT_TRUE(form.Viewer.Running());
  const Bitmap picture = form.Viewer.ControlPicture();
  ASSERT_EQ(picture.Width(), 700);
  ASSERT_EQ(picture.Height(), 300);
  EXPECT_EQ(picture.Pixel(2, 2), Desk);
  EXPECT_EQ(picture.Pixel(12, 280), White) << "the page lies at the top-left of the desk";
  EXPECT_GT(DarkPixels(picture), 1000u) << "bars are drawn";

  const std::string path = PicturePath("viewer-barcode.png");
  ASSERT_TRUE(FormSnapshot::SavePng(form, path));
  const std::string read = CommandOutput("zbarimg --quiet --raw '" + path + "'");
  EXPECT_EQ(read, "6920927143274\n") << "EAN-13 with its check digit, read from " << path;
  form.Close();
}

// A viewer without a running report shows only its desk; a site without a control stays white.
TEST_F(ViewerSnapshotTest, AViewerThatDoesNotRunShowsItsEmptyDesk) {
  ViewerForm form;
  form.viewerVisible = true;
  ASSERT_TRUE(form.Create(nullptr));
  const Bitmap picture = form.Viewer.ControlPicture();
  ASSERT_FALSE(picture.IsEmpty());
  EXPECT_EQ(DarkPixels(picture), 0u);
  EXPECT_EQ(picture.Pixel(170, 120), Desk);
  const Bitmap shot = FormSnapshot::Render(form);
  const int x = FormSnapshot::BorderWidth + 100, y = FormSnapshot::TitleBarHeight + 100;
  EXPECT_EQ(shot.Pixel(x, y), Desk) << "the snapshot shows the control's own picture";
  form.Close();
}

}  // namespace
