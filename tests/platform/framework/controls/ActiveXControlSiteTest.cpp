/*
 * Hosts a small control, made through COM activation, in an ActiveXControlSite on a test form. The
 * fixture registers a class factory for the control; creating the form runs its build function,
 * which creates the site and with it the control. Events then travel from the control's connection
 * point through the site's sink to a handler that writes them to the form's log. The static
 * pointer FakeViewer::live lets tests reach the control and see when it is destroyed.
 */
#include "platform/framework/controls/ActiveXControlSite.h"
#include <gtest/gtest.h>
#include "platform/com/Activation.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ConnectionPoint.h"
#include "tests/platform/framework/windows/TestForm.h"

namespace {

// Must match the class id text that the tests give to the site, or activation will not find the
// registered factory.
constexpr CLSID FakeViewerClsid = MakeGuid(0x1B5EA181, 0xA38D, 0x4F42, 0x88B2, 0x6AF74CF6D6C0);
constexpr IID FakeEventsIid = MakeGuid(0x330F80F5, 0x4568, 0x4F70, 0xBFCB, 0x683D3B90FEBB);

// The control's connection point, which also keeps the sink it is given, so that a test can call
// the sink as a careless control would.
class KeepingPoint final : public IConnectionPoint {
public:
  explicit KeepingPoint(ConnectionPoint& inner) : inner_(inner) {}

  // Queries and reference counts go to the wrapped point, which has the control as its owner. This
  // wrapper has no lifetime of its own and lives as a member of the control.
  HRESULT QueryInterface(REFIID iid, void** object) override { return inner_.QueryInterface(iid, object); }
  uint32_t AddRef() override { return inner_.AddRef(); }
  uint32_t Release() override { return inner_.Release(); }
  HRESULT GetConnectionInterface(IID* iid) override { return inner_.GetConnectionInterface(iid); }
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override {
    return inner_.GetConnectionPointContainer(container);
  }
  HRESULT Advise(IUnknown* sink, uint32_t* cookie) override {
    // Keeps a counted reference to the sink's IDispatch, in addition to the connection that the
    // inner point records.
    if (sink) sink->QueryInterface(IID_IDispatch, kept.GetVoidAddressOf());
    return inner_.Advise(sink, cookie);
  }
  HRESULT Unadvise(uint32_t cookie) override {
    // Drops the extra reference as well, so that a disconnected sink is not kept alive by the
    // test's copy.
    kept.Reset();
    return inner_.Unadvise(cookie);
  }
  HRESULT EnumConnections(IEnumConnections** connections) override { return inner_.EnumConnections(connections); }

  ComPtr<IDispatch> kept;

private:
  ConnectionPoint& inner_;
};

// A control with one event interface, served from this test program.
class FakeViewer final : public IConnectionPointContainer {
public:
  // Assumes one control at a time: a second would overwrite the pointer, and destroying either
  // would clear it.
  FakeViewer() { live = this; }
  ~FakeViewer() { live = nullptr; }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPointContainer) return E_NOINTERFACE;
    *object = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    const uint32_t left = --refs_;
    if (!left) delete this;
    return left;
  }
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override {
    if (points) *points = nullptr;
    return E_NOTIMPL;
  }
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
    const HRESULT hr = FindConnectionPointAmong({&events}, iid, point);
    // Hands out the wrapper in place of the point that was found. Since its AddRef and Release act
    // on events, the caller's Release still balances the reference taken there.
    if (Succeeded(hr)) *point = &keeping;
    return hr;
  }

  static inline FakeViewer* live = nullptr;
  // Declared before keeping, which refers to it. Members are destroyed in reverse order, so the
  // wrapper goes first.
  ConnectionPoint events{this, FakeEventsIid};
  KeepingPoint keeping{events};

private:
  uint32_t refs_ = 1;
};

class ActiveXControlSiteTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    // COM has to be initialized before the factory can be registered, and TearDown undoes the
    // steps in reverse: revoke, release the test's own reference, uninitialize.
    CoInitialize(nullptr);
    factory_ = new ClassFactory(&CreateComponent<FakeViewer>);
    ASSERT_EQ(CoRegisterClassObject(FakeViewerClsid, factory_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
  }
  void TearDown() override {
    CoRevokeClassObject(cookie_);
    factory_->Release();
    CoUninitialize();
    WindowTest::TearDown();
  }

private:
  ClassFactory* factory_ = nullptr;
  uint32_t cookie_ = 0;
};

