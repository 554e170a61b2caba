/*
 * Makes the host fail chosen automation calls and checks what a caller then sees: the planned
 * HRESULT, its description, a cleared out-parameter and an unchanged document. A rule names an
 * operation and an occurrence, and has to be set through FailAt before the call under test.
 * Operation names differ from the COM method names: put_Name is planned as "Shape.SetName". The
 * last test reads the call log that the same Faults() object keeps.
 */
#include <gmock/gmock.h>
#include "platform/base/TextCodec.h"
#include "tests/platform/hostapp/HostTestSupport.h"

namespace hostapp::test {
namespace {

using ::testing::ElementsAre;

class FaultInjectionTest : public HostFixture {};

// nth counts from 1 and must stay within the test's four calls: with 5 no call would fail, yet
// every check would still pass.
struct Planned {
  int nth;
  HRESULT code;
};
class NthCallTest : public HostFixture, public ::testing::WithParamInterface<Planned> {};

// Only the planned call fails, with its code, its description for the interface and its
// out-parameter cleared; the calls before and after it work.
TEST_P(NthCallTest, OnlyThePlannedCallFails) {
  ComPtr<IVGShape> shape = Rectangle(0, 0, 5, 5);
  host.Faults().FailAt("Shape.SetName", GetParam().nth, GetParam().code, u"名称被锁定");
  for (int call = 1; call <= 4; ++call) {
    HRESULT result = shape->put_Name(Bstr(u"n" + WideFromAscii(std::to_string(call))));
    if (call != GetParam().nth) {
      EXPECT_EQ(result, S_OK) << call;
      continue;
    }
    EXPECT_EQ(result, GetParam().code);
    ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(shape.As(&support), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IVGShape), S_OK);
    EXPECT_EQ(TakeErrorDescription(shape.Get(), IID_IVGShape), u"名称被锁定");
  }
  // A refused put_Name leaves the earlier name: with nth 4 the shape keeps n3, with 1 or 3 the
  // fourth call succeeds and gives n4.
  EXPECT_EQ(NameOf(shape.Get()), GetParam().nth == 4 ? u"n3" : u"n4");
}

INSTANTIATE_TEST_SUITE_P(Calls, NthCallTest,
                         ::testing::Values(Planned{1, E_FAIL}, Planned{3, E_ACCESSDENIED},
                                           Planned{4, static_cast<HRESULT>(0x80041234)}));

TEST_F(FaultInjectionTest, CountingStartsWhenTheRuleIsSet) {
  ComPtr<IVGShape> shape = Rectangle(0, 0, 5, 5);
  double width = 0;
  // If these two reads counted, the second call would be over before the rule was set and neither
  // read below would fail.
  shape->get_SizeWidth(&width);
  shape->get_SizeWidth(&width);
  host.Faults().FailAt("Shape.GetWidth", 2, E_FAIL, u"x");
  EXPECT_EQ(shape->get_SizeWidth(&width), S_OK);
  EXPECT_EQ(shape->get_SizeWidth(&width), E_FAIL);
  EXPECT_EQ(width, 0);  // out-parameter zeroed on failure
}

TEST_F(FaultInjectionTest, FailedObjectGetterGivesNullAndChangesNothing) {
  host.Faults().FailAt("Application.GetActiveDocument", 1, E_UNEXPECTED, u"busy");
  // Starting from a non-null value shows that the getter itself writes the null.
  IVGDocument* out = reinterpret_cast<IVGDocument*>(0x1);
  EXPECT_EQ(App()->get_ActiveDocument(&out), E_UNEXPECTED);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(TakeErrorDescription(App(), IID_IVGApplication), u"busy");
  host.Faults().FailAt("Layer.CreateRectangle", 1, E_FAIL, u"no");
  IVGShape* shape = nullptr;
  EXPECT_EQ(Layer()->CreateRectangle(0, 0, 1, 1, 0, 0, 0, 0, &shape), E_FAIL);
  EXPECT_EQ(shape, nullptr);
  EXPECT_TRUE(document->ActivePage()->ActiveLayer()->shapes.empty());
}

TEST_F(FaultInjectionTest, ErrorInfoIsOnlyForTheObjectsOwnInterface) {
  ComPtr<ISupportErrorInfo> support;
  ASSERT_EQ(Document().As(&support), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IVGDocument), S_OK);
  // S_FALSE is a success code too, so only an exact comparison tells the two answers apart.
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IVGShape), S_FALSE);
}

TEST_F(FaultInjectionTest, CallLogListsOperationsInOrder) {
  host.Faults().ClearLog();
  // Document() and Selection() are automation calls themselves and give the first and third log
  // entries.
  ComPtr<IVGDocument> doc = Document();
  doc->put_Unit(VgUnitMillimetre);
  ComPtr<IVGShapeRange> range = Selection();
  double width = 0;
  range->get_SizeWidth(&width);
  EXPECT_THAT(host.Faults().Log(), ElementsAre("Application.GetActiveDocument", "Document.SetUnit",
                                               "Application.GetSelectionRange", "ShapeRange.GetWidth"));
  EXPECT_EQ(host.Faults().CountOf("Document.SetUnit"), 1);
}

}  // namespace
}  // namespace hostapp::test
