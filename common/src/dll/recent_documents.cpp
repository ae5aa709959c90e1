#include "common/dll/recent_documents.h"

#include <string>

#include "common/text_conversion.h"
#include "platform/mime_defaults.h"
#include "platform/module_path.h"
#include "platform/recent_documents.h"

namespace Common {

bool AddToRecentDocuments(const AppIdentity& identity, const std::filesystem::path& path) {
  if (identity.Get().empty() || !path.is_absolute()) return false;
  Platform::RecentDocument document;
  document.file = path.lexically_normal();
  document.mimeType = Platform::MimeTypeOfExtension(path.extension().string());
  if (document.mimeType.empty()) document.mimeType = "application/octet-stream";
  document.application = WideToUtf8(identity.Get());
  // Quoted as a shell word, the way desktops read the exec line.
  const auto program = Platform::ExecutablePath();
  std::string quoted = "'";
  for (char c : program ? program->string() : document.application)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  document.exec = quoted + "' %u";
  return Platform::AddRecentDocument(document) == Platform::Error::Success;
}

}  // namespace Common
