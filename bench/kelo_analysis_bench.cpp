// The layers builder of the table analysis: keeping the text blocks of a cell that do not overlap,
// on 1,000 and 10,000 overlapping boxes (the graph tests every pair, so growth must stay
// quadratic at most), and on the blocks of a dense page of ruled cells that reportlab writes
// (make_dense_cells_page.py: 840 runs, every other cell overprinted). For scale, pdfminer's pdf2txt
// laying out the text boxes of the same page (process start included), beside our whole way from
// the file: loading the page, building its text blocks and then the layers.
// The drawings of a 100 x 100 ruled table (make_ruled_pages.py): classified and reduced to ruling
// lines by the walk for table detection, then their line grid built, beside pdf2txt laying out the
// same page; and a cluster of 1,999 long lines on a 14,400-unit page, whose peak resident size is
// reported (run it alone: --benchmark_filter=LongLines).
//
// The copy of selected text: see below.
//
// Usage: kelo_analysis_bench [benchmark options]   (medians of 5 repetitions are reported)
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/tables/cell_text_layer_builder.h"
#include "core/analysis/tables/grid_points.h"
#include "core/analysis/tables/objects_for_table_extractor.h"
#include "core/analysis/tables/page_tables.h"
#include "core/analysis/tables/table_grid.h"
#include "core/analysis/tables/word_cell_text_param_analyser.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/text_block.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/page_table_search.h"

namespace {

namespace fs = std::filesystem;

Core::TextBlock Framed(float left, float top, float width, float height) {
  Core::TextBlock block(Math::Point(left, top), width, 0, false);
  Core::Paragraph paragraph{Core::ParagraphFormat{}};
  paragraph.SetHeight(height);
  block.AppendParagraph(paragraph);
  return block;
}

// Rows of boxes 10 high, 24 to 40 wide at a step of 30, so each overlaps its neighbours in the row
// by up to 10; every fifth box is lifted by 4 and reaches into the row above as well.
std::vector<Core::TextBlock> OverlappingBoxes(std::size_t count) {
  std::vector<Core::TextBlock> blocks;
  blocks.reserve(count);
  const std::size_t perRow = 40;
  for (std::size_t i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % perRow) * 30;
    const float top = 10000 - static_cast<float>(i / perRow) * 12 + (i % 5 == 0 ? 4 : 0);
    blocks.push_back(Framed(x, top, 24 + static_cast<float>(i * 7 % 17), 10));
  }
  return blocks;
}

std::size_t KeepSeparate(std::vector<Core::TextBlock>& blocks) {
  std::vector<Core::TextBlock*> items;
  items.reserve(blocks.size());
  for (auto& block : blocks) items.push_back(&block);
  std::vector<Core::TextBlock*> kept;
  Converter::CellTextLayerBuilder builder(items, kept);
  builder.Build();
  return kept.size();
}

void BM_LayersOfOverlappingBoxes(benchmark::State& state) {
  std::vector<Core::TextBlock> blocks = OverlappingBoxes(static_cast<std::size_t>(state.range(0)));
  std::size_t kept = 0;
  for (auto _ : state) benchmark::DoNotOptimize(kept = KeepSeparate(blocks));
  state.counters["kept"] = static_cast<double>(kept);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayersOfOverlappingBoxes)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The dense page, written once into the temporary folder; empty when reportlab cannot write it.
fs::path DensePage() {
  static const fs::path path = [] {
    const fs::path out = fs::temp_directory_path() / "kelo_analysis_bench_dense.pdf";
    const Platform::ProgramResult made =
        Platform::RunProgram("/usr/bin/python3", {KELO_SOURCE_DIR "/bench/make_dense_cells_page.py", out.string()});
    return made.exitStatus == 0 ? out : fs::path();
  }();
  return path;
}

