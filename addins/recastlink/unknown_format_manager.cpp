#include "addins/recastlink/unknown_format_manager.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/print_server.h"
#include "platform/wide_path.h"

namespace RecasterLib {

namespace {

// PostScript (also after a leading Ctrl-D, or as a DOS EPS file) or PDF, by its first bytes.
bool IsPostScriptOrPdf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, 5> head{};
  in.read(head.data(), head.size());
  const auto size = static_cast<std::size_t>(in.gcount());
  const auto starts = [&](const char* prefix, std::size_t length) {
    return size >= length && std::memcmp(head.data(), prefix, length) == 0;
  };
  return starts("%!", 2) || starts("\x04%!", 3) || starts("%PDF-", 5) || starts("\xC5\xD0\xD3\xC6", 4);
}

}  // namespace

bool UnknownFormatManager::PrintDocument(const std::wstring& path) {
  const std::filesystem::path file = Platform::ToPath(path);
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(file, error)) return false;
  if (!IsPostScriptOrPdf(file)) return false;
  const auto printer = Platform::PrintServer::DefaultPrinter();
  if (!printer || printer->empty()) return false;
  return Platform::PrintServer::PrintFile(*printer, file, file.filename().string()) > 0;
}

}  // namespace RecasterLib
