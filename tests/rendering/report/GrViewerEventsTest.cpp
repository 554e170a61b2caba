/*
 * Feeds raw events into three wrappers' DispatchEvent and checks what arrives at their slots. Each
 * row of Cases names a wrapper, a dispatch id and arguments; RunCase turns these into variants,
 * binds a recorder to the slots, dispatches, and compares the recorded event with the expected
 * integers and holders. The reference count of an object on the stack shows whether the holders
 * let go of what they took. The remaining tests pin the id-to-slot tables, the wrappers' use
 * without a window, and the events a running viewer raises through its site.
 */
#include <atomic>
#include <vector>
#include "ViewerFixture.h"
#include "platform/com/Bstr.h"
#include "rendering/report/GrDesigner.h"
#include "rendering/report/GrPrintViewer.h"

namespace {

// An object to pass as an event argument.
class Thing final : public IUnknown {
public:
  // Answers for IUnknown and nothing else, and clears the result first, so a refused query leaves
  // null. A query for IDispatch fails, so a holder has to manage with the plain pointer.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    *object = this;
    AddRef();
    return S_OK;
  }
  // Reaching 0 deletes nothing, because the object lives on the test's stack. The count starts at
  // 1 for that owner, so 1 after a call means that the references taken were given back.
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override { return --refs; }
  std::atomic<uint32_t> refs{1};
};

enum class Wrapper { Display, Print, Designer };
enum class Arg { Integer, Text, Object };
struct ArgValue {
  Arg kind;
  int32_t number = 0;
  std::u16string_view text = u"";
};

constexpr ArgValue I(int32_t n) { return {Arg::Integer, n}; }
constexpr ArgValue T(std::u16string_view text) { return {Arg::Text, 0, text}; }
constexpr ArgValue O{Arg::Object};

// When delivered is false the three lists after it stay empty and are not compared. Otherwise they
// run in parallel, one entry for each argument the slot takes, which can be fewer than args holds.
struct DecodeCase {
  const char* name;
  Wrapper wrapper;
  DISPID id;
  std::vector<ArgValue> args;
  bool delivered;
  // An object argument has 0 here, which keeps the positions in step: {O, I(10), I(20)} is seen as
  // {0, 10, 20}.
  std::vector<int32_t> integers;           // as the slot's handler sees them
  std::vector<std::u16string> holders;     // holder class per argument, "" for none
  std::vector<bool> holdsThing;            // whether each holder holds the object passed
};