void BM_LayersOfADensePage(benchmark::State& state) {
  const fs::path path = DensePage();
  if (path.empty()) {
    state.SkipWithError("python3-reportlab could not write the page");
    return;
  }
  KeloTest::OpenDocument document(Core::EngineServices());
  document.Load(path);
  auto& page = static_cast<Core::Page&>(*document.GetPage(0));
  page.PrepareTextBlocks();
  std::vector<Core::TextBlock> blocks;
  for (int i = 0; i < page.GetTextBlockCount(); ++i) blocks.push_back(page.GetTextBlock(i));
  std::size_t kept = 0;
  for (auto _ : state) benchmark::DoNotOptimize(kept = KeepSeparate(blocks));
  state.counters["blocks"] = static_cast<double>(blocks.size());
  state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_LayersOfADensePage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// From the file: the page loaded, its text blocks built, then the layers.
void BM_DensePageFromTheFile(benchmark::State& state) {
  const fs::path path = DensePage();
  if (path.empty()) {
    state.SkipWithError("python3-reportlab could not write the page");
    return;
  }
  for (auto _ : state) {
    KeloTest::OpenDocument document(Core::EngineServices());
    document.Load(path);
    auto& page = static_cast<Core::Page&>(*document.GetPage(0));
    page.PrepareTextBlocks();
    std::vector<Core::TextBlock*> items;
    for (int i = 0; i < page.GetTextBlockCount(); ++i) items.push_back(&page.GetTextBlock(i));
    std::vector<Core::TextBlock*> kept;
    Converter::CellTextLayerBuilder builder(items, kept);
    builder.Build();
    benchmark::DoNotOptimize(kept.data());
  }
}
BENCHMARK(BM_DensePageFromTheFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The peer: pdf2txt laying out the same page's text boxes, written as XML to /dev/null.
// pdf2txt laying out the page as XML to /dev/null, once per iteration (process start included).
void TimePdf2txt(benchmark::State& state, const fs::path& path) {
  const auto pdf2txt = Platform::FindProgram("pdf2txt");
  if (path.empty() || !pdf2txt) {
    state.SkipWithError("python3-pdfminer or python3-reportlab is not installed");
    return;
  }
  for (auto _ : state) {
    const Platform::ProgramResult result =
        Platform::RunProgram(*pdf2txt, {"-t", "xml", "-o", "/dev/null", path.string()});
    if (result.exitStatus != 0) state.SkipWithError("pdf2txt failed");
  }
}

void BM_Pdf2txtDensePage(benchmark::State& state) { TimePdf2txt(state, DensePage()); }
BENCHMARK(BM_Pdf2txtDensePage)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A ruled page, written once into the temporary folder; empty when reportlab cannot write it.
fs::path RuledPage(const std::string& kind) {
  const fs::path out = fs::temp_directory_path() / ("kelo_analysis_bench_" + kind + ".pdf");
  if (fs::exists(out)) return out;
  const Platform::ProgramResult made =
      Platform::RunProgram("/usr/bin/python3", {KELO_SOURCE_DIR "/bench/make_ruled_pages.py", kind, out.string()});
  return made.exitStatus == 0 ? out : fs::path();
}

struct GridResult {
  std::size_t wrappers = 0;
  std::size_t nodes = 0;
  bool built = false;
};

// The walk for table detection over the content, then the grid of every reduced drawing.
GridResult ClassifyAndGrid(Core::PageElementSequence& content) {
  std::vector<Core::PhraseGroupMap> maps;
  std::vector<std::shared_ptr<Core::ElementWrapper>> wrappers;
  std::vector<std::unique_ptr<Core::PageElement>> created;
  int vectorWrappers = 0;
  Core::ObjectsForTableExtractor(maps, wrappers, created, vectorWrappers).VisitSequence(content);
  std::vector<Core::GridPointList> lists;
  for (const auto& wrapper : wrappers) {
    if (const auto* drawing = dynamic_cast<const Core::VectorImageWrapper*>(wrapper.get())) {
      Core::CollectGridPoints(*drawing, lists);
    }
  }
  Core::TableGrid grid;
  std::vector<Core::LooseLine> loose;
  GridResult result;
  result.built = grid.BuildGrid(lists, loose, true);
  result.wrappers = wrappers.size();
  result.nodes = static_cast<std::size_t>(grid.RowCount()) * static_cast<std::size_t>(grid.ColumnCount());
  return result;
}

void BM_RuledTableClassifyAndGrid(benchmark::State& state) {
  const fs::path path = RuledPage("table");
  if (path.empty()) {
    state.SkipWithError("python3-reportlab could not write the page");
    return;
  }
  KeloTest::OpenDocument document(Core::EngineServices());
  document.Load(path);
  auto& page = static_cast<Core::Page&>(*document.GetPage(0));
  page.Load();
  Core::Page::ContentLock hold(page);
  GridResult result;
  // Stroked grid lines are analysed in place: the walk leaves the content as it is.
  for (auto _ : state) benchmark::DoNotOptimize(result = ClassifyAndGrid(hold.GetContent()));
  state.counters["drawings"] = static_cast<double>(result.wrappers);
  state.counters["nodes"] = static_cast<double>(result.nodes);
}
BENCHMARK(BM_RuledTableClassifyAndGrid)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// From the file: the page loaded and parsed, then the walk and the grid.
void BM_RuledTableFromTheFile(benchmark::State& state) {
  const fs::path path = RuledPage("table");
  if (path.empty()) {
    state.SkipWithError("python3-reportlab could not write the page");
    return;
  }
  for (auto _ : state) {
    KeloTest::OpenDocument document(Core::EngineServices());
    document.Load(path);
    auto& page = static_cast<Core::Page&>(*document.GetPage(0));
    page.Load();
    Core::Page::ContentLock hold(page);
    benchmark::DoNotOptimize(ClassifyAndGrid(hold.GetContent()));
  }
}
BENCHMARK(BM_RuledTableFromTheFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The peer: pdf2txt laying out the same page (its lines and rectangles) as XML to /dev/null.
void BM_Pdf2txtRuledTable(benchmark::State& state) { TimePdf2txt(state, RuledPage("table")); }
BENCHMARK(BM_Pdf2txtRuledTable)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 1,000 lines across and 999 down, 14.4 apart and ending on each other: a grid of 999,000 nodes,
// just under the cap.
void BM_LongLinesCluster(benchmark::State& state) {
  const fs::path path = RuledPage("cluster");
  if (path.empty()) {
    state.SkipWithError("python3-reportlab could not write the page");
    return;
  }
  GridResult result;
  for (auto _ : state) {
    KeloTest::OpenDocument document(Core::EngineServices());
    document.Load(path);
    auto& page = static_cast<Core::Page&>(*document.GetPage(0));
    page.Load();
    Core::Page::ContentLock hold(page);
    benchmark::DoNotOptimize(result = ClassifyAndGrid(hold.GetContent()));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["nodes"] = static_cast<double>(result.nodes);
  state.counters["built"] = result.built ? 1 : 0;
  state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LongLinesCluster)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Building the tables of a page: the walk for table detection, all drawings as one cluster and
// the cluster search (grid, regions, loose ends, frame, table builder, backgrounds, pieces put
// back), on the reportlab 3 x 3 table with a header background (the table test's fixture, page 1),
// the 100 x 100 ruled table and a table of 64 narrow columns with a word in every cell. The page
// is loaded afresh for each iteration (the search puts pieces back into it) and only the search is
// timed. pdf2txt lays out the same pages for scale: no packaged open tool detects tables.
fs::path GridFixturePage() {
  static const fs::path path = [] {
    const fs::path folder = fs::temp_directory_path() / "kelo_analysis_bench_tables";
    fs::create_directories(folder);
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3", {KELO_SOURCE_DIR "/core/analysis/tables/tests/make_tables_fixture.py", folder.string()});
    if (made.exitStatus != 0) return fs::path();
    // Its first page alone.
    const fs::path page = folder / "grid.pdf";
    const Platform::ProgramResult cut = Platform::RunProgram(
        "/usr/bin/qpdf", {(folder / "tables.pdf").string(), "--pages", ".", "1", "--", page.string()});
    return cut.exitStatus == 0 ? page : fs::path();
  }();
  return path;
}

void TimeTables(benchmark::State& state, const fs::path& path) {
  if (path.empty()) {
    state.SkipWithError("python3-reportlab (or qpdf) could not write the page");
    return;
  }
  std::size_t count = 0;
  std::size_t cells = 0;
  for (auto _ : state) {
    KeloTest::OpenDocument document(Core::EngineServices());
    document.Load(path);
    auto& page = static_cast<Core::Page&>(*document.GetPage(0));
    page.Load();
    Core::Page::ContentLock hold(page);
    const auto start = std::chrono::steady_clock::now();
    KeloTest::PageTableSearch search;
    KeloTest::SearchPageTables(hold.GetContent(), search);
    const auto& tables = search.tables;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    count = tables.size();
    std::vector<Core::Cell*> all;
    for (const auto& table : tables) table->CollectCells(all);
    cells = all.size();
  }
  state.counters["tables"] = static_cast<double>(count);
  state.counters["cells"] = static_cast<double>(cells);
}

void BM_TablesOfTheGridFixture(benchmark::State& state) { TimeTables(state, GridFixturePage()); }
void BM_TablesOfARuledTable(benchmark::State& state) { TimeTables(state, RuledPage("table")); }
void BM_TablesOf64Columns(benchmark::State& state) { TimeTables(state, RuledPage("columns")); }
void BM_Pdf2txtGridFixture(benchmark::State& state) { TimePdf2txt(state, GridFixturePage()); }
void BM_Pdf2txt64Columns(benchmark::State& state) { TimePdf2txt(state, RuledPage("columns")); }
BENCHMARK(BM_TablesOfTheGridFixture)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TablesOfARuledTable)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TablesOf64Columns)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Pdf2txtGridFixture)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Pdf2txt64Columns)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Table detection as a converter runs it (elements collected, tables found, text shared out with the
// word-processing analyser) on a typical ruled page (the reportlab 3 x 3 grid fixture), on the
// 100 x 100 ruled table, and on pages at the detection's limits: 1,999 drawings, and 3,499 objects.
// Each iteration loads the page afresh (detection splits its phrases) and times the pipeline only.
// mutool (stext) and pdf2txt (XML) lay out the same pages for scale, process start included.
void TimeDetection(benchmark::State& state, const fs::path& path) {
  if (path.empty()) {
    state.SkipWithError("python3-reportlab (or qpdf) could not write the page");
    return;
  }
  std::size_t tables = 0;
  std::size_t free = 0;
  for (auto _ : state) {
    KeloTest::OpenDocument document(Core::EngineServices());
    document.Load(path);
    auto& page = static_cast<Core::Page&>(*document.GetPage(0));
    page.Load();
    const auto start = std::chrono::steady_clock::now();
    Core::PageTableContext context(page);
    std::vector<std::unique_ptr<Core::PageElement>> created;
    Core::CollectPageElements(page, context.elements);
    Core::AnalysePageTables(context, created, std::make_shared<Core::WordCellTextParamAnalyser>());
    Core::ReleasePageElements(context.elements, created);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    tables = context.tables.size();
    free = context.freeText.size();
  }
  state.counters["tables"] = static_cast<double>(tables);
  state.counters["free_blocks"] = static_cast<double>(free);
  // What the limits count, from one more walk of the page.
  KeloTest::OpenDocument document(Core::EngineServices());
  document.Load(path);
  auto& page = static_cast<Core::Page&>(*document.GetPage(0));
  page.Load();
  Core::Page::ContentLock hold(page);
  std::vector<Core::PhraseGroupMap> maps;
  std::vector<std::shared_ptr<Core::ElementWrapper>> wrappers;
  std::vector<std::unique_ptr<Core::PageElement>> created;
  int drawings = 0;
  Core::ObjectsForTableExtractor(maps, wrappers, created, drawings).VisitSequence(hold.GetContent());
  state.counters["wrappers"] = static_cast<double>(wrappers.size());
  state.counters["drawing_wrappers"] = drawings;
}

void TimeMutoolText(benchmark::State& state, const fs::path& path) {
  const auto mutool = Platform::FindProgram("mutool");
  if (path.empty() || !mutool) {
    state.SkipWithError("mupdf-tools or python3-reportlab is not installed");
    return;
  }
  for (auto _ : state) {
    const Platform::ProgramResult result =
        Platform::RunProgram(*mutool, {"draw", "-q", "-F", "stext", "-o", "/dev/null", path.string()});
    if (result.exitStatus != 0) state.SkipWithError("mutool failed");
  }
}

void BM_DetectionGridFixture(benchmark::State& state) { TimeDetection(state, GridFixturePage()); }
void BM_DetectionRuledTable(benchmark::State& state) { TimeDetection(state, RuledPage("table")); }
void BM_DetectionAtTheDrawingsLimit(benchmark::State& state) { TimeDetection(state, RuledPage("drawings")); }
void BM_DetectionAtTheObjectsLimit(benchmark::State& state) { TimeDetection(state, RuledPage("objects")); }
void BM_MutoolGridFixture(benchmark::State& state) { TimeMutoolText(state, GridFixturePage()); }
void BM_MutoolRuledTable(benchmark::State& state) { TimeMutoolText(state, RuledPage("table")); }
void BM_MutoolDrawingsLimit(benchmark::State& state) { TimeMutoolText(state, RuledPage("drawings")); }
void BM_MutoolObjectsLimit(benchmark::State& state) { TimeMutoolText(state, RuledPage("objects")); }
void BM_Pdf2txtRuledTableXml(benchmark::State& state) { TimePdf2txt(state, RuledPage("table")); }
void BM_Pdf2txtDrawingsLimit(benchmark::State& state) { TimePdf2txt(state, RuledPage("drawings")); }
void BM_Pdf2txtObjectsLimit(benchmark::State& state) { TimePdf2txt(state, RuledPage("objects")); }
BENCHMARK(BM_DetectionGridFixture)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DetectionRuledTable)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DetectionAtTheDrawingsLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DetectionAtTheObjectsLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MutoolGridFixture)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MutoolRuledTable)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MutoolDrawingsLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MutoolObjectsLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Pdf2txtRuledTableXml)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Pdf2txtDrawingsLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Pdf2txtObjectsLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Copying selected text: a file of 100 pages (the 17 pages of a pdfTeX sample again and again,
// joined by qpdf), all of it selected and copied as plain text and RTF; beside pdftotext and
// mutool's text output of the same file (process start included). Peak RSS is the process's (run
// one benchmark per process for a clean figure), the tools' that of the largest child.
fs::path HundredPages() {
  static const fs::path path = [] {
    const fs::path sample = KELO_SOURCE_DIR "/testing/samples/pdftex-outlines-labels.pdf";
    const fs::path out = fs::temp_directory_path() / "kelo_analysis_bench_copy.pdf";
    std::vector<std::string> arguments{"--empty", "--pages"};
    for (int i = 0; i < 5; ++i) arguments.insert(arguments.end(), {sample.string(), "1-17"});
    arguments.insert(arguments.end(), {sample.string(), "1-15", "--", out.string()});
    const auto qpdf = Platform::FindProgram("qpdf");
    if (!qpdf || !fs::exists(sample)) return fs::path();
    return Platform::RunProgram(*qpdf, arguments).exitStatus == 0 ? out : fs::path();
  }();
  return path;
}

double PeakRssMB(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_CopyAllOfAHundredPages(benchmark::State& state) {
  const fs::path path = HundredPages();
  if (path.empty()) {
    state.SkipWithError("qpdf or the pdfTeX sample is missing");
    return;
  }
  std::size_t characters = 0;
  std::size_t rtfBytes = 0;
  for (auto _ : state) {
    KeloTest::OpenDocument document(Core::EngineServices());
    document.Load(path);
    auto& caret = dynamic_cast<Core::CCaret&>(document.GetCaret());
    caret.SelectPages(0, 99);
    std::wstring text;
    std::string rtf;
    caret.CopySelection({caret.GetSelectionRange()}, text, rtf);
    characters = text.size();
    rtfBytes = rtf.size();
    caret.Detach();
  }
  state.counters["characters"] = static_cast<double>(characters);
  state.counters["rtf_bytes"] = static_cast<double>(rtfBytes);
  state.counters["peak_rss_MB"] = PeakRssMB(RUSAGE_SELF);
}
BENCHMARK(BM_CopyAllOfAHundredPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void PeerText(benchmark::State& state, const char* tool, std::vector<std::string> arguments) {
  const fs::path path = HundredPages();
  const auto program = Platform::FindProgram(tool);
  if (path.empty() || !program) {
    state.SkipWithError("the tool or the file is missing");
    return;
  }
  for (std::string& argument : arguments)
    if (argument == "FILE") argument = path.string();
  for (auto _ : state) {
    if (Platform::RunProgram(*program, arguments).exitStatus != 0) state.SkipWithError("the tool failed");
  }
  state.counters["peak_rss_MB"] = PeakRssMB(RUSAGE_CHILDREN);
}
void BM_PdftotextHundredPages(benchmark::State& state) { PeerText(state, "pdftotext", {"FILE", "/dev/null"}); }
void BM_MutoolTextHundredPages(benchmark::State& state) {
  PeerText(state, "mutool", {"draw", "-q", "-F", "txt", "-o", "/dev/null", "FILE"});
}
BENCHMARK(BM_PdftotextHundredPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MutoolTextHundredPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
