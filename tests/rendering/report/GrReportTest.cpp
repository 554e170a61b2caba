/*
 * Tests a report object's life: creation from its component, connection to the component's events,
 * copying and destruction. Events travel from the component through the receiver's sink to the
 * report's slots, where an EventRecorder notes them. Some tests let the component fire them during
 * an export, while others call the sink directly with hand-built arguments. Reference counts show
 * whether objects and connections are let go, so recorders and extra holders must end before a
 * count is taken or be part of the expected number.
 */
#include <gtest/gtest.h>
#include "ReportFixture.h"
#include "host/ModuleGlobals.h"
#include "platform/framework/comclient/DispatchInvoke.h"
#include "platform/framework/files/FilePaths.h"
#include "rendering/report/GrBarcode.h"
#include "rendering/report/GrEventArguments.h"

namespace {

// Makes the second step fail: the object can be created but has no such event interface.
// UnknownClass makes creation itself fail.
constexpr std::u16string_view OtherInterface = u"{11111111-2222-3333-4444-555555555555}";
constexpr std::u16string_view UnknownClass = u"{0B0B0B0B-0000-0000-0000-0000000000AA}";

// The references an object has besides the caller's own.
uint32_t OtherReferences(IUnknown* object) {
  // Release returns the count that remains, which still includes the caller's reference. With the
  // caller and two others holding the object, the count goes from 3 to 4 and back to 3, and the
  // result is 2. The caller must hold a reference, or the subtraction would wrap around.
  object->AddRef();
  return object->Release() - 1;
}

// The report is a member, so it outlives the recorders that the test bodies bind to it.
class GrReportTest : public ReportComponentTest {
protected:
  // Asks the component held by `holder` for a PDF; the events go wherever it is connected.
  void ExportThrough(ComObject& holder) {
    MakeFolder(u"C:\\VadOraz");
    DispatchCallBool(holder, DispatchAccess::Call, u"ExportDirect", 3, u"CSBnSBB",
                     {5, u"C:\\VadOraz\\条码.pdf", false, false});
  }

