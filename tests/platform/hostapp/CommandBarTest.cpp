/*
 * Covers how a plug-in meets the host: installing a command bar and button, registering a command,
 * receiving events through a sink, and being led through load, session and unload. FakePlugin
 * stands on the other side of these calls, recording each event in `calls` and each lifecycle step
 * in `steps`. Its plain reference counter lets the tests see which references the host holds. The
 * last test checks how loading a module from disk reports failure.
 */
#include <gmock/gmock.h>
#include "platform/hostapp/PluginModule.h"
#include "platform/hostapp/PluginSession.h"
#include "tests/platform/hostapp/HostTestSupport.h"

namespace hostapp::test {
namespace {

using ::testing::ElementsAre;

// An application-event sink that records what the host hands it, and answers state queries
// when told to. It also plays a plug-in for the session driver.
class FakePlugin : public IVGAppPlugin {
public:
  // One Invoke as received; `commandId` is empty when the first argument is not a string.
  struct Call {
    DISPID id;
    uint32_t argumentCount;
    WideText commandId;
  };

  // COM's rules: the out pointer is null after a refusal, and a successful query adds a reference
  // that the caller must release.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IVGAppPlugin)) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++references; }
  // Only counts and never deletes, because the tests keep the object on the stack.
  uint32_t Release() override { return --references; }
  HRESULT GetTypeInfoCount(uint32_t*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Names cannot be looked up on this sink, so the host has to call Invoke with the fixed DISPIDs.
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                 uint32_t*) override {
    // DISPPARAMS holds arguments in reverse, so the first one is at cArgs - 1. A state query has
    // three: the command id at index 2, the by-reference answer at 1 and an empty variant at 0.
    const VARIANT& text = params->rgvarg[params->cArgs - 1];
    calls.push_back({id, params->cArgs, text.vt == VT_BSTR ? BstrToText(text.bstrVal) : u""});
    // With 0x77 the by-reference answer stays untouched, which lets a test see how the host
    // reports a sink that says nothing.
    if (id == DISPID_PLUGIN_COMMAND_STATE && answer != 0x77) {
      EXPECT_EQ(params->rgvarg[1].vt, VT_BYREF | VT_BOOL);
      EXPECT_EQ(params->rgvarg[0].vt, VT_EMPTY);
      *params->rgvarg[1].pboolVal = answer;
    }
    return S_OK;
  }
  HRESULT OnLoad(IVGApplication* application) override {
    steps.push_back(application ? "load" : "load(null)");
    return S_OK;
  }
  HRESULT StartSession() override { return Step("start"); }
  HRESULT StopSession() override { return Step("stop"); }
  HRESULT OnUnload() override { return Step("unload"); }

  HRESULT Step(const char* name) {
    steps.push_back(name);
    return S_OK;
  }

