#include "common/caught_exception.h"

#include <exception>

#include "common/installer/msi_installer.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/caught_exception.h"
#include "platform/diagnostic_log.h"

namespace Common {

std::string DescribeCurrentException() {
  if (!std::current_exception()) return Platform::DescribeCurrentException();
  try {
    throw;
  } catch (const WinEx& exception) {
    return "Common::WinEx: " + WideToUtf8(exception.Message());
  } catch (const MSIInstaller::Exception& exception) {
    return Platform::ReadableTypeName(typeid(exception).name()) + ": " + WideToUtf8(exception.Message());
  } catch (...) {
    return Platform::DescribeCurrentException();
  }
}

void LogCaught(std::string_view component, std::string_view context) noexcept {
  Platform::DiagnosticLog::Process().WriteCaught(component, context, &DescribeCurrentException);
}

}  // namespace Common