  GrReport report_;
};

TEST_F(GrReportTest, CreatedThroughTheManifestAndConnected) {
  ASSERT_TRUE(report_.CreateAndConnect());
  IID events;
  ASSERT_TRUE(GuidFromText(ReportEventsIdText, events));
  EXPECT_TRUE(report_.EventReceiver.IsConnected());
  EXPECT_EQ(report_.EventReceiver.ConnectedIid(), events);
  // Zero is the customary value for "not connected", so a real connection must have another one.
  EXPECT_NE(report_.EventReceiver.Cookie(), 0u);
  EXPECT_TRUE(IsSameComObject(report_.EventReceiver.Source(), report_.Get()));
  // A working member call shows that the object is usable and not merely present.
  EXPECT_FALSE(report_.InsertReportHeader().IsEmpty());
}

TEST_F(GrReportTest, FailedCreationKeepsWhatWasHeld) {
  EXPECT_FALSE(report_.CreateAndConnect(UnknownClass, ReportEventsIdText));
  EXPECT_TRUE(report_.IsEmpty());
  // A call on an empty holder must do no harm; it reports itself through LastError, where -1
  // stands for "no object".
  report_.DesignPaperWidth(16.0);
  EXPECT_EQ(report_.LastError, -1);

  ASSERT_TRUE(report_.CreateAndConnect());
  // A second holder keeps the first object alive, so a new object could not turn up at its address
  // and pass the identity check.
  ComObject first(report_);
  EXPECT_FALSE(report_.CreateAndConnect(UnknownClass, ReportEventsIdText));
  EXPECT_TRUE(IsSameComObject(report_.Get(), first.Get()));
  EXPECT_TRUE(report_.EventReceiver.IsConnected()) << "the earlier connection stays";
}

TEST_F(GrReportTest, FailedConnectionLeavesAUsableObject) {
  // The slots belong to the report and not to a connection, so the recorder can be bound before
  // anything is created.
  EventRecorder recorder(report_);
  // False here does not mean empty: the class was found and the object is kept, and just the
  // connection is missing. The export below must therefore succeed without an event arriving.
  EXPECT_FALSE(report_.CreateAndConnect(ReportClassIdText, OtherInterface));
  EXPECT_FALSE(report_.EventReceiver.IsConnected());
  EXPECT_FALSE(report_.InsertReportHeader().IsEmpty());
  ExportThrough(report_);
  EXPECT_EQ(report_.LastError, 0);
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(GrReportTest, SecondCreationReplacesObjectAndConnection) {
  ASSERT_TRUE(report_.CreateAndConnect());
  // Keeps the replaced object alive so that its references can be counted and an export run
  // through it.
  ComObject first(report_);
  ASSERT_TRUE(report_.CreateAndConnect());
  EXPECT_FALSE(IsSameComObject(first.Get(), report_.Get()));
  // Zero covers the receiver's source and connection as well as the report's own hold on the
  // object.
  EXPECT_EQ(OtherReferences(first.Get()), 0u) << "the report let go of the first object";
  EventRecorder recorder(report_);
  ExportThrough(first);
  EXPECT_TRUE(recorder.events.empty()) << "the first object's events no longer arrive";
  // The same recorder now hears the new object, which proves that the silence before was not a
  // recorder that hears nothing.
  ExportThrough(report_);
  EXPECT_FALSE(recorder.events.empty());
}

// The component fires events while it exports; each arrives converted on its slot.
TEST_F(GrReportTest, EventsFromTheComponentArriveConverted) {
  ASSERT_TRUE(report_.CreateAndConnect());
  GrReportHeader header = report_.InsertReportHeader();
  GrControl control = header.Controls().Add();
  control.AsBarcode().Text(u"ABC-123");
  // Held by pointer so that it can be destroyed before the references are counted at the end.
  auto recording = std::make_unique<EventRecorder>(report_);
  const EventRecorder& recorder = *recording;
  ExportThrough(report_);
  // Compares the whole sequence, so a missing, extra or reordered event fails here.
  EXPECT_EQ(recorder.Ids(), (std::vector<DISPID>{30, 23, 22, 42, 4, 31}));
  const RecordedEvent* section = recorder.Find(23);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->holderClasses.at(0), u"GrHeaderBase");
  // The holder made for the event must wrap the very header inserted above, not another object.
  EXPECT_TRUE(IsSameComObject(section->objects.at(0).Get(), header.Get()));
  const RecordedEvent* drawn = recorder.Find(22);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->holderClasses.at(0), u"GrControlArgument");
  EXPECT_TRUE(IsSameComObject(drawn->objects.at(0).Get(), control.Get()));
  EXPECT_EQ(recorder.Find(42)->values.at(0).integer, 1);
  EXPECT_EQ(recorder.Find(4)->values.at(0).text, u"C:\\VadOraz\\条码.pdf");
  // The recorded events hold references to the control, which would otherwise be counted below.
  recording.reset();
  EXPECT_EQ(OtherReferences(control.Get()), 1u) << "only the section holds the control again";
}

// Events handed straight to the sink, as a source calls it.
struct SinkCase {
  DISPID id;
  std::vector<int> args;  // 0: an integer 12, 1: the text "12", 2: the control
  // False for an unknown id or for fewer arguments than the event declares. The sink answers S_OK
  // in those cases too.
  bool delivered;
  // The holder of each object argument, as "class < direct base".
  std::vector<std::u16string_view> holders = {};
};

// Gives back a VARIANT that owns its string or its reference, so the caller has to clear it. The
// control may be null as long as kind 2 is not asked for.
VARIANT Argument(int kind, IDispatch* control) {
  VARIANT v;
  if (kind == 0) {
    v.vt = VT_I4;
    v.lVal = 12;
  } else if (kind == 1) {
    v.vt = VT_BSTR;
    v.bstrVal = BstrFromText(u"12");
  } else {
    v.vt = VT_DISPATCH;
    v.pdispVal = control;
    // Balanced by VariantClear in InvokeSink.
    control->AddRef();
  }
  return v;
}

