#include "core/objects/base/caught_exception.h"

#include <exception>
#include <typeinfo>

#include "common/caught_exception.h"
#include "core/objects/base/core_exception.h"
#include "platform/caught_exception.h"
#include "platform/diagnostic_log.h"

namespace Core {

namespace {

// The text of the laid-out message's line that starts with `label`, or nothing.
std::string_view LaidOutField(std::string_view laidOut, std::string_view label) {
  const std::size_t start = laidOut.find(label);
  if (start == std::string_view::npos) return {};
  const std::string_view rest = laidOut.substr(start + label.size());
  return rest.substr(0, rest.find('\n'));
}

// " (in file.cpp, Function, line 12)" from BuildMessage's layout; nothing for a plain message.
std::string SourcePlace(std::string_view laidOut) {
  std::string_view file = LaidOutField(laidOut, "\nIn file: {hl}");
  file = file.substr(0, file.find("{hl="));
  const std::string_view function = LaidOutField(laidOut, "\nIn function: ");
  const std::string_view line = LaidOutField(laidOut, "\nIn line: ");
  if (file.empty() && function.empty() && line.empty()) return {};
  std::string place = " (in ";
  place += file;
  if (!function.empty()) (place += ", ") += function;
  if (!line.empty()) (place += ", line ") += line;
  place += ')';
  return place;
}

}  // namespace

std::string DescribeCurrentException() {
  if (!std::current_exception()) return Common::DescribeCurrentException();
  try {
    throw;
  } catch (const CCore_Exception& exception) {
    return Platform::ReadableTypeName(typeid(exception).name()) + " (code " + std::to_string(exception.GetErrorCode()) +
           "): " + exception.GetShortMessage() + SourcePlace(exception.what());
  } catch (...) {
    return Common::DescribeCurrentException();
  }
}

void LogCaught(std::string_view component, std::string_view context) noexcept {
  Platform::DiagnosticLog::Process().WriteCaught(component, context, &DescribeCurrentException);
}

}  // namespace Core
