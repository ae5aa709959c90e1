// kelo-bench render draws pages with shadings and patterns as pdftoppm renders them: through the
// page's own parsing and geometry, on an upright page and on one turned by /Rotate 90.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_render_patterns_oracle_test {
namespace {

std::string Stream(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string Page(const std::string& rotate) {
  const std::string content =
      "q 10 10 120 80 re W n /Axial sh Q\n"
      "q /Pattern cs /Tiles scn 140 10 120 80 re f Q\n"
      "q /Pattern CS /Shaded SCN 8 w 20 110 m 130 180 l 250 110 l S Q\n"
      "q 1 0 0 1 150 100 cm /Mesh sh Q\n";
  // One Coons patch, 8-bit coordinates on 0..100, flag and corner colours in 8 bits.
  const std::string mesh =
      "00 0000 0030 1065 00FF 40F0 A0FF FFFF F0A0 FF60 FF00 A010 4000 FF0000 00C000 0000FF FFD000>";
  const std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 270 200] " + rotate +
          " /Resources << /Shading << /Axial 5 0 R /Mesh 8 0 R >> /Pattern << /Tiles 6 0 R /Shaded 7 0 R >> >> "
          "/Contents 4 0 R >>",
      Stream("", content),
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [20 0 120 0] /Extend [true true] /Function << "
      "/FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0.5 1] /N 1 >> >>",
      Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 12 /YStep 12 /Resources << >>",
             "0 0.6 0 rg 0 0 6 10 re f 0 0 1 rg 6 0 4 4 re f"),
      "<< /PatternType 2 /Shading << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [135 140 0 135 140 80] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0.5 0 0.5] /N 1 >> >> >>",
      Stream("/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
             "/Decode [0 100 0 100 0 1 0 1 0 1] /Filter /AHx",
             mesh),
  };
  return KeloTest::BuildPdf(bodies);
}

TEST(KeloBenchRenderPatternsOracleTest, ShadingsAndPatternsRenderAsPdftoppmRendersThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder folder;
  for (const std::string rotate : {"", "/Rotate 90"}) {
    SCOPED_TRACE(rotate.empty() ? "upright" : rotate);
    const auto pdf = folder / (rotate.empty() ? "upright.pdf" : "turned.pdf");
    KeloTest::WriteFile(pdf, Page(rotate));
    for (const int dpi : {72, 288}) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi");
      const auto ours = folder / "ours.png";
      const auto result = Platform::RunProgram(KELO_BENCH_PROGRAM, {"render", pdf.string(), "--page", "1", "--dpi",
                                                                    std::to_string(dpi), "--out", ours.string()});
      ASSERT_EQ(result.exitStatus, 0) << result.errors;
      const auto reference = KeloTest::RunTool(
          "pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(), (folder / "ref").string()});
      ASSERT_TRUE(reference.Succeeded()) << reference;
      const auto comparison = KeloTest::ComparePages(folder / "ref.png", ours);
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

}  // namespace
}  // namespace kelo_bench_render_patterns_oracle_test
