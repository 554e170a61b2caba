// The report-drawn barcode kinds in whole runs of the host program, tiled and paged: on the
// rendered pages every barcode, turned by the "angle" setting and then given its placeholder's
// box, fills that box and reads back upright as its record's value with the check digit its
// symbology adds; a value the kind cannot draw places nothing that reads as a barcode.
#include <cstdio>
#include <string>
#include <vector>
#include "tests/platform/hostapp/program/HostProgramFixture.h"
#include "tests/platform/hostapp/program/PagePicture.h"

namespace {

constexpr double Dpi = 300;         // the host program's page pictures
constexpr double Tolerance = 0.5;   // millimetres on each side
constexpr double ScanMargin = 6.0;  // millimetres around a placeholder, for the quiet zones

// The layout, in millimetres: a card with the barcode's placeholder in its middle. Tiled, the
// copies go one under another beside it; paged, each copy has a page of the card's size.
constexpr double PageWidth = 150, PageHeight = 200;
constexpr double CardLeft = 10, CardTop = 190, CardWidth = 60, CardHeight = 55, Spacing = 5;

struct Record {
  std::string value;
  std::string read;  // what the reader gives, "format:text"; empty: nothing may be read
};

struct RunCase {
  std::string name;
  int kind;
  int angle;
  bool paged;
  std::vector<Record> records;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

struct Kind {
  int number;
  const char* name;
  std::vector<Record> records;
};
const Kind Kinds[] = {
    {4, "UpcA", {{"03600029145", "UPC-A:036000291452"}, {"04210000526", "UPC-A:042100005264"}}},
    {5, "Ean13", {{"692092714327", "EAN-13:6920927143274"}, {"400638133393", "EAN-13:4006381333931"}}},
    {6, "Code128A", {{"TAVRIK-61", "CODE-128:TAVRIK-61"}, {"TAVRIK-62", "CODE-128:TAVRIK-62"}}},
};

std::vector<RunCase> Cases() {
  std::vector<RunCase> cases;
  for (const Kind& kind : Kinds)
    for (int angle : {0, 90})
      for (bool paged : {false, true})
        cases.push_back({std::string(kind.name) + "Angle" + std::to_string(angle) + (paged ? "Paged" : "Tiled"),
                         kind.number, angle, paged, kind.records});
  cases.push_back({"Ean13Angle45Tiled", 5, 45, false, Kinds[1].records});
  cases.push_back({"Code128AAngle45Paged", 6, 45, true, Kinds[2].records});
  // A value the kind cannot draw, between drawable ones: neither neighbour's barcode is placed
  // for it, nor anything else that reads.
  cases.push_back({"UpcAWrongCheckDigit", 4, 0, false,
                   {Kinds[0].records[0], {"036000291453", ""}, Kinds[0].records[1]}});
  cases.push_back({"Ean13Letters", 5, 90, true, {Kinds[1].records[0], {"69209271432A", ""}, Kinds[1].records[1]}});
  return cases;
}

// A placeholder shaped for its angle, as a user lays it out: wide, tall, or square for a slant.
MmBox PlaceholderInCard(int angle) {
  const double width = angle == 0 ? 36 : angle == 90 ? 16 : 30;
  const double height = angle == 0 ? 16 : angle == 90 ? 36 : 30;
  const double left = (CardWidth - width) / 2, top = (CardHeight - height) / 2;
  return {left, top, left + width, top + height};
}

// Where record `record` (from 0) finds its placeholder: the page, and the box in millimetres
// from that page's top-left corner.
std::pair<int, MmBox> PlaceholderOf(const RunCase& c, size_t record) {
  const MmBox inCard = PlaceholderInCard(c.angle);
  if (c.paged) return {static_cast<int>(record) + 2, inCard};  // page 1 keeps the layout
  const double left = CardLeft + CardWidth + Spacing, top = PageHeight - CardTop + record * (CardHeight + Spacing);
  return {1, {left + inCard.left, top + inCard.top, left + inCard.right, top + inCard.bottom}};
}

// A rectangle of the scenario's document: its top-left corner with y up from the page's bottom.
std::string Shape(const char* id, double left, double top, double width, double height, bool outline) {
  char text[200];
  std::snprintf(text, sizeof text,
                R"({"id": "%s", "kind": "rectangle", "left": %g, "top": %g, "width": %g, "height": %g, "outline": %s})",
                id, left, top, width, height, outline ? "true" : "false");
  return text;
}

// The user's steps: import the table, bind the placeholder to its column, one copy a line with
// 5 mm between them (or a page each), select the layout and start.
std::string Actions(bool paged) {
  const std::string main = R"("window": "Doradav2.6 愿世界和平", )";
  const std::vector<std::string> actions = {
      R"("do": "command")",
      main + R"("do": "click", "control": 102)",
      R"("do": "answer-file", "path": "D:\\records.csv")",
      R"("do": "select", "shapes": ["code"])",
      main + R"("do": "choose", "control": 104, "text": "编号")",
      main + R"("do": "click", "control": 105)",
      main + R"("do": "type", "control": 117, "text": "\b5")",
      main + R"("do": "type", "control": 116, "text": "\b5")",
      main + R"("do": "type", "control": 118, "text": "\b1")",
      main + R"("do": "check", "control": 122, "on": )" + (paged ? "true" : "false"),
      R"("do": "select", "shapes": ["card", "code"])",
      main + R"("do": "click", "control": 103)",
      R"("do": "wait", "value": 0)",
      main + R"("do": "close")",
  };
  std::string json;
  for (const std::string& action : actions) json += (json.empty() ? "{" : ",\n{") + action + "}";
  return json;
}

std::string Scenario(const RunCase& c) {
  const MmBox inCard = PlaceholderInCard(c.angle);
  const std::string card = Shape("card", CardLeft, CardTop, CardWidth, CardHeight, true);
  const std::string code =
      Shape("code", CardLeft + inCard.left, CardTop - inCard.top, inCard.Width(), inCard.Height(), false);
  std::string csv = "编号\\r\\n";
  for (const Record& r : c.records) csv += r.value + "\\r\\n";
  const std::string ini = "[1]\\r\\nEAN=" + std::to_string(c.kind) +
                          "\\r\\nFontSize=宋体,11,1\\r\\nHelght=60\\r\\nLift=10\\r\\nTop=10\\r\\nlocation=-1"
                          "\\r\\nangle=" + std::to_string(c.angle) + "\\r\\n";
  return R"({"document": {"width": )" + std::to_string(PageWidth) + R"(, "height": )" + std::to_string(PageHeight) +
         R"(, "shapes": [)" + card + ", " + code + R"(]},
    "folders": ["D:\\", "C:\\VadOraz"],
    "files": [{"path": "D:\\records.csv", "encoding": "ansi", "text": ")" + csv + R"("},
              {"path": "D:\\En.ini", "encoding": "ansi", "text": ")" + ini + R"("}],
    "actions": [)" + Actions(c.paged) + "]}";
}

