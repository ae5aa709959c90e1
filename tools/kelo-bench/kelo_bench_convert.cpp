// kelo-bench-convert: the convert command of kelo-bench, which hands it over to this program so
// that its other commands do not load the workspace library the converters live in. Arguments,
// output and exit status are those of `kelo-bench convert`.
//
// convert --to txt|png|html|docx FILE OUT [--password P] [--quiet]: converts every page of FILE without the
// GUI: to one plain-text file OUT (laid out as the page shows it, UTF-16 with CR LF, a line break
// after each page), or to PNG files at 96 dots per inch in the folder OUT ("<name>_Page_<n>.png").
// convert --to txt|html --ocr: the pages' images are recognised first, as with "Convert with OCR"
// (when the OCR engine is installed; otherwise the pages convert as they are).
// convert --to html FILE OUT: every page into the HTML folder OUT (made when missing): index.htm,
// pg_index.htm, pg_NNNN.htm, the pictures and style.css.
// convert --to docx FILE OUT: every page into the word-processing document OUT (the converter's own
// package).
// Prints "pages N" on success. Nothing is asked: an existing file is replaced.
//
// convert --to pdf FILE OUT: the other way, an image (".bmp", ".gif", ".png", ".jpg", ".jpeg") or a
// text file (".txt") into the PDF file OUT, built from the program's empty template as opening
// the file in the program does. Prints "written OUT" on success.
// convert --to pdf --ocr FILE.pdf OUT: FILE's searchable copy, as "Recognize all pages" makes it:
// the pages' images recognised and their text put under them, the images kept as they are stored.
// Needs the OCR engine. Prints "written OUT" on success.

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/file_repair.h"
#include "core/objects/file/pdf_file.h"
#include "graphics/startup.h"
#include "main/convert/conversion_port.h"
#include "main/convert/convert_commands.h"
#include "main/convert/html/html_converter.h"
#include "main/convert/image/image_converter.h"
#include "main/convert/import/convert_image_file_to_pdf.h"
#include "main/convert/import/convert_text_file_to_pdf.h"
#include "main/convert/preprocessing/classify/document_analyzer.h"
#include "main/convert/text/txt_converter.h"
#include "main/convert/word/layout/word_converter.h"
#include "main/document/text/text_paginator.h"
#include "main/ocr/dialogs/abby_recognize_documents_dialog_controller.h"
#include "main/ocr/engine/abby_ocr.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "platform/wide_path.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/command_line_document.h"
#include "tools/kelo-bench/console_port.h"
#include "tools/kelo-bench/end_with_parent.h"
#include "tools/kelo-bench/kelo_bench_usage.h"

