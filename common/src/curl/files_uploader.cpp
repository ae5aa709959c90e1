#include "common/curl/files_uploader.h"

#include <fstream>

#include "common/text_conversion.h"
#include "platform/wide_path.h"

namespace Common::Curl {

bool FilesUploader::Upload(const std::vector<std::wstring>& paths) {
  if (bugId_ == kNoBug || paths.empty()) return false;
  if (!BuildForm(paths)) {
    form_.clear();
    return false;
  }
  return RunUpload();
}

bool FilesUploader::BuildForm(const std::vector<std::wstring>& paths) {
  for (const std::wstring& path : paths) {
    const std::filesystem::path file = Platform::ToPath(path);
    // The file is read during the transfer; one that cannot be read now fails the form at once.
    if (!std::ifstream(file, std::ios::binary) || std::filesystem::is_directory(file)) {
      if (completion_) completion_();
      return false;
    }
    form_.push_back({"sendfile[]", {}, file, true});
    form_.push_back({"filename", WideToUtf8(Platform::FromPath(file.filename())), {}, false});
    form_.push_back({"submit", "send", {}, false});
  }
  form_.push_back({"bugId", std::to_string(bugId_), {}, false});
  form_.push_back({"productName", "PDF", {}, false});
  return true;
}

}  // namespace Common::Curl
