// The workspace program converts the files it cannot read itself (Office documents, web pages,
// anything else a program can print) through the conversion service. Linked into the program
// only, it installs that route as the program loads.

#include "addins/recastlink/conversion_proxy.h"
#include "main/convert/import/convert_other_file_to_pdf.h"

namespace RecasterLib {

namespace {

bool ConvertThroughService(const Common::Conversion::ConversionSettings& settings, const std::filesystem::path& file,
                           bool wait) {
  // The client may change its copy (a Word document names its printer itself).
  Common::Conversion::ConversionSettings job = settings;
  return ConversionProxy::Instance().ConvertFile(job, file.wstring(), wait);
}

const bool installed = [] {
  Converter::Import::SetServiceFileConversion(ConvertThroughService);
  return true;
}();

}  // namespace

}  // namespace RecasterLib
