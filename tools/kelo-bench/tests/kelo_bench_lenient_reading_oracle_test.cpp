// Files that qpdf, poppler and MuPDF all open although they bend the syntax or the page tree:
// kelo-bench reads each with their page count, prints their text, draws the page as they draw
// it, names the repair it made on standard error, and resaves a file qpdf finds sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_lenient_reading_oracle_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kContent = "0 0 1 rg 20 20 80 80 re f BT /F1 24 Tf 20 150 Td (Hello) Tj ET";
constexpr const char* kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
constexpr const char* kPageEntries = "/MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R";

std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " >>\nstream\n" + data + "\nendstream";
}

std::string Measured(const std::string& data) { return Stream("/Length " + std::to_string(data.size()), data); }

// Catalog 1, pages 2, page 3, content 4, font 5 (`font`), then `more` from 6 on.
std::string OnePage(const std::string& catalog, const std::string& pages, const std::string& page,
                    const std::string& content = Measured(kContent), const std::vector<std::string>& more = {},
                    const std::string& font = kFont) {
  std::vector<std::string> bodies = {catalog, pages, page, content, font};
  bodies.insert(bodies.end(), more.begin(), more.end());
  return KeloTest::BuildPdf(bodies);
}

std::string Plain(const std::string& pageExtra = "", const std::string& content = Measured(kContent)) {
  return OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                 "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " " + pageExtra + " >>", content);
}

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// The plain page with `font` as its font 5, and `more` from 6 on.
std::string WithFont(const std::string& font, const std::vector<std::string>& more = {}) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " >>",
                                     Measured(kContent), font};
  bodies.insert(bodies.end(), more.begin(), more.end());
  return KeloTest::BuildPdf(bodies);
}

// A font whose embedded program (under `key` of its descriptor) is not a font at all.
std::string BrokenProgram(const std::string& subtype, const std::string& key, const std::string& streamEntries) {
  std::string widths;
  for (int code = 32; code <= 126; ++code) widths += "556 ";
  return WithFont("<< /Type /Font /Subtype /" + subtype +
                      " /BaseFont /Helvetica /FirstChar 32 /LastChar 126 /Widths [" + widths +
                      "] /Encoding /WinAnsiEncoding /FontDescriptor 6 0 R >>",
                  {"<< /Type /FontDescriptor /FontName /Helvetica /Flags 32 /FontBBox [-166 -225 1000 931] "
                   "/ItalicAngle 0 /Ascent 718 /Descent -207 /CapHeight 718 /StemV 88 /" +
                       key + " 7 0 R >>",
                   Stream(streamEntries + " /Length 20", "this is not a font!!")});
}

// Rows of a 16 x 8 image mask: bars above, a fine chequer below.
constexpr const char kMaskSamples[] = "\xf0\x0f\xf0\x0f\xf0\x0f\xf0\x0f\xaa\x55\xaa\x55\xaa\x55\xaa\x55";

// A page whose fill is the shading pattern /P0 (an axial shading under a moved pattern matrix,
// with a BBox) when `paint` runs, then shows "Hello" in black; `more` (image /M1) from 6 on.
std::string ShadedPaint(const std::string& paint, const std::vector<std::string>& more = {}) {
  return OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> " +
                     std::string(more.empty() ? "" : "/XObject << /M1 6 0 R >> ") +
                     "/Pattern << /P0 << /PatternType 2 "
                     "/Matrix [1 0 0 1 10 0] /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 180 0] "
                     "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] "
                     "/BBox [40 0 120 200] >> >> >> >> /Contents 4 0 R >>",
                 Measured("/Pattern cs " + paint + " 0 g BT /F1 24 Tf 20 170 Td (Hello) Tj ET"), more);
}

