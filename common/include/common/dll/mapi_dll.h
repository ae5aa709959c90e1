#pragma once
// Sending files by mail through the desktop's mail program. The desktop's "xdg-email" opens the
// user's mail program with a message to complete and send; where it is missing, sending answers
// false and the caller shows its message.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Common {

class MAPIDll {
 public:
  // Finds "xdg-email" in the absolute folders of PATH.
  MAPIDll();

  bool IsAvailable() const { return program_.has_value(); }

  // Opens the mail program's compose window with the addresses, subject, body (UTF-8) and the
  // attached files, and waits until the hand-over ends. True when the mail program took the
  // message; false without a mail program, for an attachment that is no file, or when the hand-over
  // fails. The texts travel as separate arguments of the program, never through a shell, and the
  // addresses are encoded so that none can pass for an option or add fields of its own.
  bool SendMail(const std::vector<std::string>& to, const std::vector<std::string>& cc,
                const std::vector<std::string>& bcc, const std::string& subject, const std::string& body,
                const std::vector<std::filesystem::path>& attachments) const;

 private:
  std::optional<std::filesystem::path> program_;
};

}  // namespace Common
