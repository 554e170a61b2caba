#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/controls/Painter.h"
#include "rendering/BarcodeDrawer.h"

// A drawer, painters with windows on a form and a work folder "C:\VadOraz\" under a temporary
// drive root.
class BarcodeDrawerFixture : public ::testing::Test {
protected:
  static constexpr std::u16string_view WorkFile = u"C:\\VadOraz\\条码.bmp";
  static constexpr std::u16string_view Font = u"宋体, 11, 1";

  void SetUp() override {
    char pattern[] = "/tmp/tavrik-barcode-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    SetDriveRoot(root_);
    ASSERT_TRUE(CreateFolder(u"C:\\VadOraz"));
    ASSERT_TRUE(formReady_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // A white painter on the form, as the main window's and the settings window's are.
  Painter& MakePainter(int width, int height) {
    Painter& made = painters_.emplace_back();
    made.SetBackColor(0xFFFFFF);
    EXPECT_TRUE(made.Create(form_, WindowRect{10, 10, width, height}, 100 + static_cast<int>(painters_.size())));
    return made;
  }

  // The picture of a written file, or an empty bitmap when there is none.
  static Bitmap ReadPicture(std::u16string_view path) {
    ByteBlock bytes;
    Bitmap picture;
    if (ReadFileBytes(path, bytes)) DecodeImage(bytes, picture);
    return picture;
  }

  // What zbarimg reads from a picture file, without its symbology prefix.
  static std::string Scan(std::u16string_view path) {
    std::string command = "zbarimg --raw -q '" + MapPath(path) + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  static bool IsBlack(const Bitmap& b, int x, int y) { return (b.Pixel(x, y) & 0xFFFFFF) == 0; }
  static bool IsWhite(const Bitmap& b, int x, int y) { return (b.Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

private:
  std::string root_;
  FormWindow form_;
  bool formReady_ = form_.Create(nullptr, WindowRect{0, 0, 800, 600});
  std::deque<Painter> painters_;

protected:
  BarcodeDrawer drawer;
  Painter& painter = MakePainter(300, 150);
};
