// Flate streams handed to poppler already inflated: a document cairo wrote (bars and a caption
// in an embedded font) draws the same pixels and gives the same text either way; a document of
// any other shape, or broken, is left as it came; a stream that is not plain Flate is kept.
#include "platform/hostapp/PdfStreamInflater.h"
#include <cairo-pdf.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <poppler.h>
#include <zlib.h>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "platform/framework/imaging/CairoByteSink.h"
#include "platform/hostapp/PdfDrawing.h"

namespace {

using hostapp::PdfDrawing;
using hostapp::PdfStreamInflater;

std::string Text(const ByteBlock& bytes) { return {bytes.begin(), bytes.end()}; }
ByteBlock Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A barcode's bars under its caption, the way the report component exports one.
ByteBlock CairoBarcodePdf() {
  ByteBlock bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendCairoBytes, &bytes, 200, 120);
  cairo_t* cr = cairo_create(surface);
  for (int bar = 0; bar < 30; ++bar) cairo_rectangle(cr, 10 + bar * 6, 10, bar % 3 + 1, 80);
  cairo_fill(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 9");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "6920927143274", -1);
  cairo_move_to(cr, 40, 92);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return bytes;
}

struct Page {
  std::vector<uint8_t> pixels;
  std::string text;
};

// The first page as poppler draws it (twice its size, on white) and the text it finds on it.
Page Read(const ByteBlock& pdf) {
  GBytes* bytes = g_bytes_new_static(pdf.data(), pdf.size());
  PopplerDocument* document = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
  Page read;
  if (PopplerPage* page = document ? poppler_document_get_page(document, 0) : nullptr) {
    double width = 0, height = 0;
    poppler_page_get_size(page, &width, &height);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width * 2), int(height * 2));
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, 2, 2);
    poppler_page_render(page, cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    const uint8_t* data = cairo_image_surface_get_data(image);
    read.pixels.assign(data, data + cairo_image_surface_get_stride(image) * cairo_image_surface_get_height(image));
    cairo_surface_destroy(image);
    std::unique_ptr<char, decltype(&g_free)> text(poppler_page_get_text(page), g_free);
    read.text = text ? text.get() : "";
    g_object_unref(page);
  }
  if (document) g_object_unref(document);
  g_bytes_unref(bytes);
  return read;
}

// Every stream's /Length is its data's and every row of the table finds its object: poppler
// mends a document wrong in either, but only by reading the whole of it again.
void ExpectSound(const std::string& pdf) {
  for (size_t at = pdf.find(">>\nstream\n"); at != std::string::npos; at = pdf.find(">>\nstream\n", at + 1)) {
    const size_t length = pdf.rfind("/Length ", at);
    ASSERT_NE(length, std::string::npos);
    const size_t data = at + 10, size = std::stoul(pdf.substr(length + 8));
    EXPECT_EQ(pdf.compare(data + size, 10, "\nendstream"), 0) << "the stream at " << data;
  }
  const size_t table = std::stoul(pdf.substr(pdf.rfind("startxref") + 10));
  ASSERT_EQ(pdf.compare(table, 7, "xref\n0 "), 0);
  const size_t rows = std::stoul(pdf.substr(table + 7));
  const size_t first = pdf.find('\n', table + 7) + 1;
  for (size_t n = 1; n < rows; ++n) {
    const std::string row = pdf.substr(first + n * 20, 20);
    const std::string object = std::to_string(n) + " 0 obj";
    if (row[17] == 'n') {
      EXPECT_EQ(pdf.compare(std::stoul(row), object.size(), object), 0) << n;
    }
  }
}

std::string Deflated(const std::string& data) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), data.size());
  out.resize(size);
  return out;
}

