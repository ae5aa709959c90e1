// The on-screen annotations of a document view over one letter page holding 10,000 notes and
// links (Google Benchmark): building the objects of the page, hit-testing a point of the page,
// and drawing them at 96 dpi into a page-sized bitmap. `--write FILE` writes the page for
// `mutool draw -r 96 FILE` to be timed beside the paint.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/headless_view.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "testing/pdf_builder.h"

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 100;

class BenchDocument : public Core::Document {
 public:
  using Core::Document::Document;

 protected:
  bool RequestPassword() override { return true; }
};

// Notes and links in a 100 × 100 grid of 6 × 7.9 cells, alternately, each with a drawn look.
std::string AnnotatedPagePdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddStream(5, "/Type /XObject /Subtype /Form /BBox [0 0 5 5]", "1 1 0 rg 0 0 5 5 re f");
  std::string annots;
  int number = 10;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column, ++number) {
      const float x = 6.0f + column * 6.0f;
      const float y = 6.0f + row * 7.8f;
      const std::string rect = "/Rect [" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 5) +
                               " " + std::to_string(y + 5) + "]";
      if ((row + column) % 2 == 0)
        pdf.AddObject(number, "<< /Type /Annot /Subtype /Text " + rect + " /C [1 1 0] /AP << /N 5 0 R >> >>");
      else
        pdf.AddObject(number, "<< /Type /Annot /Subtype /Link " + rect +
                                  " /Border [0 0 1] /C [0 0 1] /A << /S /URI /URI (https://example.org/) >> >>");
      annots += std::to_string(number) + " 0 R ";
    }
  }
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>");
  pdf.AddXrefSection("/Size " + std::to_string(number) + " /Root 1 0 R");
  return pdf.Bytes();
}

class DocumentHost : public Annots::GUIAnnotationHost {
 public:
  explicit DocumentHost(Core::Document* document) : document_(document) {}
  Core::Document* GetDocument() override { return document_; }

 private:
  Core::Document* document_;
};

// The page opened once, and a window-less view that shows it whole.
struct Fixture {
  Fixture() : document(Core::EngineServices()) {
    path = std::filesystem::temp_directory_path() / ("kelo_annots_gui_bench_" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(path, std::ios::binary) << AnnotatedPagePdf();
    document.Load(path);
    controller = std::make_shared<BenchView::SizedController>(std::vector<Math::Point>{Math::Point(816, 1056)});
    view =
        std::make_unique<BenchView::HeadlessView>(controller, View::PageManager::kContinuous, Math::Point(900, 1200));
    view->Relayout();
    host = std::make_shared<DocumentHost>(&document);
    managers = std::make_unique<Annots::ViewAnnotationManagers>(host);
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  void Build() {
    managers->text->Rebuild(*view);
    managers->link->Rebuild(*view);
  }

  std::filesystem::path path;
  BenchDocument document;
  std::shared_ptr<BenchView::SizedController> controller;
  std::unique_ptr<BenchView::HeadlessView> view;
  std::shared_ptr<DocumentHost> host;
  std::unique_ptr<Annots::ViewAnnotationManagers> managers;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_BuildPage(benchmark::State& state) {
  Fixture& fixture = Shared();
  for (auto _ : state) {
    fixture.managers->text->Reset(true);
    fixture.managers->link->Reset(true);
    fixture.Build();
  }
  state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_BuildPage)->Unit(benchmark::kMillisecond);

void BM_HitTest(benchmark::State& state) {
  Fixture& fixture = Shared();
  fixture.Build();
  int i = 0;
  for (auto _ : state) {
    // Points all over the grid, on links and between them.
    const Math::Point point(6.0f + static_cast<float>((i * 37) % 600), 6.0f + static_cast<float>((i * 53) % 780));
    benchmark::DoNotOptimize(fixture.managers->link->HitTest(point, 0));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTest);

void BM_Paint(benchmark::State& state) {
  Fixture& fixture = Shared();
  fixture.Build();
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>{900, 1200}, Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  for (auto _ : state) {
    target.BeginPaint();
    target.Clear(0xFFFFFFFFu);
    fixture.managers->link->Draw(target, *fixture.view);
    fixture.managers->text->Draw(target, *fixture.view);
    target.EndPaint();
  }
}
BENCHMARK(BM_Paint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    std::ofstream(argv[2], std::ios::binary) << AnnotatedPagePdf();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
