// Typing into form fields and filling them. Keystroke: one character typed at the end of a
// 5,000-character multiline field and then taken back, the appearance rebuilt after each, as the
// next draw of the widget does. FillFields: a generated form of text fields loaded, every field
// given a new value (its appearance rebuilt) and the file saved. `mutool run` fills the same file
// with setTextValue and update(): see widgets_vs_mutool.sh.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/annotation_pages.h"
#include "bench/form_pages.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"

namespace {

std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("kelo_widgets_bench_" + std::to_string(::getpid()) + name);
}

Core::DocumentServices FormServices() {
  Core::DocumentServices services = AnnotationBench::Services();
  services.createForm = Core::AcroForm::Factory();
  return services;
}

// One page with a multiline text field (Ff 4096) holding `characters` characters of words.
std::string LongFieldPdf(int characters) {
  std::string value;
  for (int i = 0; static_cast<int>(value.size()) < characters; ++i) value += "word" + std::to_string(i % 97) + " ";
  value.resize(static_cast<std::size_t>(characters));
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 3 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [5 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Fields [6 0 R] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 4 0 R >> >> >>");
  pdf.AddObject(4, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddObject(5, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [6 0 R] >>");
  pdf.AddObject(6, "<< /Type /Annot /Subtype /Widget /FT /Tx /Ff 4096 /T (long) /V (" + value +
                       ") /Rect [36 36 576 756] /P 5 0 R /DA (/Helv 10 Tf 0 g) >>");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  return pdf.Bytes();
}

void LoadAnnotations(Core::Document& document) {
  for (int index = 0; index < document.GetPageCount(); ++index)
    static_cast<Core::Page&>(*document.GetPage(index)).LoadAnnotations();
}

void Keystroke(benchmark::State& state) {
  const auto path = TempPath("_long.pdf");
  std::ofstream(path, std::ios::binary) << LongFieldPdf(static_cast<int>(state.range(0)));
  AnnotationBench::BenchDocument document(FormServices());
  document.Load(path);
  LoadAnnotations(document);
  auto& form = dynamic_cast<Core::AcroForm&>(*document.GetAcroForm());
  const auto field = form.FindField(L"long");
  auto widget = field ? std::dynamic_pointer_cast<Core::TextWidgetAnnotation>(field->GetWidgets().front()) : nullptr;
  if (!widget) {
    state.SkipWithError("the field has no text widget");
    return;
  }
  widget->UpdateAppearance();
  widget->MoveCaretToEnd(false);
  bool typed = false;
  for (auto _ : state) {
    if (typed) {
      widget->Delete(true);
    } else {
      widget->Insert(L"x");
    }
    typed = !typed;
    widget->UpdateAppearance();
  }
  std::filesystem::remove(path);
  state.counters["characters"] = static_cast<double>(widget->GetText().size());
}
BENCHMARK(Keystroke)->Arg(5000)->Unit(benchmark::kMicrosecond);

void FillFields(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  const auto source = TempPath("_form.pdf");
  const auto target = TempPath("_filled.pdf");
  std::ofstream(source, std::ios::binary) << FormBench::FormPdf(fields);
  const Core::DocumentServices services = FormServices();
  for (auto _ : state) {
    AnnotationBench::BenchDocument document(services);
    document.Load(source);
    LoadAnnotations(document);
    auto& form = dynamic_cast<Core::AcroForm&>(*document.GetAcroForm());
    int filled = 0;
    for (const auto& field : form.GetFields()) field->SetValue(L"filled " + std::to_wstring(filled++), nullptr);
    Core::SaveContext context;
    if (document.Save(target, false, context) != Core::Document::kSaved) state.SkipWithError("the save failed");
  }
  std::filesystem::remove(source);
  std::filesystem::remove(target);
}
BENCHMARK(FillFields)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
