#include "common/dll/mapi_dll.h"

#include "platform/child_process.h"

namespace Common {

namespace {

// The address percent-encoded for a mailto URI: only unreserved characters and "@" stay, so an
// address cannot end the recipient list or add header fields ("?attach=...").
std::string EncodeAddress(const std::string& address) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : address) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '@';
    if (plain) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 0x0F];
    }
  }
  return encoded;
}

}  // namespace

MAPIDll::MAPIDll() : program_(Platform::FindProgram("xdg-email")) {}

bool MAPIDll::SendMail(const std::vector<std::string>& to, const std::vector<std::string>& cc,
                       const std::vector<std::string>& bcc, const std::string& subject, const std::string& body,
                       const std::vector<std::filesystem::path>& attachments) const {
  if (!program_) return false;
  std::vector<std::string> arguments = {"--utf8"};
  // Option values are taken whole by the program, whatever they start with.
  for (const auto& address : cc) arguments.insert(arguments.end(), {"--cc", address});
  for (const auto& address : bcc) arguments.insert(arguments.end(), {"--bcc", address});
  if (!subject.empty()) arguments.insert(arguments.end(), {"--subject", subject});
  if (!body.empty()) arguments.insert(arguments.end(), {"--body", body});
  for (const auto& attachment : attachments) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(attachment, ec);
    if (ec || !std::filesystem::is_regular_file(absolute, ec)) return false;
    arguments.insert(arguments.end(), {"--attach", absolute.string()});
  }
  // The recipients as one mailto URI: a bare address could be read as an option or as a URI.
  std::string uri = "mailto:";
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (i) uri += ',';
    uri += EncodeAddress(to[i]);
  }
  arguments.push_back(uri);
  const Platform::ProgramResult result = Platform::RunProgram(*program_, arguments);
  return result.error == Platform::Error::Success && result.exitStatus == 0;
}

}  // namespace Common