// Calls the report's sink the way an event source would, and leaves what the sink put into the
// result for the caller to check. The case's delivered and holders members are not used here.
HRESULT InvokeSink(GrReport& report, const SinkCase& c, IDispatch* control, VARIANT& result) {
  std::vector<VARIANT> args;
  // Automation passes arguments last first. The case {0, 1} becomes the text "12" at index 0 and
  // the integer 12 at index 1, and the sink has to turn them round again.
  for (auto it = c.args.rbegin(); it != c.args.rend(); ++it) args.push_back(Argument(*it, control));
  DISPPARAMS params{args.data(), nullptr, static_cast<uint32_t>(args.size()), 0};
  // Given a type beforehand, so that finding VT_EMPTY afterwards proves that the sink cleared it.
  result.vt = VT_I4;
  const HRESULT hr = report.EventReceiver.Sink()->Invoke(c.id, GUID_NULL, 0, DISPATCH_METHOD, &params, &result,
                                                         nullptr, nullptr);
  for (VARIANT& v : args) VariantClear(&v);
  return hr;
}

TEST_F(GrReportTest, SinkTakesEveryEventAndHandsBackNothing) {
  ASSERT_TRUE(report_.CreateAndConnect());
  GrControl control = report_.InsertReportHeader().Controls().Add();
  auto* dispatch = static_cast<IDispatch*>(control.Get());
  // The baseline to which the control's count must return after each case.
  const uint32_t references = OtherReferences(dispatch);
  // The 28 events with the arguments they declare, then the ones that must be ignored.
  const std::vector<SinkCase> cases = {
      {1, {}, true}, {2, {}, true}, {3, {}, true}, {4, {1}, true}, {5, {0, 1}, true},
      {20, {2}, true, {u"GrItemArgument < GrItemBase"}},
      {22, {2}, true, {u"GrControlArgument < GrControl"}},
      {23, {2}, true, {u"GrHeaderBase < GrItemBase"}},
      {24, {2, 2}, true, {u"GrControl < ComObject", u"GrControlEventData < ComObject"}},
      {25, {2}, true, {u"GrControlItemArgument < GrControl"}},
      {30, {}, true}, {31, {}, true},
      {32, {2}, true, {u"GrItemPairArgument < GrItemBase"}},
      {33, {2}, true, {u"GrItemPairArgument < GrItemBase"}},
      {34, {}, true}, {35, {}, true}, {36, {}, true}, {37, {}, true},
      {38, {}, true}, {39, {}, true}, {40, {}, true}, {41, {}, true}, {42, {0}, true}, {43, {}, true},
      {50, {2}, true, {u"GrObjectArgument < ComObject"}},
      {51, {2}, true, {u"GrObjectArgument < ComObject"}},
      {60, {2}, true, {u"GrPrintViewerObject < ComObject"}},
      {61, {2}, true, {u"GrDesignerObject < ComObject"}},
      {5, {0}, false}, {7, {}, false}, {24, {2}, false}, {0, {}, false}, {62, {2}, false},
  };
  for (const SinkCase& c : cases) {
    {
      // Lives in the inner block, so the references in its recorded events are gone when the count
      // is compared below.
      EventRecorder recorder(report_);
      VARIANT result;
      EXPECT_EQ(InvokeSink(report_, c, dispatch, result), S_OK) << c.id;
      EXPECT_EQ(result.vt, VT_EMPTY) << c.id;
      EXPECT_EQ(recorder.events.size(), c.delivered ? 1u : 0u) << c.id;
      if (!recorder.events.empty()) {
        const RecordedEvent& event = recorder.events[0];
        EXPECT_EQ(event.id, c.id);
        EXPECT_EQ(event.values.size(), c.args.size());
        // Arguments that are not objects have an empty class name and are skipped: event 24 yields
        // two entries here, event 5 none.
        std::vector<std::u16string> holders;
        for (size_t i = 0; i < event.values.size(); ++i)
          if (!event.holderClasses[i].empty()) holders.push_back(event.holderClasses[i] + u" < " + event.holderBases[i]);
        EXPECT_EQ(holders, std::vector<std::u16string>(c.holders.begin(), c.holders.end())) << c.id;
        // The entry is null for an integer or a text; otherwise it must be the control that was
        // passed in.
        for (const ComPtr<IUnknown>& object : event.objects)
          EXPECT_TRUE(!object || IsSameComObject(object.Get(), dispatch)) << c.id;
      }
    }
    EXPECT_EQ(OtherReferences(dispatch), references) << "the holders let go again: " << c.id;
  }
}

