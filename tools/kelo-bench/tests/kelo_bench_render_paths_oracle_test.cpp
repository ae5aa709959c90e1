// kelo-bench render draws small fixtures alike through --page and --all, and as the peers do: a
// square drawn with Screen on an empty page keeps its red (the page is a group put onto the
// paper), and a tiling pattern whose cell is smaller than a pixel shows its average colour and
// coverage (a quarter of the cell inked: a 25 % grey), not solid black.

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

namespace kelo_bench_render_paths_oracle_test {
namespace {

std::string Stream(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string OnePage(const std::string& resources, const std::string& content, const std::string& extra = "") {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " + resources + " >> /Contents 4 0 R >>",
      Stream("", content),
  };
  if (!extra.empty()) bodies.push_back(extra);
  return KeloTest::BuildPdf(bodies);
}

std::uint32_t At(const KeloTest::PageImage& image, double x, double y) {
  const int px = static_cast<int>(x * image.width), py = static_cast<int>(y * image.height);
  return image.pixels[static_cast<std::size_t>(py * image.width + px)] & 0xFFFFFF;
}

TEST(KeloBenchRenderPathsOracleTest, BlendsAndTinyPatternCellsDrawAsThePeersDrawThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  struct Case {
    const char* name;
    std::string pdf;
    std::uint32_t centre;  // the colour in the middle of the page, within 16 per channel
    bool pdftoppm;  // pdftoppm fills cells below a pixel solid, as this program did
  };
  const Case cases[] = {
      {"screen on the paper", OnePage("/ExtGState << /S << /BM /Screen >> >>", "q /S gs 1 0 0 rg 50 50 100 100 re f Q"),
       0xFF0000, true},
      {"pattern cell of a quarter point",
       OnePage("/Pattern << /P 5 0 R >>", "/Pattern cs /P scn 60 60 80 80 re f",
               Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 0.25 0.25] /XStep 0.25 /YStep 0.25 "
                      "/Resources << >>",
                      "0 0 0.125 0.125 re f")),
       0xBFBFBF, false},
  };
  KeloTest::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pdf = folder / "page.pdf";
    KeloTest::WriteFile(pdf, c.pdf);
    for (const int dpi : {72, 150}) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi");
      const std::string r = std::to_string(dpi);
      std::vector<std::pair<std::string, std::filesystem::path>> references;
      ASSERT_TRUE(KeloTest::RunTool("mutool", {"draw", "-q", "-r", r, "-o", (folder / "mu.png").string(), pdf.string()})
                      .Succeeded());
      references.emplace_back("mutool", folder / "mu.png");
      if (c.pdftoppm) {
        ASSERT_TRUE(
            KeloTest::RunTool("pdftoppm", {"-r", r, "-png", "-singlefile", pdf.string(), (folder / "pp").string()})
                .Succeeded());
        references.emplace_back("pdftoppm", folder / "pp.png");
      }
      for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "--all" : "--page");
        std::vector<std::string> args = {"render", pdf.string(), "--dpi", r};
        if (all) {
          args.insert(args.end(), {"--all", "--out", (folder / "all-%d.png").string()});
        } else {
          args.insert(args.end(), {"--page", "1", "--out", (folder / "all-1.png").string()});
        }
        const auto result = Platform::RunProgram(KELO_BENCH_PROGRAM, args);
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        const KeloTest::PageImage ours = KeloTest::LoadPageImage(folder / "all-1.png");
        ASSERT_GT(ours.width, 0);
        const std::uint32_t centre = At(ours, 0.5, 0.5);
        for (const int shift : {0, 8, 16}) {
          const int got = static_cast<int>((centre >> shift) & 0xFF),
                    want = static_cast<int>((c.centre >> shift) & 0xFF);
          EXPECT_NEAR(got, want, 16) << std::hex << centre;
        }
        for (const auto& [tool, reference] : references) {
          SCOPED_TRACE(tool);
          const auto comparison = KeloTest::ComparePages(reference, folder / "all-1.png");
          EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelo_bench_render_paths_oracle_test