// A Type 0 font over Identity CIDs whose descendant's program (under `key`) is not a font, with a
// ToUnicode map; the content shows "Hello" in it.
std::string BrokenCIDProgram(const std::string& subtype, const std::string& key, const std::string& streamEntries) {
  const std::string toUnicode =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Adobe-Identity-UCS def /CMapType 2 "
      "def\n1 begincodespacerange <0000> <FFFF> endcodespacerange\n4 beginbfchar <0001> <0048> <0002> <0065> "
      "<0003> <006C> <0004> <006F> endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end";
  return OnePage(
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " >>",
      Measured("0 0 1 rg 20 20 80 80 re f 0 g BT /F1 24 Tf 20 150 Td <00010002000300030004> Tj ET"),
      {"<< /Type /Font /Subtype /" + subtype +
           " /BaseFont /ABCDEF+Broken /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 "
           ">> /FontDescriptor 7 0 R /DW 600 /W [1 [722 556 222 222 556]] >>",
       "<< /Type /FontDescriptor /FontName /ABCDEF+Broken /Flags 32 /FontBBox [-166 -225 1000 931] "
       "/ItalicAngle 0 /Ascent 718 /Descent -207 /CapHeight 718 /StemV 88 /" +
           key + " 8 0 R >>",
       Stream(streamEntries + " /Length 20", "this is not a font!!"), Measured(toUnicode)},
      "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Broken /Encoding /Identity-H /DescendantFonts [6 0 "
      "R] /ToUnicode 9 0 R >>");
}

// A page tree `levels` nodes deep above the page.
std::string Deep(int levels) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>"};
  const int page = levels + 2;
  for (int level = 0; level < levels; ++level) {
    const int next = level + 1 == levels ? page : level + 3;
    bodies.push_back("<< /Type /Pages /Kids [" + std::to_string(next) + " 0 R] /Count 1 >>");
  }
  bodies.push_back("<< /Type /Page /Parent " + std::to_string(page - 1) +
                   " 0 R /MediaBox [0 0 200 200] /Resources "
                   "<< /Font << /F1 " +
                   std::to_string(page + 2) + " 0 R >> >> /Contents " + std::to_string(page + 1) + " 0 R >>");
  bodies.push_back(Measured(kContent));
  bodies.push_back(kFont);
  return KeloTest::BuildPdf(bodies);
}

// The plain file with an update that gives the page new content; the original section's Prev
// names the update (`loop`), or the original section itself.
std::string UpdateWithPrevLoop(bool loop) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " >>");
  pdf.AddObject(4, Measured("0 1 0 rg 0 0 200 200 re f"));
  pdf.AddObject(5, kFont);
  const std::string placeholder = "/Prev 9999999999";
  const std::size_t first = pdf.AddXrefSection("/Size 6 /Root 1 0 R " + placeholder);
  std::string bytes = pdf.Bytes();
  const std::size_t object = bytes.size();
  bytes += "4 0 obj\n" + Measured(kContent) + "\nendobj\n";
  const std::size_t update = bytes.size();
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", object);
  bytes += "xref\n4 1\n" + std::string(entry) + "trailer\n<< /Size 6 /Root 1 0 R /Prev " + std::to_string(first) +
           " >>\nstartxref\n" + std::to_string(update) + "\n%%EOF\n";
  char prev[32];
  std::snprintf(prev, sizeof prev, "/Prev %010zu", loop ? update : first);
  bytes.replace(bytes.find(placeholder), placeholder.size(), prev);
  return bytes;
}

// The plain page with every object at generation 1.
std::string Generation1() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 1 R >>", 1);
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 1 R] /Count 1 >>", 1);
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 1 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 1 R >> >> "
                "/Contents 4 1 R >>",
                1);
  pdf.AddObject(4, Measured(kContent), 1);
  pdf.AddObject(5, kFont, 1);
  pdf.AddXrefSection("/Size 6 /Root 1 1 R");
  return pdf.Bytes();
}

long long PeerPages(const std::string& tool, const fs::path& pdf) {
  if (tool == "qpdf") {
    const KeloTest::ToolResult r = KeloTest::RunTool("qpdf", {"--show-npages", pdf.string()});
    return r.QpdfSucceeded() && !r.output.empty() ? std::stoll(r.output) : -1;
  }
  const KeloTest::ToolResult r = tool == "pdfinfo" ? KeloTest::RunTool("pdfinfo", {pdf.string()})
                                                   : KeloTest::RunTool("mutool", {"info", pdf.string()});
  std::smatch match;
  static const std::regex pages("Pages:\\s*(\\d+)");
  return std::regex_search(r.output, match, pages) ? std::stoll(match[1]) : -1;
}

