#pragma once
// An event that processes of one user share by name: created not signalled, or opened when it
// exists; manual reset; set by any holder; waited on together with others, with a time-out.
//
// Each event is a file in the user's events folder ($XDG_RUNTIME_DIR/kelo-pdf-5/events, mode
// 0700); its name is escaped to one file name, so no name reaches outside the folder. Every holder
// keeps a shared lock on the file and the last one to close removes it: an event lives while a
// handle does, and a file that a crashed holder left behind is taken as a fresh event.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/error_code.h"

namespace Platform {

class NamedEvent {
 public:
  // Events a wait may take at once.
  static constexpr std::size_t MaxWaitObjects = 64;

  // Creates the event by `name` (UTF-8, not empty), or opens it. Null with `error` set when the
  // name is empty or too long (Error::InvalidParameter) or the events folder or file cannot be had.
  static std::unique_ptr<NamedEvent> Open(std::string_view name, ErrorCode& error);

  ~NamedEvent();
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;

  // Signals the event for every holder and waiter; it stays signalled.
  bool Set();
  bool IsSet() const;

  // Waits until one of `events` is signalled or `milliseconds` have passed (Wait::Infinite never
  // ends): Wait::Object0 plus the index of the first signalled event in list order,
  // Wait::Timeout, or Wait::Failed (no events, too many, or a system failure).
  static std::uint32_t WaitAny(std::span<NamedEvent* const> events, std::uint32_t milliseconds);
  std::uint32_t Wait(std::uint32_t milliseconds);

  // The folder that holds the events' files (created on demand); empty when it cannot be had.
  static std::filesystem::path Folder();
  // The file name that `name` is stored under: letters, digits, "_", "-", "{" and "}" as they are,
  // every other byte as "%" and two upper-case hexadecimal digits.
  static std::string FileName(std::string_view name);

 private:
  NamedEvent(std::filesystem::path path, int descriptor) : path_(std::move(path)), fd_(descriptor) {}

  std::filesystem::path path_;
  int fd_;
};

}  // namespace Platform