// What zbarimg reads from a picture, each symbol as "type:data" (UPC-A told from EAN-13), with
// the way it faces when it does not stand upright; "" when nothing.
std::string ReadUpright(const std::string& png) {
  const std::string xml = CommandOutput("zbarimg -q --xml -Supca.enable '" + png + "' 2>/dev/null");
  auto attribute = [&](size_t from, const std::string& name) {
    const size_t start = xml.find(name + "='", from) + name.size() + 2;
    return xml.substr(start, xml.find('\'', start) - start);
  };
  std::string read;
  for (size_t at = xml.find("<symbol "); at != std::string::npos; at = xml.find("<symbol ", at + 1)) {
    const size_t data = xml.find("<![CDATA[", at) + 9;
    read += (read.empty() ? "" : "; ") + attribute(at, "type") + ":" + xml.substr(data, xml.find("]]>", data) - data);
    if (const std::string facing = attribute(at, "orientation"); facing != "UP") read += " facing " + facing;
  }
  return read;
}

class ReportBarcodeRun : public HostProgram, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ReportBarcodeRun, EveryBarcodeFillsItsPlaceholderAndReadsUpright) {
  const RunCase& c = GetParam();
  ASSERT_EQ(Run(Scenario(c)), 0) << output_;
  ASSERT_NE(output_.find("跑完了哦,求关注~"), std::string::npos) << output_;
  for (size_t i = 0; i < c.records.size(); ++i) {
    const Record& record = c.records[i];
    SCOPED_TRACE(record.value);
    const auto [page, placeholder] = PlaceholderOf(c, i);
    const PagePicture sheet(OutFile("page-" + std::to_string(page) + ".png"), Dpi);
    ASSERT_TRUE(sheet.IsLoaded()) << "page " << page;
    const PagePicture upright = sheet.Upright(placeholder, ScanMargin, c.angle);
    const std::string crop = OutFile("code-" + std::to_string(i) + ".png");
    ASSERT_TRUE(upright.SavePng(crop));
    EXPECT_EQ(ReadUpright(crop), record.read);
    if (record.read.empty()) continue;
    // The drawn box, turned back as the run turned it, against the placeholder's box.
    const MmBox drawn = upright.InkBox().Turned(c.angle);
    const MmBox expected{-placeholder.Width() / 2, -placeholder.Height() / 2, placeholder.Width() / 2,
                         placeholder.Height() / 2};
    EXPECT_NEAR(drawn.left, expected.left, Tolerance);
    EXPECT_NEAR(drawn.top, expected.top, Tolerance);
    EXPECT_NEAR(drawn.right, expected.right, Tolerance);
    EXPECT_NEAR(drawn.bottom, expected.bottom, Tolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(KindsAnglesAndPlacements, ReportBarcodeRun, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
