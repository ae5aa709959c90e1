#pragma once
// The process's one client of the conversion service. It keeps nothing between calls: each
// operation opens its own connection to the service and closes it before returning.

#include <chrono>
#include <cstdint>
#include <string>

#include "common/conversion/conversion_interfaces.h"
#include "common/singleton.h"

namespace RecasterLib {

class ConversionProxy : public Common::Conversion::IConversion,
                        public Common::Conversion::IIEPrintHelper,
                        public Common::Singleton<ConversionProxy> {
  friend class Common::Singleton<ConversionProxy>;

 public:
  // How long a waiting conversion waits for the server engine before it gives up.
  static constexpr std::chrono::minutes kDefaultWaitLimit{10};

  bool Convert(Common::Conversion::ConversionSettings& settings, const Common::Conversion::PrintFunction& print,
               bool waitForResult, bool synchronous) override;
  // Prints the file with the program that suits its kind; a Word document sets the settings'
  // DisableSetDefaultPrinter, since its printer is named directly.
  bool ConvertFile(Common::Conversion::ConversionSettings& settings, const std::wstring& path,
                   bool waitForResult) override;
  void SetAlwaysUseDefaultPrinter(bool alwaysUseDefaultPrinter, std::int32_t session) override;

  void SetWaitLimit(std::chrono::milliseconds limit) { waitLimit_ = limit; }
  std::chrono::milliseconds WaitLimit() const { return waitLimit_; }

 private:
  ConversionProxy() = default;
  ~ConversionProxy() = default;

  std::chrono::milliseconds waitLimit_{kDefaultWaitLimit};
};

}  // namespace RecasterLib
