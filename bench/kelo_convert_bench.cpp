// The conversion driver's shared page step: extracting every page's elements as the structured
// converters do and building the styled runs of its text objects, over 1,000 pages put together
// from pdftex-outlines-labels.pdf by qpdf; beside it, for scale, `mutool draw -F stext` reading
// the same file's text once (process start included). The page objects and table grids of the
// same pages as the spreadsheet converter makes them (table detection included), beside
// `pdftotext -bbox-layout` writing every word's box. The whole HTML conversion of the same pages
// into a folder, beside `pdftohtml -q` and `mutool convert -F html`. The whole Word conversion of the
// same pages into a .docx package, beside LibreOffice's `--infilter=writer_pdf_import --convert-to
// docx`, and of 1,000 generated pages of two-column text. And a comic book of 200 JPEG photographs
// (made by make_comic_book.py) turned into a PDF file, beside img2pdf on the same images. Peak
// RSS is reported as a counter (run one benchmark per process, with --benchmark_filter, for a
// figure of its own).

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/text_bench_files.h"
#include "graphics/startup.h"
#include "main/convert/conversion_port.h"
#include "main/convert/excel/excel_application.h"
#include "main/convert/excel/excel_converter.h"
#include "main/convert/html/html_converter.h"
#include "main/convert/import/comic_to_pdf_job.h"
#include "main/convert/word/layout/word_converter.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "tools/kelo-bench/command_line_document.h"
#include "tools/kelo-bench/console_port.h"
#include "tools/kelo-bench/extract_converter.h"
#include "tools/kelo-bench/objects_converter.h"

