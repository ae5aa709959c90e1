#pragma once
// The passwords of a protected file the program has just written for the user (a copy of a
// protected document made into a new one), handed to the load that opens that file: the user is
// not asked again for the password given moments before. Each file's passwords are taken once;
// they live in memory only and are wiped when taken or replaced. Any thread.

#include <filesystem>
#include <optional>

#include "main/dialogs/security/security_passwords.h"

namespace Documents {

class FilePasswordHandOver {
 public:
  // Keeps `passwords` for the next load of `file`; nothing when neither is known.
  static void Hand(const std::filesystem::path& file, const Dialogs::SecurityPasswords& passwords);
  // The passwords handed for `file`, forgotten here; none when nothing was handed.
  static std::optional<Dialogs::SecurityPasswords> Take(const std::filesystem::path& file);
};

}  // namespace Documents
