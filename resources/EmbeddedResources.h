#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include "platform/base/BasicTypes.h"

// The data linked into the plug-in module: pictures, the report template and the manifest, found
// by resource kind and number as a Windows module's resources are.
enum class ResourceKind : uint16_t { RcData = 10, GroupIcon = 14, Manifest = 24 };

namespace ResourceId {
constexpr int SupportPicture = 500;  // RcData: the support window's JPEG
constexpr int ProductIcon = 501;     // GroupIcon: the main window's icon
constexpr int IconFile = 502;        // RcData: written to "D:\TVRK.ico"
constexpr int ReportTemplate = 503;  // RcData: written to "D:\条码报表.grf"
constexpr int ModuleManifest = 2;    // Manifest: the activation context of the module
}  // namespace ResourceId

struct EmbeddedResource {
  ResourceKind kind;
  int id;
  const uint8_t* data;
  size_t size;
};

// The table the build generates from resources/data.
extern const EmbeddedResource EmbeddedResourceTable[];
extern const size_t EmbeddedResourceCount;

// Empty when the module carries no such resource.
std::span<const uint8_t> FindEmbeddedResource(ResourceKind kind, int id);
ByteBlock LoadEmbeddedResource(ResourceKind kind, int id);