Platform::ProgramResult Bench(const std::vector<std::string>& args) {
  return Platform::RunProgram(KELO_BENCH_PROGRAM, args);
}

struct Case {
  const char* name;
  std::string pdf;
  const char* repair;  // words of the warning printed; null for none
  // The peers that do not give the one page (they find none, or take a wrong Count at its word);
  // the others read it.
  std::vector<std::string> unread = {};
  bool annotations = false;  // drawn with --annots, as the peers draw annotations
  bool mupdfAlone = false;  // matched with MuPDF's drawing alone: poppler draws no knockout
};

TEST(KeloBenchLenientReadingOracleTest, FilesThePeersOpenAreReadDrawnAndResavedAsTheyAre) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdfinfo");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  const std::string afterMisspelt = std::string(kContent) + "\nenxstream\n" + kContent;
  const Case cases[] = {
      // Controls that were read before.
      {"plain page", Plain(), nullptr},
      {"stream Length too short", Plain("", Stream("/Length 5", kContent)), "bytes measured to endstream"},
      {"section whose Prev names itself", UpdateWithPrevLoop(false), nullptr},
      {"objects of generation 1", Generation1(), nullptr},
      // One bad token costs only itself.
      {"name ending in a bare #", Plain("/X /Im# "), nullptr},
      {"name ending in # and one digit", Plain("/X /Im#1"), nullptr},
      {"stray word before a catalog key",
       OnePage("<< /Type /Catalog junk /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " >>"),
       "token passed over in a dictionary",
       {"mutool"}},
      {"stream Length that is a name", Plain("", Stream("/Length /Seven", kContent)), "Length not a number"},
      {"stream Length ending at a misspelt endstream",
       Plain("", Stream("/Length " + std::to_string(std::string(kContent).size()), afterMisspelt)),
       "does not end at endstream"},
      {"stream Length 2^63-1", Plain("", Stream("/Length 9223372036854775807", kContent)), "measured to endstream"},
      {"stream Length of 20 digits", Plain("", Stream("/Length 18446744073709551616", kContent)),
       "measured to endstream"},
      // Lenient page trees.
      {"page given directly in Kids",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>",
               "<< /Type /Pages /Kids [<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " >>] /Count 1 >>",
               "<< >>"),
       "directly in its Kids"},
      {"node and page without Type",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Kids [3 0 R] /Count 1 >>",
               "<< /Parent 2 0 R " + std::string(kPageEntries) + " >>"),
       nullptr},
      {"catalog Type misspelt",
       OnePage("<< /Type /Catalgo /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " >>"),
       "not /Catalog"},
      {"tree 108 levels deep", Deep(108), nullptr},
      {"catalog Pages naming the page",
       OnePage("<< /Type /Catalog /Pages 3 0 R >>", "<< >>", "<< /Type /Page " + std::string(kPageEntries) + " >>"),
       "is a page",
       {"qpdf", "mutool"}},
      {"Count that is a string",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count (1) >>",
               "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " >>"),
       "counted from its Kids",
       {"qpdf", "pdfinfo", "mutool"}},
      {"Count that is a name",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count /One >>",
               "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " >>"),
       "counted from its Kids",
       {"qpdf", "pdfinfo", "mutool"}},
      {"update in a Prev loop", UpdateWithPrevLoop(true), "the chain ends there"},
      // Trees written back as read.
      {"Count of ten billion over one page",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 9999999999 >>",
               "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " >>"),
       nullptr,
       {"qpdf", "pdfinfo", "mutool"}},
      {"Kids naming their own node",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " >>"),
       nullptr},
      // A form without resources draws with those of the page that paints it.
      {"form without Resources",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> "
               "/XObject << /Fm1 6 0 R /Im1 7 0 R >> >> /Contents 4 0 R >>",
               Measured("/Fm1 Do"),
               {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Length " +
                           std::to_string(std::string(kContent).size() + 30),
                       std::string(kContent) + " q 60 0 0 60 120 20 cm /Im1 Do Q"),
                Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                       "/Length 12",
                       std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\x00", 12))}),
       "has no Resources"},
      // Inline image data holding "EI": the dictionary says where they end.
      {"inline image whose samples hold EI",
       Plain("", Measured("q 100 0 0 100 50 40 cm BI /W 4 /H 4 /CS /RGB /BPC 8 ID " + std::string(24, '\x40') +
                          "zzzEI " + std::string(18, '\x90') + " EI Q " + kContent)),
       nullptr},
      {"inline ASCII85 image whose text breaks after EI",
       Plain("", Measured("q 100 0 0 100 50 40 cm BI /W 10 /H 10 /CS /G /BPC 8 /F /A85 ID EI\n!!!" +
                          Repeated("EI!!!", 24) + "~> EI Q " + kContent)),
       nullptr},
      {"clip given before its path",
       Plain("", Measured("q W 40 40 120 120 re n 0 0 1 rg 0 0 200 200 re f Q BT /F1 24 Tf 20 170 Td (Hello) Tj ET")),
       nullptr},
      {"shading under a fill alpha",
       OnePage(
           "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> /ExtGState "
           "<< /G1 << /ca 0.5 >> >> /Shading << /Sh1 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 "
           "0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >> /Extend [true true] "
           ">> >> >> /Contents 4 0 R >>",
           Measured("q 0 0 1 rg 0 0 100 200 re f Q q 20 20 160 100 re W n /G1 gs /Sh1 sh Q " + std::string(kContent))),
       nullptr},
      {"shading pattern fill with a BBox",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> /Pattern "
               "<< /P0 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] "
               "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >> /Extend [true true] "
               "/BBox [40 30 170 130] >> >> >> >> /Contents 4 0 R >>",
               Measured("/Pattern cs /P0 scn 0 0 200 200 re f " + std::string(kContent))),
       nullptr},
      // A shading pattern paints text and image masks from the pattern's space, inside its BBox,
      // whatever the matrix they are shown under.
      {"text painted with a shading pattern",
       ShadedPaint("q 2 0 0 2 0 0 cm /P0 scn BT /F1 30 Tf 2 50 Td (HHHH) Tj ET Q"), nullptr},
      {"inline image mask painted with a shading pattern",
       ShadedPaint("q 0.5 0 0 0.5 0 0 cm /P0 scn 360 0 0 160 20 40 cm BI /W 16 /H 8 /IM true /BPC 1 ID " +
                   std::string(kMaskSamples, 16) + " EI Q"),
       nullptr},
      {"image mask painted with a shading pattern",
       ShadedPaint("q 0.5 0 0 0.5 0 0 cm /P0 scn 360 0 0 160 20 40 cm /M1 Do Q",
                   {Stream("/Type /XObject /Subtype /Image /Width 16 /Height 8 /ImageMask true /BitsPerComponent 1 "
                           "/Length 16",
                           std::string(kMaskSamples, 16))}),
       nullptr},
      {"knockout group",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> /XObject "
               "<< /Fm1 6 0 R >> >> /Contents 4 0 R >>",
               Measured("0 1 0 rg 0 0 100 200 re f /Fm1 Do BT /F1 24 Tf 20 170 Td (Hello) Tj ET"),
               {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /K true >> "
                       "/Resources << /ExtGState << /G1 << /ca 0.5 >> >> >> /Length 58",
                       "/G1 gs 1 0 0 rg 40 40 80 80 re f 0 0 1 rg 80 20 80 80 re f")}),
       nullptr,
       {},
       false,
       true},
      // Page entries of the wrong extent or kind.
      {"CropBox larger than the MediaBox",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [30 30 230 230] /CropBox [0 0 260 260] /Resources << /Font "
               "<< /F1 5 0 R >> >> /Contents 4 0 R >>",
               Measured("0 0 1 rg 50 50 80 80 re f BT /F1 24 Tf 50 150 Td (Hello) Tj ET")),
       nullptr},
      {"note with an appearance of its own",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R " + std::string(kPageEntries) + " /Annots [6 0 R] >>", Measured(kContent),
               {"<< /Type /Annot /Subtype /Text /Rect [130 110 150 130] /AP << /N 7 0 R >> >>",
                Stream("/Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 23", "1 0 0 rg 0 0 20 20 re f")}),
       nullptr,
       {},
       true},
      {"Resources given as a stream",
       OnePage("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources 6 0 R /Contents 4 0 R >>",
               Measured(kContent), {Stream("/Font << /F1 5 0 R >> /Length 0", "")}),
       "Resources is a stream"},
      // Fonts that cannot be used as stored.
      {"BaseFont given as a string", WithFont("<< /Type /Font /Subtype /Type1 /BaseFont (Helvetica) >>"), nullptr},
      {"TrueType program that cannot be loaded", BrokenProgram("TrueType", "FontFile2", ""), "standard substitute"},
      {"CFF program that cannot be loaded", BrokenProgram("Type1", "FontFile3", "/Subtype /Type1C"),
       "standard substitute"},
      // A CID font's program that fails is drawn by its characters in an installed font (poppler
      // draws nothing, MuPDF its glyphs by CID in a font of its own).
      {"CID TrueType program that cannot be loaded", BrokenCIDProgram("CIDFontType2", "FontFile2", ""),
       "drawn with the installed font"},
      {"CID CFF program that cannot be loaded",
       BrokenCIDProgram("CIDFontType0", "FontFile3", "/Subtype /CIDFontType0C"), "drawn with the installed font"},
  };
  KeloTest::ScratchFolder folder;
  const fs::path pdf = folder / "Café.pdf";
  const fs::path resaved = folder / "resaved.pdf";
  const fs::path plain = folder / "plain.pdf";
  KeloTest::WriteFile(plain, Plain());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(c.pdf.size(), 10000u);
    KeloTest::WriteFile(pdf, c.pdf);

    const Platform::ProgramResult info = Bench({"info", pdf.string()});
    ASSERT_EQ(info.exitStatus, 0) << info.errors;
    EXPECT_EQ(info.output, "pages=1\n");
    for (const std::string tool : {"qpdf", "pdfinfo", "mutool"}) {
      if (std::find(c.unread.begin(), c.unread.end(), tool) == c.unread.end()) {
        EXPECT_EQ(PeerPages(tool, pdf), 1) << tool;
      }
    }

    // Every page shows "Hello" (poppler loses the content of a Length near 2^63).
    if (c.unread.size() < 3) {
      const std::string peerText = KeloTest::RunTool("pdftotext", {pdf.string(), "-"}).output +
                                   KeloTest::RunTool("mutool", {"draw", "-q", "-F", "txt", pdf.string()}).output;
      EXPECT_NE(peerText.find("Hello"), std::string::npos) << peerText;
    }
    const Platform::ProgramResult text = Bench({"text", "--quiet", pdf.string()});
    EXPECT_EQ(text.exitStatus, 0) << text.errors;
    EXPECT_NE(text.output.find("Hello"), std::string::npos) << text.output;

    const fs::path ours = folder / "ours.png";
    std::vector<std::string> drawing = {"render", "--page", "1", "--dpi", "72", "--out", ours.string(), pdf.string()};
    if (c.annotations) drawing.push_back("--annots");
    const Platform::ProgramResult render = Bench(drawing);
    ASSERT_EQ(render.exitStatus, 0) << render.errors;
    // Drawing reads the page's content too, so every repair is named by then.
    if (c.repair) {
      EXPECT_NE(render.errors.find(c.repair), std::string::npos) << render.errors;
    } else {
      EXPECT_EQ(render.errors, "");
    }
    // Where no peer finds the page, the page as the plain file has it is the reference.
    const fs::path drawnByPeers = c.unread.size() < 3 ? pdf : plain;
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm",
                                  {"-r", "72", "-png", "-singlefile", drawnByPeers.string(), (folder / "pp").string()})
                    .Succeeded());
    const bool drawn =
        KeloTest::RunTool("mutool", {"draw", "-q", "-r", "72", "-o", (folder / "mu.png").string(), pdf.string()})
            .Succeeded();
    const KeloTest::PageComparison poppler = KeloTest::ComparePages(folder / "pp.png", ours);
    const KeloTest::PageComparison mupdf = drawn ? KeloTest::ComparePages(folder / "mu.png", ours) : poppler;
    if (c.mupdfAlone) {
      ASSERT_TRUE(drawn);
      EXPECT_TRUE(mupdf.Matches()) << mupdf.Describe();
    } else {
      EXPECT_TRUE(poppler.Matches() || mupdf.Matches()) << poppler.Describe() << "\n" << mupdf.Describe();
    }

    fs::remove(resaved);
    const Platform::ProgramResult resave = Bench({"resave", "--quiet", pdf.string(), resaved.string()});
    ASSERT_EQ(resave.exitStatus, 0) << resave.errors;
    EXPECT_TRUE(KeloTest::QpdfCheck(resaved));
    EXPECT_EQ(PeerPages("qpdf", resaved), 1);
    EXPECT_EQ(KeloTest::ReadFile(resaved).find("/Count 9999999999"), std::string::npos);
  }
}

