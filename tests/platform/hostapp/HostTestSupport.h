#pragma once
#include <gtest/gtest.h>
#include <string>
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/hostapp/Host.h"
#include "tests/support/TestVariants.h"

namespace hostapp::test {

// A host with one millimetre document open, and quick access to its automation objects.
class HostFixture : public ::testing::Test {
protected:
  HostFixture();

  IVGApplication* App() const { return host.Application(); }
  ComPtr<IVGDocument> Document() const;
  ComPtr<IVGLayer> Layer() const;
  ComPtr<IVGShape> ActiveShape() const;
  ComPtr<IVGShapeRange> Selection() const;
  ComPtr<IVGShape> Rectangle(double x, double y, double width, double height) const;
  ComPtr<IVGShape> Item(IVGShapeRange* range, const WideText& name) const;
  WideText NameOf(IVGShape* shape) const;
  // Left, top, width and height of a shape's box in the document unit.
  std::array<double, 4> BoxOf(IVGShape* shape) const;
  void ExpectBox(IVGShape* shape, std::array<double, 4> expected) const;

  Host host;
  std::shared_ptr<DocumentNode> document;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  WideText Text(const std::string& name) const;

private:
  std::string folder_;
};

// A BSTR for one call, freed at the end of the full expression.
class Bstr {
public:
  explicit Bstr(const WideText& text) : text_(BstrFromText(text)) {}
  ~Bstr() { SysFreeString(text_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  operator BSTR() const { return text_; }

private:
  BSTR text_;
};
// Writes a PNG of width x height pixels, one colour (0xRRGGBB), at 96 DPI unless dpi is given.
void WritePng(const std::string& path, int width, int height, uint32_t rgb);
std::string RunCommand(const std::string& command);

}  // namespace hostapp::test
