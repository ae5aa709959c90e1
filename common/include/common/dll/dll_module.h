#pragma once
// The base of the loaders of optional libraries: a missing library or entry point turns a call
// into a no-op that answers 0 or false.

#include <filesystem>
#include <string>

#include "platform/shared_library.h"

namespace Common {

class DllModule {
 public:
  DllModule() = default;
  // Loads `file` (see Load); a failure leaves the loader empty.
  explicit DllModule(const std::filesystem::path& file);
  virtual ~DllModule() = default;
  DllModule(const DllModule&) = delete;
  DllModule& operator=(const DllModule&) = delete;

  // Frees a library already held, then loads `file`, which must be an absolute path (libraries
  // are found beside the program, never through the search path or the working folder).
  // Remembers the path on success; false otherwise, never raises.
  bool Load(const std::filesystem::path& file);

  bool IsLoaded() const { return library_.IsLoaded(); }

  // The path the library was loaded from; empty until a load succeeds.
  const std::filesystem::path& FileName() const { return fileName_; }

  // Why the last load failed.
  const std::string& LoadError() const { return library_.Error(); }

 protected:
  // The entry point `name` as a function pointer; null without library or entry.
  template <typename Function>
  Function Entry(const char* name) const {
    return reinterpret_cast<Function>(library_.Symbol(name));
  }

  // Looks `name` up and calls it; without library or entry answers Result{} and does nothing.
  template <typename Result, typename... Args>
  Result CallEntry(const char* name, Args... args) const {
    auto function = Entry<Result (*)(Args...)>(name);
    return function ? function(args...) : Result{};
  }

 private:
  std::filesystem::path fileName_;
  Platform::SharedLibrary library_;
};

}  // namespace Common
