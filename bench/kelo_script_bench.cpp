// Document scripts (Google Benchmark): making a document's script context, which runs the
// form-support script, with the engine's compiled script kept, compiled from V8's code cache, and
// compiled from its text; one calculation pass after a change on a generated form of 500
// calculated fields, each the sum of the input and the field before it; and one keystroke in a
// number field, its keystroke script answering whether the key is taken.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/annotation_pages.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/engine_control.h"
#include "core/forms/script/engine_document_scripts.h"
#include "core/forms/script/form_event_raiser.h"
#include "core/forms/script/process_document_scripts.h"
#include "core/forms/script/script_document_host.h"
#include "core/forms/script/script_process.h"

namespace {

class BenchHost : public JavaScript::ScriptDocumentHost {
 public:
  explicit BenchHost(Core::Document* document = nullptr) : document_(document) {}
  Core::Document* GetDocument() override { return document_; }
  std::optional<int> GetCurrentPage() override { return std::nullopt; }
  void GoToPage(int) override {}
  std::optional<float> GetZoom() override { return std::nullopt; }
  void SetZoom(float) override {}
  bool MayPrint() override { return false; }
  void Print() override {}
  void CloseWithPrompt() override {}
  void Mail(const JavaScript::MailRequest&) override {}
  // No one to ask: a script's file choice is cancelled.
  std::optional<std::filesystem::path> BrowseForFile() override { return std::nullopt; }
  std::unique_ptr<Core::Document> LoadEmptyTemplate() override { return nullptr; }
  void ShowInsertedPage(int) override {}

