// A host failure anywhere in a run ends it through its handler: the error box, the host out of
// batch mode, the window usable again, the undo group closed and the copies made so far kept.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "platform/framework/windows/MessageBox.h"
#include "platform/framework/controls/ProgressBar.h"
#include "platform/framework/windows/ScriptedUser.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/Window.h"
#include "platform/framework/windows/WindowRegistry.h"
#include "tests/generation/RunTest.h"

namespace {

using hostapp::ShapeKind;
using hostapp::ShapePtr;

constexpr HRESULT InjectedCode = static_cast<HRESULT>(0x80040201);

// A shape of a layout, named as its binding names it.
struct Placeholder {
  ShapeKind kind;  // Text or Rectangle
  const char16_t* name;
};
const std::vector<Placeholder> PictureLayout{{ShapeKind::Rectangle, u"图片"}, {ShapeKind::Text, u"姓名"}};

class RunFailure : public RunTest {
protected:
  void SetUp() override {
    RunTest::SetUp();
    if (HasFatalFailure()) return;
    session->WriteSetting(u"1", u"EAN", u"0");
    session->WritePng(u"C:\\pics\\red.png", 20, 20, 0xFFFF0000u);
  }

  // A fresh document with the layout already bound (the shapes carry the column titles), so
  // that one open main window serves many runs.
  std::vector<ShapePtr> NewLayout(const std::vector<Placeholder>& placeholders = PictureLayout) {
    session->Host().NewDocument(u"Case", RunSession::PageWidth, RunSession::PageHeight, VgUnitMillimetre);
    session->Host().ActiveDocument()->unit = VgUnitMillimetre;
    std::vector<ShapePtr> layout;
    double top = 250;
    for (const Placeholder& p : placeholders) {
      layout.push_back(p.kind == ShapeKind::Text ? session->AddText(20, top, u"NAME")
                                                 : session->AddRectangle(20, top, 30, 20));
      layout.back()->name = p.name;
      top -= 25;
    }
    return layout;
  }
  // Live shapes of a kind on the first page, of one name when one is given.
  size_t Count(ShapeKind kind, std::optional<WideText> name = std::nullopt) const {
    size_t n = 0;
    for (const ShapePtr& s : session->Host().ActiveDocument()->pages[0]->layers[0]->shapes)
      n += !s->deleted && s->kind == kind && (!name || s->name == *name);
    return n;
  }
  // Live shapes that pass `test` on every page, group members included.
  size_t CountEverywhere(const std::function<bool(const hostapp::ShapeNode&)>& test) const {
    std::function<size_t(const ShapePtr&)> count = [&](const ShapePtr& s) -> size_t {
      if (s->deleted) return 0;
      size_t n = test(*s);
      for (const ShapePtr& child : s->children) n += count(child);
      return n;
    };
    size_t n = 0;
    for (const auto& page : session->Host().ActiveDocument()->pages)
      for (const auto& layer : page->layers)
        for (const ShapePtr& s : layer->shapes) n += count(s);
    return n;
  }
  // Checks that the run ended through its handler with `description` in the error box.
  void ExpectHandled(const WideText& description) {
    const auto boxes = session->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, 0);
    EXPECT_EQ(boxes[0].caption, ErrorCaption);
    EXPECT_EQ(boxes[0].text, description);
    EXPECT_EQ(boxes[0].code & MB_ICONMASK, MB_ICONERROR);
    EXPECT_FALSE(session->Host().State().batchMode);
    EXPECT_TRUE(session->Host().State().liveUpdates);
    EXPECT_TRUE(IsWindowEnabled(session->ControlHandle(ids::Start)));
    EXPECT_FALSE(IsWindowVisible(session->ControlHandle(ids::ProgressBar)));
    EXPECT_FALSE(IsWindowVisible(session->ControlHandle(ids::BarcodePreview)));
    EXPECT_FALSE(IsWindowVisible(session->ControlHandle(ids::QrPreview)));
    ASSERT_TRUE(session->Progress());
    EXPECT_EQ(session->Progress()->Position(), 0);
    EXPECT_EQ(session->Host().ActiveDocument()->undoDepth, 0);
  }
};

// A layout of the fault loop: what the settings file holds, the table (titles and two records)
// and the placeholders, the first of which is a frame that every copy holds.
struct Setting {
  const char16_t* section;
  const char16_t* key;
  const char16_t* value;
};
struct FaultLayout {
  const char* name;
  std::vector<Setting> settings;
  std::vector<WideText> table;
  std::vector<Placeholder> placeholders;
  bool paged;
  ShapeKind placed;  // what the clean run lays over its placeholders, once per value
  size_t placedCount;
};

