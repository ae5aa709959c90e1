// Drawing speed of path-only content: a page of 2,000 filled, stroked and dashed paths (lines,
// curves and rectangles under a few transforms) drawn at 72 and 150 dpi, from the element tree.
// The peer figure: the same tree written as a one-page PDF and drawn by
// `mutool draw -r D -o /dev/null FILE`, which includes its parsing (about a millisecond here);
// the bench prints that command's path once.
//
// Usage: kelo_vector_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/content/color/color.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "testing/element_pages.h"

namespace {

using namespace Core;

constexpr float kPage = 612;

std::unique_ptr<PageElementSequence> BuildPage() {
  auto page = std::make_unique<PageElementSequence>();
  for (int i = 0; i < 2000; ++i) {
    GraphicsStateParams params;
    params.fillColor = Color::CreateRGB((i % 7) / 7.0f, (i % 5) / 5.0f, (i % 3) / 3.0f);
    params.strokeColor = Color::CreateRGB(0.1f, 0.1f, (i % 11) / 11.0f);
    params.lineWidth = 0.5f + (i % 4);
    if (i % 9 == 0) params.dashArray = {6, 3};
    if (i % 13 == 0) params.matrix = Math::Matrix(0.87f, 0.5f, -0.5f, 0.87f, 300, 0);
    auto image = std::make_unique<VectorImage>(params);
    const float x = static_cast<float>((i * 37) % 560), y = static_cast<float>((i * 53) % 740);
    switch (i % 3) {
      case 0:
        image->AppendRectangle(x, y, 30, 20);
        image->SetPaintKind(EPK_FillStroke);
        break;
      case 1:
        image->MoveTo(x, y);
        image->CurveTo(x + 10, y + 40, x + 30, y - 20, x + 45, y + 15);
        image->LineTo(x + 20, y - 10);
        image->ClosePath();
        image->SetPaintKind(EPK_Fill);
        break;
      default:
        image->MoveTo(x, y);
        image->LineTo(x + 50, y + 25);
        image->CurveToV(x + 70, y + 5, x + 90, y + 30);
        image->SetPaintKind(EPK_Stroke);
        break;
    }
    page->Append(std::move(image));
  }
  return page;
}

void BM_DrawPathPage(benchmark::State& state) {
  static const std::unique_ptr<PageElementSequence> page = [] {
    auto built = BuildPage();
    const auto path = std::filesystem::temp_directory_path() / "kelo_vector_bench.pdf";
    KeloTest::WriteTreeAsPdf(*built, kPage, 792, path);
    std::printf("peer: mutool draw -r D -o /dev/null %s\n", path.c_str());
    return built;
  }();
  const int dpi = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(KeloTest::DrawTree(*page, kPage, 792, dpi));
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_DrawPathPage)->Arg(72)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
