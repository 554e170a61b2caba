/*
 * Hosts a fake control in an ActiveXControlSite on a test form and checks its creation, its events
 * and its end. The fixture registers a class factory for the fake, so the site makes the control
 * from its class ID through COM. The test reaches that object through a static pointer, fires an
 * event on it and reads the entry that the bound handler left in the form's log. A second test
 * uses a class ID that the fixture does not register.
 */
#include "platform/framework/ActiveXControlSite.h"
#include <gtest/gtest.h>
#include "platform/com/Activation.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ConnectionPoint.h"
#include "tests/windows/TestForm.h"

namespace {

constexpr CLSID FakeViewerClsid = MakeGuid(0x1B5EA181, 0xA38D, 0x4F42, 0x88B2, 0x6AF74CF6D6C0);
constexpr IID FakeEventsIid = MakeGuid(0x330F80F5, 0x4568, 0x4F70, 0xBFCB, 0x683D3B90FEBB);

// A control with one event interface, served from this test program.
class FakeViewer final : public IConnectionPointContainer {
public:
  // COM creates the object, so the test has no pointer of its own; the constructor publishes it
  // here and the destructor clears it, which also shows when the control is gone.
  FakeViewer() { live = this; }
  ~FakeViewer() { live = nullptr; }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // The two interfaces are all that the fake offers, so the site has to manage with a control
    // that refuses any other.
    if (iid != IID_IUnknown && iid != IID_IConnectionPointContainer) return E_NOINTERFACE;
    *object = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    // The count is copied first because refs_ is gone once the object has deleted itself.
    const uint32_t left = --refs_;
    if (!left) delete this;
    return left;
  }
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override {
    if (points) *points = nullptr;
    return E_NOTIMPL;
  }
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
    return FindConnectionPointAmong({&events}, iid, point);
  }

  static inline FakeViewer* live = nullptr;
  ConnectionPoint events{this, FakeEventsIid};

private:
  // Starts at one, the reference that belongs to whoever created the object.
  uint32_t refs_ = 1;
};

class ActiveXControlSiteTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    CoInitialize(nullptr);
    factory_ = new ClassFactory(&CreateComponent<FakeViewer>);
    ASSERT_EQ(CoRegisterClassObject(FakeViewerClsid, factory_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the registration goes first, then the fixture's own reference, and
    // COM is closed last.
    CoRevokeClassObject(cookie_);
    factory_->Release();
    CoUninitialize();
    WindowTest::TearDown();
  }

private:
  ClassFactory* factory_ = nullptr;
  uint32_t cookie_ = 0;
};

// Writes the event as text, such as "event -605 10 20". It reads lVal without looking at vt, so it
// suits VT_I4 arguments only, and the owner must be a TestForm.
int RecordControlEvent(ObjectBase* owner, ObjectBase*, int32_t, DISPID id, const VARIANT* args, uint32_t count) {
  std::string entry = "event " + std::to_string(id);
  for (uint32_t i = 0; i < count; ++i) entry += " " + std::to_string(args[i].lVal);
  static_cast<TestForm*>(owner)->log.push_back(entry);
  return 0;
}

TEST_F(ActiveXControlSiteTest, CreatesTheControlInItsSiteAndHandsOnItsEventsInDeclaredOrder) {
  TestForm form;
  ActiveXControlSite site;
  // The text form of FakeViewerClsid; the two must stay equal or the site would ask for a class
  // that is not registered.
  site.SetClassIdText(u"{1B5EA181-A38D-4F42-88B2-6AF74CF6D6C0}");
  site.SetEventInterface(FakeEventsIid);
  site.SetVisible(false);
  // The handler is bound and the listener attached before the control is created. The single sink
  // checked below shows that the site has connected by the time the form is up.
  form.build = [&](TestForm& f) {
    site.ControlEvent.Bind(&RecordControlEvent, f.target, 0);
    site.AttachListener();
    site.Create(f, {270, 61, 299, 337}, 118);
  };
  form.Create(nullptr);
  ASSERT_NE(site.ControlUnknown(), nullptr);
  ASSERT_NE(FakeViewer::live, nullptr);
  EXPECT_EQ(FakeViewer::live->events.SinkCount(), 1u);

  std::array<VARIANT, 2> args;
  args[0].vt = args[1].vt = VT_I4;
  args[0].lVal = 10;
  args[1].lVal = 20;
  FakeViewer::live->events.Fire(-605, args);
  // Automation's DISPPARAMS holds arguments last first; the handler must still see them in the
  // order given to Fire, 10 before 20.
  EXPECT_EQ(form.log.back(), "event -605 10 20");

  form.Close();
  EXPECT_EQ(site.ControlUnknown(), nullptr);
  EXPECT_EQ(FakeViewer::live, nullptr) << "the control goes with its site window";
}

TEST_F(ActiveXControlSiteTest, AClassThatCannotBeMadeLeavesTheSiteEmpty) {
  TestForm form;
  ActiveXControlSite site;
  site.SetClassIdText(u"{44CBB5DE-5AFB-4C3D-8F3F-0F70CA5372AD}");
  form.build = [&](TestForm& f) { site.Create(f, {0, 0, 10, 10}, 118); };
  form.Create(nullptr);
  // A failed creation leaves the site's window in place: only the control is missing, and the
  // error can be read from CreationResult.
  EXPECT_TRUE(site.HasWindow());
  EXPECT_EQ(site.ControlUnknown(), nullptr);
  EXPECT_TRUE(Failed(site.CreationResult()));
  form.Close();
}

}  // namespace