// Turns an event into one line such as "event -605 10 20". The owner must be a TestForm, as bound
// in the tests, and every argument must be a VT_I4 because lVal is read without looking at the
// tag.
int RecordControlEvent(ObjectBase* owner, ObjectBase*, int32_t, DISPID id, const VARIANT* args, uint32_t count) {
  std::string entry = "event " + std::to_string(id);
  for (uint32_t i = 0; i < count; ++i) entry += " " + std::to_string(args[i].lVal);
  static_cast<TestForm*>(owner)->log.push_back(entry);
  return 0;
}

TEST_F(ActiveXControlSiteTest, CreatesTheControlInItsSiteAndHandsOnItsEventsInDeclaredOrder) {
  TestForm form;
  ActiveXControlSite site;
  site.SetClassIdText(u"{1B5EA181-A38D-4F42-88B2-6AF74CF6D6C0}");
  site.SetEventInterface(FakeEventsIid);
  site.SetVisible(false);
  // Runs while the form is being created. The handler is bound and the listener attached before
  // the site creates the control, so both are in place when events can first arrive.
  form.build = [&](TestForm& f) {
    site.ControlEvent.Bind(&RecordControlEvent, f.target, 0);
    site.AttachListener();
    site.Create(f, {270, 61, 299, 337}, 118);
  };
  form.Create(nullptr);
  ASSERT_NE(site.ControlUnknown(), nullptr);
  ASSERT_NE(FakeViewer::live, nullptr);
  // The site has connected exactly one sink, so an event is logged once.
  EXPECT_EQ(FakeViewer::live->events.SinkCount(), 1u);

  std::array<VARIANT, 2> args;
  args[0].vt = args[1].vt = VT_I4;
  args[0].lVal = 10;
  args[1].lVal = 20;
  FakeViewer::live->events.Fire(-605, args);
  // The arguments arrive in the order in which they were given to Fire.
  EXPECT_EQ(form.log.back(), "event -605 10 20");

  form.Close();
  EXPECT_EQ(site.ControlUnknown(), nullptr);
  EXPECT_EQ(FakeViewer::live, nullptr) << "the control goes with its site window";
}

// A call whose count promises arguments it does not hand over is dropped; calls that promise
// none are delivered.
TEST_F(ActiveXControlSiteTest, AnEventCountingArgumentsItDoesNotCarryIsDropped) {
  TestForm form;
  ActiveXControlSite site;
  site.SetClassIdText(u"{1B5EA181-A38D-4F42-88B2-6AF74CF6D6C0}");
  site.SetEventInterface(FakeEventsIid);
  form.build = [&](TestForm& f) {
    site.ControlEvent.Bind(&RecordControlEvent, f.target, 0);
    site.AttachListener();
    site.Create(f, {0, 0, 100, 100}, 118);
  };
  form.Create(nullptr);
  ASSERT_NE(FakeViewer::live, nullptr);
  // A reference of the test's own, so the sink can be called directly without going through Fire.
  const ComPtr<IDispatch> sink = FakeViewer::live->keeping.kept;
  ASSERT_TRUE(sink);
  // The first claims four arguments but has a null argument array, so reading any of them would
  // follow a null pointer. The second is consistent, with no array and a count of 0.
  DISPPARAMS counted{nullptr, nullptr, 4, 0}, empty{nullptr, nullptr, 0, 0};
  const struct {
    DISPPARAMS* params;
    const char* logged;  // null: dropped
  } cases[] = {{&counted, nullptr}, {&empty, "event -605"}, {nullptr, "event -605"}};
  for (const auto& c : cases) {
    form.log.clear();
    VARIANT result;
    // Success is returned even for the dropped call, so the control is not told; the log is what
    // tells the cases apart.
    EXPECT_EQ(sink->Invoke(-605, GUID_NULL, 0, DISPATCH_METHOD, c.params, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_EMPTY);
    EXPECT_EQ(form.log, c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
  }
  form.Close();
}

TEST_F(ActiveXControlSiteTest, AClassThatCannotBeMadeLeavesTheSiteEmpty) {
  TestForm form;
  ActiveXControlSite site;
  // A class id that the fixture does not register, so creating the control has to fail.
  site.SetClassIdText(u"{44CBB5DE-5AFB-4C3D-8F3F-0F70CA5372AD}");
  form.build = [&](TestForm& f) { site.Create(f, {0, 0, 10, 10}, 118); };
  form.Create(nullptr);
  // The failure stays confined to the control: the site still has its window, and CreationResult
  // keeps the failing code for whoever asks.
  EXPECT_TRUE(site.HasWindow());
  EXPECT_EQ(site.ControlUnknown(), nullptr);
  EXPECT_TRUE(Failed(site.CreationResult()));
  form.Close();
}

}  // namespace
