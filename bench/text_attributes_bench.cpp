// Text attributes at document scale: another family and size given to all the text of a 100-page
// file (the ends split, one group of steps per text block, each block laid out again), then the
// save that writes every page and a subset of the new font; and 1,000 font lookups by family and
// style through the caret's lookup, whose family table is built once, beside the same lookups
// building the table each time. For the save's scale, qpdf and mutool clean rewriting the same
// file (process start included): no packaged open tool changes the font of PDF text in place.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/document/history/multiple_action.h"
#include "core/engine/engine_services.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/objects/write/save_context.h"
#include "core/text/caret.h"
#include "core/text/page_container.h"
#include "platform/child_process.h"
#include "testing/open_document.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 100;

// 100 pages of 40 lines of 10 words in Helvetica 10, one Tj each.
fs::path HundredPages() {
  static const fs::path path = [] {
    static const char* const kVocabulary[] = {"every", "word", "takes", "another", "font",
                                              "and",   "size", "then",  "the",     "file"};
    std::string line;
    for (int i = 0; i < 10; ++i) line += std::string(i ? " " : "") + kVocabulary[i];
    std::string content = "BT /F1 10 Tf\n";
    for (int l = 0; l < 40; ++l) content += "1 0 0 1 72 " + std::to_string(740 - 16 * l) + " Tm (" + line + ") Tj\n";
    content += "ET\n";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream"};
    std::string kids;
    for (int p = 0; p < kPages; ++p) {
      kids += std::to_string(objects.size() + 1) + " 0 R ";
      // Every page shows the one content stream: the file is small, the pages are 100.
      objects.push_back(
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 3 0 R >> >> "
          ">>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>";
    std::string file = "%PDF-1.7\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      offsets.push_back(file.size());
      file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
      char entry[32];
      std::snprintf(entry, sizeof(entry), "%010zu 00000 n \n", offset);
      file += entry;
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    const fs::path written = fs::temp_directory_path() / "kelo_text_attributes_bench.pdf";
    std::ofstream(written, std::ios::binary) << file;
    return written;
  }();
  return path;
}

Core::FontAttributes NewFamilyAndSize() {
  Core::FontAttributes attributes;
  attributes.family = {"Liberation Sans", 1};
  attributes.style = 0;
  attributes.size = 12;
  return attributes;
}

struct Edited {
  std::unique_ptr<KeloTest::OpenDocument> document;
  Core::CCaret* caret = nullptr;
  std::unique_ptr<Core::MultipleAction> edit;
};

Edited Open() {
  Edited edited;
  edited.document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
  edited.document->Load(HundredPages());
  edited.caret = dynamic_cast<Core::CCaret*>(&edited.document->GetCaret());
  edited.caret->BindPageContainer();
  return edited;
}

void ApplyToAll(Edited& edited) {
  const Core::PageContainer& pages = edited.caret->GetPageContainer();
  edited.caret->SetAnchor(pages.Begin());
  edited.caret->SetPosition(pages.End());
  edited.edit = edited.caret->ApplyFontToRange(NewFamilyAndSize(), pages, pages.Begin(), pages.End());
}

void BM_ApplyFamilyAndSizeToAllText(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Edited edited = Open();
    state.ResumeTiming();
    ApplyToAll(edited);
    state.PauseTiming();
    state.counters["block groups"] = static_cast<double>(edited.edit->GetStepCount());
    edited.caret->Detach();
    edited = Edited();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ApplyFamilyAndSizeToAllText)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

// The save after the change: every page written, the new font subset and embedded.
void BM_SaveAfterFamilyAndSize(benchmark::State& state) {
  const fs::path target = fs::temp_directory_path() / "kelo_text_attributes_bench_saved.pdf";
  for (auto _ : state) {
    state.PauseTiming();
    Edited edited = Open();
    ApplyToAll(edited);
    edited.document->GetActionHistory().Push(std::move(edited.edit));
    state.ResumeTiming();
    Core::SaveContext context;
    if (edited.document->SaveTo(target, false, context) != Core::Document::kSaved) state.SkipWithError("save failed");
    state.PauseTiming();
    edited.caret->Detach();
    edited = Edited();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveAfterFamilyAndSize)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

const Core::FontFamilyKey kFamilies[] = {
    {"Liberation Sans", 1}, {"Liberation Serif", 1}, {"DejaVu Sans", 1}, {"Helvetica", 0}};

// 1,000 lookups by family and style through the caret's lookup; the fonts are made from their
// faces by the first round, so that the rounds measured look up only.
void BM_FontLookupsTableBuiltOnce(benchmark::State& state) {
  Edited edited = Open();
  Core::FontLookup& lookup = edited.caret->GetFontLookup();
  for (int i = 0; i < 16; ++i) lookup.GetFont(kFamilies[i % 4], i / 4);
  const std::size_t builds = lookup.GetTableBuildCount();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(lookup.GetFont(kFamilies[i % 4], (i / 4) % 4));
  }
  state.counters["table builds"] = static_cast<double>(lookup.GetTableBuildCount() - builds);
  edited.caret->Detach();
}
BENCHMARK(BM_FontLookupsTableBuiltOnce)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

// The same 1,000 lookups with the family table built for each, as before the lookup kept it.
void BM_FontLookupsBuildingTheTableEachTime(benchmark::State& state) {
  Edited edited = Open();
  Core::FontLookup& lookup = edited.caret->GetFontLookup();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      const Core::FontFamilyTable table = lookup.GetFontFamilies(true);
      benchmark::DoNotOptimize(table.find(kFamilies[i % 4]));
    }
  }
  edited.caret->Detach();
}
BENCHMARK(BM_FontLookupsBuildingTheTableEachTime)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void RunRewrite(benchmark::State& state, const char* tool, std::vector<std::string> args) {
  const auto program = Platform::FindProgram(tool);
  if (!program) {
    state.SkipWithError("the tool is not installed");
    return;
  }
  args.push_back(HundredPages().string());
  args.push_back((fs::temp_directory_path() / (std::string("kelo_text_attributes_bench_") + tool + ".pdf")).string());
  for (auto _ : state) {
    if (Platform::RunProgram(*program, args).exitStatus != 0) state.SkipWithError("the tool failed");
  }
}

void BM_QpdfRewrite100Pages(benchmark::State& state) { RunRewrite(state, "qpdf", {}); }
BENCHMARK(BM_QpdfRewrite100Pages)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

void BM_MutoolCleanRewrite100Pages(benchmark::State& state) { RunRewrite(state, "mutool", {"clean"}); }
BENCHMARK(BM_MutoolCleanRewrite100Pages)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

}  // namespace