const std::vector<WideText> PictureTable{u"图片,姓名", u"C:\\pics\\red.png,Alice", u"C:\\pics\\red.png,"};
const std::vector<Placeholder> BarcodeLayout{{ShapeKind::Rectangle, u"码 转条形码"}, {ShapeKind::Text, u"姓名"}};
const std::vector<Placeholder> QrLayout{{ShapeKind::Rectangle, u"网址 转二维码"}};

const FaultLayout FaultLayouts[] = {
    {"TextsAndPictures", {}, PictureTable, PictureLayout, false, ShapeKind::Bitmap, 2},
    {"TextsAndPicturesPaged", {}, PictureTable, PictureLayout, true, ShapeKind::Bitmap, 2},
    {"BitmapEan13", {{u"1", u"EAN", u"0"}, {u"1", u"Helght", u"40"}},
     {u"码 转条形码,姓名", u"692092714327,A", u"400638133393,B"}, BarcodeLayout, false, ShapeKind::Bitmap, 2},
    {"BitmapCode128", {{u"1", u"EAN", u"2"}, {u"1", u"Helght", u"40"}, {u"1", u"location", u"10"}},
     {u"码 转条形码,姓名", u"Tavrik-42,A", u"Hello,B"}, BarcodeLayout, false, ShapeKind::Bitmap, 2},
    {"BitmapQrWithLogo",
     {{u"2", u"Switch", u"0"}, {u"2", u"LogoSwitch", u"1"}, {u"2", u"CirCleSwitch", u"1"},
      {u"2", u"LogoData", u"C:\\pics\\red.png"}},
     {u"网址 转二维码", u"https://tavrik.example/1", u"https://tavrik.example/2"}, QrLayout, false,
     ShapeKind::Bitmap, 2},
    // One empty cell keeps the vector cases cheap: one code of some 450 host calls each.
    {"VectorQr", {{u"2", u"Switch", u"1"}, {u"2", u"QrCode", u"1"}}, {u"网址 转二维码", u"A", u""}, QrLayout, false,
     ShapeKind::Curve, 1},
    {"VectorQrPaged", {{u"2", u"Switch", u"1"}, {u"2", u"QrCode", u"1"}}, {u"网址 转二维码", u"", u"A"}, QrLayout,
     true, ShapeKind::Curve, 1},
    {"ReportBarcodePaged", {{u"1", u"EAN", u"6"}, {u"1", u"angle", u"90"}},
     {u"码 转条形码,姓名", u"Tavrik,A", u"128,B"}, BarcodeLayout, true, ShapeKind::VectorGraphic, 2},
};

void PrintTo(const FaultLayout& c, std::ostream* os) { *os << c.name; }

// How many copies a run had made before the call at `position` of its log: a tiled copy is made
// by its duplication, a paged one by finishing the import of the template onto its new page.
int CopiesBefore(const std::vector<std::string>& log, size_t position, bool paged) {
  int copies = 0;
  bool pageAwaitsTemplate = false;
  for (size_t i = 0; i < position; ++i) {
    if (!paged) {
      copies += log[i] == "ShapeRange.Duplicate";
    } else if (log[i] == "Document.AddPage") {
      pageAwaitsTemplate = true;
    } else if (pageAwaitsTemplate && log[i] == "ImportFilter.Finish") {
      ++copies;
      pageAwaitsTemplate = false;
    }
  }
  return copies;
}

class RunFaultLoop : public RunFailure, public ::testing::WithParamInterface<FaultLayout> {};

// Every n-th call of every host operation of a clean run fails in turn, one run per call.
TEST_P(RunFaultLoop, AFaultAtEveryHostCallOfARunEndsItThroughItsHandler) {
  const FaultLayout& layout = GetParam();
  for (const Setting& s : layout.settings) session->WriteSetting(s.section, s.key, s.value);
  session->WriteCsv(u"C:\\data\\two.csv", layout.table);
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\two.csv")) << session->Failure();
  ASSERT_TRUE(session->SetParameters(0, 0, 5, layout.paged)) << session->Failure();
  auto& faults = session->Host().Faults();
  const auto frames = [name = WideText(layout.placeholders.front().name)](const hostapp::ShapeNode& s) {
    return s.name == name;
  };

  faults.ClearLog();
  ASSERT_TRUE(session->Start(NewLayout(layout.placeholders))) << session->Failure();
  ASSERT_TRUE(session->MessageBoxes().empty());
  ASSERT_EQ(CountEverywhere(frames), 3u) << "the clean run makes both copies";
  ASSERT_EQ(CountEverywhere([&](const hostapp::ShapeNode& s) { return s.kind == layout.placed; }),
            layout.placedCount)
      << "the clean run places what the layout is there for";
  const std::vector<std::string> calls = faults.Log();
  ASSERT_GT(calls.size(), 40u);

  std::map<std::string, int> seen;
  for (size_t position = 0; position < calls.size(); ++position) {
    const std::string& operation = calls[position];
    const int nth = ++seen[operation];
    SCOPED_TRACE(operation + " #" + std::to_string(nth));
    const std::vector<ShapePtr> shapes = NewLayout(layout.placeholders);
    UiRecorder::Instance().Clear();
    faults.ClearRules();
    faults.ClearLog();
    const WideText description = u"injected " + WideFromAscii(operation);
    faults.FailAt(operation, nth, InjectedCode, description);
    ASSERT_TRUE(session->Start(shapes)) << session->Failure();
    ExpectHandled(description);

    // The copies made before the fault stay in the document.
    EXPECT_EQ(CountEverywhere(frames), 1u + CopiesBefore(calls, position, layout.paged));
    // Every undo group that was begun was ended, and only those: a failed end is tried again once.
    const int begun = faults.CountOf("Document.BeginUndoGroup") - (operation == "Document.BeginUndoGroup");
    const int ended = faults.CountOf("Document.EndUndoGroup") - (operation == "Document.EndUndoGroup");
    EXPECT_EQ(ended, begun);
    EXPECT_EQ(session->Host().ActiveDocument()->undoLog.size(), 2u * begun);
    if (HasFailure()) break;  // the first unclean fault point is the one to read
  }
  faults.ClearRules();
}

