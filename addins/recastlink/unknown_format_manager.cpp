#include "addins/recastlink/unknown_format_manager.h"

#include <filesystem>
#include <system_error>

#include "platform/print_server.h"

namespace RecasterLib {

bool UnknownFormatManager::PrintDocument(const std::wstring& path) {
  const std::filesystem::path file(path);
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(file, error)) return false;
  const auto printer = Platform::PrintServer::DefaultPrinter();
  if (!printer || printer->empty()) return false;
  return Platform::PrintServer::PrintFile(*printer, file, file.filename().string()) > 0;
}

}  // namespace RecasterLib
