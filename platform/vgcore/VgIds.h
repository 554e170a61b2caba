/*
 * Builds the automation model's interface ids at compile time. Two helpers cover the two id
 * families, varying only the low half of the first field, and the interfaces expose the resulting
 * constants as their Iid. Values within a family must stay distinct, or two interfaces would
 * answer to one id.
 */
#pragma once
#include "platform/com/Guid.h"

// Interface ids of the host's automation model. The drawing-model family shares one pattern,
// {B058xxxx-9AA4-44FD-9547-4F91EB757AC4}, the user-interface family {9CEExxxx-42A0-5980-43A3-
// 7AA71461482C}.
constexpr IID VgModelIid(uint16_t low) {
  // The low half of the constant is zero and the argument is 16 bits wide, so the OR cannot
  // disturb the family prefix: 0x005D gives 0xB058005D.
  return MakeGuid(0xB0580000u | low, 0x9AA4, 0x44FD, 0x9547, 0x4F91EB757AC4ull);
}
constexpr IID VgUiIid(uint16_t low) {
  // Same scheme with another prefix, so 0x0004 gives 0x9CEE0004 and a low value may recur in the
  // drawing family without a clash.
  return MakeGuid(0x9CEE0000u | low, 0x42A0, 0x5980, 0x43A3, 0x7AA71461482Cull);
}

inline constexpr IID IID_IVGAppPlugin = VgModelIid(0x0005);
inline constexpr IID IID_IVGApplication = VgModelIid(0x000B);
inline constexpr IID IID_IVGAppWindow = VgModelIid(0x000C);
inline constexpr IID IID_IVGDocument = VgModelIid(0x0024);
inline constexpr IID IID_IVGDocuments = VgModelIid(0x0025);
inline constexpr IID IID_IVGFillStyle = VgModelIid(0x0038);
inline constexpr IID IID_IVGLayer = VgModelIid(0x0040);
inline constexpr IID IID_IVGOutlineStyle = VgModelIid(0x0045);
inline constexpr IID IID_IVGPage = VgModelIid(0x0048);
inline constexpr IID IID_IVGShape = VgModelIid(0x005D);
inline constexpr IID IID_IVGShapeRange = VgModelIid(0x005E);
inline constexpr IID IID_IVGSaveOptions = VgModelIid(0x0068);
inline constexpr IID IID_IVGText = VgModelIid(0x0071);
inline constexpr IID IID_IVGTextRange = VgModelIid(0x0078);
inline constexpr IID IID_IVGWindow = VgModelIid(0x0081);
// Objects that are only passed on; their ids are this host's own.
inline constexpr IID IID_IVGColor = VgModelIid(0x0F01);
inline constexpr IID IID_IVGFill = VgModelIid(0x0F02);
inline constexpr IID IID_IVGImportOptions = VgModelIid(0x0F03);

// Belongs to neither family pattern, so all its fields are spelled out.
inline constexpr IID IID_IVGImportFilter =
    MakeGuid(0xF5200003u, 0x8D23, 0x0001, 0x89E7, 0x0000861EBBD6ull);

inline constexpr IID IID_IUIFrame = VgUiIid(0x0003);
inline constexpr IID IID_IUICommandBars = VgUiIid(0x0004);
inline constexpr IID IID_IUICommandBarControls = VgUiIid(0x0007);
inline constexpr IID IID_IUICommandBarControl = VgUiIid(0x0008);
inline constexpr IID IID_IUICommandBar = VgUiIid(0x0009);