// A document with the given objects ("1 0 obj ... endobj" each written from its body), a table
// giving each its place and a trailer with `trailerExtra`.
std::string Document(const std::vector<std::string>& bodies, const std::string& trailerExtra = "") {
  std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  char row[24];
  for (size_t offset : offsets) {
    std::snprintf(row, sizeof row, "%010zu 00000 n \n", offset);
    pdf += row;
  }
  pdf += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R" + trailerExtra + " >>\nstartxref\n" +
         std::to_string(table) + "\n%%EOF\n";
  return pdf;
}

std::string Stream(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

constexpr const char* Content = "0 0 1 rg 10 10 50 30 re f\n1 0 0 rg 70 10 20 60 re f\n";

// A page whose content is object 4, written by `content`.
std::string PageDocument(const std::string& content, const std::string& trailerExtra = "") {
  return Document({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 80] /Contents 4 0 R >>", content},
                  trailerExtra);
}

TEST(PdfStreamInflater, ACairoDocumentDrawsTheSameWithItsStreamsInflated) {
  const ByteBlock original = CairoBarcodePdf();
  ASSERT_NE(Text(original).find("/FlateDecode"), std::string::npos);
  const std::optional<ByteBlock> inflated = PdfStreamInflater::Inflate(original);
  ASSERT_TRUE(inflated);
  EXPECT_EQ(Text(*inflated).find("/FlateDecode"), std::string::npos);
  ExpectSound(Text(*inflated));
  // Only drawn, it has no need of the document information poppler reads when it opens one.
  ASSERT_NE(Text(original).find("/Info"), std::string::npos);
  EXPECT_EQ(Text(*inflated).find("/Info"), std::string::npos);
  // The caption's font program is there in the clear, and the page draws as before.
  EXPECT_NE(Text(*inflated).find("glyf"), std::string::npos);
  const Page before = Read(original), after = Read(*inflated);
  ASSERT_FALSE(before.pixels.empty());
  EXPECT_EQ(after.text, "6920927143274");
  EXPECT_EQ(after.text, before.text);
  EXPECT_TRUE(after.pixels == before.pixels);
}

TEST(PdfStreamInflater, AStreamWhoseLengthIsAnotherObjectIsInflatedToo) {
  const std::string data = Deflated(Content);
  std::string pdf = Document({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 80] /Contents 4 0 R >>",
                              "<< /Length 5 0 R /Filter [ /FlateDecode ] >>\nstream\n" + data + "\nendstream",
                              std::to_string(data.size())});
  const std::optional<ByteBlock> inflated = PdfStreamInflater::Inflate(Bytes(pdf));
  ASSERT_TRUE(inflated);
  EXPECT_NE(Text(*inflated).find(Content), std::string::npos);
  ExpectSound(Text(*inflated));
  EXPECT_TRUE(Read(*inflated).pixels == Read(Bytes(pdf)).pixels);
}

// Streams that are not plain Flate are kept byte for byte; the one that is, beside them, is
// inflated all the same.
TEST(PdfStreamInflater, OnlyAPlainFlateStreamIsInflated) {
  const std::string flate = Deflated(Content), broken = flate.substr(0, flate.size() - 6) + "xxxxxx";
  const std::string kept[] = {
      Stream("/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 4 >>", flate),
      Stream("/Filter [/ASCIIHexDecode /FlateDecode]", "789c0300000000ff>"),
      Stream("/Filter /FlateDecode", broken),             // does not decode: poppler reads what it can
      Stream("/Filter /FlateDecode", flate.substr(0, 8)),  // ends early
      Stream("", Content),                                 // no filter
  };
  for (const std::string& stream : kept) {
    const std::string pdf = Document({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 80] /Contents [4 0 R 5 0 R] >>",
                                      Stream("/Filter /FlateDecode", flate), stream});
    const std::optional<ByteBlock> inflated = PdfStreamInflater::Inflate(Bytes(pdf));
    ASSERT_TRUE(inflated) << stream;
    EXPECT_NE(Text(*inflated).find("5 0 obj\n" + stream + "\nendobj"), std::string::npos) << stream;
    EXPECT_NE(Text(*inflated).find(Content), std::string::npos) << stream;
    ExpectSound(Text(*inflated));
  }
}

