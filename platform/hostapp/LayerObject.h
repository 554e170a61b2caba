/*
 * Declares the automation objects for a layer and for an import waiting to be placed on it.
 * LayerObject::ImportFile hands out an ImportFilterObject that shares the layer; releasing that
 * object without calling Finish leaves the layer as it was.
 */
#pragma once
#include "platform/hostapp/HostObject.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

class LayerObject : public HostObject<LayerObject, IVGLayer> {
public:
  LayerObject(std::shared_ptr<HostState> state, std::shared_ptr<LayerNode> layer)
      : HostObject(std::move(state)), layer_(std::move(layer)) {}

  HRESULT get_Name(BSTR* name) override;
  HRESULT CreateRectangle(double x, double y, double width, double height, double radius1,
                          double radius2, double radius3, double radius4, IVGShape** shape) override;
  HRESULT CreateText(double x, double y, BSTR text, double fontSize, IVGShape** shape) override;
  HRESULT ImportFile(BSTR fileName, int32_t filter, IVGImportOptions* options,
                     IVGImportFilter** import) override;

private:
  // Finds the owning document through weak links and throws HostFailure if it is gone, so call it
  // inside a Run or Get body.
  std::shared_ptr<DocumentNode> Document() const;

  std::shared_ptr<LayerNode> layer_;
};

// An import prepared by ImportFile; Finish puts it on the layer and selects it.
class ImportFilterObject : public HostObject<ImportFilterObject, IVGImportFilter> {
public:
  ImportFilterObject(std::shared_ptr<HostState> state, std::shared_ptr<LayerNode> layer, ShapePtr shape)
      : HostObject(std::move(state)), layer_(std::move(layer)), shape_(std::move(shape)) {}

  HRESULT Finish() override;

private:
  std::shared_ptr<LayerNode> layer_;
  // Holds the shape until Finish succeeds, and is null afterwards.
  ShapePtr shape_;
};

}  // namespace hostapp
