/*
 * Gives the host tests their open document, short wrappers over the automation getters, and
 * helpers for temporary files, PNGs and shell commands. The wrappers work on the same host whose
 * document node the fixture holds, so a test can act through automation and then look into the
 * model. A wrapper's EXPECT records a failure without stopping the test, so the pointer it returns
 * may be null.
 */
#include "tests/platform/hostapp/HostTestSupport.h"
#include <cairo.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include "platform/base/TextCodec.h"

namespace hostapp::test {

HostFixture::HostFixture() {
  document = host.NewDocument(u"Test", 200, 100, VgUnitMillimetre);
  document->unit = VgUnitMillimetre;
}

ComPtr<IVGDocument> HostFixture::Document() const {
  ComPtr<IVGDocument> out;
  EXPECT_EQ(App()->get_ActiveDocument(out.GetAddressOf()), S_OK);
  return out;
}

ComPtr<IVGLayer> HostFixture::Layer() const {
  ComPtr<IVGLayer> out;
  EXPECT_EQ(App()->get_ActiveLayer(out.GetAddressOf()), S_OK);
  return out;
}

ComPtr<IVGShape> HostFixture::ActiveShape() const {
  ComPtr<IVGShape> out;
  EXPECT_EQ(App()->get_ActiveShape(out.GetAddressOf()), S_OK);
  return out;
}

ComPtr<IVGShapeRange> HostFixture::Selection() const {
  ComPtr<IVGShapeRange> out;
  EXPECT_EQ(App()->get_ActiveSelectionRange(out.GetAddressOf()), S_OK);
  return out;
}

// Needs an active layer, as the result of Layer() is dereferenced at once.
ComPtr<IVGShape> HostFixture::Rectangle(double x, double y, double width, double height) const {
  ComPtr<IVGShape> out;
  EXPECT_EQ(Layer()->CreateRectangle(x, y, width, height, 0, 0, 0, 0, out.GetAddressOf()), S_OK);
  return out;
}

ComPtr<IVGShape> HostFixture::Item(IVGShapeRange* range, const WideText& name) const {
  VARIANT key = TextVariant(name);
  ComPtr<IVGShape> out;
  // The HRESULT is not checked here, so the caller has to judge by the returned pointer.
  range->get_Item(key, out.GetAddressOf());
  // Frees what the key holds, so it has to come after get_Item has read it.
  VariantClear(&key);
  return out;
}

WideText HostFixture::NameOf(IVGShape* shape) const {
  BSTR name = nullptr;
  EXPECT_EQ(shape->get_Name(&name), S_OK);
  WideText out = BstrToText(name);
  // The caller owns the BSTR from get_Name; it is freed only once its text is copied.
  SysFreeString(name);
  return out;
}

std::array<double, 4> HostFixture::BoxOf(IVGShape* shape) const {
  // Zeroed because the getters' results are not checked.
  std::array<double, 4> box{};
  shape->get_PositionX(&box[0]);
  shape->get_PositionY(&box[1]);
  shape->get_SizeWidth(&box[2]);
  shape->get_SizeHeight(&box[3]);
  return box;
}

void HostFixture::ExpectBox(IVGShape* shape, std::array<double, 4> expected) const {
  std::array<double, 4> box = BoxOf(shape);
  for (size_t i = 0; i < box.size(); ++i) EXPECT_NEAR(box[i], expected[i], 1e-9) << "box value " << i;
}

TempFolder::TempFolder() {
  std::random_device random;
  folder_ = (std::filesystem::temp_directory_path() / ("hostapp-" + std::to_string(random()))).string();
  std::filesystem::create_directories(folder_);
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

WideText TempFolder::Text(const std::string& name) const { return FromUtf8(Path(name)); }

void WritePng(const std::string& path, int width, int height, uint32_t rgb) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  // The shift binds tighter than the mask: 0x3366CC gives 51, 102 and 204, so 0.2, 0.4 and 0.8.
  cairo_set_source_rgb(cr, (rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
}

// Gives the command's standard output only; its exit status is dropped, and a pipe that cannot be
// opened looks like empty output.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

}  // namespace hostapp::test
