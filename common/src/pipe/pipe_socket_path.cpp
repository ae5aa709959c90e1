#include "common/pipe/pipe_socket_path.h"

#include "common/text_conversion.h"
#include "platform/private_folder.h"
#include "platform/runtime_folder.h"
#include "platform/wide_path.h"

namespace Common {

namespace {

// The name comes from a command line: nothing in it may lead out of the pipes folder.
bool ValidName(const std::wstring& name) {
  if (name.empty() || name.size() > 64 || name.front() == L'.') return false;
  for (const wchar_t c : name) {
    const bool fits = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'{' ||
                      c == L'}' || c == L'-' || c == L'_' || c == L'.';
    if (!fits) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path PipeSocketPath(const std::wstring& name) {
  if (!ValidName(name)) return {};
  const std::filesystem::path runtime = Platform::RuntimeFolder();
  if (runtime.empty()) return {};
  const std::filesystem::path folder = runtime / "pipes";
  if (!Platform::EnsurePrivateFolder(folder)) return {};
  return folder / Platform::ToPath(name);
}

}  // namespace Common
