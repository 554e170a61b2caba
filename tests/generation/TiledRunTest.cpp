// Tiled runs through the loaded plug-in: a CSV imported, a text shape and a picture frame
// bound, the layout selected and the start button pressed, then the host document checked.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/controls/ProgressBar.h"
#include "platform/framework/windows/ScriptedUser.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/Window.h"
#include "platform/framework/windows/WindowRegistry.h"
#include "tests/generation/RunTest.h"

namespace {

using hostapp::ShapeKind;
using hostapp::ShapePtr;

struct Corner {
  double x, y;
};

// The records of fixtures/records.csv: the name and whether its picture file exists.
struct Record {
  const char16_t* name;
  const char16_t* picture;
};
constexpr std::array<Record, 5> Records{{
    {u"Alice", u"C:\\pics\\red.png"},
    {u"Bob", u"C:\\pics\\green.png"},
    {u"张三", nullptr},  // its picture file is missing
    {u"", u"C:\\pics\\blue.png"},
    {u"Eve", u"C:\\pics\\red.png"},
}};

class TiledRun : public RunTest {
protected:
  void SetUp() override {
    RunTest::SetUp();
    if (HasFatalFailure()) return;
    session->WriteSetting(u"1", u"EAN", u"0");
    session->WritePng(u"C:\\pics\\red.png", 40, 30, 0xFFFF0000u);
    session->WritePng(u"C:\\pics\\green.png", 40, 30, 0xFF00FF00u);
    session->WritePng(u"C:\\pics\\blue.png", 40, 30, 0xFF0000FFu);
    std::filesystem::copy_file(TAVRIK_SOURCE_DIR "/tests/generation/fixtures/records.csv",
                               session->Native(u"C:\\data\\records.csv"));
    text = session->AddText(20, 250, u"NAME");
    frame = session->AddRectangle(20, 240, 40, 30);
    ASSERT_TRUE(session->ImportCsv(u"C:\\data\\records.csv")) << session->Failure();
    ASSERT_TRUE(session->Bind(text, 0, ids::BindText)) << session->Failure();
    ASSERT_TRUE(session->Bind(frame, 1, ids::BindPicture)) << session->Failure();
    ASSERT_EQ(text->name, u"姓名");
    ASSERT_EQ(frame->name, u"图片");
  }

  Corner TopLeft(const ShapePtr& shape) const {
    const hostapp::Box box = shape->Bounds();
    return {session->Millimetres(box.left), session->Millimetres(box.top)};
  }
  // The template's size, as the run measures it.
  Corner LayoutSize() const {
    hostapp::Box box = text->Bounds();
    box.Include(frame->Bounds());
    return {session->Millimetres(box.Width()), session->Millimetres(box.Height())};
  }
  std::vector<ShapePtr> Of(ShapeKind kind) const {
    std::vector<ShapePtr> found;
    for (const ShapePtr& s : session->Shapes())
      if (s->kind == kind) found.push_back(s);
    return found;
  }
  static bool Near(Corner a, Corner b) { return std::abs(a.x - b.x) < 0.01 && std::abs(a.y - b.y) < 0.01; }
  ShapePtr At(ShapeKind kind, Corner corner, const ShapePtr& except) const {
    for (const ShapePtr& s : Of(kind))
      if (s != except && Near(TopLeft(s), corner)) return s;
    return nullptr;
  }

