#include "core/objects/base/core_exception.h"

#include "core/objects/base/pdf_core.h"

namespace Core {

namespace {
std::string Describe(std::int32_t code, const std::string& message) {
  std::string text = "Exception thrown: \n";
  text += message;
  text += "Error code: ";
  text += std::to_string(code);
  return text;
}
}  // namespace

CCore_Exception::CCore_Exception(CoreErrorCode code, const std::string& message)
    : std::runtime_error(message), code_(code.Value()), description_(Describe(code_, message)) {}

std::string CCore_Exception::BuildMessage(std::string_view sourcePath, std::string_view function, int line,
                                          std::string_view message) {
  const auto lastSeparator = sourcePath.find_last_of("/\\");
  const std::string_view fileName =
      lastSeparator == std::string_view::npos ? sourcePath : sourcePath.substr(lastSeparator + 1);

  // The link target keeps the message layout's own notation: backslash separators.
  std::string linkPath(sourcePath);
  for (char& c : linkPath) {
    if (c == '/') c = '\\';
  }

  std::string text;
  text.reserve(message.size() + 2 * sourcePath.size() + function.size() + 96);
  text += "Message: ";
  text += message;
  text += "\nIn file: {hl}";
  text += fileName;
  text += "{hl=file:\\\\";
  text += linkPath;
  text += "}\nIn function: ";
  text += function;
  text += "\nIn line: ";
  text += std::to_string(line);
  text += "\nProduct Version: ";
  text += PDFCore::GetProductVersion();
  text += "\n";
  return text;
}

std::string CCore_Exception::ShortMessage(std::string_view laidOut) {
  static constexpr std::string_view kMessage = "Message: ";
  static constexpr std::string_view kFile = "\nIn file: ";
  if (laidOut.substr(0, kMessage.size()) != kMessage) return std::string(laidOut);
  const std::string_view rest = laidOut.substr(kMessage.size());
  return std::string(rest.substr(0, rest.find(kFile)));
}

}  // namespace Core
