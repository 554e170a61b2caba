#pragma once
#include <optional>
#include <string>
#include <string_view>

// The definition a ".grf" template file gives a report: a JSON object with the report's default
// font ("Font": {"Name", "Size" in 1/10000 point}) and its printer ("Printer": {"PaperName",
// "PaperWidth", "PaperLength" in centimetres}). Keys it does not know are ignored.
struct ReportTemplate {
  std::u16string fontName = u"宋体";
  double fontSize = 9.0;  // points
  std::u16string paperName;
  std::optional<double> paperWidth;
  std::optional<double> paperLength;

  // Reads the file (a path text); nothing when it is missing or holds no JSON object.
  static std::optional<ReportTemplate> Load(std::u16string_view path);
};
