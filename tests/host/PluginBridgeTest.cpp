/*
 * Calls the plug-in object through its COM interface, as the host does, and checks its reference
 * counts, its answers and its cleanup. An object comes from Attach, receives the application in
 * OnLoad, installs its command and event sink in StartSession and gives things back in OnUnload.
 * OnLoad takes two references to the application, one for the object and one shared by the module,
 * so one object's calls can change what another can reach. Host failures are injected through
 * Faults to show that the plug-in still returns S_OK.
 */
#include "tests/host/PluginFixture.h"
#include <array>
#include <cstdio>
#include <string>
#include "platform/framework/windows/WindowRegistry.h"
#include "platform/vgcore/VGCore.h"
#include "tests/support/TestVariants.h"

namespace {

// The variant points at the caller's variable, so that variable must outlive the call.
// VariantClear does not touch what a by-reference variant points to, which is why one can sit in
// Args beside owned texts.
VARIANT BoolRef(VARIANT_BOOL* answer) {
  VARIANT v;
  v.vt = VT_BYREF | VT_BOOL;
  v.pboolVal = answer;
  return v;
}

// Owns the texts of a call's arguments.
struct Args {
  std::vector<VARIANT> values;
  ~Args() {
    for (auto& v : values) VariantClear(&v);
  }
};

using PluginEntry = PluginFixture;

TEST_F(PluginEntry, EveryAttachMakesAnIndependentObjectWithCountOne) {
  uint32_t first = 0, second = 0;
  IVGAppPlugin* a = Attach(&first);
  IVGAppPlugin* b = Attach(&second);
  EXPECT_EQ(first, 0x100u);
  EXPECT_EQ(second, 0x100u);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // AddRef and Release return the new count, so 2 and then 1 show that the object started with a
  // single reference, and leave it as it was.
  EXPECT_EQ(a->AddRef(), 2u);
  EXPECT_EQ(a->Release(), 1u);
  EXPECT_EQ(b->AddRef(), 2u);
  EXPECT_EQ(b->Release(), 1u);
}

// A new plug-in object empties the module's shared application, giving back its reference: the
// first object's calls that start from it no longer reach the host.
TEST_F(PluginEntry, ASecondAttachEmptiesTheSharedApplication) {
  const uint32_t before = ApplicationRefs();
  IVGAppPlugin* first = Attach();
  first->OnLoad(host->Application());
  ASSERT_EQ(ApplicationRefs(), before + 2) << "the object's own and the shared reference";
  Attach();
  EXPECT_EQ(ApplicationRefs(), before + 1);
  // With a document open and an application to ask, the query would be answered, so the untouched
  // value below can only come from the emptied application.
  host->NewDocument(u"doc");
  // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so any answer written by the plug-in
  // would show.
  VARIANT_BOOL answer = 7;
  Args args;
  args.values = {TextVariant(u"Doradav2"), BoolRef(&answer), IntVariant(0)};
  EXPECT_EQ(InvokePlugin(first, DISPID_PLUGIN_COMMAND_STATE, args.values), S_OK);
  EXPECT_EQ(answer, 7) << "the first object's command-state query finds no application to ask";
}

TEST_F(PluginEntry, QueryInterfaceAnswersItsThreeIdsWithOnePointer) {
  IVGAppPlugin* plugin = Attach();
  // Each successful query adds a reference: 1 grows to 4 over the three ids. The AddRef below then
  // gives 5, which shows that the refused query took none, and four releases bring the count back
  // to 1.
  uint32_t expectedCount = 1;
  for (const IID* iid : {&IID_IUnknown, &IID_IDispatch, &IID_IVGAppPlugin}) {
    void* out = nullptr;
    EXPECT_EQ(plugin->QueryInterface(*iid, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(plugin));
    ++expectedCount;
  }
  // Starts as a non-null value to show that a refused query clears the pointer.
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(plugin->QueryInterface(IID_IVGApplication, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(plugin->AddRef(), expectedCount + 1);
  for (uint32_t i = 0; i < 3; ++i) plugin->Release();
  EXPECT_EQ(plugin->Release(), 1u);
}

// The starting values are arbitrary markers that are only compared, never dereferenced; a slot
// that wrote to its output before refusing would change them.
TEST_F(PluginEntry, TypeInformationSlotsAreNotImplementedAndWriteNothing) {
  IVGAppPlugin* plugin = Attach();
  uint32_t count = 77;
  ITypeInfo* info = reinterpret_cast<ITypeInfo*>(0x2);
  DISPID id = 55;
  OLECHAR name[] = u"Doradav2";
  OLECHAR* names[] = {name};
  EXPECT_EQ(plugin->GetTypeInfoCount(&count), E_NOTIMPL);
  EXPECT_EQ(plugin->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info), E_NOTIMPL);
  EXPECT_EQ(plugin->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), E_NOTIMPL);
  EXPECT_EQ(count, 77u);
  EXPECT_EQ(info, reinterpret_cast<ITypeInfo*>(0x2));
  EXPECT_EQ(id, 55);
}

TEST_F(PluginEntry, ReleaseFromOneDestroysTheObjectAndItsWindow) {
  IVGAppPlugin* plugin = Attach();
  ASSERT_EQ(plugin->OnLoad(host->Application()), S_OK);
  host->NewDocument(u"doc");
  ASSERT_EQ(plugin->StartSession(), S_OK);
  host->RunCommand(u"Doradav2");
  ASSERT_EQ(MainWindows().size(), 1u);
  plugin->OnUnload();
  // The fixture's list is emptied first, so that it keeps no pointer to the object that the next
  // Release destroys.
  attached.clear();
  EXPECT_EQ(plugin->Release(), 0u);
  EXPECT_TRUE(MainWindows().empty());
}

TEST_F(PluginEntry, CommandDispatchNeedsExactlyOneArgument) {
  IVGAppPlugin* plugin = Attach();
  plugin->OnLoad(host->Application());
  // The case that opens a window comes last: the window stays open, and MainWindows would count it
  // in any case placed after it.
  struct Case {
    int arguments;
    size_t windows;
  } cases[] = {{0, 0}, {2, 0}, {1, 1}};
  for (const auto& c : cases) {
    Args args;
    for (int i = 0; i < c.arguments; ++i) args.values.push_back(TextVariant(u"Doradav2"));
    EXPECT_EQ(InvokePlugin(plugin, DISPID_PLUGIN_COMMAND, args.values), S_OK);
    EXPECT_EQ(MainWindows().size(), c.windows) << c.arguments << " arguments";
  }
  Args integer;
  integer.values.push_back(IntVariant(20));  // not a text: read as no command
  EXPECT_EQ(InvokePlugin(plugin, DISPID_PLUGIN_COMMAND, integer.values), S_OK);
  // An unknown dispatch id is accepted and ignored, not reported as an error.
  EXPECT_EQ(InvokePlugin(plugin, 999, {}), S_OK);
}

TEST_F(PluginEntry, CommandStateIsAnsweredOnlyWithADocumentOpen) {
  IVGAppPlugin* plugin = Attach();
  plugin->OnLoad(host->Application());
  VARIANT_BOOL answer = 7;
  {
    Args args;
    args.values = {TextVariant(u"AnyCommand"), BoolRef(&answer), IntVariant(0)};
    EXPECT_EQ(InvokePlugin(plugin, DISPID_PLUGIN_COMMAND_STATE, args.values), S_OK);
    EXPECT_EQ(answer, 7) << "no document: the host keeps its own value";
  }
  host->NewDocument(u"doc");
  {
    Args args;
    args.values = {TextVariant(u"AnyCommand"), BoolRef(&answer), IntVariant(0)};
    EXPECT_EQ(InvokePlugin(plugin, DISPID_PLUGIN_COMMAND_STATE, args.values), S_OK);
    // The query is answered with true for a command name that the plug-in does not own, so the
    // open document decides and not the name.
    EXPECT_EQ(answer, VARIANT_TRUE);
  }
  // Set back to the marker, because the answer just received would hide whether the next two calls
  // write anything.
  answer = 7;
  Args two;
  two.values = {TextVariant(u"AnyCommand"), BoolRef(&answer)};
  EXPECT_EQ(InvokePlugin(plugin, DISPID_PLUGIN_COMMAND_STATE, two.values), S_OK);
  EXPECT_EQ(answer, 7);
  // A host failure while counting documents does not cross back into the host.
  host->Faults().FailAt("Application.GetDocumentList", 1, E_FAIL, u"no list");
  Args args;
  args.values = {TextVariant(u"AnyCommand"), BoolRef(&answer), IntVariant(0)};
  EXPECT_EQ(InvokePlugin(plugin, DISPID_PLUGIN_COMMAND_STATE, args.values), S_OK);
  EXPECT_EQ(answer, 7);
}

TEST_F(PluginEntry, LoadWithNullApplicationKeepsWhatWasThere) {
  IVGAppPlugin* plugin = Attach();
  EXPECT_EQ(plugin->OnLoad(nullptr), S_OK);
  EXPECT_EQ(plugin->StartSession(), S_OK);
  EXPECT_TRUE(host->State().commands.empty()) << "nothing to install the command with";
  // Counted only after the null load, so the difference below belongs to the real load alone.
  const uint32_t before = ApplicationRefs();
  EXPECT_EQ(plugin->OnLoad(host->Application()), S_OK);
  EXPECT_EQ(ApplicationRefs(), before + 2) << "the object's own and the shared reference";
  EXPECT_EQ(plugin->OnLoad(nullptr), S_OK);
  EXPECT_EQ(ApplicationRefs(), before + 1) << "the shared reference is emptied, the object's kept";
}

TEST_F(PluginEntry, UnloadBeforeAndAfterASessionStart) {
  IVGAppPlugin* plugin = Attach();
  EXPECT_EQ(plugin->OnUnload(), S_OK);  // nothing loaded yet
  const uint32_t before = ApplicationRefs();
  plugin->OnLoad(host->Application());
  EXPECT_EQ(plugin->OnUnload(), S_OK);
  EXPECT_EQ(ApplicationRefs(), before + 1) << "the shared reference is given back";
  plugin->OnLoad(host->Application());
  plugin->StartSession();
  ASSERT_EQ(host->State().sinks.size(), 1u);
  // The refused removal must not surface from OnUnload. No second session is started after it, so
  // the later load and unload have to end with the sink from the first session gone.
  host->Faults().FailAt("Application.UnadviseEvents", 1, E_FAIL, u"refused");
  EXPECT_EQ(plugin->OnUnload(), S_OK);
  plugin->OnLoad(host->Application());
  EXPECT_EQ(plugin->OnUnload(), S_OK);
  EXPECT_TRUE(host->State().sinks.empty());
}

// The module exports its entry and no other function.
TEST(PluginModuleFile, ExportsOnlyAttachPlugin) {
  FILE* pipe = popen("nm -D --defined-only " TAVRIK_BINARY_DIR "/bin/Doradav2.so", "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> functions;
  std::array<char, 512> line{};
  while (fgets(line.data(), line.size(), pipe)) {
    std::string text(line.data());
    // In nm's output T marks a global function, W a weak symbol and i an indirect function;
    // exported data has other letters and is passed over.
    if (text.find(" T ") != std::string::npos || text.find(" W ") != std::string::npos ||
        text.find(" i ") != std::string::npos)
      functions.push_back(text.substr(text.rfind(' ') + 1));
  }
  pclose(pipe);
  ASSERT_EQ(functions.size(), 1u);
  EXPECT_EQ(functions[0], "AttachPlugin\n");
}

}  // namespace
