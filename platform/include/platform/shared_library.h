#pragma once
// Loading a shared library at run time and finding its exports by name.

#include <filesystem>
#include <string>

namespace Platform {

class SharedLibrary {
 public:
  SharedLibrary() = default;
  // Unloads the library.
  ~SharedLibrary();
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Unloads what is held, then loads the library at `path`. Only an absolute path is accepted: a
  // bare name would go through the library search path and a relative one through the working
  // folder, either of which could pick up someone else's file. False, with Error() telling why,
  // when the path is refused or the library cannot be loaded.
  bool Load(const std::filesystem::path& path);

  void Unload();

  bool IsLoaded() const { return handle_ != nullptr; }

  // The address of the export `name`; null when nothing is loaded or the library lacks it.
  void* Symbol(const char* name) const;

  // Why the last Load failed; empty after a success.
  const std::string& Error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace Platform