  // Starts at 1 for the test's own hold, so anything above that belongs to the host.
  uint32_t references = 1;
  VARIANT_BOOL answer = 0x77;  // 0x77: leave the answer alone
  std::vector<Call> calls;
  std::vector<std::string> steps;
};

class CommandBarTest : public HostFixture {
protected:
  ComPtr<IUICommandBars> Bars() {
    ComPtr<IUIFrame> frame;
    ComPtr<IUICommandBars> bars;
    App()->get_UiFrame(frame.GetAddressOf());
    frame->get_CommandBars(bars.GetAddressOf());
    return bars;
  }
};

// The plug-in's fallback installation: a new bar with one custom button.
TEST_F(CommandBarTest, AddedBarAndButtonAreRecorded) {
  ComPtr<IUICommandBar> bar;
  ASSERT_EQ(Bars()->Add(Bstr(u"Doradav2"), VgBarFloating, VARIANT_FALSE, bar.GetAddressOf()), S_OK);
  bar->put_Visible(1);
  ComPtr<IUICommandBarControls> controls;
  ComPtr<IUICommandBarControl> button;
  bar->get_Controls(controls.GetAddressOf());
  ASSERT_EQ(controls->AddCustomButton(Bstr(u"ab489730-8791-45d2-a825-b78bbe0d6a5d"), Bstr(u"Doradav2"), 1,
                                      VARIANT_FALSE, button.GetAddressOf()), S_OK);
  button->SetIcon(Bstr(u"D:\\TVRK.ico"));
  button->put_DisplayMode(VgDisplayImage);

  // Read from the host's model, not through the interfaces that set it, so a setter that returns
  // S_OK without storing its value is caught.
  auto node = host.FindCommandBar(u"Doradav2");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->position, VgBarFloating);
  EXPECT_FALSE(node->temporary);
  EXPECT_TRUE(node->visible);
  ASSERT_EQ(node->buttons.size(), 1u);
  EXPECT_EQ(node->buttons[0]->categoryId, u"ab489730-8791-45d2-a825-b78bbe0d6a5d");
  EXPECT_EQ(node->buttons[0]->commandId, u"Doradav2");
  EXPECT_EQ(node->buttons[0]->iconFile, u"D:\\TVRK.ico");
  EXPECT_EQ(node->buttons[0]->displayMode, VgDisplayImage);
}

// The plug-in's first path must fail on a missing bar and on a bar without a first button.
TEST_F(CommandBarTest, MissingBarOrButtonFailsWithDescription) {
  VARIANT name = TextVariant(u"Doradav2");
  ComPtr<IUICommandBars> bars = Bars();
  ComPtr<IUICommandBar> bar;
  // The same lookup is made before and after the bar exists, so the failure is known to come from
  // the missing bar and not from the name variant.
  EXPECT_EQ(bars->get_Item(name, bar.GetAddressOf()), DISP_E_BADINDEX);
  EXPECT_FALSE(TakeErrorDescription(bars.Get(), IID_IUICommandBars).empty());
  bars->Add(Bstr(u"Doradav2"), 4, VARIANT_FALSE, bar.GetAddressOf());
  ASSERT_EQ(bars->get_Item(name, bar.GetAddressOf()), S_OK);
  ComPtr<IUICommandBarControls> controls;
  ComPtr<IUICommandBarControl> button;
  bar->get_Controls(controls.GetAddressOf());
  // The bar exists but has no buttons yet, so item 1 is out of range.
  EXPECT_EQ(controls->get_Item(IntVariant(1), button.GetAddressOf()), DISP_E_BADINDEX);
  controls->AddCustomButton(Bstr(u"c"), Bstr(u"x"), 0, VARIANT_TRUE, button.GetAddressOf());
  controls->AddCustomButton(Bstr(u"c"), Bstr(u"y"), 1, VARIANT_TRUE, button.GetAddressOf());
  // The two buttons differ in their command ids, "x" and "y", so the id shows which one item 1
  // returned.
  ASSERT_EQ(controls->get_Item(IntVariant(1), button.GetAddressOf()), S_OK);
  BSTR id = nullptr;
  button->get_CommandId(&id);
  EXPECT_EQ(BstrToText(id), u"y");
  // A BSTR handed out by a getter belongs to the caller, who must free it.
  SysFreeString(id);
  VariantClear(&name);
}

TEST_F(CommandBarTest, RegisterCommandTellsNewFromKnown) {
  VARIANT_BOOL first = 0, second = 0;
  App()->RegisterCommand(Bstr(u"Doradav2"), Bstr(u"Doradav2"), Bstr(u"Doradav2"), &first);
  App()->RegisterCommand(Bstr(u"Doradav2"), Bstr(u"Doradav2"), Bstr(u"Doradav2"), &second);
  EXPECT_EQ(first, VARIANT_TRUE);
  EXPECT_EQ(second, VARIANT_FALSE);
  // Registering the known command again must not add a second entry.
  ASSERT_EQ(host.State().commands.size(), 1u);
  EXPECT_EQ(App()->RegisterCommand(Bstr(u""), Bstr(u""), Bstr(u""), &first), E_INVALIDARG);
}

TEST_F(CommandBarTest, SinksGetCommandsAndStateQueriesUntilUnsubscribed) {
  FakePlugin sink;
  int32_t first = 0, second = 0;
  ASSERT_EQ(App()->AdviseEvents(&sink, &first), S_OK);
  ASSERT_EQ(App()->AdviseEvents(&sink, &second), S_OK);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // One reference of the test's own plus one for each of the two subscriptions, although both name
  // the same sink.
  EXPECT_EQ(sink.references, 3u);
  EXPECT_EQ(App()->UnadviseEvents(second), S_OK);

  // One subscription is left after the second was cancelled, so one sink is reached and the
  // command is recorded once.
  EXPECT_EQ(host.RunCommand(u"Doradav2"), 1);
  CommandStateAnswer silent = host.QueryCommandState(u"Doradav2");
  sink.answer = VARIANT_TRUE;
  CommandStateAnswer enabled = host.QueryCommandState(u"Other");
  EXPECT_FALSE(silent.answered);
  EXPECT_TRUE(enabled.answered && enabled.enabled);
  // One command and two state queries; the query that got no answer is recorded too, as call 1, so
  // "Other" is call 2.
  ASSERT_EQ(sink.calls.size(), 3u);
  EXPECT_EQ(sink.calls[0].id, DISPID_PLUGIN_COMMAND);
  EXPECT_EQ(sink.calls[0].argumentCount, 1u);
  EXPECT_EQ(sink.calls[0].commandId, u"Doradav2");
  EXPECT_EQ(sink.calls[2].id, DISPID_PLUGIN_COMMAND_STATE);
  EXPECT_EQ(sink.calls[2].argumentCount, 3u);
  EXPECT_EQ(sink.calls[2].commandId, u"Other");

  EXPECT_EQ(App()->UnadviseEvents(first), S_OK);
  // A cookie works once: cancelling it again finds no connection and must not release the sink a
  // second time.
  EXPECT_EQ(App()->UnadviseEvents(first), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(host.RunCommand(u"Doradav2"), 0);
  // Back to the test's own reference, so the host has dropped both of its holds.
  EXPECT_EQ(sink.references, 1u);
  EXPECT_EQ(App()->AdviseEvents(nullptr, &first), E_POINTER);
}

TEST_F(CommandBarTest, AppWindowHandleIsSettableAndMayBeZero) {
  ComPtr<IVGAppWindow> window;
  App()->get_AppWindow(window.GetAddressOf());
  // Zero and a negative number must pass through unchanged. `read` starts at 7, which is not in
  // the list, so a getter that writes nothing is noticed.
  for (int32_t handle : {0x00010010, 0, -2}) {
    host.SetAppWindowHandle(handle);
    int32_t read = 7;
    window->get_Handle(&read);
    EXPECT_EQ(read, handle);
  }
}

TEST_F(CommandBarTest, SessionDriverCallsThePluginInTheHostsOrder) {
  FakePlugin plugin;
  PluginSession session(host, &plugin);
  session.Load();
  session.StartSession();
  session.StopSession();
  session.Unload();
  // The fake starts with one reference, and releasing the session must bring the count down to 0,
  // with nothing taken on the way left over.
  EXPECT_EQ(session.Release(), 0u);
  EXPECT_THAT(plugin.steps, ElementsAre("load", "start", "stop", "unload"));
  // One result for each of the four calls.
  EXPECT_EQ(session.Results().size(), 4u);
}

TEST(PluginModuleTest, MissingModuleOrExportIsReported) {
  std::string error;
  EXPECT_FALSE(PluginModule::Load("/nonexistent/Doradav2.so", error));
  EXPECT_FALSE(error.empty());
  // Cleared so that the next message cannot be a leftover from the first failure. The first path
  // does not exist; the second names a real library that loads but has no AttachPlugin.
  error.clear();
  EXPECT_FALSE(PluginModule::Load("libm.so.6", error));
  EXPECT_EQ(error, "the module has no AttachPlugin export");
}

}  // namespace
}  // namespace hostapp::test