// An image drawn larger than its samples is smoothed as pdftoppm smooths it up to four times its
// size and keeps sharp samples beyond; one that asks for smoothing is smoothed as MuPDF does it
// (poppler's own filter differs from both); alike in both back ends.
TEST(KeloBenchLenientReadingOracleTest, MagnifiedImagesAreSmoothedAsThePeersSmoothThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  std::string samples;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 64 * 64 * 3; ++i) {
    seed = seed * 1103515245u + 12345u;
    samples += static_cast<char>((seed >> 16) & 0xFF);
  }
  struct Case {
    const char* name;
    const char* interpolate;
    const char* dpi;  // 200 points over 64 samples: 3.1 times at 72 dpi, 6.5 at 150
    bool mutool;  // compared with MuPDF's drawing, else with pdftoppm's
  };
  const Case cases[] = {
      {"magnified three times", "", "72", false},
      {"magnified six times", "", "150", false},
      {"magnified six times, smoothing asked for", "/Interpolate true", "150", true},
  };
  KeloTest::ScratchFolder folder;
  const fs::path pdf = folder / "image.pdf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::WriteFile(
        pdf,
        KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /Im1 5 "
                            "0 R >> >> /Contents 4 0 R >>",
                            Measured("q 200 0 0 200 0 0 cm /Im1 Do Q"),
                            Stream("/Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceRGB "
                                   "/BitsPerComponent 8 " +
                                       std::string(c.interpolate) + " /Length " + std::to_string(samples.size()),
                                   samples)}));
    const fs::path reference = folder / "reference.png";
    ASSERT_TRUE((c.mutool
                     ? KeloTest::RunTool("mutool", {"draw", "-q", "-r", c.dpi, "-o", reference.string(), pdf.string()})
                     : KeloTest::RunTool("pdftoppm", {"-r", c.dpi, "-png", "-singlefile", pdf.string(),
                                                      (folder / "reference").string()}))
                    .Succeeded());
    for (const char* backend : {"software", "hardware"}) {
      SCOPED_TRACE(backend);
      const fs::path ours = folder / (std::string(backend) + ".png");
      const Platform::ProgramResult render =
          Bench({"render", "--page", "1", "--dpi", c.dpi, "--backend", backend, "--out", ours.string(), pdf.string()});
      if (render.errors.find("hardware drawing is not available here") != std::string::npos) continue;
      ASSERT_EQ(render.exitStatus, 0) << render.errors;
      const KeloTest::PageComparison comparison = KeloTest::ComparePages(reference, ours);
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

}  // namespace
}  // namespace kelo_bench_lenient_reading_oracle_test
