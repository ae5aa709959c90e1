// Loading an interactive form and binding every widget to its field: a generated file of text
// fields, each merged with its widget, 100 to a page, from 1,000 to 20,000 fields (the time per
// field must stay flat: binding looks fields up by object number). `--write FILE FIELDS` writes
// the generated file instead, for qpdf --json=2 --json-key=acroform to read beside it.
// `--verify FILE` loads a file and prints the status of each top-level signature field (checked
// while the form loads), for timing beside pdfsig -nocert on a large signed file.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/annotation_pages.h"
#include "bench/form_pages.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/page/page/page.h"

namespace {

void LoadAndBind(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  const auto path =
      std::filesystem::temp_directory_path() / ("kelo_forms_bench_" + std::to_string(::getpid()) + ".pdf");
  std::ofstream(path, std::ios::binary) << FormBench::FormPdf(fields);
  Core::DocumentServices services = AnnotationBench::Services();
  services.createForm = Core::AcroForm::Factory();
  std::size_t bound = 0;
  for (auto _ : state) {
    AnnotationBench::BenchDocument document(services);
    document.Load(path);
    bound = 0;
    for (int index = 0; index < document.GetPageCount(); ++index) {
      auto& page = static_cast<Core::Page&>(*document.GetPage(index));
      page.LoadAnnotations();
      bound += dynamic_cast<Core::AnnotationsManager&>(page.GetAnnotations()).GetWidgets().size();
    }
    benchmark::DoNotOptimize(bound);
  }
  std::filesystem::remove(path);
  if (bound != static_cast<std::size_t>(fields)) state.SkipWithError("not every widget was bound");
  state.counters["per_field"] = benchmark::Counter(
      static_cast<double>(fields), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(LoadAndBind)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write") {
    std::ofstream(argv[2], std::ios::binary) << FormBench::FormPdf(std::atoi(argv[3]));
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "--verify") {
    Core::DocumentServices services = AnnotationBench::Services();
    services.createForm = Core::AcroForm::Factory();
    AnnotationBench::BenchDocument document(services);
    if (!document.Load(argv[2])) return 1;
    const auto* form = dynamic_cast<const Core::AcroForm*>(document.GetAcroForm());
    for (const auto& field : form ? form->GetFields() : Core::AcroForm::FieldList()) {
      if (const auto* signature = dynamic_cast<const Core::SignatureFormField*>(field.get()))
        std::cout << "status=" << signature->GetStatus() << "\n";
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
