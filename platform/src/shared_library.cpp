#include "platform/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace Platform {

SharedLibrary::~SharedLibrary() { Unload(); }

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

bool SharedLibrary::Load(const std::filesystem::path& path) {
  Unload();
  error_.clear();
  if (!path.is_absolute()) {
    error_ = "not an absolute path: " + path.string();
    return false;
  }
  // RTLD_LOCAL: the library's symbols do not resolve those of libraries loaded later.
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = ::dlerror();
    error_ = reason ? reason : "cannot load " + path.string();
    return false;
  }
  return true;
}

void SharedLibrary::Unload() {
  if (handle_) ::dlclose(std::exchange(handle_, nullptr));
}

void* SharedLibrary::Symbol(const char* name) const {
  if (!handle_ || !name) return nullptr;
  return ::dlsym(handle_, name);
}

}  // namespace Platform
