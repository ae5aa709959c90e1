#include "main/convert/import/convert_text_file_to_pdf.h"

#include <mutex>
#include <system_error>
#include <utility>

#include "common/files/text_file_reader.h"
#include "common/settings/settings_values.h"
#include "core/objects/base/caught_exception.h"
#include "main/convert/import/new_pdf_document.h"
#include "platform/wide_path.h"

namespace Converter::Import {

namespace fs = std::filesystem;

namespace {

std::mutex pourerLock;
TextPourer& ProgramPourer() {
  static TextPourer pour;
  return pour;
}

}  // namespace

TextFileConversion ProgramTextFileConversion() {
  TextFileConversion conversion;
  conversion.templatePath = EmptyTemplatePath();
  conversion.sizeLimit = std::uintmax_t{Common::Settings::ReadTextFileSizeLimit()} << 20;
  std::lock_guard lock(pourerLock);
  conversion.pour = ProgramPourer();
  return conversion;
}

void SetProgramTextPourer(TextPourer pour) {
  std::lock_guard lock(pourerLock);
  ProgramPourer() = std::move(pour);
}

bool ConvertTextFileToPdf(const fs::path& source, const fs::path& target) {
  return ConvertTextFileToPdf(source, target, ProgramTextFileConversion());
}

bool ConvertTextFileToPdf(const fs::path& source, const fs::path& target, const TextFileConversion& conversion) {
  NewPdfDocument document;
  if (!document.LoadTemplate(conversion.templatePath)) return false;

  std::error_code error;
  const std::uintmax_t size = fs::file_size(source, error);
  if (error || size > conversion.sizeLimit) return false;
  std::wstring text;
  if (!Common::TextFileReader(Platform::FromPath(source)).ReadText(text)) return false;

  if (!text.empty()) {
    if (!conversion.pour) return false;
    NewPdfDocument blank;
    if (!blank.LoadTemplate(conversion.templatePath)) return false;
    try {
      if (!conversion.pour(document, blank, text)) return false;
    } catch (...) {
      Core::LogCaught("main/convert", "a text file's text was not laid out on pages");
      return false;
    }
  }
  return document.SaveNew(target);
}

}  // namespace Converter::Import