namespace {

namespace fs = std::filesystem;

void PeakRss(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Loads `path` into `document` (inside the timed loop: opening is part of a conversion) and lists
// every page; nothing, with the state told why, when the file does not load.
std::optional<std::vector<int>> LoadAllPages(benchmark::State& state, KeloBench::CommandLineDocument& document,
                                             const fs::path& path) {
  if (!document.Load(path.string())) {
    state.SkipWithError("the file did not load");
    return std::nullopt;
  }
  std::vector<int> pages(static_cast<std::size_t>(std::max(0, document.GetPageCount())));
  std::iota(pages.begin(), pages.end(), 0);
  return pages;
}

// Open, extract and build the runs of every page, close: one conversion as the commands run it.
void BM_ExtractAndRunsThousandPages(benchmark::State& state) {
  const fs::path path = TextBench::ThousandPages();
  if (path.empty()) {
    state.SkipWithError("qpdf or the sample is missing");
    return;
  }
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    KeloBench::CommandLineDocument document(L"");
    const std::optional<std::vector<int>> pages = LoadAllPages(state, document, path);
    if (!pages) break;
    KeloBench::ConsolePort port(path.string(), Converter::ConversionPort::kNo);
    KeloBench::ExtractConverter converter(document, *pages, port, sink);
    converter.Run();
    if (port.failed) state.SkipWithError("a page failed");
    state.counters["pages"] = static_cast<double>(pages->size());
  }
  std::fclose(sink);
  PeakRss(state);
}
BENCHMARK(BM_ExtractAndRunsThousandPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Open, find the tables of every page, make the page objects and grids, close.
void BM_PageObjectsAndGridsThousandPages(benchmark::State& state) {
  const fs::path path = TextBench::ThousandPages();
  if (path.empty()) {
    state.SkipWithError("qpdf or the sample is missing");
    return;
  }
  for (auto _ : state) {
    KeloBench::CommandLineDocument document(L"");
    const std::optional<std::vector<int>> pages = LoadAllPages(state, document, path);
    if (!pages) break;
    KeloBench::ConsolePort port(path.string(), Converter::ConversionPort::kNo);
    KeloBench::ObjectsConverter converter(document, *pages, port, nullptr);
    converter.Run();
    if (port.failed) state.SkipWithError("a page failed");
    state.counters["pages"] = static_cast<double>(pages->size());
    state.counters["tables"] = static_cast<double>(converter.GetTableCount());
  }
  PeakRss(state);
}
// Medians of 5 runs.
BENCHMARK(BM_PageObjectsAndGridsThousandPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole spreadsheet conversion of the same pages: to SpreadsheetML (argument 0), and that
// re-saved as XLSX by LibreOffice (argument 1; its child's memory is not in the peak RSS).
void BM_SpreadsheetThousandPages(benchmark::State& state) {
  const fs::path path = TextBench::ThousandPages();
  const bool xlsx = state.range(0) == 1;
  if (path.empty() || (xlsx && !Converter::ExcelConverter::ExcelApplication::IsAvailable())) {
    state.SkipWithError("qpdf, the sample or LibreOffice is missing");
    return;
  }
  const fs::path target = fs::temp_directory_path() / (xlsx ? "kelo-bench-sheet.xlsx" : "kelo-bench-sheet.xml");
  for (auto _ : state) {
    KeloBench::CommandLineDocument document(L"");
    const std::optional<std::vector<int>> pages = LoadAllPages(state, document, path);
    if (!pages) break;
    KeloBench::ConsolePort port(path.string(), Converter::ConversionPort::kNo);
    Converter::ExcelConverter::Converter converter(document, *pages, Platform::FromPath(path),
                                                   Platform::FromPath(target), false, port);
    converter.Run();
    if (port.failed || !fs::exists(target)) state.SkipWithError("the conversion failed");
    state.counters["sheets"] = static_cast<double>(converter.GetWorkbook().GetWorksheets().size());
  }
  std::error_code ignored;
  fs::remove(target, ignored);
  PeakRss(state);
}
// Medians of 5 runs.
BENCHMARK(BM_SpreadsheetThousandPages)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PdftotextBboxLayoutThousandPages(benchmark::State& state) {
  const fs::path path = TextBench::ThousandPages();
  const auto pdftotext = Platform::FindProgram("pdftotext");
  if (path.empty() || !pdftotext) {
    state.SkipWithError("pdftotext, qpdf or the sample is missing");
    return;
  }
  for (auto _ : state) {
    const Platform::ProgramResult result =
        Platform::RunProgram(*pdftotext, {"-bbox-layout", path.string(), "/dev/null"});
    if (result.exitStatus != 0) state.SkipWithError("pdftotext failed");
  }
}
// Medians of 5 runs.
BENCHMARK(BM_PdftotextBboxLayoutThousandPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MutoolStextThousandPages(benchmark::State& state) {
  const fs::path path = TextBench::ThousandPages();
  const auto mutool = Platform::FindProgram("mutool");
  if (path.empty() || !mutool) {
    state.SkipWithError("mutool, qpdf or the sample is missing");
    return;
  }
  for (auto _ : state) {
    const Platform::ProgramResult result =
        Platform::RunProgram(*mutool, {"draw", "-F", "stext", "-o", "/dev/null", path.string()});
    if (result.exitStatus != 0) state.SkipWithError("mutool failed");
  }
}
BENCHMARK(BM_MutoolStextThousandPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The whole HTML conversion: pages, pictures, index and style sheet, into a fresh folder.
void BM_HtmlThousandPages(benchmark::State& state) {
  const fs::path path = TextBench::ThousandPages();
  if (path.empty()) {
    state.SkipWithError("qpdf or the sample is missing");
    return;
  }
  const fs::path folder = fs::temp_directory_path() / "kelo-bench-html";
  for (auto _ : state) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    KeloBench::CommandLineDocument document(L"");
    const std::optional<std::vector<int>> pages = LoadAllPages(state, document, path);
    if (!pages) break;
    KeloBench::ConsolePort port(path.string(), Converter::ConversionPort::kNo);
    Converter::HtmlConverter::Converter converter(document, *pages, Platform::FromPath(folder), false, nullptr, port);
    converter.Run();
    if (port.failed || converter.IsFailed() || !fs::exists(folder / "style.css")) {
      state.SkipWithError("the conversion failed");
    }
    state.counters["files"] = static_cast<double>(converter.GetCreatedFiles().size());
  }
  fs::remove_all(folder);
  PeakRss(state);
}
// Medians of 5 runs.
BENCHMARK(BM_HtmlThousandPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A peer's HTML conversion of the same file; its peak RSS is the child's (RUSAGE_CHILDREN).
void RunHtmlPeer(benchmark::State& state, const char* tool, const std::vector<std::string>& arguments) {
  const fs::path path = TextBench::ThousandPages();
  const auto program = Platform::FindProgram(tool);
  if (path.empty() || !program) {
    state.SkipWithError("the peer, qpdf or the sample is missing");
    return;
  }
  const fs::path folder = fs::temp_directory_path() / "kelo-bench-html-peer";
  std::vector<std::string> args;
  for (const std::string& argument : arguments) {
    args.push_back(argument == "IN" ? path.string() : argument == "OUT" ? (folder / "out.html").string() : argument);
  }
  for (auto _ : state) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (Platform::RunProgram(*program, args).exitStatus != 0) state.SkipWithError("the peer failed");
  }
  fs::remove_all(folder);
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PdftohtmlThousandPages(benchmark::State& state) { RunHtmlPeer(state, "pdftohtml", {"-q", "IN", "OUT"}); }
BENCHMARK(BM_PdftohtmlThousandPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MutoolHtmlThousandPages(benchmark::State& state) {
  RunHtmlPeer(state, "mutool", {"convert", "-F", "html", "-o", "OUT", "IN"});
}
BENCHMARK(BM_MutoolHtmlThousandPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 1,000 pages of two columns of 60 lines of 10-point text, set 11 points apart.
fs::path TwoColumnThousandPages() {
  const fs::path out = fs::temp_directory_path() / "kelo_convert_bench_two_columns.pdf";
  if (fs::exists(out)) return out;
  std::vector<std::string> contents;
  for (int page = 0; page < 1000; ++page) {
    std::string content = "BT /F1 10 Tf 11 TL ";
    for (const int x : {72, 320}) {
      content += "1 0 0 1 " + std::to_string(x) + " 720 Tm ";
      for (int line = 0; line < 60; ++line) {
        content += "(Page " + std::to_string(page + 1) + " column " + std::to_string(x) + " line " +
                   std::to_string(line + 1) + " of the words) Tj T* ";
      }
    }
    contents.push_back(content + "ET\n");
  }
  return TextBench::WritePages(out.filename().string(), contents, 792);
}

// The whole Word conversion of `path` into a fresh package.
void RunWordConversion(benchmark::State& state, const fs::path& path) {
  if (path.empty()) {
    state.SkipWithError("qpdf or the sample is missing");
    return;
  }
  const fs::path target = fs::temp_directory_path() / "kelo-bench-word.docx";
  for (auto _ : state) {
    fs::remove(target);
    KeloBench::CommandLineDocument document(L"");
    const std::optional<std::vector<int>> pages = LoadAllPages(state, document, path);
    if (!pages) break;
    KeloBench::ConsolePort port(path.string(), Converter::ConversionPort::kNo);
    Converter::WordConverter::Converter converter(document, *pages, Platform::FromPath(target), false, false, nullptr,
                                                  port);
    converter.Run();
    if (port.failed || !converter.IsResultReady()) state.SkipWithError("the conversion failed");
    state.counters["bytes"] = static_cast<double>(fs::file_size(target));
  }
  fs::remove(target);
  PeakRss(state);
}

void BM_WordThousandPages(benchmark::State& state) { RunWordConversion(state, TextBench::ThousandPages()); }
// Medians of 5 runs.
BENCHMARK(BM_WordThousandPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WordTwoColumnThousandPages(benchmark::State& state) { RunWordConversion(state, TwoColumnThousandPages()); }
BENCHMARK(BM_WordTwoColumnThousandPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// LibreOffice's PDF import and DOCX export of the same 1,000 pages, with a profile of its own; its
// peak RSS is the largest child's (RUSAGE_CHILDREN).
void BM_LibreOfficeDocxThousandPages(benchmark::State& state) {
  const fs::path path = TextBench::ThousandPages();
  const auto soffice = Platform::FindProgram("soffice");
  if (path.empty() || !soffice) {
    state.SkipWithError("LibreOffice, qpdf or the sample is missing");
    return;
  }
  const fs::path folder = fs::temp_directory_path() / "kelo-bench-word-peer";
  const std::string profile = "-env:UserInstallation=file://" + (folder / "profile").string();
  for (auto _ : state) {
    fs::remove_all(folder / "out");
    fs::create_directories(folder / "out");
    const Platform::ProgramResult result =
        Platform::RunProgram(*soffice, {profile, "--headless", "--infilter=writer_pdf_import", "--convert-to", "docx",
                                        "--outdir", (folder / "out").string(), path.string()});
    if (result.exitStatus != 0 || !fs::exists(folder / "out" / (path.stem().string() + ".docx"))) {
      state.SkipWithError("the peer failed");
    }
  }
  fs::remove_all(folder);
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LibreOfficeDocxThousandPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The comic book of make_comic_book.py in the temporary folder, made on first use; empty when
// /usr/bin/python3 or PIL is missing.
fs::path ComicBookFolder() {
  const fs::path folder = fs::temp_directory_path() / "kelo_convert_bench_comic";
  if (fs::exists(folder / "book.cbz")) return folder;
  const std::string script = std::string(KELO_SOURCE_DIR) + "/bench/make_comic_book.py";
  const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", {script, folder.string()});
  return made.exitStatus == 0 ? folder : fs::path();
}

void BM_ComicBookImport200(benchmark::State& state) {
  const fs::path folder = ComicBookFolder();
  if (folder.empty()) {
    state.SkipWithError("the comic book was not made (/usr/bin/python3 with python3-pil)");
    return;
  }
  const fs::path templatePath = fs::path(KELO_SOURCE_DIR) / "main/document/resources/Templates/Empty.template";
  for (auto _ : state) {
    Converter::Import::ComicToPdfJob job(folder / "book.cbz", folder / "ours.pdf", templatePath, folder / "temp");
    job.Run();
    if (!job.IsConverted()) state.SkipWithError("the import failed");
  }
  PeakRss(state);
}
BENCHMARK(BM_ComicBookImport200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Img2pdf200(benchmark::State& state) {
  const fs::path folder = ComicBookFolder();
  const auto img2pdf = Platform::FindProgram("img2pdf");
  if (folder.empty() || !img2pdf) {
    state.SkipWithError("img2pdf or the comic book is missing");
    return;
  }
  std::vector<std::string> args;
  for (const auto& entry : fs::directory_iterator(folder / "pages")) args.push_back(entry.path().string());
  std::sort(args.begin(), args.end());
  args.insert(args.end(), {"-o", (folder / "theirs.pdf").string()});
  for (auto _ : state) {
    if (Platform::RunProgram(*img2pdf, args).exitStatus != 0) state.SkipWithError("img2pdf failed");
  }
}
BENCHMARK(BM_Img2pdf200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Graphics::Shutdown();
  return 0;
}
