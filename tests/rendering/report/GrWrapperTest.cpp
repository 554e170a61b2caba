/*
 * Drives the report wrappers and reads the results back by member name, so a put is checked on the
 * object held and not on the wrapper. The first tests need no component: they use empty wrappers
 * and the class tree. GrWrapperTest's SetUp then makes report, header, collection and control in
 * that order, each from the one before. An error code is kept in LastError of the wrapper that was
 * called, which is why the tests look at one particular holder's code.
 */
#include <gtest/gtest.h>
#include "ReportFixture.h"
#include "platform/framework/comclient/ComVariant.h"
#include "platform/framework/comclient/DispatchInvoke.h"
#include "platform/framework/files/FilePaths.h"
#include "rendering/report/GrBarcode.h"
#include "rendering/report/GrEventArguments.h"

namespace {

// A property of the object a holder holds, read back by name.
ComVariant Read(ComObject& holder, std::u16string_view member) {
  // This is a further call on the same holder, so tests that care about LastError look at it
  // before they read back.
  ComVariant value;
  DispatchInvoke(holder, DispatchAccess::Get, member, 0, u"", {}, &value);
  return value;
}

TEST(GrWrapperEmptyTest, CallsOnAnEmptyWrapperOnlySetItsCode) {
  GrControl control;
  // The failure code goes to control, on which the accessor was called. The new wrapper starts
  // with 0 and gets its -1 from its own call to Text.
  GrBarcode barcode = control.AsBarcode();
  EXPECT_TRUE(barcode.IsEmpty());
  EXPECT_EQ(barcode.LastError, 0) << "a failed accessor gives an empty wrapper with code 0";
  EXPECT_EQ(control.LastError, -1) << "the code stands in the wrapper called";
  barcode.Text(u"590123412345");
  EXPECT_EQ(barcode.LastError, -1);
  GrControls controls;
  EXPECT_TRUE(controls.Add().IsEmpty());
  EXPECT_EQ(controls.LastError, -1);
}

// The class tree, and what copying and assigning between its classes does.
TEST(GrWrapperEmptyTest, ClassTree) {
  GrReportHeader header;
  for (const ClassInfo* base : {&GrHeaderParent::StaticClassInfo(), &GrHeaderBase::StaticClassInfo(),
                                &GrItemBase::StaticClassInfo(), &ComObject::StaticClassInfo()})
    EXPECT_TRUE(header.IsKindOf(*base)) << std::string(base->name.begin(), base->name.end());
  EXPECT_FALSE(header.IsKindOf(GrControl::StaticClassInfo()));
  GrBarcode barcode;
  EXPECT_TRUE(barcode.IsKindOf(GrControl::StaticClassInfo()));
  // By the class tree a leaf is a kind of branch, and the argument class for a control is a kind
  // of control.
  GrItemLeaf leaf;
  EXPECT_TRUE(leaf.IsKindOf(GrItemBranch::StaticClassInfo()));
  EXPECT_TRUE(GrControlArgument().IsKindOf(GrControl::StaticClassInfo()));

  GrControl control;
  // A marker to follow through the calls. AssignFrom answers by class, 0 for refused and 1 for
  // taken, although both sources hold nothing here; the target keeps -4 through assigning and
  // Reset, and a copy does not carry it over.
  control.LastError = -4;
  EXPECT_EQ(control.AssignFrom(header), 0) << "a header is no control";
  EXPECT_EQ(control.AssignFrom(barcode), 1) << "a barcode view is a control";
  EXPECT_EQ(control.LastError, -4) << "assigning keeps the target's code";
  control.Reset();
  EXPECT_EQ(control.LastError, -4) << "reset keeps it too";
  EXPECT_EQ(GrControl(control).LastError, 0) << "a copy starts with 0";
}

class GrWrapperTest : public ReportComponentTest {
protected:
  void SetUp() override {
    ReportComponentTest::SetUp();
    ASSERT_TRUE(report_.CreateAndConnect());
    header_ = report_.InsertReportHeader();
    ASSERT_FALSE(header_.IsEmpty());
    controls_ = header_.Controls();
    control_ = controls_.Add();
    ASSERT_FALSE(control_.IsEmpty());
  }

