/*
 * Checks the activation context the module builds from its manifest: which classes it lists and
 * where their files lie, and how an instance puts that context in force in the window registry and
 * takes it out again.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "platform/com/Activation.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/WindowRegistry.h"
#include "host/module/ModuleActivationContext.h"

namespace {

// The context is built from the module's manifest, with the folder of the module itself: the
// component's files are looked for beside it.
TEST(ModuleActivationContext, ServesTheManifestsClassesFromBesideTheModule) {
  const ActivationContext::Pointer context = ModuleActivationContext::Get();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context, ModuleActivationContext::Get()) << "built once";
  // The folders are compared as text, so symbolic links and relative parts must be resolved first.
  const std::filesystem::path bin = std::filesystem::canonical(TAVRIK_BINARY_DIR "/bin");
  EXPECT_EQ(ToUtf8(context->ModuleFolder()), bin.string());
  struct Row {
    std::u16string_view progId;
    std::u16string_view file;
  };
  constexpr Row rows[] = {{u"gregn.GridppReport.6", u"gregn6x64.dll"},
                          {u"gregn.GRDisplayViewer.6", u"gregn6x64.dll"},
                          {u"gregn.GRPrintViewer.6", u"gregn6x64.dll"},
                          {u"grdes.GRDesigner.6", u"grdes6x64.dll"}};
  for (const Row& row : rows) {
    const ManifestClass* entry = context->FindProgId(row.progId);
    ASSERT_NE(entry, nullptr) << ToUtf8(row.progId);
    EXPECT_EQ(entry->file, row.file);
    EXPECT_EQ(entry->threadingModel, u"Apartment");
  }
  const ManifestClass* viewer = context->FindProgId(u"gregn.GRDisplayViewer.6");
  ASSERT_NE(viewer, nullptr);
  // The entry keeps the manifest's .dll name; the path to look for on disk comes from
  // ServerPathOf, so that is what must exist.
  EXPECT_TRUE(std::filesystem::exists(ToUtf8(context->ServerPathOf(*viewer)))) << "gregn6x64.so beside the module";
}

// In force for the instance's life; the context before it comes back afterwards.
TEST(ModuleActivationContext, IsInForceAroundWindowCreationWhileItLives) {
  WindowRegistry& registry = WindowRegistry::Instance();
  ActivationContext::Pointer earlier;
  // A second context, different from the shared one and not null, so the last check can tell a
  // true restore from a mere clearing.
  ASSERT_EQ(ModuleActivationContext::Build(u"/nowhere", &earlier), S_OK);
  registry.SetCreationContext(earlier);
  {
    // The enclosing block ends this object's life, and its destructor brings the earlier context
    // back.
    ModuleActivationContext inForce;
    EXPECT_EQ(registry.CreationContext(), ModuleActivationContext::Get());
  }
  EXPECT_EQ(registry.CreationContext(), earlier);
  // The registry is shared by the whole process; without this, later tests would create windows
  // under this test's context.
  registry.SetCreationContext(nullptr);
}

}  // namespace
