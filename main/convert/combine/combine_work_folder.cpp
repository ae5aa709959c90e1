/*
 * Hands out fresh paths inside one folder that is created on the first request and deleted by the
 * destructor; the public calls take the lock, and the private helpers rely on it being held.
 */
#include "main/convert/combine/combine_work_folder.h"

#include <string>
#include <system_error>
#include <utility>

#include "core/objects/base/pdf_core.h"

namespace Converter::Combine {

namespace fs = std::filesystem;

CombineWorkFolder::CombineWorkFolder(fs::path parent) : parent_(std::move(parent)) {}

CombineWorkFolder::~CombineWorkFolder() {
  std::error_code error;
  if (!folder_.empty()) fs::remove_all(folder_, error);
}

bool CombineWorkFolder::Ensure() {
  if (!folder_.empty()) return true;
  std::error_code error;
  fs::create_directories(parent_, error);
  if (error) return false;
  // A name already there is another's: try a new one.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const fs::path candidate = parent_ / ("combine-" + Core::PDFCore::NewUniqueName());
    // False means either a name already taken or a failure to create, so both use up one of the
    // eight attempts.
    if (fs::create_directory(candidate, error)) {
      fs::permissions(candidate, fs::perms::owner_all, error);
      folder_ = candidate;
      return true;
    }
  }
  return false;
}

// Files and folders share the counter: NewFile(".pdf") may give "1.pdf" and the next NewFolder
// "2".
fs::path CombineWorkFolder::NewName() { return folder_ / std::to_string(++serial_); }

fs::path CombineWorkFolder::NewFile(const std::string& extension) {
  std::lock_guard guard(lock_);
  if (!Ensure()) return {};
  fs::path name = NewName();
  name += extension;
  return name;
}

fs::path CombineWorkFolder::NewFolder() {
  std::lock_guard guard(lock_);
  if (!Ensure()) return {};
  const fs::path name = NewName();
  std::error_code error;
  return fs::create_directory(name, error) ? name : fs::path();
}

fs::path CombineWorkFolder::Path() const {
  std::lock_guard guard(lock_);
  return folder_;
}

}  // namespace Converter::Combine
