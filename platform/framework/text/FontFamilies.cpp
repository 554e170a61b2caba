/*
 * Builds a comma-separated font fallback list from a Windows face name, using an exact-match alias
 * table.
 */
#include "platform/framework/text/FontFamilies.h"
#include <array>
#include "platform/base/TextCodec.h"

namespace {

struct FaceAlias {
  std::u16string_view windowsFace;
  const char* installed;
};
constexpr std::array<FaceAlias, 6> FaceAliases{{
    {u"宋体", "Noto Serif CJK SC"},
    {u"SimSun", "Noto Serif CJK SC"},
    {u"新宋体", "Noto Serif CJK SC"},
    {u"微软雅黑", "Noto Sans CJK SC"},
    {u"Microsoft YaHei", "Noto Sans CJK SC"},
    {u"黑体", "Noto Sans CJK SC"},
}};

}  // namespace

std::string InstalledFontFamilies(std::u16string_view windowsFace) {
  std::string families = ToUtf8(windowsFace);
  // For SimSun the result is "SimSun,Noto Serif CJK SC,Noto Sans CJK SC,DejaVu Sans"; a face not
  // in the table is followed by the last two alone.
  for (const FaceAlias& alias : FaceAliases)
    if (alias.windowsFace == windowsFace) families = families + "," + alias.installed;
  return families + ",Noto Sans CJK SC,DejaVu Sans";
}
