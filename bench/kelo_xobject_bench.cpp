// Drawing a page of 50 distinct form XObjects (each a few hundred paths) at 72 and 300 dpi:
// on screen, where each form renders once per zoom into the bounded cache and is then drawn as
// a bitmap, and for output, where every form draws its content each time. Counters give the
// peak RSS of the process and the bytes the form cache holds, which stay under its budget
// however many forms a page has.
//
// The nearest peer run is pdftoppm on the same file:
//   KELO_XOBJECT_BENCH_KEEP=forms50.pdf kelo_xobject_bench; /usr/bin/time -v pdftoppm -r 300 forms50.pdf out

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/resources/drawing_bitmap_cache.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/document/document/document.h"
#include "core/objects/base/pdf_core.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"

namespace {

constexpr int kForms = 50;

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A letter page of 5 x 10 cells, each drawing its own form of 200 strokes and fills.
std::string FormsPdf() {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"};
  std::ostringstream resources, content;
  resources << "<< /XObject <<";
  for (int i = 0; i < kForms; ++i) {
    resources << " /F" << i << " " << 5 + i << " 0 R";
    content << "q 1 0 0 1 " << 20 + (i % 5) * 115 << " " << 20 + (i / 5) * 75 << " cm /F" << i << " Do Q\n";
  }
  resources << " >> >>";
  bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources.str() +
                   " /Contents 4 0 R >>");
  const std::string page = content.str();
  bodies.push_back("<< /Length " + std::to_string(page.size()) + " >>\nstream\n" + page + "\nendstream");
  for (int i = 0; i < kForms; ++i) {
    std::ostringstream form;
    for (int k = 0; k < 200; ++k) {
      const double a = (i * 200 + k) * 0.37;
      form << (k % 7) / 7.0 << " " << (i % 5) / 5.0 << " " << (k % 3) / 3.0 << " rg " << 50 + 45 * std::cos(a) << " "
           << 35 + 30 * std::sin(a) << " m " << 50 + 45 * std::cos(a + 2) << " " << 35 + 30 * std::sin(a + 1) << " l "
           << 50 + 20 * std::cos(a + 4) << " " << 35 + 25 * std::sin(a + 3) << " l " << (k % 2 ? "f\n" : "S\n");
    }
    const std::string data = form.str();
    bodies.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 100 70] /Length " + std::to_string(data.size()) +
                     " >>\nstream\n" + data + "\nendstream");
  }
  std::string out = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

class BenchDocument : public Core::Document {
 public:
  using Core::Document::Document;

 protected:
  bool RequestPassword() override { return true; }
};

struct FormsPage {
  FormsPage() {
    Core::PDFCore::Initialize({}, "", L"");
    const char* keep = std::getenv("KELO_XOBJECT_BENCH_KEEP");
    path = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "kelo_xobject_bench.pdf";
    std::ofstream(path, std::ios::binary) << FormsPdf();
    Core::DocumentServices services;
    services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
    services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
    services.resourceFactories[Core::ERK_XObject] = Core::MakeXObjectFactory();
    Core::PageSupport::Install(services, {});
    document = std::make_unique<BenchDocument>(std::move(services));
    document->Load(path);
    page = static_cast<Core::Page*>(document->GetPage(0));
    page->Load();
  }
  ~FormsPage() {
    document.reset();
    if (!std::getenv("KELO_XOBJECT_BENCH_KEEP")) std::filesystem::remove(path);
  }
  std::filesystem::path path;
  std::unique_ptr<BenchDocument> document;
  Core::Page* page = nullptr;
};

FormsPage& Shared() {
  static FormsPage page;
  return page;
}

void Draw(Core::Page& page, int dpi, bool screen) {
  const int width = static_cast<int>(std::ceil(612.0 * dpi / 72)),
            height = static_cast<int>(std::ceil(792.0 * dpi / 72));
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   static_cast<float>(dpi), static_cast<float>(dpi));
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(0xFFFFFFFFu);
  const float scale = static_cast<float>(dpi) / 72.0f;
  target->SetTransform(Graphics::Matrix(scale, 0, 0, -scale, 0, 792 * scale));
  Core::DrawContext context(target);
  context.SetScreen(screen);
  const bool cancel = false;
  {
    Core::Page::ContentLock content(page);
    content.GetContent().Draw(context, cancel);
  }
  target->EndPaint();
  benchmark::DoNotOptimize(bitmap);
}

void BM_DrawFormsPage(benchmark::State& state) {
  const int dpi = static_cast<int>(state.range(0));
  const bool screen = state.range(1) != 0;
  FormsPage& forms = Shared();
  Core::DrawingBitmapCache::Shared().GetBytes();
  for (auto _ : state) Draw(*forms.page, dpi, screen);
  state.counters["peak_rss_KiB"] = static_cast<double>(PeakRssKiB());
  state.counters["form_cache_KiB"] = static_cast<double>(Core::DrawingBitmapCache::Shared().GetBytes() / 1024);
  state.counters["forms_cached"] = static_cast<double>(Core::DrawingBitmapCache::Shared().GetCount());
}
BENCHMARK(BM_DrawFormsPage)
    ->ArgsProduct({{72, 300}, {1, 0}})
    ->ArgNames({"dpi", "screen"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
