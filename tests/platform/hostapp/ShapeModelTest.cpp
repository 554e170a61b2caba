/*
 * Drives the host's shape interfaces the way a client would and checks the outcome both through
 * those interfaces and in the document model behind them. Shapes made on the active layer are
 * selected, duplicated, grouped, combined, moved or deleted, and the tests then read back their
 * boxes, names and error descriptions. Interface coordinates are in the document's unit,
 * millimetres unless a test changes it, with y growing upwards, while the model's bounds are in
 * points. A box is read as left, top, width and height. Failing calls are expected to return an
 * error code, leave their output pointer null and keep a description for the caller to collect.
 */
#include <gmock/gmock.h>
#include "platform/base/TextCodec.h"
#include "platform/hostapp/ShapeEditing.h"
#include "tests/platform/hostapp/HostTestSupport.h"

namespace hostapp::test {
namespace {

using ::testing::HasSubstr;

class ShapeModelTest : public HostFixture {};

struct Offset {
  double dx, dy;
};
class DuplicateTest : public HostFixture, public ::testing::WithParamInterface<Offset> {};

// Copies come back at the offset with their names; the selection stays on the template, so the
// next offset is again taken from it.
TEST_P(DuplicateTest, GivesCopiesAtOffsetAndLeavesSelectionOnTemplate) {
  // The second pair of numbers is the size, so A's box reads back with its top-left at (10, 60)
  // and B's at (40, 80).
  ComPtr<IVGShape> a = Rectangle(10, 50, 20, 10), b = Rectangle(40, 50, 5, 30);
  a->put_Name(Bstr(u"A"));
  b->put_Name(Bstr(u"B"));
  host.Select({document->ActivePage()->ActiveLayer()->shapes});
  // Compared again after the call: if the selection had moved on to the copies, the active shape's
  // box would differ by the offset.
  auto before = BoxOf(ActiveShape().Get());

  ComPtr<IVGShapeRange> copy;
  ASSERT_EQ(Selection()->Duplicate(GetParam().dx, GetParam().dy, copy.GetAddressOf()), S_OK);
  int32_t count = 0;
  copy->get_Count(&count);
  ASSERT_EQ(count, 2);
  // Each copy is looked up by name in the returned range, so the lookup itself fails if a name was
  // not carried over. With the offset (12.5, -40), A's top-left goes from (10, 60) to (22.5, 20).
  for (auto& [name, original] : {std::pair{u"A", a}, std::pair{u"B", b}}) {
    auto moved = BoxOf(Item(copy.Get(), name).Get()), from = BoxOf(original.Get());
    EXPECT_NEAR(moved[0], from[0] + GetParam().dx, 1e-9);
    EXPECT_NEAR(moved[1], from[1] + GetParam().dy, 1e-9);
    EXPECT_NEAR(moved[2], from[2], 1e-9);
  }
  Selection()->get_Count(&count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(BoxOf(ActiveShape().Get()), before);
  // Two originals and two copies, all on the active layer.
  EXPECT_EQ(document->ActivePage()->ActiveLayer()->shapes.size(), 4u);
}

// One shift sideways, one straight down and one in both directions; a negative dy moves the copy
// down the page.
INSTANTIATE_TEST_SUITE_P(Offsets, DuplicateTest,
                         ::testing::Values(Offset{30, 0}, Offset{0, -25}, Offset{12.5, -40}));

TEST_F(ShapeModelTest, ItemFindsByNameAtTopLevelThenInsideGroups) {
  ComPtr<IVGShape> outer = Rectangle(0, 0, 10, 10), inner = Rectangle(20, 0, 10, 10);
  outer->put_Name(Bstr(u"价格"));
  inner->put_Name(Bstr(u"条码 转条形码"));
  auto layer = document->ActivePage()->ActiveLayer();
  // Holding the member here keeps the shape alive between its removal from the layer and its move
  // into the group. Afterwards the layer holds the first rectangle and a group whose one member is
  // the second.
  ShapePtr member = layer->shapes[1];
  layer->shapes.erase(layer->shapes.begin() + 1);
  AddToLayer(layer, ShapeNode::MakeGroup({member}));
  host.Select(layer->shapes);

  EXPECT_EQ(NameOf(Item(Selection().Get(), u"价格").Get()), u"价格");
  // This name belongs to no selected top-level shape, so it is found only by looking inside the
  // group.
  EXPECT_EQ(NameOf(Item(Selection().Get(), u"条码 转条形码").Get()), u"条码 转条形码");

  VARIANT missing = TextVariant(u"名字");
  ComPtr<IVGShape> none;
  ComPtr<IVGShapeRange> range = Selection();
  // An unknown name is an error, not an empty success: the output stays null and the description
  // quotes the name that was sought.
  EXPECT_EQ(range->get_Item(missing, none.GetAddressOf()), DISP_E_BADINDEX);
  EXPECT_FALSE(none);
  EXPECT_THAT(ToUtf8(TakeErrorDescription(range.Get(), IID_IVGShapeRange)), HasSubstr("名字"));
  // The variant owns its text, which has to be released by hand.
  VariantClear(&missing);
}

// Since 25.4 mm is one inch, the width is also the number of units in an inch, which lets the test
// reuse it as a position.
struct UnitCase {
  int32_t unit;
  double width;  // of a 25.4 mm rectangle
};
class UnitTest : public HostFixture, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitTest, GeometryIsReadAndWrittenInTheDocumentUnit) {
  // Created while the document is still in millimetres; changing the unit afterwards must change
  // only the numbers read and written, not the shape's real size.
  ComPtr<IVGShape> shape = Rectangle(0, 0, 25.4, 25.4);
  ASSERT_EQ(Document()->put_Unit(GetParam().unit), S_OK);
  double width = 0;
  shape->get_SizeWidth(&width);
  EXPECT_NEAR(width, GetParam().width, 1e-9);
  shape->put_PositionX(GetParam().width);  // one inch from the page's left edge
  // The model stays in points whatever the unit: one inch is 72, whether it was written as 1, 2.54
  // or 96.
  EXPECT_NEAR(document->ActivePage()->ActiveLayer()->shapes[0]->Bounds().left, 72, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitTest,
                         ::testing::Values(UnitCase{VgUnitInch, 1}, UnitCase{VgUnitPoint, 72},
                                           UnitCase{VgUnitMillimetre, 25.4},
                                           UnitCase{VgUnitCentimetre, 2.54},
                                           UnitCase{VgUnitPixel, 96}));

TEST_F(ShapeModelTest, NewDocumentStartsInInchesAndRefusesUnknownUnits) {
  host.NewDocument(u"Second");
  int32_t unit = 0;
  Document()->get_Unit(&unit);
  EXPECT_EQ(unit, VgDefaultUnit);
  // A refused unit must leave the current one in place, which the second read confirms.
  EXPECT_EQ(Document()->put_Unit(0), E_INVALIDARG);
  EXPECT_EQ(Document()->put_Unit(6), E_INVALIDARG);
  Document()->get_Unit(&unit);
  EXPECT_EQ(unit, VgDefaultUnit);
}

// CreateRectangle takes the bottom-left corner; positions read back as the top-left corner,
// and the size setters keep that corner.
TEST_F(ShapeModelTest, PositionIsTopLeftAndSizeSettersKeepIt) {
  ComPtr<IVGShape> shape = Rectangle(10, 20, 30, 40);
  // Bottom 20 plus height 40 gives the top at 60.
  ExpectBox(shape.Get(), {10, 60, 30, 40});
  shape->put_SizeWidth(60);
  // With the top held at 60, shrinking the height from 40 to 10 raises the bottom edge from 20 to
  // 50.
  shape->put_SizeHeight(10);
  ExpectBox(shape.Get(), {10, 60, 60, 10});
  shape->put_PositionX(0);
  shape->put_PositionY(100);
  ExpectBox(shape.Get(), {0, 100, 60, 10});
  // A width of zero is refused as an invalid argument.
  EXPECT_EQ(shape->put_SizeWidth(0), E_INVALIDARG);
}

TEST_F(ShapeModelTest, RotationTurnsAboutTheCentre) {
  ComPtr<IVGShape> shape = Rectangle(10, 20, 30, 10);
  ASSERT_EQ(shape->Rotate(90), S_OK);
  // The box spans 10 to 40 across and 20 to 30 up, so its centre is (25, 25). A quarter turn swaps
  // width and height around that point, which puts the left edge at 20 and the top at 40.
  ExpectBox(shape.Get(), {20, 40, 10, 30});
  double angle = 0;
  shape->get_RotationAngle(&angle);
  EXPECT_EQ(angle, 90);
}

TEST_F(ShapeModelTest, AlignToCentresAndBringToFrontRestacks) {
  ComPtr<IVGShape> target = Rectangle(100, 10, 40, 20), moving = Rectangle(0, 0, 10, 10);
  ASSERT_EQ(moving->AlignTo(VgAlignCenter, target.Get(), 2), S_OK);
  auto box = BoxOf(moving.Get());
  // The target's centre is (120, 20). A 10 x 10 shape centred there has its left edge at 115 and
  // its top at 25.
  EXPECT_NEAR(box[0], 115, 1e-9);
  EXPECT_NEAR(box[1], 25, 1e-9);
  ASSERT_EQ(target->BringToFront(), S_OK);
  // The end of the layer's list is the front. The target was created first, so it reaches the last
  // place only by being restacked.
  EXPECT_EQ(document->ActivePage()->ActiveLayer()->shapes.back()->Bounds().left, ToPoints(100, VgUnitMillimetre));
}

// The vector QR code's sequence: squares into a range, one fill and no outline, combined.
TEST_F(ShapeModelTest, CombineJoinsStyledRectanglesIntoOneCurve) {
  ComPtr<IVGShapeRange> range;
  App()->CreateShapeRange(range.GetAddressOf());
  // Three unit squares side by side, with left edges at 0, 1 and 2.
  for (int i = 0; i < 3; ++i) range->Add(Rectangle(i, 0, 1, 1).Get());
  ComPtr<IVGFillStyle> fill;
  ComPtr<IVGOutlineStyle> outline;
  ComPtr<IVGColor> color;
  ComPtr<IVGFill> fillValue;
  Document()->CreateFillStyle(Bstr(u"红"), fill.GetAddressOf());
  Document()->CreateOutlineStyle(Bstr(u"轮廓"), outline.GetAddressOf());
  outline->SetNone();
  App()->CreateColor(100, 100, 100, 100, color.GetAddressOf());
  fill->SetColor(color.Get());
  // The fill is fetched after the style has its colour, because ApplyFill takes the fill and not
  // the style.
  fill->get_Fill(fillValue.GetAddressOf());
  ASSERT_EQ(range->ApplyFill(fillValue.Get()), S_OK);
  ASSERT_EQ(range->ApplyOutlineStyle(outline.Get()), S_OK);

  ComPtr<IVGShape> combined;
  ASSERT_EQ(range->Combine(combined.GetAddressOf()), S_OK);
  int32_t type = 0;
  combined->get_Type(&type);
  EXPECT_EQ(type, VgShapeCurve);
  auto& shapes = document->ActivePage()->ActiveLayer()->shapes;
  // Combining replaces the three squares: one shape remains, holding one path for each of them.
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]->paths.size(), 3u);
  EXPECT_TRUE(shapes[0]->fill.visible);
  // The four components of 100 given to CreateColor arrive in the model as black.
  EXPECT_EQ(shapes[0]->fill.color, 0x000000u);
  EXPECT_FALSE(shapes[0]->outline.visible);
  ExpectBox(combined.Get(), {0, 1, 3, 1});
}

TEST_F(ShapeModelTest, ImportedPictureBecomesActiveShapeAndSelection) {
  TempFolder folder;
  WritePng(folder.Path("p.png"), 96, 48, 0xFF0000);
  // Something else is selected beforehand, so a count of 1 after the import shows that the picture
  // replaced the selection instead of joining it.
  Rectangle(0, 0, 5, 5)->put_Selected(VARIANT_TRUE);
  ComPtr<IVGImportFilter> import;
  ASSERT_EQ(Layer()->ImportFile(Bstr(folder.Text("p.png")), VgFilterAuto, nullptr, import.GetAddressOf()), S_OK);
  ASSERT_EQ(import->Finish(), S_OK);
  int32_t type = 0, count = 0;
  ActiveShape()->get_Type(&type);
  Selection()->get_Count(&count);
  EXPECT_EQ(type, VgShapeBitmap);
  EXPECT_EQ(count, 1);
  auto box = BoxOf(ActiveShape().Get());  // 96 x 48 pixels at 96 DPI
  EXPECT_NEAR(box[2], 25.4, 1e-9);
  EXPECT_NEAR(box[3], 12.7, 1e-9);
  // A filter can be finished once; a second call fails.
  EXPECT_EQ(import->Finish(), E_FAIL);
}

// One import that must fail: what the file contains, which filter is asked for and which error
// comes back.
struct BadImport {
  const char* content;  // null: no file at all
  int32_t filter;
  HRESULT code;
};
class BadImportTest : public HostFixture, public ::testing::WithParamInterface<BadImport> {};

TEST_P(BadImportTest, FailsWithDescriptionAndImportsNothing) {
  TempFolder folder;
  // Null content leaves the path without a file, while an empty string still creates a file of
  // zero bytes.
  if (GetParam().content) {
    FILE* file = std::fopen(folder.Path("x.png").c_str(), "wb");
    std::fputs(GetParam().content, file);
    std::fclose(file);
  }
  ComPtr<IVGLayer> layer = Layer();
  ComPtr<IVGImportFilter> import;
  // The failure has to come from ImportFile itself, before there is a filter to finish, and the
  // layer must stay empty.
  EXPECT_EQ(layer->ImportFile(Bstr(folder.Text("x.png")), GetParam().filter, nullptr, import.GetAddressOf()),
            GetParam().code);
  EXPECT_FALSE(import);
  EXPECT_FALSE(TakeErrorDescription(layer.Get(), IID_IVGLayer).empty());
  EXPECT_TRUE(document->ActivePage()->ActiveLayer()->shapes.empty());
}

// Missing, empty, unrecognised and damaged files give E_FAIL, also when the filter does not fit
// the content. An unknown filter number is instead reported as an invalid argument.
INSTANTIATE_TEST_SUITE_P(
    Files, BadImportTest,
    ::testing::Values(BadImport{nullptr, VgFilterAuto, E_FAIL}, BadImport{"", VgFilterAuto, E_FAIL},
                      BadImport{"plain text", VgFilterAuto, E_FAIL},
                      BadImport{"\x89PNG\r\n\x1a\n broken", VgFilterAuto, E_FAIL},
                      BadImport{"%PDF-1.4 broken", VgFilterPdf, E_FAIL},
                      BadImport{"%PDF-1.4 broken", VgFilterPng, E_FAIL},
                      BadImport{"BM", 4242, E_INVALIDARG}));

struct Replace {
  const char16_t* text;
  const char16_t* find;
  const char16_t* replacement;
  int32_t matchCase;
  const char16_t* expected;
};
class ReplaceTest : public HostFixture, public ::testing::WithParamInterface<Replace> {};

TEST_P(ReplaceTest, ReplaceWithChangesTheStory) {
  ComPtr<IVGShape> text;
  ASSERT_EQ(Layer()->CreateText(10, 50, Bstr(GetParam().text), 12, text.GetAddressOf()), S_OK);
  ComPtr<IVGText> story;
  ComPtr<IVGTextRange> range, result;
  text->get_Text(story.GetAddressOf());
  story->get_Range(range.GetAddressOf());
  // The replacement comes first and the sought text fourth, so swapping the two still compiles.
  ASSERT_EQ(range->ReplaceWith(Bstr(GetParam().replacement), 2052, GetParam().matchCase,
                               Bstr(GetParam().find), result.GetAddressOf()), S_OK);
  BSTR now = nullptr;
  // Read through the range that was there before the replacement, which must show the new text
  // even when its length has changed.
  range->get_Text(&now);
  EXPECT_EQ(BstrToText(now), GetParam().expected);
  SysFreeString(now);
}

// An empty search text replaces the whole story, so "abc" becomes "x". Otherwise each match is
// replaced from left to right without overlap: in "aaa" the first "aa" becomes "b" and the
// remaining "a" stays, giving "ba".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTest,
    ::testing::Values(Replace{u"张三", u"张三", u"李四五", 1, u"李四五"},   // the fill's whole-text call
                      Replace{u"abc", u"", u"x", 1, u"x"},
                      Replace{u"a-b-a", u"a", u"cc", 1, u"cc-b-cc"},
                      Replace{u"Abc abc", u"abc", u"x", 1, u"Abc x"},
                      Replace{u"Abc abc", u"abc", u"x", 0, u"x x"},
                      Replace{u"aaa", u"aa", u"b", 1, u"ba"}));

