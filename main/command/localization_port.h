#pragma once
// The user-interface texts by key.

#include <string>
#include <string_view>

namespace Command {

class LocalizationPort {
 public:
  virtual ~LocalizationPort() = default;
  virtual std::wstring GetString(std::string_view key) = 0;
  // The text of a numeric id after its line break (a command's short name).
  virtual std::wstring LoadStringById(int id) = 0;
};

}  // namespace Command
