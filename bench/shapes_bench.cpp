// Stamps, ink and shapes: appearances built per second (10,000-point ink strokes, squares,
// circles, polygons, dynamic stamps), and the file bench/shapes_vs_tools.sh renders beside mutool:
//
//   kelo_shapes_bench make OUT.pdf      1,000 pages of ten shapes each, made through the API
//   kelo_shapes_bench [benchmark flags] the Google Benchmark cases

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/annotation_pages.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/appearance_streams/predefined_app_streams_man.h"
#include "core/annots/shapes/block_arrow_annotation.h"
#include "core/annots/shapes/ink_annotation.h"
#include "core/annots/shapes/polyline_annotation.h"
#include "core/annots/shapes/square_annotation.h"
#include "core/annots/shapes/stamp_annotation.h"
#include "core/content/color/color.h"
#include "core/document/document/document.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"

namespace {

using AnnotationBench::BenchDocument;
using AnnotationBench::OpenPages;
using AnnotationBench::Services;

std::shared_ptr<Core::InkAnnotation> MakeInk(Core::Repository* repository, int points, float y) {
  auto stroke = std::make_shared<Core::InkAnnotation::Stroke>();
  for (int i = 0; i < points; ++i) {
    stroke->emplace_back(50.0f + 500.0f * static_cast<float>(i) / static_cast<float>(points),
                         y + 20.0f * static_cast<float>((i / 10) % 2));
  }
  return std::make_shared<Core::InkAnnotation>(repository, Core::InkAnnotation::Strokes{stroke}, L"Bench", 0x0000FF,
                                               2.0f, 1.0f);
}

std::shared_ptr<Core::SquareAnnotation> MakeSquare(Core::Repository* repository, bool circle, float y) {
  auto shape =
      circle ? Core::SquareAnnotation::CreateCircle(repository) : Core::SquareAnnotation::CreateSquare(repository);
  shape->SetRect(Math::Rectangle(100, y + 40, 300, y));
  return shape;
}

std::shared_ptr<Core::PolylineAnnotation> MakePolygon(Core::Repository* repository, float y) {
  return Core::PolylineAnnotation::CreateShape(repository, {{100, y}, {200, y}, {150, y + 40}, {100, y}});
}

std::shared_ptr<Core::StampAnnotation> MakeDynamicStamp(Core::Document& document, float y) {
  auto stamp =
      std::make_shared<Core::StampAnnotation>(document.GetRepository().get(), document.GetPredefinedAppStreamsMan());
  stamp->CreatePopup();
  stamp->SetAuthor(L"Bench");
  stamp->SetText(L"REVIEWED");
  stamp->MakeDynamic();
  stamp->Annotation::SetRect(Math::Rectangle(350, y + 50, 500, y));
  return stamp;
}

// Ten shapes on every page: an ink stroke of 200 points, two squares, two circles, a polygon, a
// polyline, a block arrow, a standard stamp and a dynamic stamp.
int Make(const std::filesystem::path& out) {
  const auto source = std::filesystem::path(out).replace_extension(".pages.pdf");
  auto document = OpenPages(source, 1000);
  if (!document) return 1;
  Core::Repository* repository = document->GetRepository().get();
  for (int i = 0; i < document->GetPageCount(); ++i) {
    auto& page = static_cast<Core::Page&>(*document->GetPage(i));
    page.Load();
    auto& manager = static_cast<Core::AnnotationsManager&>(page.GetAnnotations());
    manager.AddMarkup(MakeInk(repository, 200, 740));
    manager.AddMarkup(MakeSquare(repository, false, 660));
    manager.AddMarkup(MakeSquare(repository, false, 600));
    manager.AddMarkup(MakeSquare(repository, true, 540));
    manager.AddMarkup(MakeSquare(repository, true, 480));
    manager.AddMarkup(MakePolygon(repository, 420));
    manager.AddMarkup(Core::PolylineAnnotation::CreateShape(repository, {{100, 300}, {150, 380}, {200, 320}}));
    manager.AddMarkup(Core::BlockArrowAnnotation::CreateBlockArrow(
        repository, {{100, 200}, {170, 200}, {170, 190}, {220, 215}, {170, 240}, {170, 230}, {100, 230}, {100, 200}}));
    auto standard = std::make_shared<Core::StampAnnotation>(repository, document->GetPredefinedAppStreamsMan());
    standard->CreatePopup();
    standard->SetStandardStamp(i % 18);
    standard->Annotation::SetRect(Core::StampAnnotation::GetStandardStampRect(Math::Point(300, 700), i % 18));
    manager.AddMarkup(standard);
    manager.AddMarkup(MakeDynamicStamp(*document, 100));
  }
  Core::SaveContext context;
  const bool saved = document->Save(out, false, context) == Core::Document::kSaved;
  document.reset();
  std::filesystem::remove(source);
  return saved ? 0 : 1;
}

template <typename MakeOne>
void RunAppearances(benchmark::State& state, MakeOne make) {
  const auto path =
      std::filesystem::temp_directory_path() / ("kelo_shapes_bench_" + std::to_string(::getpid()) + ".pdf");
  auto document = OpenPages(path, 1);
  for (auto _ : state) benchmark::DoNotOptimize(make(*document));
  state.SetItemsProcessed(state.iterations());
  document.reset();
  std::filesystem::remove(path);
}

void BM_InkAppearance10000Points(benchmark::State& state) {
  RunAppearances(state, [](Core::Document& d) { return MakeInk(d.GetRepository().get(), 10000, 400); });
}
void BM_SquareAppearance(benchmark::State& state) {
  RunAppearances(state, [](Core::Document& d) { return MakeSquare(d.GetRepository().get(), false, 400); });
}
void BM_CircleAppearance(benchmark::State& state) {
  RunAppearances(state, [](Core::Document& d) { return MakeSquare(d.GetRepository().get(), true, 400); });
}
void BM_PolygonAppearance(benchmark::State& state) {
  RunAppearances(state, [](Core::Document& d) { return MakePolygon(d.GetRepository().get(), 400); });
}
void BM_DynamicStampAppearance(benchmark::State& state) {
  RunAppearances(state, [](Core::Document& d) { return MakeDynamicStamp(d, 400); });
}
BENCHMARK(BM_InkAppearance10000Points)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SquareAppearance)->Iterations(10000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CircleAppearance)->Iterations(10000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PolygonAppearance)->Iterations(10000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DynamicStampAppearance)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  Core::PDFCore::Initialize({}, "", L"");
  if (argc == 3 && std::strcmp(argv[1], "make") == 0) return Make(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