  GrReport report_;
  GrReportHeader header_;
  GrControls controls_;
  GrControl control_;
};

// The wrappers send their fixed values, whatever the object held before.
TEST_F(GrWrapperTest, FixedValues) {
  EXPECT_EQ(Read(control_, u"Kind").ToInt32(), 12) << "Add always asks for the barcode kind";

  // Each row puts 1 before it calls the wrapper, so the fixed value cannot be what the object
  // started with: CaptionPosition goes from 1 to 3, ForeColor from 1 to 0. The functions take a
  // ComObject, so GrBarcode's can be applied to a holder declared as GrControl.
  struct Fixed {
    ComObject* holder;
    std::u16string_view member;
    void (*apply)(ComObject&);
    int32_t expected;
  };
  const Fixed cases[] = {
      {&control_, u"CaptionPosition", [](ComObject& h) { GrBarcode::CaptionPosition(h); }, 3},
      {&header_, u"BackColor", [](ComObject& h) { GrReportHeader::BackColor(h); }, 0xFFFFFF},
      {&control_, u"ForeColor", [](ComObject& h) { GrControl::ForeColor(h); }, 0},
  };
  for (const Fixed& c : cases) {
    ASSERT_EQ(DispatchInvoke(*c.holder, DispatchAccess::Put, c.member, 2, u"CSn", {1}, nullptr), 0);
    c.apply(*c.holder);
    EXPECT_EQ(c.holder->LastError, 0);
    EXPECT_EQ(Read(*c.holder, c.member).ToInt32(), c.expected) << std::string(c.member.begin(), c.member.end());
  }
}

TEST_F(GrWrapperTest, PutsBindByNameOnWhateverIsHeld) {
  // GrControl's function is called on a header: the name is looked up in the object held, which
  // has a Height but no Width.
  GrControl::Height(header_, 12.0);
  EXPECT_EQ(header_.LastError, 0);
  EXPECT_EQ(Read(header_, u"Height").ToDouble(), 12.0);
  GrControl::Width(header_, 5.0);
  EXPECT_EQ(header_.LastError, -7) << "a section has no width";
  GrBarcode barcode = control_.AsBarcode();
  barcode.Text(u"ABC-123");
  barcode.BarcodeType(15);
  EXPECT_EQ(Read(control_, u"Text").ToText(), u"ABC-123");
  EXPECT_EQ(Read(control_, u"BarcodeType").ToInt32(), 15);
  // A refused put changes nothing: the 15 from the put before it still stands, read through
  // control_, which shares barcode's object.
  barcode.BarcodeType(99);
  EXPECT_EQ(barcode.LastError, -6) << "the component refuses a type it does not know";
  EXPECT_EQ(Read(control_, u"BarcodeType").ToInt32(), 15);
}

TEST_F(GrWrapperTest, CopiesShareOneObject) {
  // On the heap so that it can be destroyed in mid-test. The put of Top after that shows that the
  // copy gave up its own reference and not control_'s.
  auto copy = std::make_unique<GrControl>(control_);
  EXPECT_TRUE(IsSameComObject(copy->Get(), control_.Get()));
  EXPECT_TRUE(copy->Equals(control_));
  copy->Left(2.5);
  copy.reset();
  control_.Top(1.5);
  EXPECT_EQ(control_.LastError, 0);
  EXPECT_EQ(Read(control_, u"Left").ToDouble(), 2.5);
  EXPECT_EQ(Read(control_, u"Top").ToDouble(), 1.5);

  GrControl other = controls_.Add();
  EXPECT_FALSE(other.Equals(control_)) << "another control is another object";
  // The clone is a wrapper of its own that the test has to dispose of; DestroyAndDelete takes it
  // away and leaves the shared object to control_.
  GrControl* clone = static_cast<GrControl*>(control_.Clone());
  EXPECT_TRUE(clone->Equals(control_));
  clone->DestroyAndDelete(true);
  EXPECT_FALSE(control_.IsEmpty());
}

// Objects come back wrapped, by name and by number; a missing one gives an empty wrapper.
TEST_F(GrWrapperTest, ReportAccessors) {
  header_.Name(u"ReportHeader1");
  EXPECT_TRUE(report_.ReportHeader(u"ReportHeader1").Equals(header_));
  GrReportHeader missing = report_.ReportHeader(u"Nothing");
  EXPECT_TRUE(missing.IsEmpty());
  // The code is set in report_, which was asked, and not in the empty wrapper it returned.
  EXPECT_EQ(report_.LastError, -6);
  GrPrinter printer = report_.Printer();
  printer.PaperName(u"自定义纸张");
  EXPECT_EQ(Read(printer, u"PaperName").ToText(), u"自定义纸张");
  report_.DesignPaperLength(14.0);
  report_.DesignPaperWidth(16.0);
  EXPECT_EQ(Read(report_, u"DesignPaperLength").ToDouble(), 14.0);
  EXPECT_EQ(Read(report_, u"DesignPaperWidth").ToDouble(), 16.0);
  EXPECT_FALSE(report_.LoadFromFile(u"D:\\missing.grf"));
  EXPECT_EQ(report_.LastError, 0) << "a template that cannot be read is an answer, not a failure";
  EXPECT_EQ(Read(report_, u"ReportHeaderCount").ToInt32(), 1) << "a failed load keeps the definition";
}

// A template is read as it stands at each load, also when it is rewritten in place between loads
// with a text of the same length (a run loads it for every record while the user may edit it).
TEST_F(GrWrapperTest, EachLoadReadsTheTemplateAsItNowStands) {
  MakeFolder(u"D:\\");
  struct Case {
    std::string_view text;
    bool loads;
    double width;           // the paper the report then has
    std::u16string_view paper;
  };
  // The texts are 45 characters long each, so neither length nor path tells them apart. The fourth
  // has an array at its root and is refused, so width 12 and paper B stay from the load before it.
  // The last repeats the first, which must take effect again.
  constexpr Case cases[] = {
      {R"({"Printer":{"PaperName":"A","PaperWidth":10}})", true, 10, u"A"},
      {R"({"Printer":{"PaperName":"B","PaperWidth":12}})", true, 12, u"B"},
      {R"({"Printer":{"PaperName":"B","PaperWidth":12}})", true, 12, u"B"},
      {R"(["Printer",{"PaperName":"C","PaperWidth":14}])", false, 12, u"B"},
      {R"({"Printer":{"PaperName":"A","PaperWidth":10}})", true, 10, u"A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    ASSERT_TRUE(WriteFileBytes(u"D:\\t.grf", ByteBlock(c.text.begin(), c.text.end())));
    EXPECT_EQ(report_.LoadFromFile(u"D:\\t.grf"), c.loads);
    EXPECT_EQ(Read(report_, u"DesignPaperWidth").ToDouble(), c.width);
    GrPrinter printer = report_.Printer();
    EXPECT_EQ(Read(printer, u"PaperName").ToText(), c.paper);
  }
}

// The component's own members that are not the plug-in's: a variable, a put by reference and a
// method reached by a get.
TEST_F(GrWrapperTest, ComponentMembersOfEveryShape) {
  EXPECT_TRUE(DispatchCallVoid(report_, DispatchAccess::Put, u"Title", 2, u"CSS", {u"条码"}));
  EXPECT_EQ(Read(report_, u"Title").ToText(), u"条码");
  // What is put as a property is read back by a call, and it is the same object, not a copy.
  EXPECT_TRUE(DispatchCallVoid(report_, DispatchAccess::Put, u"UserObject", 2, u"CSC", {control_}));
  ComObject user;
  EXPECT_TRUE(DispatchGetObject(report_, user, DispatchAccess::Call, u"UserObject", 0, u""));
  EXPECT_TRUE(IsSameComObject(user.Get(), control_.Get()));
  GrPrinter printer = report_.Printer();
  EXPECT_TRUE(DispatchCallVoid(report_, DispatchAccess::Put, u"Printer", 2, u"CSC", {printer}));
  EXPECT_FALSE(DispatchCallVoid(report_, DispatchAccess::Put, u"Printer", 2, u"CSC", {control_}));
  EXPECT_EQ(report_.LastError, -6) << "only a printer is taken";
  GrReportHeader second;
  // InsertReportHeader acts although it is reached as a get: the header from SetUp and this one
  // make 2.
  EXPECT_TRUE(DispatchGetObject(report_, second, DispatchAccess::Get, u"InsertReportHeader", 0, u""));
  EXPECT_EQ(Read(report_, u"ReportHeaderCount").ToInt32(), 2);
}

}  // namespace

namespace {

// The display viewer is served from the same file; the preview drives it by name.
TEST_F(GrWrapperTest, DisplayViewerRunsTheReport) {
  ComObject viewer;
  ASSERT_EQ(viewer.CreateFromText(u"{1B5EA181-A38D-4F42-88B2-6AF74CF6D6C0}"), S_OK);
  // False alone could also come from a failed call, so the code is checked as well.
  EXPECT_FALSE(DispatchCallBool(viewer, DispatchAccess::Get, u"Running", 0, u""));
  EXPECT_EQ(viewer.LastError, 0);
  EXPECT_FALSE(DispatchCallVoid(viewer, DispatchAccess::Call, u"Start", 0, u"")) << "nothing to show yet";
  for (std::u16string_view flag : {u"GridCanShrink", u"ResizeToFit"}) {
    EXPECT_TRUE(DispatchCallVoid(viewer, DispatchAccess::Put, flag, 2, u"CSB", {1}));
    EXPECT_TRUE(DispatchCallBool(viewer, DispatchAccess::Get, flag, 0, u""));
  }
  // The refused control does not count as a report, so Start has to wait for the put of report_
  // below. Running then follows Start and Stop.
  EXPECT_FALSE(DispatchCallVoid(viewer, DispatchAccess::Put, u"Report", 2, u"CSC", {control_})) << "a control is no report";
  EXPECT_TRUE(DispatchCallVoid(viewer, DispatchAccess::Put, u"Report", 2, u"CSC", {report_}));
  EXPECT_TRUE(DispatchCallVoid(viewer, DispatchAccess::Call, u"Start", 0, u""));
  EXPECT_TRUE(DispatchCallBool(viewer, DispatchAccess::Get, u"Running", 0, u""));
  EXPECT_TRUE(DispatchCallVoid(viewer, DispatchAccess::Call, u"Stop", 0, u""));
  EXPECT_FALSE(DispatchCallBool(viewer, DispatchAccess::Get, u"Running", 0, u""));
}

}  // namespace
