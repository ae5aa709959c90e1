// Reordering and deleting pages, then saving: a document of N pages (in nodes of 50) has its
// first page moved to the end, every tenth page deleted, and is written whole. The peer figure is
// qpdf writing the same selection with --pages (see the report of each run).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/document/document/document.h"
#include "core/objects/write/save_context.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace {

namespace fs = std::filesystem;

class BenchDocument : public Core::Document {
 protected:
  bool RequestPassword() override { return true; }
};

// Root 2 over nodes of 50 pages; each page has a small content stream.
std::string Pages(int count) {
  KeloTest::PdfBuilder pdf;
  const int nodes = (count + 49) / 50;
  const int firstPage = 3 + nodes;
  std::string kids;
  for (int n = 0; n < nodes; ++n) kids += std::to_string(3 + n) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) +
                       " /MediaBox [0 0 612 792] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 "
                       "/BaseFont /Helvetica >> >> >> >>");
  for (int n = 0; n < nodes; ++n) {
    std::string leaves;
    const int last = std::min(count, (n + 1) * 50);
    for (int p = n * 50; p < last; ++p) leaves += std::to_string(firstPage + 2 * p) + " 0 R ";
    pdf.AddObject(
        3 + n, "<< /Type /Pages /Parent 2 0 R /Kids [" + leaves + "] /Count " + std::to_string(last - n * 50) + " >>");
  }
  for (int p = 0; p < count; ++p) {
    const int number = firstPage + 2 * p;
    pdf.AddObject(number, "<< /Type /Page /Parent " + std::to_string(3 + p / 50) + " 0 R /Contents " +
                              std::to_string(number + 1) + " 0 R >>");
    pdf.AddStream(number + 1, "", "BT /F1 24 Tf 72 700 Td (Page " + std::to_string(p + 1) + ") Tj ET");
  }
  pdf.AddXrefSection("/Size " + std::to_string(firstPage + 2 * count) + " /Root 1 0 R");
  return pdf.Bytes();
}

void BM_MoveDeleteAndSave(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  KeloTest::ScratchFolder folder;
  const fs::path source = folder.Path() / "pages.pdf";
  KeloTest::WriteFile(source, Pages(count));
  for (auto _ : state) {
    BenchDocument document;
    document.Load(source);
    document.MovePage(0, count - 1);
    for (int index = document.GetPageCount() - 1; index >= 0; index -= 10) document.DeletePage(index);
    Core::SaveContext context;
    if (document.SaveTo(folder.Path() / "out.pdf", false, context) != Core::Document::kSaved)
      state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MoveDeleteAndSave)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The list and tree work alone: a page moved back and forth across the document.
void BM_MovePage(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  KeloTest::ScratchFolder folder;
  const fs::path source = folder.Path() / "pages.pdf";
  KeloTest::WriteFile(source, Pages(count));
  BenchDocument document;
  document.Load(source);
  for (auto _ : state) {
    document.MovePage(0, count - 1);
    document.MovePage(count - 1, -1);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MovePage)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