 private:
  Core::Document* document_;
};

// The engine keeps the compiled form-support script: a new context binds and runs it.
void ContextWithKeptScript(benchmark::State& state) {
  JavaScript::InitEngine();
  BenchHost host;
  { JavaScript::EngineDocumentScripts first(host); }
  for (auto _ : state) {
    JavaScript::EngineDocumentScripts scripts(host);
    benchmark::DoNotOptimize(&scripts);
  }
  JavaScript::ReleaseEngine();
}
BENCHMARK(ContextWithKeptScript)->Unit(benchmark::kMillisecond);

// A new engine each time (not timed): the first context compiles the script, from V8's code cache
// of it when `state.range(0)` is 1, from its text when 0.
void FirstContextOfAnEngine(benchmark::State& state) {
  const bool cached = state.range(0) == 1;
  BenchHost host;
  for (auto _ : state) {
    state.PauseTiming();
    if (!cached) JavaScript::ForgetScriptCodeCache();
    JavaScript::InitEngine();
    if (cached) {
      // The code cache is made by the first compile of the process.
      JavaScript::EngineDocumentScripts warm(host);
      JavaScript::ReleaseEngine();
      JavaScript::InitEngine();
    }
    state.ResumeTiming();
    {
      JavaScript::EngineDocumentScripts scripts(host);
      benchmark::DoNotOptimize(&scripts);
    }
    state.PauseTiming();
    JavaScript::ReleaseEngine();
    state.ResumeTiming();
  }
  state.SetLabel(cached ? "from the code cache" : "from the text");
}
BENCHMARK(FirstContextOfAnEngine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

constexpr int kCalculated = 500;

// Field "in", then s0 ... s499: s0 the sum of "in", every other one the sum of "in" and the one
// before it, all in the calculation order.
std::string CalculatedForm() {
  KeloTest::PdfBuilder pdf;
  std::string fields = "10 0 R ";
  std::string order;
  pdf.AddObject(10, "<< /FT /Tx /T (in) /V (1) >>");
  for (int i = 0; i < kCalculated; ++i) {
    const int number = 11 + i;
    const std::string sources = i == 0 ? "in" : "in, s" + std::to_string(i - 1);
    pdf.AddObject(number, "<< /FT /Tx /T (s" + std::to_string(i) +
                              ") /V () /AA << /C << /S /JavaScript /JS (AFSimple_Calculate\\(\"SUM\", \"" + sources +
                              "\"\\);) >> >> >>");
    fields += std::to_string(number) + " 0 R ";
    order += std::to_string(number) + " 0 R ";
  }
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  pdf.AddObject(4, "<< /Fields [" + fields + "] /CO [" + order + "] /DA (/Helv 0 Tf 0 g) >>");
  pdf.AddXrefSection("/Size " + std::to_string(11 + kCalculated) + " /Root 1 0 R");
  return pdf.Bytes();
}

// A form document loaded from `bytes`, its scripts in the program's own engine or, with
// `throughProcess`, in the script process, where each event and each field access crosses the
// channel.
class ScriptedForm {
 public:
  ScriptedForm(const std::string& bytes, const wchar_t* name, bool throughProcess)
      : document_(FormServices()), throughProcess_(throughProcess) {
    const auto path =
        std::filesystem::temp_directory_path() / ("kelo_script_bench_" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(path, std::ios::binary) << bytes;
    document_.Load(path);
    std::filesystem::remove(path);
    form_ = &dynamic_cast<Core::AcroForm&>(*document_.GetAcroForm());
    process_.SetHostProgram(KELO_SCRIPT_HOST);
    if (throughProcess_) {
      scripts_ = std::make_unique<JavaScript::ProcessDocumentScripts>(host_, name, process_);
    } else {
      JavaScript::InitEngine();
      scripts_ = std::make_unique<JavaScript::EngineDocumentScripts>(host_);
    }
  }
  ~ScriptedForm() {
    scripts_.reset();
    if (!throughProcess_) JavaScript::ReleaseEngine();
  }
  Core::AcroForm& Form() { return *form_; }
  JavaScript::DocumentScripts& Scripts() { return *scripts_; }

 private:
  static Core::DocumentServices FormServices() {
    Core::DocumentServices services = AnnotationBench::Services();
    services.createForm = Core::AcroForm::Factory();
    return services;
  }
  AnnotationBench::BenchDocument document_;
  const bool throughProcess_;
  Core::AcroForm* form_ = nullptr;
  BenchHost host_{&document_};
  JavaScript::ScriptProcess process_;
  std::unique_ptr<JavaScript::DocumentScripts> scripts_;
};

// The input changes and every calculated field runs its calculate action once: in the program's
// own engine (0) or in the script process (1).
void CalculationPass(benchmark::State& state) {
  ScriptedForm scripted(CalculatedForm(), L"calculated.pdf", state.range(0) == 1);
  auto& form = scripted.Form();
  JavaScript::FormEventRaiser raiser(scripted.Scripts(), form);
  const auto input = form.FindField(L"in");
  int value = 0;
  for (auto _ : state) raiser.Commit(input, std::to_wstring(++value));
  const auto last = form.FindField(L"s" + std::to_wstring(kCalculated - 1));
  if (!last || last->GetValue() != std::to_wstring(static_cast<long long>(value) * kCalculated))
    state.SkipWithError("the pass did not calculate every field");
}
BENCHMARK(CalculationPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A number field "amount" whose keystroke script takes digits and one decimal point.
std::string KeystrokeForm() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(10,
                "<< /FT /Tx /T (amount) /V (12) /AA << /K << /S /JavaScript /JS (AFNumber_Keystroke\\(2, 0, 0, 0, "
                "\"\", true\\);) >> >> >>");
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  pdf.AddObject(4, "<< /Fields [10 0 R] /DA (/Helv 0 Tf 0 g) >>");
  pdf.AddXrefSection("/Size 11 /Root 1 0 R");
  return pdf.Bytes();
}

// One typed digit's keystroke event, from the raiser to the script's answer: in the program's own
// engine (0) or in the script process (1).
void KeystrokeRoundTrip(benchmark::State& state) {
  ScriptedForm scripted(KeystrokeForm(), L"keys.pdf", state.range(0) == 1);
  const auto field = scripted.Form().FindField(L"amount");
  const std::wstring script = JavaScript::FormEventRaiser::ScriptOf(*field, Core::FormFieldActions::kKeystroke);
  JavaScript::FieldEvent key;
  key.kind = JavaScript::FieldEventKind::kKeystroke;
  key.change = L"3";
  key.selection = std::make_pair(2, 2);
  bool taken = true;
  for (auto _ : state) taken = scripted.Scripts().RaiseFieldEvent(field, key, script).rc && taken;
  if (!taken || script.empty()) state.SkipWithError("the keystroke script did not take the digit");
}
BENCHMARK(KeystrokeRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