TEST_F(ShapeModelTest, TextKeepsItsTopLeftWhenItsSizeChanges) {
  ComPtr<IVGShape> text;
  Layer()->CreateText(10, 50, Bstr(u"名字"), 12, text.GetAddressOf());
  ComPtr<IVGText> story;
  ComPtr<IVGTextRange> range;
  text->get_Text(story.GetAddressOf());
  story->get_Range(range.GetAddressOf());
  auto small = BoxOf(text.Get());
  // Doubling the size must make the text grow to the right and downwards from its corner at (10,
  // 50).
  range->put_Size(24);
  auto large = BoxOf(text.Get());
  EXPECT_NEAR(large[0], 10, 1e-9);
  EXPECT_NEAR(large[1], 50, 1e-9);
  EXPECT_GT(large[2], small[2] * 1.5);
  EXPECT_GT(small[2], 0);
}

TEST_F(ShapeModelTest, DeletedShapeRefusesFurtherCalls) {
  ComPtr<IVGShape> text;
  Layer()->CreateText(10, 50, Bstr(u"x"), 12, text.GetAddressOf());
  text->put_Selected(VARIANT_TRUE);
  ASSERT_EQ(text->Delete(), S_OK);
  // The shape was selected when it was deleted, so deletion must also take it out of the
  // selection.
  EXPECT_FALSE(ActiveShape());
  BSTR name = nullptr;
  // The client's pointer outlives the shape: calls through it still work as calls, but return
  // E_FAIL with a description and leave the output null.
  EXPECT_EQ(text->get_Name(&name), E_FAIL);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(ToUtf8(TakeErrorDescription(text.Get(), IID_IVGShape)), "The shape has been deleted.");
}

