#pragma once
// The identity under which the desktop groups the program's windows.

#include <string>
#include <string_view>

namespace Common {

// One per process: written once at start on the GUI thread, only read afterwards.
class AppIdentity {
 public:
  static AppIdentity& Instance();

  const std::wstring& Get() const { return identity_; }
  void Set(std::wstring_view identity) { identity_ = identity; }

 private:
  std::wstring identity_;
};

// Stores the identity for the process, where the window layer takes it from when it names the
// program's windows to the desktop. True when the identity is set (an empty one is refused).
bool SetAppUserModelId(std::wstring_view identity);

}  // namespace Common