INSTANTIATE_TEST_SUITE_P(Layouts, RunFaultLoop, ::testing::ValuesIn(FaultLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// A host that fails again inside the failure handler, while it refreshes the window, must not
// keep the handler from its remaining steps.
TEST_F(RunFailure, ASecondFaultAtTheHandlersRefreshStillEndsTheRunCleanly) {
  session->WriteCsv(u"C:\\data\\two.csv",
                    {u"姓名,图片", u"Alice,C:\\pics\\red.png", u"Bob,C:\\pics\\red.png"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\two.csv")) << session->Failure();
  for (const char* second : {"Application.GetActiveWindow", "Window.Refresh"}) {
    SCOPED_TRACE(second);
    const std::vector<ShapePtr> layout = NewLayout();
    UiRecorder::Instance().Clear();
    auto& faults = session->Host().Faults();
    faults.ClearRules();
    faults.FailAt("ShapeRange.Duplicate", 2, InjectedCode, u"no second copy");
    faults.FailAt(second, 1, InjectedCode, u"no refresh either");
    ASSERT_TRUE(session->Start(layout)) << session->Failure();
    ExpectHandled(u"no second copy");
    EXPECT_EQ(Count(ShapeKind::Rectangle, u"图片"), 2u);
  }
}

TEST_F(RunFailure, TheLastProgressTextStaysAfterAFault) {
  session->WriteCsv(u"C:\\data\\three.csv", {u"姓名,图片", u"A,", u"B,", u"C,"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\three.csv")) << session->Failure();
  session->Host().Faults().FailAt("ShapeRange.Duplicate", 2, InjectedCode, u"no second copy");
  ASSERT_TRUE(session->Start(NewLayout())) << session->Failure();
  ExpectHandled(u"no second copy");
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), u"正在跑第2个，剩余1个");
  EXPECT_EQ(session->Progress()->Maximum(), 3);
  EXPECT_EQ(Count(ShapeKind::Text, u"姓名"), 2u);
}

TEST_F(RunFailure, AColumnWithNoBoundShapeEndsTheRunAfterTheFirstCopy) {
  session->WriteCsv(u"C:\\data\\unbound.csv",
                    {u"姓名,图片,备注", u"Alice,C:\\pics\\red.png,x", u"Bob,C:\\pics\\red.png,y"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\unbound.csv")) << session->Failure();
  ASSERT_TRUE(session->Start(NewLayout())) << session->Failure();
  ExpectHandled(u"No shape is named \"备注\".");
  EXPECT_EQ(Count(ShapeKind::Rectangle, u"图片"), 2u) << "the first copy stays, filled";
  EXPECT_EQ(Count(ShapeKind::Bitmap), 1u);
  EXPECT_EQ(session->ControlText(ids::ProgressLabel).find(u"跑完了"), WideText::npos);
}

TEST_F(RunFailure, NothingSelectedEndsTheRunWithNoCopy) {
  session->WriteCsv(u"C:\\data\\one.csv", {u"姓名,图片", u"Alice,C:\\pics\\red.png"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\one.csv")) << session->Failure();
  NewLayout();
  ASSERT_TRUE(session->Start({})) << session->Failure();
  const auto boxes = session->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, ErrorCaption);
  EXPECT_EQ(Count(ShapeKind::Rectangle, u"图片"), 1u);
  EXPECT_FALSE(session->Host().State().batchMode);
  EXPECT_EQ(session->Host().ActiveDocument()->undoDepth, 0);
}

}  // namespace