// Too few arguments drop the event, extra ones are ignored, and a wrong type is converted as far
// as it goes: the text 12 gives 12, x gives 0, and an integer in an object's place gives an empty
// holder of the right class. An integer too large for a signed byte becomes 0 and is not cut down:
// 300 has 44 in its low byte, yet 0 is expected.
const std::vector<DecodeCase> Cases = {
    {"click", Wrapper::Display, -600, {}, true, {}, {}, {}},
    {"click takes none of the extra arguments", Wrapper::Display, -600, {I(4)}, true, {}, {}, {}},
    {"key down", Wrapper::Display, -602, {I(13), I(2)}, true, {13, 2}, {u"", u""}, {false, false}},
    {"key press", Wrapper::Display, -603, {I(-65)}, true, {-65}, {u""}, {false}},
    {"key press past a signed byte", Wrapper::Display, -603, {I(300)}, true, {0}, {u""}, {false}},
    {"mouse down", Wrapper::Display, -605, {I(1), I(2), I(3), I(4)}, true, {1, 2, 3, 4}, {u"", u"", u"", u""},
     {false, false, false, false}},
    {"mouse down with three arguments", Wrapper::Display, -605, {I(1), I(2), I(3)}, false, {}, {}, {}},
    {"mouse move", Wrapper::Display, -606, {I(5), I(6), I(7)}, true, {5, 6, 7}, {u"", u"", u""}, {false, false, false}},
    {"mouse up takes the first four", Wrapper::Display, -607, {I(1), I(2), I(3), I(4), I(9)}, true, {1, 2, 3, 4},
     {u"", u"", u"", u""}, {false, false, false, false}},
    {"integers from texts", Wrapper::Display, 10, {T(u"12"), T(u"x")}, true, {12, 0}, {u"", u""}, {false, false}},
    {"control", Wrapper::Display, 2, {O}, true, {0}, {u"GrControl"}, {true}},
    {"header", Wrapper::Display, 3, {O}, true, {0}, {u"GrHeaderBase"}, {true}},
    {"leaf", Wrapper::Display, 6, {O}, true, {0}, {u"GrLeafArgument"}, {true}},
    {"second leaf kind", Wrapper::Display, 7, {O}, true, {0}, {u"GrLeafPairArgument"}, {true}},
    {"no object gives an empty holder", Wrapper::Display, 5, {I(3)}, true, {0}, {u"GrLeafArgument"}, {false}},
    {"item with a position", Wrapper::Display, 12, {O, I(10), I(20)}, true, {0, 10, 20},
     {u"GrControlItemArgument", u"", u""}, {true, false, false}},
    {"item without its position", Wrapper::Display, 13, {O, I(10)}, false, {}, {}, {}},
    {"page", Wrapper::Display, 31, {I(2)}, true, {2}, {u""}, {false}},
    {"page without its number", Wrapper::Display, 30, {}, false, {}, {}, {}},
    {"no arguments", Wrapper::Display, 29, {}, true, {}, {}, {}},
    {"an id outside the table", Wrapper::Display, 16, {}, false, {}, {}, {}},
    {"print viewer stock event", Wrapper::Print, -605, {I(1), I(2), I(3), I(4)}, true, {1, 2, 3, 4},
     {u"", u"", u"", u""}, {false, false, false, false}},
    {"print viewer bool", Wrapper::Print, 23, {I(7)}, true, {1}, {u""}, {false}},
    {"print viewer bool from a text", Wrapper::Print, 24, {T(u"abc")}, true, {0}, {u""}, {false}},
    {"print viewer integer missing", Wrapper::Print, 21, {}, false, {}, {}, {}},
    {"print viewer id outside its table", Wrapper::Print, 10, {I(1), I(2)}, false, {}, {}, {}},
    {"designer", Wrapper::Designer, 3, {}, true, {}, {}, {}},
    {"designer integer", Wrapper::Designer, 8, {I(7)}, true, {7}, {u""}, {false}},
    {"designer object", Wrapper::Designer, 9, {O}, true, {0}, {u"ComObject"}, {true}},
    {"designer has no stock events", Wrapper::Designer, -600, {}, false, {}, {}, {}},
};

// The arguments as the site hands them on, in declared order.
class ArgumentList {
public:
  // The list owns the strings it makes but borrows the object: punkVal is stored without AddRef,
  // so the destructor frees the BSTRs and leaves the object alone. The Thing must outlive the
  // list.
  ArgumentList(const std::vector<ArgValue>& values, Thing& thing) {
    for (const ArgValue& value : values) {
      VARIANT v;
      if (value.kind == Arg::Integer) {
        v.vt = VT_I4;
        v.lVal = value.number;
      } else if (value.kind == Arg::Text) {
        v.vt = VT_BSTR;
        v.bstrVal = BstrFromText(value.text);
      } else {
        v.vt = VT_UNKNOWN;
        v.punkVal = &thing;
      }
      list.push_back(v);
    }
  }
  ~ArgumentList() {
    for (VARIANT& v : list)
      if (v.vt == VT_BSTR) SysFreeString(v.bstrVal);
  }
  std::vector<VARIANT> list;
};

template <typename W>
void RunCase(const DecodeCase& c) {
  Thing thing;
  W wrapper;
  SlotRecorder recorder;
  recorder.BindAll(wrapper.Events, 9);
  ArgumentList args(c.args, thing);
  const auto count = static_cast<uint32_t>(args.list.size());
  EXPECT_EQ(W::DispatchEvent(&wrapper, &wrapper, 0, c.id, args.list.data(), count), 0) << "a handler's 5 stays inside";
  // With the count back at 1 the recorder keeps no reference either, so seen.objects below serves
  // for comparing addresses.
  EXPECT_EQ(thing.refs, 1u) << "the holders give their references back";
  ASSERT_EQ(recorder.events.size(), c.delivered ? 1u : 0u);
  if (!c.delivered) return;
  const SeenEvent& seen = recorder.events.front();
  EXPECT_EQ(seen.id, c.id);
  EXPECT_EQ(seen.sender, &wrapper);
  EXPECT_EQ(seen.tag, 9);
  EXPECT_EQ(seen.integers, c.integers);
  EXPECT_EQ(seen.holderClasses, c.holders);
  ASSERT_EQ(seen.objects.size(), c.holdsThing.size());
  for (size_t i = 0; i < seen.objects.size(); ++i)
    EXPECT_EQ(seen.objects[i] == &thing, c.holdsThing[i]) << "argument " << i;
}

class ViewerEventDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(ViewerEventDecoding, ReachesItsSlotConverted) {
  const DecodeCase& c = GetParam();
  // The wrapper class is a template argument, so the run-time value is turned into a type here.
  switch (c.wrapper) {
    case Wrapper::Display: RunCase<GrReportViewer>(c); break;
    case Wrapper::Print: RunCase<GrPrintViewer>(c); break;
    case Wrapper::Designer: RunCase<GrDesigner>(c); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, ViewerEventDecoding, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                           // Test names may hold no spaces, so letters and digits alone are kept:
                           // page without its number becomes pagewithoutitsnumber. Two case names
                           // that differ in spacing alone would collide.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// Each table gives every dispatch id one slot, in the order of the slots.
TEST(ViewerEventTables, GiveEachIdItsSlotInOrder) {
  struct Expected {
    size_t (*slotOf)(DISPID);
    size_t count;
    std::vector<DISPID> ids;
  };
  // A slot is the id's position in its list and cannot be computed from the id: in the display
  // viewer's list, id 9 comes after eight stock ids and 1 to 8, so it has slot 16, while id 22 has
  // slot 23.
  const std::vector<Expected> tables = {
      {&GrReportViewer::SlotOf, GrReportViewer::EventCount,
       {-600, -601, -602, -603, -604, -605, -606, -607, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 22, 29, 30,
        31}},
      {&GrPrintViewer::SlotOf, GrPrintViewer::EventCount,
       {-600, -601, -602, -603, -604, -605, -606, -607, 21, 22, 23, 24, 27, 28, 29, 30, 31}},
      {&GrDesigner::SlotOf, GrDesigner::EventCount, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Expected& table : tables) {
    ASSERT_EQ(table.ids.size(), table.count);
    for (size_t slot = 0; slot < table.ids.size(); ++slot) EXPECT_EQ(table.slotOf(table.ids[slot]), slot);
    // 16 and 0 stand in none of the lists; the slot count, one past the last slot, is the answer
    // for an unknown id.
    EXPECT_EQ(table.slotOf(16), table.count);
    EXPECT_EQ(table.slotOf(0), table.count);
  }
}

// The wrappers made for report events 60 and 61 never make a window and fix their own class ids.
TEST(ViewerEventTables, PrintViewerAndDesignerCarryAnObjectWithoutAWindow) {
  // Outlives the inner block, so the count can be read after both wrappers are gone: its own 1 and
  // the 2 held make 3, then 1 again.
  Thing thing;
  {
    GrPrintViewer printViewer;
    GrDesigner designer;
    printViewer.Object.Hold(&thing);
    designer.Object.Hold(&thing);
    EXPECT_EQ(printViewer.ClassIdText(), u"{44CBB5DE-5AFB-4C3D-8F3F-0F70CA5372AD}");
    EXPECT_EQ(designer.ClassIdText(), u"{6EDD80CB-9F08-4C71-B406-479E5CB80FCE}");
    EXPECT_FALSE(printViewer.HasWindow());
    EXPECT_EQ(thing.refs, 3u);
  }
  EXPECT_EQ(thing.refs, 1u);
}

// The display viewer's own events come through its site's connection while it works; nothing in
// the program binds them, so they end at empty slots.
TEST_F(ViewerTest, TheControlsEventsArriveThroughTheSite) {
  ViewerForm form;
  ASSERT_TRUE(form.Create(nullptr));
  form.BuildBarcodeReport();
  form.Viewer.Report(form.Report);
  form.Viewer.Start();
  form.Viewer.Stop();
  EXPECT_EQ(form.Viewer.Object.LastError, 0) << "unbound slots drop the events";

  // Bound after the first run, so the second run's events are the ones recorded, with the page
  // number in the middle one.
  SlotRecorder recorder;
  recorder.BindAll(form.Viewer.Events, 4);
  form.Viewer.Start();
  form.Viewer.Stop();
  ASSERT_EQ(recorder.Ids(), (std::vector<DISPID>{9, 30, 15}));
  EXPECT_EQ(recorder.events[1].integers, std::vector<int32_t>{1}) << "the page shown";
  EXPECT_EQ(recorder.events[1].sender, &form.Viewer);
  form.Close();
  form.Viewer.Start();
  EXPECT_EQ(recorder.events.size(), 3u) << "the closed window's control is no longer heard";
}

}  // namespace
