#include "rendering/VectorQrCode.h"
#include "host/CorelDRAW_CPG.h"
#include "host/TryCleanUp.h"
#include "platform/base/TextCodec.h"
#include "rendering/QrModuleMatrix.h"

namespace {

// The host-side names are kept as GBK texts and widened through the ANSI code page.
constexpr std::string_view FillStyleName = "\xBA\xEC";                                    // 红
constexpr std::string_view OutlineStyleName = "\xC2\xD6\xC0\xAA";                         // 轮廓
constexpr std::string_view UndoGroupName = "\xB4\xB4\xBD\xA8\xB6\xFE\xCE\xAC\xC2\xEB";  // 创建二维码
constexpr int32_t MillimetreUnit = 3;

void AddSquares(const HostLayer& layer, const HostShapeRange& squares, const QrModuleMatrix& symbol) {
  const int w = symbol.Width();
  for (int r = 0; r < w; ++r)
    for (int c = 0; c < w; ++c)
      if (symbol.IsDark(r, c)) {
        // The host's y axis grows upward: row 0 goes to the top, so the code is not mirrored.
        squares.Add(layer.CreateRectangle(c, w - 1 - r, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0));
      }
}

// Steps up to the combination; `groupOpen` tells the caller whether the code's undo group is open.
HostShape BuildCode(const HostApplication& app, const QrModuleMatrix& symbol, HostDocument& document,
                    bool& groupOpen) {
  app.SetBatchMode(1);
  app.SetLiveUpdates(0);
  app.GetActiveDocument().SetUnit(MillimetreUnit);
  const HostLayer layer = app.GetDrawingLayer();
  const HostShapeRange squares = app.CreateShapeRange();
  document = app.GetActiveDocument();
  const HostFillStyle fill = document.CreateFillStyle(FromAnsi(FillStyleName));
  const HostOutlineStyle outline = document.CreateOutlineStyle(FromAnsi(OutlineStyleName));
  outline.SetNone();
  fill.SetColor(app.CreateColor(100, 100, 100, 100));
  AddSquares(layer, squares, symbol);
  document.BeginUndoGroup(FromAnsi(UndoGroupName));
  groupOpen = true;
  squares.ApplyFill(fill.GetFill());
  squares.ApplyOutlineStyle(outline);
  const HostShape code = squares.Combine();
  document.EndUndoGroup();
  groupOpen = false;
  return code;
}

// After a failure the host is put back as a finished code leaves it, before the error travels
// on: the code's own undo group ended (the caller's group around it stays open), batch mode off
// and live updates on.
void RestoreHost(const HostApplication& app, const HostDocument& document, bool groupOpen) {
  if (groupOpen) TryCleanUp([&] { document.EndUndoGroup(); });
  TryCleanUp([&] { app.SetBatchMode(0); });
  TryCleanUp([&] { app.SetLiveUpdates(1); });
}

}  // namespace

HostShape CreateVectorQrCode(const WideText& text, int32_t level, int32_t, int32_t, int32_t, int32_t,
                             int32_t) {
  const QrModuleMatrix symbol = EncodeQrModules(text, level);
  if (symbol.IsEmpty())
    throw HostCallError(E_INVALIDARG, u"二维码内容无法编码：内容为空、过长或级别超出范围");
  const HostApplication& app = CorelDRAW_CPG::SharedApplication;
  HostDocument document;
  bool groupOpen = false;
  try {
    const HostShape code = BuildCode(app, symbol, document, groupOpen);
    app.SetBatchMode(0);
    app.SetLiveUpdates(1);
    app.Refresh();
    return code;
  } catch (const HostCallError&) {
    RestoreHost(app, document, groupOpen);
    throw;
  }
}
