/*
 * Plays scripted user actions against the main window and checks what binding leaves behind:
 * messages, shape names, the binding list and the grid's titles. SetUp creates the shapes, opens
 * the window and imports a one-record table before a test body starts. The parameterized test then
 * stores the case's barcode kind and performs its steps in order, so a binding made early in a
 * case affects the later steps. Two separate tests cover the column list's colour and the modal
 * settings windows.
 */
#include <array>
#include <vector>
#include "platform/base/TextCodec.h"
#include "platform/framework/files/Ini.h"
#include "tests/generation/MainWindowFixture.h"

namespace {

// One user action of a binding case.
struct Step {
  enum Op { Select, SelectNothing, Choose, Click, Rename } op;
  int32_t arg = 0;  // the shape (0, 1 rectangles, 2 a text), the column or the button
  const char16_t* name = nullptr;  // a name the user gives the shape in the host
};

struct BindCase {
  const char* name;
  const char16_t* ean;  // the stored barcode kind; null: no settings file
  std::vector<Step> steps;
  std::vector<WideText> messages;
  std::array<WideText, 3> names;  // the shapes' names afterwards
  WideText label;                 // the binding list afterwards
  std::vector<WideText> titles;   // the grid's titles afterwards
};

constexpr int32_t BindBarcode = 105, BindQr = 106, BindPicture = 107, Reset = 108, Unbind = 111, BindText = 112;
// These repeat the header line of the CSV written in SetUp, in column order. The last title is
// also the beginning of the first, which the case about a title inside a bound entry depends on.
const std::vector<WideText> Titles{u"名称", u"条码", u"编号", u"名"};

Step Sel(int32_t shape) { return {Step::Select, shape}; }
Step Col(int32_t column) { return {Step::Choose, column}; }
Step Press(int32_t button) { return {Step::Click, button}; }
const Step Nothing{Step::SelectNothing};

// Barcode and QR bindings rewrite the title of their own column, so their cases expect this list;
// the successful text binding leaves the titles as they were. The column counts from 0 and must
// lie within Titles.
std::vector<WideText> TitlesWith(size_t column, const WideText& title) {
  std::vector<WideText> titles = Titles;
  titles[column] = title;
  return titles;
}

// With kind 0 the length of the record's value matters: column 1 holds 12345678901, 11 characters,
// and warns, while column 2 holds 690000000001, 12 characters, and does not. The warning does not
// stop the binding. A chosen column stays chosen between presses, which is how one column gets
// bound twice. A column is refused when its title occurs anywhere in the binding list's text, so 名
// is refused once 名称 is bound. Unbinding renames the shape to "qv" and leaves the column's
// suffixed title in place.
const std::vector<BindCase> Cases{
    {"BarcodeKind0With11CharactersWarnsThenBinds", u"0", {Sel(0), Col(1), Press(BindBarcode)},
     {u"表格的条码位数有误，请检查条码模式或数据"}, {u"条码 转条形码", u"矩形2", u"文字"},
     u"条码 转条形码 已绑定  ", TitlesWith(1, u"条码 转条形码")},
    {"BarcodeKind0With12CharactersBindsWithoutWarning", u"0", {Sel(0), Col(2), Press(BindBarcode)}, {},
     {u"编号 转条形码", u"矩形2", u"文字"}, u"编号 转条形码 已绑定  ", TitlesWith(2, u"编号 转条形码")},
    {"NoSettingsFileCountsAsKind0", nullptr, {Sel(0), Col(1), Press(BindBarcode)},
     {u"表格的条码位数有误，请检查条码模式或数据"}, {u"条码 转条形码", u"矩形2", u"文字"},
     u"条码 转条形码 已绑定  ", TitlesWith(1, u"条码 转条形码")},
    {"BarcodeKind1HasNoLengthWarning", u"1", {Sel(0), Col(1), Press(BindBarcode)}, {},
     {u"条码 转条形码", u"矩形2", u"文字"}, u"条码 转条形码 已绑定  ", TitlesWith(1, u"条码 转条形码")},
    {"QrCodeBindingSuffixesShapeAndTitle", u"1", {Sel(1), Col(0), Press(BindQr)}, {},
     {u"", u"名称 转二维码", u"文字"}, u"名称 转二维码 已绑定  ", TitlesWith(0, u"名称 转二维码")},
    {"TextBindingNamesTheTextShape", u"1", {Sel(2), Col(2), Press(BindText)}, {},
     {u"", u"矩形2", u"编号"}, u"编号 已绑定  ", Titles},
    {"BarcodeOnATextIsTheWrongKind", u"1", {Sel(2), Col(1), Press(BindBarcode)}, {u"这里只能绑定矩形哦"},
     {u"", u"矩形2", u"文字"}, u"", Titles},
    {"TextOnARectangleIsTheWrongKind", u"1", {Sel(0), Col(0), Press(BindText)}, {u"这里只能绑定文本哦"},
     {u"", u"矩形2", u"文字"}, u"", Titles},
    {"AColumnBoundTwice", u"1", {Sel(0), Col(0), Press(BindPicture), Sel(1), Press(BindPicture)},
     {u"名称已经绑定有控件"}, {u"名称", u"矩形2", u"文字"}, u"名称 已绑定  ", Titles},
    {"ATitleInsideABoundEntry", u"1", {Sel(0), Col(0), Press(BindPicture), Sel(1), Col(3), Press(BindPicture)},
     {u"名已经绑定有控件"}, {u"名称", u"矩形2", u"文字"}, u"名称 已绑定  ", Titles},
    {"AnEmptyComboTextIsFoundInEveryList", u"1", {Press(Reset), Sel(0), Press(BindPicture)},
     {u"已经绑定有控件"}, {u"", u"矩形2", u"文字"}, u"", {u""}},
    {"AShapeAlreadyNamedAfterTheColumn", u"1", {{Step::Rename, 0, u"编号"}, Sel(0), Col(2), Press(BindPicture)},
     {u"编号已经绑定"}, {u"编号", u"矩形2", u"文字"}, u"", Titles},
    {"NothingSelected", u"1", {Nothing, Col(1), Press(BindBarcode), Press(BindQr), Press(BindPicture), Press(BindText)},
     {u"请先选择要绑定的对象", u"请先选择要绑定的对象", u"请先选择要绑定的对象", u"请先选择要绑定的对象"},
     {u"", u"矩形2", u"文字"}, u"", Titles},
    {"TheWarningComesBeforeTheSelectionFailure", u"0", {Nothing, Col(1), Press(BindBarcode)},
     {u"表格的条码位数有误，请检查条码模式或数据", u"请先选择要绑定的对象"}, {u"", u"矩形2", u"文字"}, u"", Titles},
    {"UnbindABarcodeShape", u"1", {Sel(0), Col(1), Press(BindBarcode), Press(Unbind)}, {u"已解除"},
     {u"qv", u"矩形2", u"文字"}, u"  ", TitlesWith(1, u"条码 转条形码")},
    {"UnbindAShapeNotInTheList", u"1", {Sel(0), Col(0), Press(BindPicture), Sel(1), Press(Unbind)}, {u"解除失败"},
     {u"名称", u"矩形2", u"文字"}, u"名称 已绑定  ", Titles},
    {"UnbindWithNothingSelected", u"1", {Nothing, Press(Unbind)}, {u"请先选择要解除绑定的对象"},
     {u"", u"矩形2", u"文字"}, u"", Titles},
};

class Binding : public MainWindowTest, public ::testing::WithParamInterface<BindCase> {
protected:
  // The base set-up comes first because it provides the host that the shapes are added to. The
  // order of the shapes matters: steps and expected names refer to them by index, 0 and 1 for the
  // rectangles and 2 for the text.
  void SetUp() override {
    MainWindowTest::SetUp();
    shapes = {host->AddRectangle(10, 200, 40, 20), host->AddRectangle(60, 200, 40, 20),
              host->AddText(10, 150, u"旧文字", 12)};
    shapes[1]->name = u"矩形2";
    shapes[2]->name = u"文字";
    // The file is stored in the ANSI code page. Its single record gives the barcode length check
    // values of 11 and 12 characters in columns 1 and 2.
    WriteBytes(u"C:\\work\\表.csv", ToAnsi(u"名称,条码,编号,名\n苹果,12345678901,690000000001,果\n"));
    OpenMainWindow();
    ImportCsv(u"C:\\work\\表.csv");
    // Drops what opening and importing reported, so a case compares only the messages of its own
    // steps.
    TakeMessages();
  }
  std::vector<hostapp::ShapePtr> shapes;
};

TEST_P(Binding, FollowsTheBindingRules) {
  const BindCase& c = GetParam();
  // The window is already open here, yet the kind still takes effect, because the commands read
  // the settings file afresh each time.
  if (c.ean) IniWrite(u"1", u"EAN", c.ean, u"D:\\En.ini");
  for (const Step& step : c.steps) {
    switch (step.op) {
      case Step::Select: host->Select({shapes[static_cast<size_t>(step.arg)]}); break;
      case Step::SelectNothing: host->Select({}); break;
      case Step::Choose: ChooseColumn(step.arg); break;
      case Step::Click: Click(step.arg); break;
      case Step::Rename: shapes[static_cast<size_t>(step.arg)]->name = step.name; break;
    }
  }
  // Whole lists are compared, so an extra, missing or reordered message fails the case.
  EXPECT_EQ(TakeMessages(), c.messages);
  for (size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(shapes[i]->name, c.names[i]) << "shape " << i;
  EXPECT_EQ(ControlText(114), c.label);
  const GridState grid = Grid();
  std::vector<WideText> titles;
  // Row 0 is the title row; the record below it is left out of the comparison.
  for (const WideText& title : grid.rows[0]) titles.push_back(title);
  EXPECT_EQ(titles, c.titles);
}

INSTANTIATE_TEST_SUITE_P(Rules, Binding, ::testing::ValuesIn(Cases), [](const auto& info) { return info.param.name; });

// Control 104 is the column list. No column is chosen here, so the binding uses whatever the
// import left selected, and the colour is read before and after to show that the click changed it.
TEST_F(Binding, QrAndPictureBindingsColourTheColumnList) {
  EXPECT_EQ(ControlWindow(104)->textColor, SystemColor);
  host->Select({shapes[0]});
  Click(BindQr);
  EXPECT_EQ(ControlWindow(104)->textColor, 0xFF8800u);
}

TEST_F(Binding, TheSettingsButtonsOpenTheirWindowsModally) {
  for (const auto& [button, title] : {std::pair{126, u"二维码设置"}, std::pair{125, u"条形码设置"}}) {
    // Cleared on each pass, so that the count of one modal window below belongs to this button
    // alone.
    UiRecorder::Instance().Clear();
    user.Click(MainTitle, button);
    // The closing is arranged before Run, because a modal window holds up its caller until it is
    // closed.
    user.CloseWindow(title);
    Run();
    const auto shown = UiRecorder::Instance().EventsOf(UiEvent::Kind::ModalWindow);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, title);
    EXPECT_EQ(shown[0].owner, Main());
  }
}

}  // namespace
