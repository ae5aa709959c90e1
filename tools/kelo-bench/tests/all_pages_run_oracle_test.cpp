// render --all's run over many short pages on eight workers, each page in bands of a few rows: a
// page is counted done only once its file is whole in place, each page once, and every page
// written has pdftoppm's pixels, also where pages share a shading.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "graphics/enumerations.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"
#include "tools/kelo-bench/all_pages_run.h"
#include "tools/kelo-bench/engine_document.h"

namespace all_pages_run_oracle_test {
namespace {

namespace fs = std::filesystem;

constexpr int kPages = 60;
constexpr unsigned kWorkers = 8;
constexpr int kDpi = 72;
// Pages of 72 x 36 points: at 72 dpi 72 pixels a row. Light pages as they are, drawn 3 rows a band
// (12 bands a page); heavy ones would be drawn 5 rows a band.
constexpr std::size_t kBandBytes = 72 * 4 * 5;
constexpr std::size_t kLightBandBytes = 72 * 4 * 3;

// Each page's bar lies elsewhere, so that a page written under another's number shows. With
// `shadings` each page also fills a box with an axial shading, every other page the one shading
// object all those pages share (each page's run gives its use back while other workers draw
// with it), the rest a shading of their own written inline.
std::string ShortPages(bool shadings) {
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>"};
  std::string kids;
  for (int i = 0; i < kPages; ++i) kids += std::to_string(3 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>");
  const int sharedShading = 3 + 2 * kPages;
  const auto axial = [](int i) {
    return "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Extend [true true] /Function << "
           "/FunctionType 2 /Domain [0 1] /C0 [1 " +
           std::to_string((i % 7) / 7.0) + " 0] /C1 [0 0.3 1] /N 1 >> >>";
  };
  for (int i = 0; i < kPages; ++i) {
    std::string content = "0 0 0 rg " + std::to_string(i) + " 0 8 " + std::to_string(4 + i % 30) + " re f";
    std::string resources;
    if (shadings) {
      content += " q 40 " + std::to_string(2 + i % 9) + " 28 20 re W n 28 0 0 28 40 0 cm /S sh Q";
      resources =
          " /Resources << /Shading << /S " + (i % 2 ? axial(i) : std::to_string(sharedShading) + " 0 R") + " >> >>";
    }
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 36]" + resources + " /Contents " +
                      std::to_string(4 + 2 * i) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  if (shadings) objects.push_back(axial(0));
  return KeloTest::BuildPdf(objects);
}

TEST(AllPagesRunOracleTest, APageIsCountedOnlyOnceItsFileIsWhole) {
  KELO_REQUIRE_TOOL("pdftoppm");
  for (const bool shadings : {false, true}) {
    SCOPED_TRACE(shadings ? "pages with shadings" : "bars only");
    KeloTest::ScratchFolder scratch;
    const fs::path folder = scratch / "Café Документы";
    fs::create_directories(folder / "ours");
    fs::create_directories(folder / "pdftoppm");
    const fs::path pdf = folder / "Страницы.pdf";
    KeloTest::WriteFile(pdf, ShortPages(shadings));
    const auto reference = KeloTest::RunTool(
        "pdftoppm", {"-r", std::to_string(kDpi), "-png", pdf.string(), (folder / "pdftoppm" / "page").string()});
    ASSERT_TRUE(reference.Succeeded()) << reference;

    KeloBench::EngineDocument document(L"", kWorkers);
    ASSERT_TRUE(document.Load(pdf));
    ASSERT_EQ(document.GetPageCount(), kPages);
    const auto ours = [&](int number) { return folder / "ours" / (std::to_string(number) + ".png"); };
    // Told under the run's lock: one page at a time.
    std::map<int, int> counted;
    std::vector<std::string> notWhole;
    std::vector<int> failed;
    {
      KeloBench::AllPagesRun run(document, kDpi, (folder / "ours" / "%d.png").string(), kWorkers + 1, false,
                                 Graphics::RuntimeMode::Software, kBandBytes, kLightBandBytes);
      run.OnPageCounted([&](int number, bool drawn) {
        ++counted[number];
        const KeloTest::PageImage image = KeloTest::LoadPageImage(ours(number));
        if (!drawn || image.width != 72 || image.height != 36) notWhole.push_back(std::to_string(number));
      });
      failed = run.Run();
      // The run goes as soon as it returns: a worker still at it would find it gone.
    }
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(notWhole, std::vector<std::string>()) << "pages counted before their file was whole";
    ASSERT_EQ(counted.size(), static_cast<std::size_t>(kPages));
    for (const auto& [number, times] : counted) EXPECT_EQ(times, 1) << "page " << number;
    for (int number = 1; number <= kPages; ++number) {
      char name[32];
      std::snprintf(name, sizeof name, "page-%02d.png", number);
      const auto comparison = KeloTest::ComparePages(folder / "pdftoppm" / name, ours(number));
      EXPECT_TRUE(comparison.Matches()) << "page " << number << ": " << comparison.Describe();
    }
  }
}

}  // namespace
}  // namespace all_pages_run_oracle_test
