#include "platform/runtime_folder.h"

#include <cstdlib>

#include "platform/private_folder.h"
#include "platform/temp_files.h"

namespace Platform {

std::filesystem::path RuntimeFolder() {
  std::filesystem::path folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    folder = std::filesystem::path(runtime) / "kelo-pdf-5";
  } else if (PrivateTempFolder(folder) != Error::Success) {
    return {};
  }
  if (!EnsurePrivateFolder(folder)) return {};
  return folder;
}

}  // namespace Platform
