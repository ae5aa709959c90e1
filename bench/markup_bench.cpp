// Markup annotations: highlight appearances built per second (three quads each), and the
// programs bench/markup_vs_tools.sh times beside mutool and qpdf:
//
//   kelo_markup_bench make OUT.pdf      1,000 pages of ten markups each, made through the API
//   kelo_markup_bench resave IN OUT     every page's annotations loaded, then the file saved
//   kelo_markup_bench [benchmark flags] the Google Benchmark cases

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
#include "common/math/tetragon.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/appearance_streams/predefined_app_streams_man.h"
#include "core/annots/markup/caret_annotation.h"
#include "core/annots/markup/line_annotation.h"
#include "core/annots/markup/text_annotation.h"
#include "core/annots/markup/text_markup_annotation.h"
#include "core/document/document/document.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"

namespace {

using AnnotationBench::BenchDocument;
using AnnotationBench::OpenPages;
using AnnotationBench::Services;

std::vector<Math::Tetragon> ThreeLines(float y) {
  return {Math::Tetragon(Math::Rectangle(100, y + 10, 300, y)),
          Math::Tetragon(Math::Rectangle(100, y - 2, 250, y - 12)),
          Math::Tetragon(Math::Rectangle(100, y - 14, 200, y - 24))};
}

std::shared_ptr<Core::TextMarkupAnnotation> MakeTextMarkup(Core::Repository* repository, std::int32_t type, float y) {
  Core::TextMarkupAnnotation::Creation creation;
  creation.type = type;
  creation.quads = ThreeLines(y);
  creation.bounds = Math::Rectangle(100, y + 10, 300, y - 24);
  creation.contents = L"comment";
  creation.author = L"Bench";
  creation.repository = repository;
  return std::make_shared<Core::TextMarkupAnnotation>(creation);
}

// Ten markups on every page: four highlights, an underline, a strike-out, a squiggly, a note,
// a caret and a line.
int Make(const std::filesystem::path& out) {
  const auto source = std::filesystem::path(out).replace_extension(".pages.pdf");
  auto document = OpenPages(source, 1000);
  if (!document) return 1;
  Core::Repository* repository = document->GetRepository().get();
  for (int i = 0; i < document->GetPageCount(); ++i) {
    auto& page = static_cast<Core::Page&>(*document->GetPage(i));
    page.Load();
    auto& manager = static_cast<Core::AnnotationsManager&>(page.GetAnnotations());
    const std::int32_t types[] = {1, 1, 1, 1, 2, 4, 3};
    float y = 740;
    for (const std::int32_t type : types) {
      manager.AddMarkup(MakeTextMarkup(repository, type, y));
      y -= 60;
    }
    manager.AddMarkup(std::make_shared<Core::TextAnnotation>(Math::Rectangle(500, 700, 520, 680), L"note", "",
                                                             Core::PDFDate(), L"Bench", repository,
                                                             document->GetPredefinedAppStreamsMan()));
    auto caret = std::make_shared<Core::CaretAnnotation>(repository);
    caret->SetRect(Math::Rectangle(300, 300, 310, 290));
    caret->CreatePopup();
    manager.AddMarkup(caret);
    auto line = Core::LineAnnotation::CreateLineAnnotation(repository, nullptr);
    line->SetPoints(50, 100, 550, 120);
    manager.AddMarkup(line);
  }
  Core::SaveContext context;
  const bool saved = document->Save(out, false, context) == Core::Document::kSaved;
  document.reset();
  std::filesystem::remove(source);
  return saved ? 0 : 1;
}

int Resave(const std::filesystem::path& in, const std::filesystem::path& out) {
  auto document = std::make_unique<BenchDocument>(Services());
  if (!document->Load(in)) return 1;
  for (int i = 0; i < document->GetPageCount(); ++i) static_cast<Core::Page&>(*document->GetPage(i)).Load();
  Core::SaveContext context;
  return document->Save(out, false, context) == Core::Document::kSaved ? 0 : 1;
}

void BM_HighlightAppearance(benchmark::State& state) {
  const auto path =
      std::filesystem::temp_directory_path() / ("kelo_markup_bench_" + std::to_string(::getpid()) + ".pdf");
  auto document = OpenPages(path, 1);
  Core::Repository* repository = document->GetRepository().get();
  for (auto _ : state) benchmark::DoNotOptimize(MakeTextMarkup(repository, 1, 700));
  state.SetItemsProcessed(state.iterations());
  document.reset();
  std::filesystem::remove(path);
}
BENCHMARK(BM_HighlightAppearance)->Iterations(10000)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  Core::PDFCore::Initialize({}, "", L"");
  if (argc == 3 && std::strcmp(argv[1], "make") == 0) return Make(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "resave") == 0) return Resave(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
