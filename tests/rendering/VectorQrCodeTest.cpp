/*
 * Checks a QR code drawn as a vector shape in the host's document, both module by module against
 * the encoder's matrix and by reading the rendered page with zbarimg. The tests share one host and
 * one picture path; Render has to run before Scan, because it writes the file that Scan reads. The
 * remaining tests feed in text that cannot be encoded and make each logged host call fail in turn,
 * then look at the state the host is left in.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>
#include "platform/base/TextCodec.h"
#include "host/CorelDRAW_CPG.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/hostapp/DocumentRenderer.h"
#include "platform/hostapp/Host.h"
#include "platform/hostapp/HostState.h"
#include "rendering/QrModuleMatrix.h"
#include "rendering/VectorQrCode.h"

namespace fs = std::filesystem;

namespace {

// A module is one millimetre wide, about 7.9 pixels at this resolution, so its centre lies nearly
// four pixels from its edges.
constexpr double Dpi = 200;
constexpr double Left = 30, Top = 250;  // where the test puts the code, in millimetres

class VectorQrCodeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The code under test takes no host argument and reaches it through this shared application,
    // so it must be set before a test creates a code.
    CorelDRAW_CPG::SharedApplication = HostApplication(ComPtr<IVGApplication>(host.Application()));
    host.NewDocument(u"qr");
    // The process id keeps test programs running at the same time from overwriting each other's
    // picture.
    png_ = fs::temp_directory_path() / ("tavrik-vector-qr-" + std::to_string(::getpid()) + ".png");
  }
  void TearDown() override {
    // Lets go of the application while the host member still exists; the host is destroyed after
    // TearDown.
    CorelDRAW_CPG::SharedApplication.Reset();
    fs::remove(png_);
  }

  Bitmap Render() {
    EXPECT_TRUE(hostapp::RenderPng(*host.ActiveDocument(), 0, Dpi, png_.string()));
    ByteBlock bytes;
    ReadFileBytes(WideText(png_.u16string()), bytes);
    Bitmap picture;
    EXPECT_TRUE(DecodeImage(bytes, picture));
    return picture;
  }

  std::string Scan() {
    FILE* pipe = popen(("zbarimg --raw -q " + png_.string()).c_str(), "r");
    std::string text;
    // A line longer than the buffer arrives in pieces and is joined again by the loop.
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) text += buffer;
    if (pipe) pclose(pipe);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  // Whether the rendered page is dark at the centre of module (row, column) of the placed code.
  static bool DarkAt(const Bitmap& page, double pageHeight, int row, int column) {
    // Half a module is added to hit the centre. Column 0 gives 30.5 mm x 200 / 25.4 = 240.2, so
    // pixel 240.
    const double x = (Left + column + 0.5) * Dpi / 25.4;
    // The document's y grows upwards and the picture's downwards, hence the subtraction from the
    // page height. Row 0 on a 297 mm page lies 297 - 249.5 = 47.5 mm from the top, which is pixel
    // 374.
    const double y = (pageHeight - (Top - row - 0.5)) * Dpi / 25.4;
    const uint32_t argb = page.Pixel(static_cast<int>(x), static_cast<int>(y));
    // The green channel alone serves as brightness, which is enough to tell black from white.
    return ((argb >> 8) & 0xFF) < 128;
  }

  hostapp::Host host;
  fs::path png_;
};

TEST_F(VectorQrCodeTest, OneCombinedShapeThatScansAndMatchesTheBitmapCode) {
  struct Case {
    const char16_t* text;
    int level;
    // Zero leaves the symbol's width unchecked.
    int width;
  } cases[] = {{u"A", 1, 21}, {u"https://tavrik.example/p/12345", 3, 33}, {u"条码 二维码", 0, 0}};
  for (const auto& c : cases) {
    // A new document for each case keeps the previous code off the rendered page.
    host.NewDocument(u"qr");
    const HostShape code = CreateVectorQrCode(c.text, c.level, 3, 100, 100, 100, 100);
    const QrModuleMatrix symbol = EncodeQrModules(c.text, c.level);
    if (c.width) {
      ASSERT_EQ(symbol.Width(), c.width);
    }
    EXPECT_EQ(code.GetType(), 3) << "a combined curve";
    EXPECT_DOUBLE_EQ(code.GetWidth(), symbol.Width());
    EXPECT_DOUBLE_EQ(code.GetHeight(), symbol.Width());
    EXPECT_FALSE(host.State().batchMode);
    EXPECT_TRUE(host.State().liveUpdates);
    // Moves the code from where the call placed it to the corner that DarkAt counts from.
    code.SetPositionX(Left);
    code.SetPositionY(Top);
    const Bitmap page = Render();
    // The height of an upright A4 page in millimetres; DarkAt needs it to turn the y axis over.
    const double pageHeight = 297;
    // Counted and checked once, so a shifted code gives one failure instead of hundreds (a width
    // of 21 already means 441 modules).
    int mismatches = 0;
    for (int r = 0; r < symbol.Width(); ++r)
      for (int col = 0; col < symbol.Width(); ++col)
        mismatches += DarkAt(page, pageHeight, r, col) != symbol.IsDark(r, col);
    EXPECT_EQ(mismatches, 0) << "module for module, row 0 at the top";
    EXPECT_EQ(FromUtf8(Scan()), WideText(c.text));
  }
}

TEST_F(VectorQrCodeTest, AnUnencodableTextRaisesBeforeTouchingTheHost) {
  // A finished code leaves batch mode off, so finding it still on at the end shows that the calls
  // failed before switching anything.
  host.State().batchMode = true;
  // An empty text, a level of 41, and 4000 lower-case letters, which exceed the 2953 bytes that
  // the largest QR symbol can hold.
  for (const auto& [text, level] : {std::pair<WideText, int>{u"", 1}, {u"A", 41}, {WideText(4000, u'x'), 40}}) {
    try {
      CreateVectorQrCode(text, level, 3, 100, 100, 100, 100);
      ADD_FAILURE() << "no error for level " << level;
    } catch (const HostCallError& error) {
      EXPECT_FALSE(error.Description().empty());
    }
  }
  EXPECT_TRUE(host.State().batchMode) << "nothing was switched";
}

// A failure at any host call of the code: the host's error travels on, and the host is left as a
// finished code leaves it (batch mode off, live updates on, the code's own undo group closed),
// while the caller's group around the call stays open.
TEST_F(VectorQrCodeTest, AHostFailureAnywhereEndsTheCallWithTheHostsErrorAndTheHostPutBack) {
  auto& faults = host.Faults();
  // The log then holds just the calls of one undisturbed run, which serve as the list of fault
  // points below.
  faults.ClearLog();
  CreateVectorQrCode(u"A", 1, 3, 100, 100, 100, 100);
  const std::vector<std::string> calls = faults.Log();
  // Keeps the loop from passing merely because little or nothing was logged.
  ASSERT_GT(calls.size(), 400u);

  std::map<std::string, int> seen;
  for (const std::string& operation : calls) {
    // Counts repeats of the same operation: its third appearance in the log makes round three fail
    // at its third call.
    const int nth = ++seen[operation];
    SCOPED_TRACE(operation + " #" + std::to_string(nth));
    const auto document = host.NewDocument(u"qr");
    // Opened before the fault is set, so the fault cannot strike the caller's own group.
    CorelDRAW_CPG::SharedApplication.GetActiveDocument().BeginUndoGroup(u"outer");
    host.State().batchMode = true;
    const WideText description = u"injected " + WideFromAscii(operation);
    faults.FailAt(operation, nth, E_FAIL, description);
    try {
      CreateVectorQrCode(u"A", 1, 3, 100, 100, 100, 100);
      ADD_FAILURE() << "no error";
    } catch (const HostCallError& error) {
      EXPECT_EQ(error.Code(), E_FAIL);
      EXPECT_EQ(error.Description(), description);
    }
    // Removed before the next round, whose setup calls the host too.
    faults.ClearRules();
    EXPECT_FALSE(host.State().batchMode);
    EXPECT_TRUE(host.State().liveUpdates);
    EXPECT_EQ(document->undoDepth, 1) << "only the caller's group is open";
    if (HasFailure()) break;  // the first unclean fault point is the one to read
  }
}

}  // namespace