  ShapePtr text, frame;
};

// Where each of the five copies stands, in pitches (width + horizontal spacing) to the right and
// lines (height + vertical spacing) down from the layout.
struct TiledCase {
  const char* name;
  int32_t wrap, horizontal, vertical;
  std::array<std::array<int, 2>, 5> steps;
};
constexpr TiledCase TiledCases[] = {
    {"WrapThree", 3, 5, 3, {{{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}}}},
    {"WrapZero", 0, 5, 3, {{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}}},
    {"WrapTwoOverlapping", 2, -10, -5, {{{1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}}}},
};

void PrintTo(const TiledCase& c, std::ostream* os) { *os << c.name; }

class TiledPlacement : public TiledRun, public ::testing::WithParamInterface<TiledCase> {};

TEST_P(TiledPlacement, EachRecordFillsACopyAtItsOffset) {
  const TiledCase& c = GetParam();
  ASSERT_TRUE(session->SetParameters(c.horizontal, c.vertical, c.wrap)) << session->Failure();
  const Corner size = LayoutSize();
  const Corner textAt = TopLeft(text), frameAt = TopLeft(frame);
  ASSERT_TRUE(session->Start({text, frame})) << session->Failure();
  std::array<const hostapp::PictureData*, Records.size()> held{};

  EXPECT_EQ(Of(ShapeKind::Rectangle).size(), 6u);
  EXPECT_EQ(Of(ShapeKind::Text).size(), 5u) << "the empty name's text shape is deleted";
  EXPECT_EQ(Of(ShapeKind::Bitmap).size(), 4u) << "the missing picture places nothing";
  EXPECT_EQ(text->text, u"NAME") << "the layout itself stays unfilled";
  for (size_t i = 0; i < Records.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const double dx = c.steps[i][0] * (size.x + c.horizontal);
    const double dy = -c.steps[i][1] * (size.y + c.vertical);
    const ShapePtr copyFrame = At(ShapeKind::Rectangle, {frameAt.x + dx, frameAt.y + dy}, frame);
    ASSERT_TRUE(copyFrame) << "no copy at " << dx << ", " << dy;
    EXPECT_EQ(copyFrame->name, u"图片");
    const ShapePtr copyText = At(ShapeKind::Text, {textAt.x + dx, textAt.y + dy}, text);
    if (*Records[i].name) {
      ASSERT_TRUE(copyText);
      EXPECT_EQ(copyText->text, Records[i].name);
      EXPECT_DOUBLE_EQ(copyText->fontSize, text->fontSize);
    } else {
      EXPECT_FALSE(copyText);
    }
    const ShapePtr picture = At(ShapeKind::Bitmap, TopLeft(copyFrame), nullptr);
    if (!Records[i].picture) {
      EXPECT_FALSE(picture);
      continue;
    }
    ASSERT_TRUE(picture);
    EXPECT_NEAR(picture->Bounds().Width(), copyFrame->Bounds().Width(), 1e-6);
    EXPECT_NEAR(picture->Bounds().Height(), copyFrame->Bounds().Height(), 1e-6);
    ByteBlock expected;
    ASSERT_TRUE(ReadFileBytes(Records[i].picture, expected));
    EXPECT_EQ(picture->picture->Bytes(), expected);
    held[i] = picture->picture.get();
  }
  EXPECT_EQ(held[0], held[4]) << "the picture imported again for another record is held once";
  EXPECT_NE(held[0], held[1]);
}

INSTANTIATE_TEST_SUITE_P(Wraps, TiledPlacement, ::testing::ValuesIn(TiledCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TiledRun, TheEndRestoresTheWindowAndTheHost) {
  ASSERT_TRUE(session->SetParameters(5, 3, 3)) << session->Failure();
  const auto& state = session->Host().State();
  const int refreshes = state.windowRefreshCount;
  ASSERT_TRUE(session->Start({text, frame})) << session->Failure();

  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
  ProgressBar* bar = session->Progress();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->Maximum(), 5);
  EXPECT_EQ(bar->Position(), 0);
  EXPECT_FALSE(IsWindowVisible(session->ControlHandle(ids::ProgressBar)));
  EXPECT_FALSE(IsWindowVisible(session->ControlHandle(ids::BarcodePreview)));
  EXPECT_FALSE(IsWindowVisible(session->ControlHandle(ids::QrPreview)));
  EXPECT_TRUE(IsWindowEnabled(session->ControlHandle(ids::Start)));
  EXPECT_FALSE(state.batchMode);
  EXPECT_EQ(state.windowRefreshCount, refreshes + 1);
  const auto document = session->Document();
  EXPECT_EQ(document->unit, 3);
  EXPECT_EQ(document->undoDepth, 0);
  ASSERT_EQ(document->undoLog.size(), 2u);
  EXPECT_EQ(document->undoLog[0].name, u"qv");
  EXPECT_TRUE(document->undoLog[0].begin);
  EXPECT_FALSE(document->undoLog[1].begin);
  EXPECT_TRUE(session->MessageBoxes().empty());
  // The layout stays selected: every offset was taken from it.
  ASSERT_EQ(document->selection.size(), 2u);
}

// The user closes the window during the first wait of the run: the run still fills every copy
// and ends as usual, and the window closes once it has.
TEST_F(TiledRun, ClosingTheWindowDuringARunClosesItOnceTheRunHasEnded) {
  ASSERT_TRUE(session->SetParameters(5, 3, 3)) << session->Failure();
  ASSERT_TRUE(session->Start({text, frame}, {WideText(MainTitle)})) << session->Failure();
  EXPECT_EQ(session->MainWindowHandle(), 0) << "the window closed after the run";
  EXPECT_EQ(Of(ShapeKind::Rectangle).size(), 6u);
  EXPECT_EQ(Of(ShapeKind::Text).size(), 5u);
  EXPECT_EQ(Of(ShapeKind::Bitmap).size(), 4u);
  const auto& state = session->Host().State();
  EXPECT_FALSE(state.batchMode);
  EXPECT_TRUE(state.liveUpdates);
  EXPECT_EQ(session->Document()->undoDepth, 0);
  EXPECT_EQ(session->Document()->undoLog.size(), 2u);
  EXPECT_TRUE(session->MessageBoxes().empty());

  // Opened again, the window closes at once when no run is in progress.
  session->Host().RunCommand(u"Doradav2");
  ASSERT_TRUE(ScriptedUser::Instance().RunUntilDone());
  ASSERT_NE(session->MainWindowHandle(), 0);
  EXPECT_TRUE(IsWindowEnabled(session->ControlHandle(ids::Start)));
  ScriptedUser::Instance().CloseWindow(MainTitle);
  ASSERT_TRUE(ScriptedUser::Instance().RunUntilDone()) << ToUtf8(ScriptedUser::Instance().FailureText());
  EXPECT_EQ(session->MainWindowHandle(), 0);
}

TEST_F(TiledRun, OnlyATitleRowMakesNoCopyButStillPreparesAndEnds) {
  session->WriteCsv(u"C:\\data\\titles.csv", {u"姓名,图片"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\titles.csv")) << session->Failure();
  ASSERT_TRUE(session->Start({text, frame})) << session->Failure();
  EXPECT_EQ(session->Shapes().size(), 2u);
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
  const auto document = session->Document();
  ASSERT_EQ(document->undoLog.size(), 2u);
  EXPECT_EQ(document->undoDepth, 0);
  EXPECT_FALSE(session->Host().State().batchMode);
  EXPECT_TRUE(session->MessageBoxes().empty());
}

TEST_F(TiledRun, ColumnsAfterAnEmptyTitleAreNotFilled) {
  // The second title is empty: the lookup stops there, so the unbound third column is no error.
  session->WriteCsv(u"C:\\data\\gap.csv", {u"姓名,,其他", u"Alice,x,y", u"Bob,x,y"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\gap.csv")) << session->Failure();
  ASSERT_TRUE(session->Start({text, frame})) << session->Failure();
  EXPECT_EQ(Of(ShapeKind::Text).size(), 3u);
  EXPECT_EQ(Of(ShapeKind::Bitmap).size(), 0u);
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
  EXPECT_TRUE(session->MessageBoxes().empty());
}

TEST_F(TiledRun, AMissingSettingsFileAsksForAStyleAndThenRuns) {
  std::filesystem::remove(session->Native(u"D:\\En.ini"));
  ASSERT_TRUE(session->Start({text, frame}, {u"二维码设置", u"条形码设置"})) << session->Failure();
  const auto boxes = session->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"请先点击保存样式");
  EXPECT_EQ(boxes[0].caption, u"信息:");
  EXPECT_EQ(boxes[0].owner, session->MainWindowHandle());
  std::vector<WideText> modal;
  for (const UiEvent& e : UiRecorder::Instance().EventsOf(UiEvent::Kind::ModalWindow)) modal.push_back(e.caption);
  EXPECT_EQ(modal, (std::vector<WideText>{u"二维码设置", u"条形码设置"}));
  EXPECT_EQ(Of(ShapeKind::Text).size(), 5u);
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
}

// The host keeps every copy's pictures as long as the document lives. The work files of a
// barcode and a QR column (24-bit BMPs of some 58 and 118 KB a record) are held packed: a few
// kilobytes a copy, so a run of thousands of records does not grow the host by their size.
TEST_F(RunTest, EachCopysWorkPicturesAreHeldInAFewKilobytes) {
  session->WriteSetting(u"1", u"EAN", u"0");
  session->WriteSetting(u"1", u"FontSize", u"宋体, 11, 1");
  session->WriteSetting(u"1", u"Helght", u"60");
  session->WriteSetting(u"2", u"Switch", u"0");
  constexpr int Copies = 12;
  std::vector<WideText> lines{u"编号,网址"};
  for (int i = 0; i < Copies; ++i) {
    const WideText n = FromUtf8(std::to_string(100000 + i));
    lines.push_back(u"692092" + n + u",https://tavrik.example/p/" + n);
  }
  session->WriteCsv(u"C:\\data\\codes.csv", lines);
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\codes.csv")) << session->Failure();
  const ShapePtr barcode = session->AddRectangle(10, 270, 30, 15);
  const ShapePtr qr = session->AddRectangle(42, 270, 15, 15);
  ASSERT_TRUE(session->Bind(barcode, 0, ids::BindBarcode)) << session->Failure();
  ASSERT_TRUE(session->Bind(qr, 1, ids::BindQr)) << session->Failure();
  ASSERT_TRUE(session->SetParameters(2, 2, 8)) << session->Failure();
  ASSERT_TRUE(session->Start({barcode, qr})) << session->Failure();

  size_t fileBytes = 0, heldBytes = 0, pictures = 0;
  for (const ShapePtr& s : session->Shapes())
    if (s->kind == ShapeKind::Bitmap) {
      fileBytes += s->picture->packed.Size();
      heldBytes += s->picture->packed.StoredSize();
      ++pictures;
    }
  ASSERT_EQ(pictures, 2u * Copies);
  EXPECT_GT(fileBytes / Copies, 150'000u) << "the work files as the plug-in writes them";
  EXPECT_LT(heldBytes / Copies, 8'000u);
}

}  // namespace

namespace {

// Shapes named as the bind commands name them, so that the kind words alone decide.
class FillKinds : public RunTest {};

TEST_F(FillKinds, TheFirstKindWordDecidesAndMissingCutOutFilesLeaveTheShape) {
  session->WriteSetting(u"1", u"EAN", u"0");
  session->WritePng(u"C:\\pics\\red.png", 30, 30, 0xFFFF0000u);
  // "图片二维码" holds a picture word and a QR word: the picture decides. "抠图1" names a file
  // that does not exist, so no request is made and its shape stays as it is.
  session->WriteCsv(u"C:\\data\\kinds.csv", {u"图片二维码,抠图1", u"C:\\pics\\red.png,C:\\pics\\none.png"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\kinds.csv")) << session->Failure();
  const ShapePtr picture = session->AddRectangle(20, 250, 30, 30);
  const ShapePtr cutOut = session->AddRectangle(60, 250, 30, 30);
  picture->name = u"图片二维码";
  cutOut->name = u"抠图1";
  ASSERT_TRUE(session->Start({picture, cutOut})) << session->Failure();
  EXPECT_TRUE(session->MessageBoxes().empty());
  std::vector<ShapePtr> bitmaps;
  for (const ShapePtr& s : session->Shapes())
    if (s->kind == ShapeKind::Bitmap) bitmaps.push_back(s);
  ASSERT_EQ(bitmaps.size(), 1u);
  ByteBlock file;
  ASSERT_TRUE(ReadFileBytes(u"C:\\pics\\red.png", file));
  EXPECT_EQ(bitmaps[0]->picture->Bytes(), file) << "the picture itself, not a QR code of its path";
  EXPECT_FALSE(std::filesystem::exists(session->Native(u"C:\\VadOraz\\test.png")));
  EXPECT_FALSE(std::filesystem::exists(session->Native(u"C:\\VadOraz\\二维码.bmp")));
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
}

TEST_F(FillKinds, ATableImportedDuringTheRunIsReadOnlyUpToTheFirstTitles) {
  session->WriteSetting(u"1", u"EAN", u"0");
  session->WriteCsv(u"C:\\data\\old.csv", {u"姓名,图片", u"A1,", u"A2,", u"A3,"});
  session->WriteCsv(u"C:\\data\\new.csv", {u"姓名,图片,X", u"B1,,x", u"B2,,x", u"B3,,x", u"B4,,x"});
  ASSERT_TRUE(session->ImportCsv(u"C:\\data\\old.csv")) << session->Failure();
  const ShapePtr text = session->AddText(20, 250, u"NAME");
  const ShapePtr frame = session->AddRectangle(20, 240, 30, 20);
  text->name = u"姓名";
  frame->name = u"图片";
  // The new table arrives during the wait after the first column of the first copy; its third
  // column names no shape of the layout.
  session->Host().Select({text, frame});
  ScriptedUser::Instance().Click(MainTitle, ids::Start);
  ScriptedUser::Instance().Click(MainTitle, ids::ImportCsv);
  ScriptedUser::Instance().AnswerFileDialog(u"C:\\data\\new.csv");
  ASSERT_TRUE(ScriptedUser::Instance().RunUntilDone()) << ToUtf8(ScriptedUser::Instance().FailureText());
  EXPECT_TRUE(session->MessageBoxes().empty());
  EXPECT_EQ(session->ControlText(ids::ProgressLabel), FinishedText);
  std::vector<WideText> texts;
  for (const ShapePtr& s : session->Shapes())
    if (s->kind == ShapeKind::Text && s != text) texts.push_back(s->text);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<WideText>{u"A1", u"B2", u"B3", u"B4"}));
}

}  // namespace
