/*
 * Tests the report viewer as a control hosted in a form, from creation through running, copying
 * and streaming to destruction. Two references matter throughout: ControlUnknown is the control
 * the site currently hosts, while Object is the viewer's own holder, which outlasts the window.
 * Class lookup depends on the activation context in force when the form is created, so tests that
 * change the context do so first. Recorders and the event target show whether events still reach
 * their viewer.
 */
#include <filesystem>
#include "ViewerFixture.h"
#include "platform/com/Activation.h"
#include "platform/framework/comclient/DispatchInvoke.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/WindowRegistry.h"

namespace {

using GrReportViewerTest = ViewerTest;

bool ReadFlag(ComObject& object, std::u16string_view name) {
  return DispatchCallBool(object, DispatchAccess::Get, name, 0, u"");
}

// References the object holds besides the caller's own.
uint32_t OtherReferences(IUnknown* object) {
  // The remaining count includes the caller's own reference, hence the subtraction: 1 means that
  // one other place still holds the object.
  object->AddRef();
  return object->Release() - 1;
}

TEST_F(GrReportViewerTest, IsCreatedHiddenInsideTheFormsCreationAndConnectedInItsCreatedEvent) {
  ViewerForm form;
  ASSERT_TRUE(form.Create(nullptr));
  ASSERT_TRUE(form.Viewer.HasWindow());
  EXPECT_FALSE(form.Viewer.IsVisible());
  EXPECT_EQ(form.Viewer.Rect(), (WindowRect{10, 10, 700, 300}));
  EXPECT_EQ(form.Viewer.Id(), 118);
  EXPECT_EQ(form.Viewer.ClassIdText(), u"{1B5EA181-A38D-4F42-88B2-6AF74CF6D6C0}");
  ASSERT_EQ(form.Viewer.CreationResult(), S_OK);
  // Checked for null first, so that the identity check below compares a real control.
  ASSERT_NE(form.Viewer.ControlUnknown(), nullptr);
  EXPECT_TRUE(IsSameComObject(form.Viewer.Object.Get(), form.Viewer.ControlUnknown()));
  // Asked of the control itself through the holder, not of members of the viewer.
  EXPECT_TRUE(ReadFlag(form.Viewer.Object, u"GridCanShrink"));
  EXPECT_TRUE(ReadFlag(form.Viewer.Object, u"ResizeToFit"));
  EXPECT_FALSE(form.Report.IsEmpty()) << "the report object resolves through the same context";
  form.Close();
  // Closing empties the site, but not the viewer's holder.
  EXPECT_EQ(form.Viewer.ControlUnknown(), nullptr);
  EXPECT_FALSE(form.Viewer.Object.IsEmpty()) << "the holder keeps the last control until it is replaced";
}

// Nothing is registered: only the plug-in's context, in force around window creation, finds the
// component's classes.
TEST_F(GrReportViewerTest, WithoutTheModuleContextNoControlIsCreated) {
  // Has to go before the form is created, because the lookup happens during creation.
  context_.reset();
  ViewerForm form;
  ASSERT_TRUE(form.Create(nullptr));
  // The host window comes up even when its control does not, so a window handle alone says nothing
  // about the control; CreationResult tells why it is absent.
  EXPECT_TRUE(form.Viewer.HasWindow());
  EXPECT_EQ(form.Viewer.ControlUnknown(), nullptr);
  EXPECT_EQ(form.Viewer.CreationResult(), REGDB_E_CLASSNOTREG);
  EXPECT_TRUE(form.Report.IsEmpty());
  form.Close();
}

TEST_F(GrReportViewerTest, RunsTheReportItIsGiven) {
  ViewerForm form;
  ASSERT_TRUE(form.Create(nullptr));
  GrReportViewer& viewer = form.Viewer;
  EXPECT_FALSE(viewer.Running());
  // Asking whether an idle viewer runs is a valid call, unlike starting one that has no report.
  EXPECT_EQ(viewer.Object.LastError, 0);
  viewer.Start();
  EXPECT_NE(viewer.Object.LastError, 0) << "nothing to show yet";
  EXPECT_FALSE(viewer.Running());

  form.BuildBarcodeReport();
  viewer.Report(form.Report);
  // Zero again after the failed Start, so LastError speaks for the latest call and must be read
  // right after the call in question.
  EXPECT_EQ(viewer.Object.LastError, 0);
  ComObject shown;
  // Read back from the control to show that it received this very report and not a copy.
  ASSERT_TRUE(DispatchGetObject(viewer.Object, shown, DispatchAccess::Get, u"Report", 0, u""));
  EXPECT_TRUE(IsSameComObject(shown.Get(), form.Report.Get()));

  viewer.Start();
  EXPECT_TRUE(viewer.Running());
  viewer.Stop();
  EXPECT_FALSE(viewer.Running());
  EXPECT_EQ(viewer.Object.LastError, 0);

  // Passes an object of the wrong kind; the control's refusal shows up in LastError.
  viewer.Report(form.ReportControl);
  EXPECT_NE(viewer.Object.LastError, 0) << "a control is no report";
  form.Close();
}

// The window opened again makes a new control; the holder moves to it and lets the old one go.
TEST_F(GrReportViewerTest, EachShowingConnectsItsOwnControl) {
  ViewerForm form;
  ASSERT_TRUE(form.Create(nullptr));
  // An extra reference keeps the first control alive, so that its count can be read and the second
  // control cannot reuse its address.
  ComPtr<IUnknown> first(form.Viewer.Object.Get());
  form.Close();
  EXPECT_EQ(OtherReferences(first.Get()), 1u) << "only the holder keeps the closed window's control";
  ASSERT_TRUE(form.Create(nullptr));
  EXPECT_FALSE(IsSameComObject(form.Viewer.Object.Get(), first.Get()));
  EXPECT_TRUE(IsSameComObject(form.Viewer.Object.Get(), form.Viewer.ControlUnknown()));
  // Connecting the new control replaced the holder's reference, which was the last one besides the
  // test's.
  EXPECT_EQ(OtherReferences(first.Get()), 0u);
  form.Close();
}

TEST_F(GrReportViewerTest, ACopySharesTheControlAndLeavesItRunningWhenDestroyed) {
  ViewerForm form;
  form.showReport = true;
  ASSERT_TRUE(form.Create(nullptr));
  SlotRecorder recorder;
  recorder.BindAll(form.Viewer.Events, 3);
  {
    GrReportViewer copy(form.Viewer);
    EXPECT_TRUE(IsSameComObject(copy.Object.Get(), form.Viewer.Object.Get()));
    EXPECT_EQ(copy.Handle(), form.Viewer.Handle());
    EXPECT_TRUE(copy.Running());
    EXPECT_FALSE(copy.Equals(form.Viewer)) << "viewers are equal only to themselves";
    EXPECT_TRUE(form.Viewer.Equals(form.Viewer));
    // Each viewer has its own event target pointing back at itself. With a shared one, destroying
    // the copy would cut off the original's events.
    EXPECT_NE(copy.EventTarget.Get(), form.Viewer.EventTarget.Get());
    EXPECT_EQ(copy.EventTarget->Owner(), &copy);
    for (const GrViewerEvents::Slot& slot : copy.Events) EXPECT_FALSE(slot.IsBound());

    GrReportViewer assigned;
    EXPECT_TRUE(assigned.Object.IsEmpty());
    assigned.CopyMembers(form.Viewer);
    EXPECT_TRUE(IsSameComObject(assigned.Object.Get(), form.Viewer.Object.Get()));
    // Resetting one viewer empties its own holder; the checks after this block show that the
    // control runs on.
    assigned.Reset();
    EXPECT_TRUE(assigned.Object.IsEmpty());
  }
  EXPECT_NE(form.Viewer.ControlUnknown(), nullptr) << "a copy's end leaves the site's control in place";
  EXPECT_TRUE(form.Viewer.Running());
  form.Viewer.Stop();
  // The list holds one entry, so nothing was fired while the copies came and went, and Stop was
  // heard exactly once.
  EXPECT_EQ(recorder.Ids(), std::vector<DISPID>{15}) << "the original still hears its control";
  form.Close();
}

TEST_F(GrReportViewerTest, CloneMakesAViewerOfItsOwnKind) {
  GrReportViewer viewer;
  viewer.name = u"预览";
  ObjectBase* clone = viewer.Clone();
  // Must stop the test on failure, because the static casts below rely on the clone's kind.
  ASSERT_TRUE(clone->IsKindOf(GrReportViewer::StaticClassInfo()));
  EXPECT_TRUE(clone->IsKindOf(ActiveXControlSite::StaticClassInfo()));
  EXPECT_EQ(static_cast<GrReportViewer*>(clone)->name, u"预览");
  EXPECT_EQ(static_cast<GrReportViewer*>(clone)->ClassIdText(), GrReportViewer::ControlClassIdText);
  // The caller owns the clone and has to delete it.
  clone->DestroyAndDelete(true);
}

// Only the name text travels: the site's settings and the control object stay out.
TEST_F(GrReportViewerTest, StreamsCarryOnlyTheNameText) {
  GrReportViewer viewer;
  viewer.name = u"预览";
  ByteBlock bytes;
  ByteStream out(bytes);
  viewer.SaveToStream(out);
  ByteBlock expected;
  ByteStream plain(expected);
  ActiveXControlSite site;
  site.name = u"预览";
  // A plain site with the same name supplies the expected bytes, so equality shows that the viewer
  // writes nothing of its own.
  site.SaveToStream(plain);
  EXPECT_EQ(bytes, expected);

  GrReportViewer loaded;
  ByteStream in(bytes);
  loaded.LoadFromStream(in);
  EXPECT_EQ(loaded.name, u"预览");
  ByteBlock empty;
  ByteStream nothing(empty);
  // An empty block makes the load fail at once.
  loaded.LoadFromStream(nothing);
  EXPECT_EQ(loaded.name, u"预览") << "a failed stream leaves the object as it was";
}

TEST_F(GrReportViewerTest, DestructionReleasesTheControlAndCutsOffItsTarget) {
  auto form = std::make_unique<ViewerForm>();
  ASSERT_TRUE(form->Create(nullptr));
  ComPtr<IUnknown> control(form->Viewer.Object.Get());
  SharedEventTarget* target = form->Viewer.EventTarget;
  // The test takes its own reference, since the target is a plain pointer and the form's end could
  // otherwise free it. The Release at the end balances this.
  target->AddRef();
  EXPECT_EQ(target->Owner(), &form->Viewer);
  // A lower bound, because further references may exist while the form lives.
  EXPECT_GE(OtherReferences(control.Get()), 2u) << "the site and the holder";
  form.reset();
  EXPECT_EQ(OtherReferences(control.Get()), 0u);
  EXPECT_EQ(target->Owner(), nullptr) << "a late event reaches nothing";
  // The function would return 1 if it ran, so 0 shows that a target without an owner skips it.
  EXPECT_EQ(target->Deliver([](ObjectBase*) { return 1; }), 0);
  target->Release();
}

// The component's file missing beside the module: the site stays empty, every member call fails
// with "no object" and nothing else happens.
TEST_F(GrReportViewerTest, AMissingComponentFileLeavesAnEmptyViewer) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrik-viewer-no-component";
  std::filesystem::create_directories(folder);
  ActivationContext::Pointer bare;
  // Building the context succeeds although the folder is empty. The missing file shows when the
  // control is created, as CO_E_DLLNOTFOUND, whereas having no context at all gives
  // REGDB_E_CLASSNOTREG.
  ASSERT_EQ(ModuleActivationContext::Build(FromUtf8(folder.string()), &bare), S_OK);
  WindowRegistry::Instance().SetCreationContext(bare);
  ViewerForm form;
  form.showReport = true;
  form.viewerVisible = true;
  ASSERT_TRUE(form.Create(nullptr));
  // The bare context is needed just while the form is created; the module's own is put back before
  // the checks.
  WindowRegistry::Instance().SetCreationContext(ModuleActivationContext::Get());
  EXPECT_TRUE(form.Viewer.HasWindow());
  EXPECT_EQ(form.Viewer.ControlUnknown(), nullptr);
  EXPECT_EQ(form.Viewer.CreationResult(), CO_E_DLLNOTFOUND);
  EXPECT_TRUE(form.Viewer.Object.IsEmpty());
  EXPECT_FALSE(form.Viewer.Running());
  // Left by the Running call above, which answers false when there is no object. Start sets the
  // same value.
  EXPECT_EQ(form.Viewer.Object.LastError, -1);
  form.Viewer.Start();
  EXPECT_EQ(form.Viewer.Object.LastError, -1);
  EXPECT_TRUE(form.Viewer.ControlPicture().IsEmpty()) << "the preview area stays blank";
  form.Close();
  std::filesystem::remove_all(folder);
}

}  // namespace
