/*
 * Checks how COM classes are found and created, either by class id or ProgID through an activation
 * context read from a manifest, or through a class object the program registers itself. The
 * fixture gives its tests an initialised apartment and a context built from Manifest, but that
 * context has no effect until a test activates it for the thread or makes it the process default.
 * The process default outlives a test body, so TearDown clears it. The tests outside the fixture
 * read manifests, parse ids and map paths without initialising an apartment.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <thread>
#include "TestCounter.h"
#include "platform/com/Activation.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ComPtr.h"
#include "platform/base/TextCodec.h"

namespace {

// Upper-case spelling of an id the manifest writes in lower case, so a lookup succeeds only if ids
// are compared by value and not as text.
constexpr std::u16string_view CounterText = u"{6D1A0C52-3B7E-4C11-9A5E-1F2D3C4B5A69}";
// The last MakeGuid argument fills the final group of the id: CLSID_NoEntry equals the manifest's
// {0b0b0002-0000-0000-0000-000000000002}, which the FindClass check further down relies on.
constexpr CLSID CLSID_Missing = MakeGuid(0x0B0B0001, 0, 0, 0, 1);
constexpr CLSID CLSID_NoEntry = MakeGuid(0x0B0B0002, 0, 0, 0, 2);
constexpr CLSID CLSID_Escape = MakeGuid(0x0B0B0003, 0, 0, 0, 3);

// Written as a side-by-side assembly manifest is; the class ids in lower case, as there.
constexpr std::u16string_view Manifest = uR"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity name="Tavrik.Tests" processorArchitecture="amd64" version="1.0.0.0" type="win32"/>
  <file name="testcomp.dll">
    <comClass clsid="{6d1a0c52-3b7e-4c11-9a5e-1f2d3c4b5a69}" progid="Tavrik.TestCounter.1" threadingModel="Apartment"/>
    <typelib tlbid="{6d1a0c55-3b7e-4c11-9a5e-1f2d3c4b5a69}" version="1.0" helpdir=""/>
  </file>
  <file name="missing.dll">
    <comClass clsid="{0b0b0001-0000-0000-0000-000000000001}" progid="Tavrik.Missing.1"/>
  </file>
  <file name="noentry.dll">
    <comClass clsid="{0b0b0002-0000-0000-0000-000000000002}" progid="Tavrik.NoEntry.1"/>
  </file>
  <file name="..\escape.dll">
    <comClass clsid="{0b0b0003-0000-0000-0000-000000000003}" progid="Tavrik.Escape.1"/>
  </file>
  <file name="broken.dll">
    <comClass clsid="not a class id" progid="Tavrik.Broken.1"/>
  </file>
</assembly>)";

// The path is made canonical because it is compared as text with the result of ModuleFolderOf; a
// symbolic link or ".." left in it would break that comparison. The folder must exist, or
// canonical throws.
std::u16string BinaryFolder() {
  return FromUtf8(std::filesystem::canonical(TAVRIK_BINARY_DIR "/bin").string());
}

class ActivationTest : public testing::Test {
protected:
  // S_OK rather than S_FALSE is required, so an apartment left initialised by an earlier test on
  // this thread shows up here.
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(ActivationContext::Create(Manifest, BinaryFolder(), &context_), S_OK);
  }
  // Balances the CoInitialize of SetUp and drops the process default, which would otherwise let
  // later tests find classes they expect to be missing.
  void TearDown() override {
    CoUninitialize();
    ActivationContext::SetProcessDefault(nullptr);
  }

  // Reads and writes the object's value by name, as a late-bound caller would.
  static void ExpectWorkingCounter(IDispatch* object) {
    // A writable array, because GetIDsOfNames takes pointers to non-const characters and a string
    // literal cannot be passed.
    OLECHAR name[] = u"Value";
    OLECHAR* names[] = {name};
    DISPID id = DISPID_UNKNOWN;
    ASSERT_EQ(object->GetIDsOfNames(GUID_NULL, names, 1, 0, &id), S_OK);
    VARIANT value;
    value.vt = VT_I4;
    value.lVal = 31;
    // A property put passes the new value as a named argument with this reserved id, hence one
    // argument and one named argument in the DISPPARAMS below.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&value, &named, 1, 1};
    ASSERT_EQ(object->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
    DISPPARAMS none;
    VARIANT result;
    ASSERT_EQ(object->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.lVal, 31);
  }

  // Created but not in force; each test decides how and when it takes effect.
  ActivationContext::Pointer context_;
};

// A text handed to CreateInstanceFromText and the exact result it must give.
struct CreationCase {
  std::u16string_view text;
  HRESULT hr;
};

// The error tells which step failed. A well-formed id that no entry has gives REGDB_E_CLASSNOTREG,
// and text that leads to no id gives CO_E_CLASSSTRING, as for Tavrik.Broken.1, whose entry is
// dropped on reading. The last three ProgIDs do resolve but fail at the library: Escape names a
// file outside the binary folder, which maps to an empty path and so ends like a missing file.
constexpr CreationCase CreationCases[] = {
    {CounterText, S_OK},
    {u"{6d1a0c52-3b7e-4c11-9a5e-1f2d3c4b5a69}", S_OK},
    {u" \t{6D1A0C52-3B7E-4C11-9A5E-1F2D3C4B5A69}", S_OK},
    {u"Tavrik.TestCounter.1", S_OK},
    {u"tavrik.testcounter.1", S_OK},
    {u"{00000000-0000-0000-0000-0000000000AB}", REGDB_E_CLASSNOTREG},
    {u"No.Such.Class", CO_E_CLASSSTRING},
    {u"Tavrik.Broken.1", CO_E_CLASSSTRING},
    {u"{6D1A0C52-3B7E}", CO_E_CLASSSTRING},
    {u"", CO_E_CLASSSTRING},
    {u"Tavrik.Missing.1", CO_E_DLLNOTFOUND},
    {u"Tavrik.NoEntry.1", CO_E_ERRORINDLL},
    {u"Tavrik.Escape.1", CO_E_DLLNOTFOUND},
};

TEST_F(ActivationTest, CreatesFromClassIdOrProgIdOfTheActiveContext) {
  ActivationScope scope(context_);
  for (const CreationCase& c : CreationCases) {
    SCOPED_TRACE(ToUtf8(c.text));
    ComPtr<IDispatch> object;
    // Kept so that the check after a failure reads the very pointer the call wrote to.
    void** slot = object.GetVoidAddressOf();
    ASSERT_EQ(CreateInstanceFromText(c.text, IID_IDispatch, slot), c.hr);
    if (Failed(c.hr)) {
      EXPECT_EQ(*slot, nullptr);
      continue;
    }
    ExpectWorkingCounter(object.Get());
  }
}

TEST_F(ActivationTest, ClassesAreFoundOnlyWhileAContextIsInForce) {
  ComPtr<IUnknown> object;
  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.GetVoidAddressOf()),
            REGDB_E_CLASSNOTREG);
  ActivationContext::SetProcessDefault(context_);
  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.GetVoidAddressOf()), S_OK);

  // An active context without the class falls back to the process default.
  ActivationContext::Pointer empty;
  ASSERT_EQ(ActivationContext::Create(u"<assembly/>", BinaryFolder(), &empty), S_OK);
  // Declared after the context it activates, so it is deactivated before that context's pointer
  // goes away.
  ActivationScope scope(empty);
  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.GetVoidAddressOf()), S_OK);
  // The empty context is still active here. The same call now failing shows that the success just
  // before came from the process default.
  ActivationContext::SetProcessDefault(nullptr);
  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.GetVoidAddressOf()),
            REGDB_E_CLASSNOTREG);
}

TEST_F(ActivationTest, ScopesNestAndRefuseOutOfOrderDeactivation) {
  EXPECT_EQ(ActivationContext::ThreadActive(), nullptr);
  const uintptr_t outer = ActivationContext::Activate(context_);
  // Activating null takes a place on the thread's stack too and has its own cookie, so it must be
  // undone before the outer one.
  const uintptr_t inner = ActivationContext::Activate(nullptr);
  // A refused deactivation must leave the stack as it was; the next two lines depend on that.
  EXPECT_EQ(ActivationContext::Deactivate(outer), E_UNEXPECTED);
  EXPECT_EQ(ActivationContext::Deactivate(inner), S_OK);
  EXPECT_EQ(ActivationContext::ThreadActive(), context_);
  std::thread([] { EXPECT_EQ(ActivationContext::ThreadActive(), nullptr) << "contexts are per thread"; }).join();
  EXPECT_EQ(ActivationContext::Deactivate(outer), S_OK);
  // A cookie is spent once used, so a second deactivation is refused.
  EXPECT_EQ(ActivationContext::Deactivate(outer), E_UNEXPECTED);
}

TEST_F(ActivationTest, CreationWantsAnApartmentOnTheCallingThread) {
  // The process default is visible to the new thread as well, which leaves the missing apartment
  // as the reason for the failure there.
  ActivationContext::SetProcessDefault(context_);
  HRESULT elsewhere = S_OK;
  std::thread([&] {
    IUnknown* object = nullptr;
    elsewhere = CreateInstanceFromText(CounterText, IID_IUnknown, reinterpret_cast<void**>(&object));
  }).join();
  EXPECT_EQ(elsewhere, CO_E_NOTINITIALIZED);
  // S_FALSE still counts as an initialisation and needs its own CoUninitialize. The one from SetUp
  // remains afterwards, so the apartment is still there.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "a second initialisation on the same thread";
  CoUninitialize();
  EXPECT_TRUE(IsApartmentInitialized());
}

TEST_F(ActivationTest, ContextAndAggregationAreChecked) {
  ActivationScope scope(context_);
  struct Case {
    uint32_t context;
    bool outer;
    HRESULT hr;
  };
  // A mask works if it includes an in-process server, whatever else it asks for. A local server
  // alone is a valid request that finds nothing, while an empty mask or an unknown bit is refused
  // as an argument. The last row passes an outer object, which the class does not support.
  constexpr Case Cases[] = {
      {CLSCTX_ALL, false, S_OK},
      {CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER, false, S_OK},
      {CLSCTX_LOCAL_SERVER, false, REGDB_E_CLASSNOTREG},
      {0, false, E_INVALIDARG},
      {0x80000000u, false, E_INVALIDARG},
      {CLSCTX_INPROC_SERVER, true, CLASS_E_NOAGGREGATION},
  };
  auto* outer = new TestCounter();
  for (const Case& c : Cases) {
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, c.outer ? static_cast<IDispatch*>(outer) : nullptr, c.context, IID_IUnknown,
                               object.GetVoidAddressOf()),
              c.hr)
        << c.context;
  }
  outer->Release();
  ComPtr<IUnknown> object;
  // The class is found, but its object lacks the requested interface, so the error differs from
  // that of an unknown class.
  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, object.GetVoidAddressOf()),
            E_NOINTERFACE);
  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ActivationTest, RegisteredClassObjectsServeWithoutAManifest) {
  // No context is in force in this test, so the registration is the sole source of the class.
  auto* factory = new ClassFactory(&CreateComponent<TestCounter>);
  uint32_t cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_TestCounter, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
  // The registration keeps its own reference; creation below still works after the creator's is
  // given up.
  factory->Release();
  ComPtr<IDispatch> object;
  ASSERT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_ALL, IID_IDispatch, object.GetVoidAddressOf()), S_OK);
  EXPECT_EQ(TestCounter::LiveObjects(), 1) << "made by this program's own class object";
  ExpectWorkingCounter(object.Get());
  object.Reset();
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_ALL, IID_IDispatch, object.GetVoidAddressOf()),
            REGDB_E_CLASSNOTREG);
}

TEST(ActivationContextTest, ReadsTheManifestsClassesAndMapsTheirFiles) {
  ActivationContext::Pointer context;
  // Five comClass entries are read and four kept: one unreadable id drops its own entry without
  // failing the whole manifest.
  ASSERT_EQ(ActivationContext::Create(Manifest, u"/opt/tavrik", &context), S_OK);
  ASSERT_EQ(context->Classes().size(), 4u) << "the class with an unreadable id is left out";
  const ManifestClass* counter = context->FindProgId(u"TAVRIK.TESTCOUNTER.1");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->clsid, CLSID_TestCounter);
  EXPECT_EQ(counter->threadingModel, u"Apartment");
  EXPECT_EQ(context->FindClass(CLSID_NoEntry)->progId, u"Tavrik.NoEntry.1");

  struct FileCase {
    std::u16string_view file;
    std::u16string_view path;
  };
  // Backslashes become slashes and ".dll" in either case becomes ".so", which is appended when
  // there is no extension: "sub\grdes6x64.DLL" gives "/opt/tavrik/sub/grdes6x64.so". Absolute
  // names, and names that climb out of the folder, give an empty path. In "sub/../../escape.dll"
  // the first ".." only undoes "sub"; the second one leaves the folder.
  constexpr FileCase FileCases[] = {
      {u"gregn6x64.dll", u"/opt/tavrik/gregn6x64.so"},
      {u"sub\\grdes6x64.DLL", u"/opt/tavrik/sub/grdes6x64.so"},
      {u"noextension", u"/opt/tavrik/noextension.so"},
      {u"..\\escape.dll", u""},
      {u"sub/../../escape.dll", u""},
      {u"/etc/escape.dll", u""},
      {u"C:\\escape.dll", u""},
      {u"", u""},
  };
  for (const FileCase& c : FileCases) {
    ManifestClass entry{CLSID_Missing, u"", std::u16string(c.file), u""};
    EXPECT_EQ(context->ServerPathOf(entry), c.path) << ToUtf8(c.file);
  }
}

TEST(ActivationContextTest, RefusesAManifestThatIsNotXml) {
  ActivationContext::Pointer context;
  // The elements are never closed, so parsing fails and no context is handed out.
  EXPECT_EQ(ActivationContext::Create(u"<assembly><file name='x.dll'>", u"/opt", &context), SXS_E_CANT_GEN_ACTCTX);
  EXPECT_EQ(context, nullptr);
}

TEST(ActivationTextTest, ClassIdsAndProgIdsFromText) {
  // Starts as a real id, so that GUID_NULL after the failed call below proves the output was
  // cleared.
  CLSID clsid = CLSID_Escape;
  EXPECT_EQ(CLSIDFromString(u"{6D1A0C52-3B7E-4C11-9A5E-1F2D3C4B5A69}", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_TestCounter);
  EXPECT_EQ(CLSIDFromString(u"Tavrik.TestCounter.1", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(clsid, GUID_NULL);
  IID iid;
  EXPECT_EQ(IIDFromString(u"{330F80F5-4568-4F70-BFCB-683D3B90FEBB}", &iid), S_OK);
  // Bad interface id text gives E_INVALIDARG, unlike CLSIDFromString, which answers
  // CO_E_CLASSSTRING.
  EXPECT_EQ(IIDFromString(u"330F80F5", &iid), E_INVALIDARG);
  EXPECT_EQ(CLSIDFromProgID(u"Tavrik.TestCounter.1", &clsid), CO_E_CLASSSTRING) << "no context in force";
  EXPECT_EQ(OleRun(nullptr), E_INVALIDARG);
}

TEST(ModuleFolderTest, NamesTheFolderOfTheModuleHoldingAnAddress) {
  // Any address inside a module will do: this function lies in the test program and
  // CoCreateInstance in the platform library. Null belongs to no module and gives empty text.
  EXPECT_EQ(ModuleFolderOf(reinterpret_cast<const void*>(&BinaryFolder)), BinaryFolder());
  EXPECT_EQ(ModuleFolderOf(reinterpret_cast<const void*>(&CoCreateInstance)), BinaryFolder())
      << "the platform library lies beside the tests";
  EXPECT_EQ(ModuleFolderOf(nullptr), u"");
}

}  // namespace
