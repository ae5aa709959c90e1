#pragma once
// The user's mail composer, opened with a document attached through xdg-email: a document's
// script may fill in addresses, subject and text, but the user sends the mail (or not).

#include <filesystem>
#include <string>
#include <vector>

#include "core/forms/script/script_document_host.h"

namespace Documents {

class MailComposer {
 public:
  // xdg-email's arguments. Addresses come from the document: empty ones and those that would read
  // as options (a leading "-") or hold control characters are left out.
  static std::vector<std::string> Arguments(const JavaScript::MailRequest& request,
                                            const std::filesystem::path& attachment);
  // Starts xdg-email without waiting for it; false when it cannot be started.
  static bool Open(const JavaScript::MailRequest& request, const std::filesystem::path& attachment);
};

}  // namespace Documents
