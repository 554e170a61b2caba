/*
 * Gives report tests a temporary drive root and an activation context made from the embedded
 * manifest, and records the events a report raises. SetUp makes the folder before the drives point
 * at it and the apartment before the context; TearDown goes back in the reverse order. An
 * EventRecorder binds one shared target to every slot of a report and copies what arrives, so a
 * test can inspect it after the raising call has returned.
 */
#include "ReportFixture.h"
#include <stdio.h>
#include <stdlib.h>
#include <filesystem>
#include "platform/com/Activation.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "rendering/BarcodeReport.h"
#include "resources/EmbeddedResources.h"

void ReportComponentTest::SetUp() {
  char pattern[] = "/tmp/tavrik-report-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root_ = pattern;
  SetDriveRoot(root_);
  ASSERT_TRUE(Succeeded(CoInitialize(nullptr)));
  const auto manifest = FindEmbeddedResource(ResourceKind::Manifest, ResourceId::ModuleManifest);
  ASSERT_FALSE(manifest.empty());
  std::string_view xml(reinterpret_cast<const char*>(manifest.data()), manifest.size());
  // A UTF-8 byte order mark takes three bytes; it is dropped so that the text handed on begins
  // with the XML itself.
  if (xml.starts_with("\xEF\xBB\xBF")) xml.remove_prefix(3);
  const std::u16string folder = FromUtf8(std::filesystem::canonical(TAVRIK_BINARY_DIR "/bin").string());
  ASSERT_EQ(ActivationContext::Create(FromUtf8(xml), folder, &context_), S_OK);
  scope_ = std::make_unique<ActivationScope>(context_);
}

void ReportComponentTest::TearDown() {
  scope_.reset();
  CoUninitialize();
  SetDriveRoot("");
  std::error_code error;
  // The overload with an error code does not throw, so a folder that cannot be removed does not
  // fail the test.
  std::filesystem::remove_all(root_, error);
}

std::u16string ReportComponentTest::MakeFolder(std::u16string_view path) {
  EXPECT_TRUE(CreateFolder(path));
  return std::u16string(path);
}

std::string ReportComponentTest::NativePath(std::u16string_view path) { return MapPath(path); }

EventRecorder::EventRecorder(GrReport& report) : target_(SharedEventTarget::Create(this)) {
  for (GrReport::EventSlot& slot : report.Events) slot.Bind(&EventRecorder::Record, target_, 7);
}

EventRecorder::~EventRecorder() {
  // The bound slots were given this same target, so it is cut off from the recorder before the
  // recorder's own reference goes.
  target_->DetachOwner();
  target_->Release();
}

int EventRecorder::Record(ObjectBase* owner, ObjectBase* sender, int32_t tag, DISPID id,
                          std::span<const GrEventValue> args) {
  auto* recorder = static_cast<EventRecorder*>(owner);
  EXPECT_NE(dynamic_cast<GrReport*>(sender), nullptr) << "the sender is the report";
  EXPECT_EQ(tag, 7);
  RecordedEvent event{id, {args.begin(), args.end()}, {}, {}, {}};
  // The three lists stay in step with the values: an argument without an object adds a null and
  // two empty names.
  for (const GrEventValue& value : args) {
    event.objects.emplace_back(value.object ? value.object->Get() : nullptr);
    event.holderClasses.emplace_back(value.object ? value.object->GetClassInfo().name : u"");
    const ClassInfo* base = value.object ? value.object->GetClassInfo().base : nullptr;
    event.holderBases.emplace_back(base ? base->name : u"");
  }
  // The holders belong to the caller, so their pointers are cleared in the copy; the objects they
  // held live on in event.objects.
  for (GrEventValue& value : event.values) value.object = nullptr;
  recorder->events.push_back(std::move(event));
  return 1;
}

std::vector<DISPID> EventRecorder::Ids() const {
  std::vector<DISPID> ids;
  for (const RecordedEvent& e : events) ids.push_back(e.id);
  return ids;
}

// Gives the first event with this id, or null. The pointer leads into the events vector and is
// good only until another event is recorded.
const RecordedEvent* EventRecorder::Find(DISPID id) const {
  for (const RecordedEvent& e : events)
    if (e.id == id) return &e;
  return nullptr;
}

void BuildBarcodeReport(GrReport& report, GrControls& controls, GrControl& control, std::u16string_view value, int kind,
                        bool selected) {
  BarcodeReport::Build(report, controls, control, WideText(value), selected, [kind] { return kind; });
}

std::string CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // Text printed before a nonzero exit is dropped, so a failure looks the same as a command that
  // printed nothing.
  return pclose(pipe) == 0 ? out : std::string();
}