namespace {

using KeloBench::ErrorLine;
using KeloBench::kFailure;
using KeloBench::kPasswordProblem;
using KeloBench::kSuccess;
using KeloBench::UsageError;

// An image or a text file into a new PDF file.
int ConvertToPdf(const std::string& source, const std::string& target) {
  const std::filesystem::path input(source);
  std::string extension = input.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool written = false;
  if (extension == ".txt") {
    Converter::Import::TextFileConversion conversion;
    conversion.templatePath = KELO_EMPTY_TEMPLATE;
    conversion.sizeLimit = std::uintmax_t{64} << 20;
    // The program's own pourer, without a window to warn of a missing font in: the characters no
    // installed face has are named on the error output instead.
    conversion.pour = [source](Core::Document& document, Core::Document& blank, const std::wstring& text) {
      Documents::TextPaginator paginator(document, blank, text);
      const bool poured = paginator.Run();
      if (!paginator.GetLeftOut().empty())
        ErrorLine(source, "no installed font has " +
                              Common::WideToUtf8(Documents::TextPaginator::NameCharacters(paginator.GetLeftOut())) +
                              ": left out of the pages");
      return poured;
    };
    written = Converter::Import::ConvertTextFileToPdf(input, target, conversion);
  } else {
    written = Converter::Import::ConvertImageFileToPdf(input, target, KELO_EMPTY_TEMPLATE);
  }
  if (!written) {
    return ErrorLine(source, "could not be converted to PDF");
  }
  std::printf("written %s\n", target.c_str());
  return kSuccess;
}

// The searchable copy, as "Recognize all pages" makes it: every page with its images' text put
// under them, the images as they were.
int SearchableCopy(Core::Document& document, const std::vector<int>& pages, const std::wstring& password,
                   const std::string& source, const std::string& target) {
  if (!OCR::ABBYOCRImpl::IsEngineInstalled())
    return ErrorLine(source, "the OCR engine (Tesseract with its English data) is not installed");
  OCR::RecognitionUi ui;
  ui.newDocument = [password] { return std::make_unique<KeloBench::CommandLineDocument>(password); };
  bool reported = false;
  ui.showText = [&](const std::wstring& text) {
    reported = true;
    ErrorLine(source, Common::WideToUtf8(text));
  };
  bool written = false;
  ui.loadDocument = [&written](const std::filesystem::path&) { written = true; };
  OCR::RecognizeSettings settings;
  settings.targetPath = Platform::FromPath(std::filesystem::absolute(target));
  OCR::ABBYRecognizeDocumentsDialogController controller(settings, true, ui);
  controller.Start(document, pages);
  controller.Join();
  controller.OpenResult();
  if (!written) return reported ? kFailure : ErrorLine(target, "the searchable copy could not be written here");
  std::printf("written %s\n", target.c_str());
  return kSuccess;
}

constexpr const char* kUsage = "kelo-bench convert --to txt|png|html|docx|pdf FILE OUT [--ocr]";

struct ConvertOptions {
  KeloBench::FileOptions files;
  std::string to;
  bool ocr = false;
};

int Convert(const ConvertOptions& options) {
  const std::string& to = options.to;
  const bool ocr = options.ocr;
  const std::vector<std::string>& paths = options.files.paths;
  const std::string& password = options.files.password;
  if ((to != "txt" && to != "png" && to != "html" && to != "docx" && to != "pdf") || paths.size() != 2 ||
      (ocr && to == "png")) {
    return UsageError(kUsage);
  }
  const std::string& path = paths[0];
  // OUT goes into a folder that is there: a mistyped path makes no folders, for any output.
  const std::filesystem::path folder = std::filesystem::absolute(paths[1]).parent_path();
  if (std::error_code error; !std::filesystem::is_directory(folder, error))
    return ErrorLine(paths[1], "its folder does not exist");
  if (to == "pdf" && !ocr) return ConvertToPdf(path, paths[1]);
  try {
    KeloBench::CommandLineDocument document(Common::Utf8ToWide(password));  // arguments are UTF-8
    if (!document.Load(path)) return ErrorLine(path, document.PasswordProblem(), document.PasswordStatus());
    std::vector<int> pages;
    for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(i);
    if (to == "pdf") return SearchableCopy(document, pages, Common::Utf8ToWide(password), path, paths[1]);
    // Nobody to ask: an existing file is replaced.
    KeloBench::ConsolePort port(path, Converter::ConversionPort::kYes);
    const std::wstring out = Platform::FromPath(std::filesystem::absolute(paths[1]));
    std::shared_ptr<Converter::DocumentAnalyzer::DocumentStatistics> statistics;
    if (ocr) {
      // As the export dialog analyses the pages, with the user's "Convert with OCR".
      statistics = Converter::DocumentAnalyzer::AnalyzeDocument(document, pages, false);
      Converter::DocumentAnalyzer::SetUseOcr(*statistics, true);
    }
    if (to == "txt") {
      Converter::TxtConverter::Converter converter(
          document, pages, out, false, true,
          Converter::TxtConverter::FindOrCreateDivider(Converter::TxtConverter::CreatePageDividers(), L"Line break"),
          statistics, port);
      converter.Run();
      if (!port.failed && !converter.IsWritten()) return ErrorLine(paths[1], "the text could not be written here");
    } else if (to == "html") {
      std::error_code error;
      const bool made = std::filesystem::create_directory(paths[1], error);
      if (!std::filesystem::is_directory(paths[1]))
        return ErrorLine(paths[1], "the folder cannot be made: " + error.message());
      Converter::HtmlConverter::Converter converter(document, pages, out, made, statistics, port);
      converter.Run();
      if (converter.IsFailed())
        return port.failed ? kFailure : ErrorLine(paths[1], "the pages could not be written here");
    } else if (to == "docx") {
      Converter::WordConverter::Converter converter(document, pages, out, false, false, statistics, port);
      converter.Run();
      if (!converter.IsResultReady())
        return port.failed ? kFailure : ErrorLine(paths[1], "the document could not be written here");
    } else {
      Converter::ImageConverter::Converter converter(
          document, pages, out, Converter::ImageBaseName(Platform::FromPath(std::filesystem::path(path))), L"png",
          false, port);
      converter.Run();
    }
    // A page converted only up to its element bound says so; the file's other repairs are the
    // reading commands' to list.
    for (const Core::FileRepair& repair : document.GetPDFFile().GetRepairs()) {
      if (repair.kind == Core::FileRepair::Kind::ContentCut)
        std::fprintf(stderr, "warning: %s: %s\n", path.c_str(), repair.text.c_str());
    }
    if (port.failed) return kFailure;
    std::printf("pages %zu\n", pages.size());
    return kSuccess;
  } catch (const Core::CCore_Exception& error) {
    return ErrorLine(path, error.GetShortMessage());
  } catch (const std::exception& error) {
    return ErrorLine(path, error.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  KeloBench::EndWithParent();
  CLI::App app{"Converts every page of a PDF file without the GUI, or an image or text file into PDF",
               "kelo-bench convert"};
  KeloBench::PrepareCommandLine(app);
  ConvertOptions options;
  KeloBench::AddFileOptions(app, options.files, "FILE OUT", "The file to convert and what to write");
  app.add_option("--to", options.to, "What to convert to")->type_name("txt|png|html|docx|pdf");
  app.add_flag("--ocr", options.ocr,
               "The pages' images recognised first (txt, html and docx); with pdf, the PDF's searchable copy");
  if (const auto status = KeloBench::ParseCommandLine(app, kUsage, argc, argv)) return *status;
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  const int status = Convert(options);
  // The engine's worker, when a recognition started it.
  OCR::ShutdownEngine();
  Graphics::Shutdown();
  // This run's temporary folder and its lock go with it.
  Core::PDFCore::Shutdown();
  return status;
}
