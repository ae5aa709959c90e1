#include "main/document/program/mail_composer.h"

#include <algorithm>

#include "common/text_conversion.h"
#include "platform/child_process.h"

namespace Documents {

namespace {

bool UsableAddress(const std::string& address) {
  return !address.empty() && address.front() != '-' &&
         std::none_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

}  // namespace

std::vector<std::string> MailComposer::Arguments(const JavaScript::MailRequest& request,
                                                 const std::filesystem::path& attachment) {
  std::vector<std::string> arguments = {"--utf8"};
  const auto add = [&](const char* option, const std::vector<std::string>& addresses) {
    for (const auto& address : addresses)
      if (UsableAddress(address)) arguments.insert(arguments.end(), {option, address});
  };
  add("--cc", request.cc);
  add("--bcc", request.bcc);
  if (!request.subject.empty()) arguments.insert(arguments.end(), {"--subject", Common::WideToUtf8(request.subject)});
  if (!request.message.empty()) arguments.insert(arguments.end(), {"--body", Common::WideToUtf8(request.message)});
  if (!attachment.empty()) arguments.insert(arguments.end(), {"--attach", attachment.string()});
  for (const auto& address : request.to)
    if (UsableAddress(address)) arguments.push_back(address);
  return arguments;
}

bool MailComposer::Open(const JavaScript::MailRequest& request, const std::filesystem::path& attachment) {
  const auto program = Platform::FindProgram("xdg-email");
  if (!program) return false;
  Platform::ChildProcess composer;
  return composer.Start(*program, Arguments(request, attachment), {}) == Platform::Error::Success;
}

}  // namespace Documents