struct LeftCase {
  const char* name;
  std::string pdf;
};

void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

std::vector<LeftCase> LeftCases() {
  const std::string flate = Stream("/Filter /FlateDecode", Deflated(Content));
  const std::string plain = PageDocument(flate);
  return {
      {"NothingToInflate", PageDocument(Stream("", Content))},
      {"Encrypted", PageDocument(flate, " /Encrypt 9 0 R")},
      {"AnUpdateSection", PageDocument(flate, " /Prev 10")},
      {"Hybrid", PageDocument(flate, " /XRefStm 10")},
      {"TableIsAStream", Replaced(plain, "startxref\n" + std::to_string(plain.find("xref\n0")), "startxref\n15")},
      {"ObjectNotWhereItsRowSays", Replaced(plain, "4 0 obj", "9 0 obj")},
      {"LengthPastTheEnd", Replaced(plain, "/Length " + std::to_string(Deflated(Content).size()), "/Length 99999")},
      {"LengthShort", Replaced(plain, "/Length " + std::to_string(Deflated(Content).size()), "/Length 3")},
      {"SizeBelowTheTable", Replaced(plain, "/Size 5", "/Size 4")},
      {"NoTable", plain.substr(0, plain.find("xref\n0"))},
      {"CutShort", plain.substr(0, plain.size() / 2)},
      {"NotAPdf", "GIF89a" + plain},
      {"NestedTooDeep", PageDocument(Stream("/Filter /FlateDecode /X " + std::string(100000, '['), Deflated(Content)))},
      {"HugeTableCount", Replaced(plain, "xref\n0 5", "xref\n0 8388607")},
      {"LargerThanTheHostRewrites",
       Document({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 80] /Contents 4 0 R >>", flate,
                 Stream("", std::string(PdfStreamInflater::DocumentLimit, ' '))})},
  };
}

class LeftAsItCame : public testing::TestWithParam<LeftCase> {};

TEST_P(LeftAsItCame, GivesNothing) { EXPECT_FALSE(PdfStreamInflater::Inflate(Bytes(GetParam().pdf))); }

INSTANTIATE_TEST_SUITE_P(PdfStreamInflater, LeftAsItCame, testing::ValuesIn(LeftCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A small file whose stream inflates past the limit is left to poppler, so the host never holds
// the whole of it at once.
TEST(PdfStreamInflater, AStreamInflatingPastTheLimitLeavesTheDocument) {
  const std::string zeros(PdfStreamInflater::InflatedLimit + 1, '\0');
  const std::string pdf = PageDocument(Stream("/Filter /FlateDecode", Deflated(zeros)));
  ASSERT_LT(pdf.size(), 200'000u);
  EXPECT_FALSE(PdfStreamInflater::Inflate(Bytes(pdf)));
}

// Cut anywhere or with bytes changed at random, the document is rewritten or left, never read
// past its end (the sanitizers watch every case).
TEST(PdfStreamInflater, AnyCutOrDamageIsReadSafely) {
  const ByteBlock original = CairoBarcodePdf();
  // Cut before it says where its table is, a document has no table to go by.
  const size_t table = Text(original).rfind("startxref");
  for (size_t length = 0; length < table; length += 7)
    EXPECT_FALSE(PdfStreamInflater::Inflate(ByteBlock(original.begin(), original.begin() + length))) << length;
  std::mt19937 random(15);
  for (int round = 0; round < 300; ++round) {
    ByteBlock damaged = original;
    for (int i = 0; i < 4; ++i) damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
    if (const std::optional<ByteBlock> inflated = PdfStreamInflater::Inflate(damaged)) {
      EXPECT_EQ(Text(*inflated).substr(0, 5), "%PDF-");
    }
  }
}

}  // namespace
