#include "main/convert/import/convert_other_file_to_pdf.h"

#include <mutex>

#include "core/objects/base/caught_exception.h"
#include "main/convert/import/office_suite_conversion.h"
#include "platform/wide_path.h"

namespace Converter::Import {

namespace {

struct ServiceConversion {
  std::mutex lock;
  FileConversion convert;
};

ServiceConversion& Installed() {
  static ServiceConversion installed;
  return installed;
}

FileConversion CurrentConversion() {
  auto& installed = Installed();
  std::lock_guard guard(installed.lock);
  if (installed.convert) return installed.convert;
  return [](const auto& settings, const auto& file, bool) { return ConvertWithOfficeSuite(settings, file); };
}

}  // namespace

void SetServiceFileConversion(FileConversion convert) {
  auto& installed = Installed();
  std::lock_guard guard(installed.lock);
  installed.convert = std::move(convert);
}

Common::Conversion::ConversionSettings OtherFileSettings(const std::filesystem::path& target) {
  Common::Conversion::ConversionSettings settings;
  settings.SetChooseFile(false);
  settings.SetOutputFile(Platform::FromPath(target));
  settings.SetSendMailAfterConvert(false);
  settings.SetShowResultingPDF(false);
  settings.SetShowBaloon(false);
  return settings;
}

bool ConvertOtherFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target) {
  return ConvertOtherFileToPdf(source, target, CurrentConversion());
}

bool ConvertOtherFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target,
                           const FileConversion& convert) {
  if (!convert) return false;
  try {
    return convert(OtherFileSettings(target), source, true);
  } catch (...) {
    Core::LogCaught("main/convert", "a file was not converted into PDF");
    return false;
  }
}

}  // namespace Converter::Import
