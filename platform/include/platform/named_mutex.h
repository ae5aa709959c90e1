#pragma once
// A mutex that the processes of one user share by name, for "is the program running already":
// the first opener holds it until it closes it or dies; an opener that comes while it is held is
// told so and gets nothing. A lock file ($XDG_RUNTIME_DIR/kelo-pdf-5/<name>.lock) under flock, so
// the system lets it go with its holder.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/error_code.h"

namespace Platform {

class NamedMutex {
 public:
  // Takes the mutex `name` (UTF-8, not empty). Null with `error` set: Error::AlreadyExists while
  // another opener holds it, Error::InvalidParameter for an empty or too long name, or why the
  // lock file cannot be had.
  static std::unique_ptr<NamedMutex> Create(std::string_view name, ErrorCode& error);

  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // The lock file of `name`; empty when the runtime folder cannot be had.
  static std::filesystem::path LockPath(std::string_view name);

 private:
  explicit NamedMutex(int descriptor) : fd_(descriptor) {}
  int fd_;
};

}  // namespace Platform
