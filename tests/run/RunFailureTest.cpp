// A host failure anywhere in a run ends it through its handler: the error box, the host out of
// batch mode, the window usable again, the undo group closed and the copies made so far kept.
#include <map>
#include <optional>
#include "platform/framework/MessageBox.h"
#include "platform/framework/ProgressBar.h"
#include "platform/framework/ScriptedUser.h"
#include "platform/framework/TextCodec.h"
#include "platform/framework/Window.h"
#include "platform/framework/WindowRegistry.h"
#include "tests/run/RunTest.h"

namespace {

using hostapp::ShapeKind;
using hostapp::ShapePtr;

// The high bit marks an HRESULT as a failure. With it set the literal does not fit a signed 32-bit
// integer, hence the cast.
constexpr HRESULT InjectedCode = static_cast<HRESULT>(0x80040201);

class RunFailure : public RunTest {
protected:
  void SetUp() override {
    RunTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the lines below would go on with a session that may not be ready.
    if (HasFatalFailure()) return;
    session->WriteSetting(u"1", u"EAN", u"0");
    session->WritePng(u"C:\\pics\\red.png", 20, 20, 0xFFFF0000u);
  }

  // A fresh document with the layout already bound (the shapes carry the column titles), so
  // that one open main window serves many runs.
  std::vector<ShapePtr> NewLayout() {
    // Each call makes a new document active, so shapes and undo entries of an earlier run do not
    // enter the counts, which read the active document.
    session->Host().NewDocument(u"Case", RunSession::PageWidth, RunSession::PageHeight, VgUnitMillimetre);
    session->Host().ActiveDocument()->unit = VgUnitMillimetre;
    ShapePtr text = session->AddText(20, 250, u"NAME");
    ShapePtr frame = session->AddRectangle(20, 240, 30, 20);
    text->name = u"姓名";
    frame->name = u"图片";
    return {text, frame};
  }
  // Live shapes of a kind on the first page, of one name when one is given.
  size_t Count(ShapeKind kind, std::optional<WideText> name = std::nullopt) const {
    size_t n = 0;
    // Deleted shapes can still be in the list with their flag set, so they are skipped here. Only
    // the first layer of the first page is searched.
    for (const ShapePtr& s : session->Host().ActiveDocument()->pages[0]->layers[0]->shapes)
      n += !s->deleted && s->kind == kind && (!name || s->name == *name);
    return n;
  }
  // Checks that the run ended through its handler with `description` in the error box.
  void ExpectHandled(const WideText& description) {
    const auto boxes = session->MessageBoxes();
    // Fatal because boxes[0] is read next. It leaves only this helper, so the calling test carries
    // on after a failure here.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, 0);
    EXPECT_EQ(boxes[0].caption, ErrorCaption);
    EXPECT_EQ(boxes[0].text, description);
    // The code also carries the button bits, so the mask leaves just the icon to compare.
    EXPECT_EQ(boxes[0].code & MB_ICONMASK, MB_ICONERROR);
    EXPECT_FALSE(session->Host().State().batchMode);
    EXPECT_TRUE(IsWindowEnabled(session->ControlHandle(ids::Start)));
    EXPECT_FALSE(IsWindowVisible(session->ControlHandle(ids::ProgressBar)));
    EXPECT_FALSE(IsWindowVisible(session->ControlHandle(ids::BarcodePreview)));
    EXPECT_FALSE(IsWindowVisible(session->ControlHandle(ids::QrPreview)));
    ASSERT_TRUE(session->Progress());
    EXPECT_EQ(session->Progress()->Position(), 0);
    // A depth of zero means that no undo group is left open, whether the run had opened one or
    // not.
    EXPECT_EQ(session->Host().ActiveDocument()->undoDepth, 0);
  }
};

TEST_F(RunFailure, AFaultAtEveryHostCallOfARunEndsItThroughItsHandler) {
  session->WriteCsv(u"C:\\data\\two.csv",
                    {u"姓名,图片", u"Alice,C:\\pics\\red.png", u"Bob,C:\\pics\\red.png"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\two.csv")) << session->Failure();
  auto& faults = session->Host().Faults();

  // The clean run below records the host calls in order. The loop then repeats the run once for
  // each recorded call and makes that one call fail.
  faults.ClearLog();
  ASSERT_TRUE(session->Start(NewLayout())) << session->Failure();
  ASSERT_TRUE(session->MessageBoxes().empty());
  const std::vector<std::string> calls = faults.Log();
  // Guards against an empty pass: with a short or empty log the loop would inject few faults or
  // none and still succeed.
  ASSERT_GT(calls.size(), 40u);

  std::map<std::string, int> seen;
  for (const std::string& operation : calls) {
    // Turns a place in the log into an operation and its occurrence: the log A, B, A gives the
    // faults A #1, B #1 and A #2.
    const int nth = ++seen[operation];
    SCOPED_TRACE(operation + " #" + std::to_string(nth));
    // The layout is built before the log is cleared, so the CountOf checks below cover the run
    // alone. The recorder is cleared too, as ExpectHandled accepts exactly one box.
    const std::vector<ShapePtr> layout = NewLayout();
    UiRecorder::Instance().Clear();
    faults.ClearRules();
    faults.ClearLog();
    const WideText description = u"injected " + WideFromAscii(operation);
    faults.FailAt(operation, nth, InjectedCode, description);
    // Start succeeds even though the run fails: a fault dealt with by the handler shows in the
    // error box, not in this result.
    ASSERT_TRUE(session->Start(layout)) << session->Failure();
    ExpectHandled(description);

    // The copies duplicated before the fault stay in the document.
    const int made = faults.CountOf("ShapeRange.Duplicate") - (operation == "ShapeRange.Duplicate" ? 1 : 0);
    // The layout's own frame plus one for each finished copy. The log includes the failed call, so
    // a fault at the second Duplicate counts 2, less 1 for the failure: made is 1 and two frames
    // are expected.
    EXPECT_EQ(Count(ShapeKind::Rectangle, u"图片"), 1u + made);
    const auto& undo = session->Host().ActiveDocument()->undoLog;
    // The bool on the right counts as 0 or 1. If BeginUndoGroup itself failed, 1 > 1 is false and
    // no group began; after a later fault, 1 > 0 is true.
    const bool began = faults.CountOf("Document.BeginUndoGroup") > (operation == "Document.BeginUndoGroup");
    EXPECT_EQ(undo.size(), began ? 2u : 0u);
  }
  faults.ClearRules();
}

TEST_F(RunFailure, TheLastProgressTextStaysAfterAFault) {
  // The picture cells are empty, so the three records need no image file.
  session->WriteCsv(u"C:\\data\\three.csv", {u"姓名,图片", u"A,", u"B,", u"C,"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\three.csv")) << session->Failure();
  session->Host().Faults().FailAt("ShapeRange.Duplicate", 2, InjectedCode, u"no second copy");
  ASSERT_TRUE(session->Start(NewLayout())) << session->Failure();
  ExpectHandled(u"no second copy");
  // The label was set for the second of three records before its copy failed, leaving 3 - 2 = 1 to
  // go. The handler resets the bar's position but not this text or the maximum.
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), u"正在跑第2个，剩余1个");
  EXPECT_EQ(session->Progress()->Maximum(), 3);
  // The layout's text and the one from the first copy; the second Duplicate failed.
  EXPECT_EQ(Count(ShapeKind::Text, u"姓名"), 2u);
}

TEST_F(RunFailure, AColumnWithNoBoundShapeEndsTheRunAfterTheFirstCopy) {
  session->WriteCsv(u"C:\\data\\unbound.csv",
                    {u"姓名,图片,备注", u"Alice,C:\\pics\\red.png,x", u"Bob,C:\\pics\\red.png,y"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\unbound.csv")) << session->Failure();
  ASSERT_TRUE(session->Start(NewLayout())) << session->Failure();
  // The layout has shapes for the first two columns only, so the third title finds none while the
  // first record is being filled.
  ExpectHandled(u"No shape is named \"备注\".");
  EXPECT_EQ(Count(ShapeKind::Rectangle, u"图片"), 2u) << "the first copy stays, filled";
  // Alice's picture was placed before the missing column was reached. Bob's record gets neither a
  // copy nor a picture.
  EXPECT_EQ(Count(ShapeKind::Bitmap), 1u);
  EXPECT_EQ(session->ControlText(ids::ProgressLabel).find(u"跑完了"), WideText::npos);
}

TEST_F(RunFailure, NothingSelectedEndsTheRunWithNoCopy) {
  session->WriteCsv(u"C:\\data\\one.csv", {u"姓名,图片", u"Alice,C:\\pics\\red.png"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\one.csv")) << session->Failure();
  // Called for the document it makes active; the returned shapes are dropped because the run is
  // started with an empty selection.
  NewLayout();
  ASSERT_TRUE(session->Start({})) << session->Failure();
  const auto boxes = session->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, ErrorCaption);
  // Just the layout's own frame, so nothing was duplicated.
  EXPECT_EQ(Count(ShapeKind::Rectangle, u"图片"), 1u);
  EXPECT_FALSE(session->Host().State().batchMode);
  EXPECT_EQ(session->Host().ActiveDocument()->undoDepth, 0);
}

}  // namespace
