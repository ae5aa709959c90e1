// Optional-content visibility tests per second, from one and from eight threads, while the
// states stay put (what a render pass sees between two switches of a layer); and a page's
// annotation list read and written back, from 1,000 to 100,000 annotations, which must grow
// linearly.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_membership.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/document/document/document.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/pdf_builder.h"

namespace {

// Builds small PDFs in the temporary folder, loads them through a document and times work on the
// loaded objects. The two visibility benchmarks share one lazily built fixture across their
// threads, while the annotation benchmarks build a fixture per run, sized by the benchmark's
// argument. Set-up and teardown stay outside the timed loops. Each fixture owns its file and
// document, so whatever was obtained from the document must go before the fixture does.
class BenchDocument : public Core::Document {
 public:
  using Core::Document::Document;

 protected:
  // The generated files have no /Encrypt entry, so no password has to be asked for.
  bool RequestPassword() override { return true; }
};

// 32 groups, every other one off; a policy membership over eight and an expression over four.
struct Fixture {
  Fixture() {
    KeloTest::PdfBuilder pdf;
    std::string groups;
    std::string off;
    for (int i = 0; i < 32; ++i) {
      const int number = 100 + i;
      pdf.AddObject(number, "<< /Type /OCG /Name (Layer " + std::to_string(i) + ") >>");
      groups += std::to_string(number) + " 0 R ";
      // Odd i are off: object 101 (i = 1) is off, object 100 (i = 0) is on.
      if (i % 2) off += std::to_string(number) + " 0 R ";
    }
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /OCProperties 10 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
    pdf.AddObject(10, "<< /OCGs [" + groups + "] /D << /OFF [" + off + "] >> >>");
    // Without /P the policy is AnyOn. The first seven groups are off and only the last, 114 (i =
    // 14), is on, so a test in list order must reach the end before it finds the membership
    // visible.
    pdf.AddObject(20, "<< /Type /OCMD /OCGs [101 0 R 103 0 R 105 0 R 107 0 R 109 0 R 111 0 R 113 0 R 114 0 R] >>");
    // Works out as on, not off, and (off or on), which is true; neither the And nor the Or is
    // settled by its first operand.
    pdf.AddObject(21, "<< /Type /OCMD /VE [/And 100 0 R [/Not 101 0 R] [/Or 103 0 R 104 0 R]] >>");
    pdf.AddXrefSection("/Size 132 /Root 1 0 R");
    // The process id keeps benchmark processes running at the same time from overwriting each
    // other's file.
    path = std::filesystem::temp_directory_path() / ("kelo_annots_bench_" + std::to_string(::getpid()) + ".pdf");
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // Load opens it.
    std::ofstream(path, std::ios::binary) << pdf.Bytes();
    Core::DocumentServices services;
    // The factories go in before the document is constructed from these services; the
    // ERK_Properties lookups below ask for the type registered here.
    services.createOptionalContent = Core::OCProperties::Factory();
    services.resourceFactories[Core::ERK_Properties] = Core::OCMembership::Factory();
    document = std::make_unique<BenchDocument>(services);
    document->Load(path);
    Core::PDFObjectReference policyReference(20, 0);
    Core::PDFObjectReference expressionReference(21, 0);
    policy = document->GetRepository()->GetResourceAs<Core::OCMembership>(Core::ERK_Properties, &policyReference);
    expression =
        document->GetRepository()->GetResourceAs<Core::OCMembership>(Core::ERK_Properties, &expressionReference);
  }
  ~Fixture() {
    // Members would be destroyed only after this body, so the resets are explicit: memberships
    // first, then their document, then the file it was loaded from.
    policy.reset();
    expression.reset();
    document.reset();
    std::filesystem::remove(path);
  }
  std::filesystem::path path;
  std::unique_ptr<BenchDocument> document;
  std::shared_ptr<Core::OCMembership> policy;
  std::shared_ptr<Core::OCMembership> expression;
};

Fixture& Shared() {
  // Initialisation of a local static is thread-safe: when eight threads arrive together, one
  // builds the fixture and the others wait. It is destroyed at normal program exit, which removes
  // the file.
  static Fixture fixture;
  return fixture;
}

void BM_IsVisiblePolicy(benchmark::State& state) {
  const Core::OCMembership& membership = *Shared().policy;
  // DoNotOptimize keeps the otherwise unused result, and so the call, from being optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(membership.IsVisible());
  state.SetItemsProcessed(state.iterations());
}
// Rates are taken from wall-clock time, so the eight-thread figure shows the combined throughput.
BENCHMARK(BM_IsVisiblePolicy)->Threads(1)->Threads(8)->UseRealTime();

void BM_IsVisibleExpression(benchmark::State& state) {
  const Core::OCMembership& membership = *Shared().expression;
  for (auto _ : state) benchmark::DoNotOptimize(membership.IsVisible());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IsVisibleExpression)->Threads(1)->Threads(8)->UseRealTime();

// One page whose /Annots (object 4) names `count` annotations of four families in turn.
struct AnnotsFixture {
  explicit AnnotsFixture(int count) {
    // Each entry is pasted after /Subtype, so the widget's also adds its /FT key to the same
    // dictionary.
    static const char* const kKinds[] = {"/Square", "/Link", "/Widget /FT /Tx", "/KeloUnknown"};
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots 4 0 R >>");
    std::string annots = "[";
    for (int i = 0; i < count; ++i) {
      const int number = 10 + i;
      // Lays the boxes out in rows of 600: i = 1234 gives x = 34, y = 2. The limits keep x + 10
      // and y + 10 within the 612 by 792 page.
      const int x = i % 600, y = (i / 600) % 780;
      pdf.AddObject(number, "<< /Type /Annot /Subtype " + std::string(kKinds[i % 4]) + " /Rect [" + std::to_string(x) +
                                " " + std::to_string(y) + " " + std::to_string(x + 10) + " " + std::to_string(y + 10) +
                                "] /F 4 /M (D:20240101000000Z) /Border [0 0 1] >>");
      annots += std::to_string(number) + " 0 R ";
    }
    pdf.AddObject(4, annots + "]");
    // /Size is one above the highest object number, 10 + count - 1.
    pdf.AddXrefSection("/Size " + std::to_string(10 + count) + " /Root 1 0 R");
    path = std::filesystem::temp_directory_path() /
           ("kelo_annots_bench_" + std::to_string(::getpid()) + "_" + std::to_string(count) + ".pdf");
    std::ofstream(path, std::ios::binary) << pdf.Bytes();
    document = std::make_unique<BenchDocument>(Core::DocumentServices{});
    document->Load(path);
    // Borrowed from the document's file, so it is valid only while the document lives. The cast is
    // unchecked and relies on object 4 having been written as an array.
    array = static_cast<const Core::PDFObjectArray*>(document->GetPDFFile().LoadObjByRef(reference));
    // The file parses each annotation object once; what is measured is the list's own work.
    Load();
  }
  ~AnnotsFixture() {
    document.reset();
    std::filesystem::remove(path);
  }
  // Builds a new manager from the same array on each call; the caller owns it and must drop it
  // before the fixture.
  std::unique_ptr<Core::AnnotationsManager> Load() const {
    auto manager = std::make_unique<Core::AnnotationsManager>();
    manager->Load(*array, &reference, document->GetPDFFile(), document->GetRepository().get(), nullptr);
    return manager;
  }
  std::filesystem::path path;
  std::unique_ptr<BenchDocument> document;
  Core::PDFObjectReference reference{4, 0};
  const Core::PDFObjectArray* array = nullptr;
};

void BM_LoadAnnotations(benchmark::State& state) {
  AnnotsFixture fixture(static_cast<int>(state.range(0)));
  // The returned manager is a temporary, so its destruction is timed along with the load.
  for (auto _ : state) benchmark::DoNotOptimize(fixture.Load());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
// Runs at 1,000, 10,000 and 100,000 annotations, then fits the times to a linear curve; the fit is
// reported, not enforced.
BENCHMARK(BM_LoadAnnotations)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Each save finds the array changed (one annotation deleted and restored in turn) and one
// annotation rewritten.
void BM_SaveAnnotations(benchmark::State& state) {
  AnnotsFixture fixture(static_cast<int>(state.range(0)));
  // Declared after the fixture, so it is destroyed before the document it was loaded from.
  auto manager = fixture.Load();
  // front() needs a non-empty list; with at least 1,000 annotations, both /Square and /Link occur.
  const std::shared_ptr<Core::Annotation> first = manager->GetMarkups().front();
  const std::shared_ptr<Core::Annotation> link = manager->GetLinks().front();
  bool deleted = false;
  for (auto _ : state) {
    deleted = !deleted;
    first->SetDeleted(deleted);
    // Follows the same toggle: the first pass deletes and sets 6, the second restores and sets 4,
    // the value in the file. Each pass therefore differs from the one before, and a save never
    // meets an unchanged list.
    link->SetFlags(deleted ? 6 : 4);
    benchmark::DoNotOptimize(manager->Save(fixture.document->GetPDFFile()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveAnnotations)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