TEST_F(GrReportTest, ArgumentsConvertOrArriveEmpty) {
  ASSERT_TRUE(report_.CreateAndConnect());
  GrControl control = report_.InsertReportHeader().Controls().Add();
  auto* dispatch = static_cast<IDispatch*>(control.Get());
  EventRecorder recorder(report_);
  VARIANT result;
  // InvokeSink reads just the id and the arguments, so the flag in these cases has no effect.
  InvokeSink(report_, {42, {1}, true}, dispatch, result);   // the text "12" as an integer
  InvokeSink(report_, {4, {0}, true}, dispatch, result);    // the integer 12 as a text
  InvokeSink(report_, {22, {0}, true}, dispatch, result);   // an integer where an object belongs
  InvokeSink(report_, {5, {2, 2}, true}, dispatch, result); // objects for an integer and a text
  ASSERT_EQ(recorder.events.size(), 4u);
  EXPECT_EQ(recorder.events[0].values[0].integer, 12);
  EXPECT_EQ(recorder.events[1].values[0].text, u"12");
  // An unsuitable argument does not suppress the event: the slot still gets a holder of the
  // declared class, but an empty one.
  EXPECT_EQ(recorder.events[2].objects[0].Get(), nullptr);
  EXPECT_EQ(recorder.events[2].holderClasses[0], u"GrControlArgument");
  // Objects that cannot be converted arrive as zero and as an empty text.
  EXPECT_EQ(recorder.events[3].values[0].integer, 0);
  EXPECT_EQ(recorder.events[3].values[1].text, u"");
}

TEST_F(GrReportTest, UnconnectedSinkAnswersAndDeliversNothing) {
  EventRecorder recorder(report_);
  VARIANT result;
  // The sink can be called although nothing was created or connected. The control may be null
  // because event 1 takes no arguments.
  EXPECT_EQ(InvokeSink(report_, {1, {}, true}, nullptr, result), S_OK);
  EXPECT_EQ(result.vt, VT_EMPTY);
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(GrReportTest, CopiesShareTheObjectButNotTheConnection) {
  ASSERT_TRUE(report_.CreateAndConnect());
  EventRecorder recorder(report_);
  {
    GrReport copy(report_);
    EXPECT_TRUE(IsSameComObject(copy.Get(), report_.Get()));
    // A copy shares the object but starts without a connection and with unbound slots; otherwise
    // each event would arrive twice.
    EXPECT_FALSE(copy.EventReceiver.IsConnected());
    EXPECT_FALSE(copy.Events[0].IsBound());
    EXPECT_FALSE(copy.Equals(report_)) << "reports compare by identity";
    EXPECT_TRUE(copy.Equals(copy));
    GrReport assigned;
    // Assignment has to follow the same rule as copy construction.
    assigned = report_;
    EXPECT_TRUE(IsSameComObject(assigned.Get(), report_.Get()));
    EXPECT_FALSE(assigned.EventReceiver.IsConnected());
  }
  // Both copies are destroyed by now, and their ends must not have cut the original's connection.
  EXPECT_TRUE(report_.EventReceiver.IsConnected());
  ExportThrough(report_);
  EXPECT_FALSE(recorder.events.empty()) << "destroying the copy left the connection";
  report_.Reset();
  EXPECT_TRUE(report_.IsEmpty());
}

// The destructor ends the connection: the component holds no sink of the report afterwards, and
// its later events reach nothing.
TEST_F(GrReportTest, DestructionDisconnects) {
  // Created on the heap so that the test decides when the destructor runs.
  auto report = std::make_unique<GrReport>();
  ASSERT_TRUE(report->CreateAndConnect());
  // Keeps the component alive past the report, both for the counts and for the last export.
  ComObject component(*report);
  // The report, its receiver's source and its connection point, which counts for its container.
  EXPECT_EQ(OtherReferences(component.Get()), 3u);
  report.reset();
  EXPECT_EQ(OtherReferences(component.Get()), 0u);
  ExportThrough(component);
  // Having no listener is no error: the export still succeeds.
  EXPECT_EQ(component.LastError, 0);
}

}  // namespace