TEST_F(ShapeModelTest, NothingSelectedGivesNoActiveShapeAndNoSelectionShape) {
  EXPECT_FALSE(ActiveShape());
  ComPtr<IVGShape> selection;
  // Having no selection counts as success with a null shape, so callers must test the pointer and
  // not just the result code.
  EXPECT_EQ(App()->get_ActiveSelection(selection.GetAddressOf()), S_OK);
  EXPECT_FALSE(selection);
}

TEST_F(ShapeModelTest, ActiveShapeIsTheShapeSelectedLast) {
  ComPtr<IVGShape> a = Rectangle(0, 0, 1, 1), b = Rectangle(5, 0, 1, 1);
  a->put_Name(Bstr(u"a"));
  b->put_Name(Bstr(u"b"));
  // Selected in the reverse of creation order, so neither the newest nor the frontmost shape can
  // pass for the one selected last. Deselecting it hands the role back to the one selected before.
  b->put_Selected(VARIANT_TRUE);
  a->put_Selected(VARIANT_TRUE);
  EXPECT_EQ(NameOf(ActiveShape().Get()), u"a");
  a->put_Selected(VARIANT_FALSE);
  EXPECT_EQ(NameOf(ActiveShape().Get()), u"b");
}

}  // namespace
}  // namespace hostapp::test
