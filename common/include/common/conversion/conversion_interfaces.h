#pragma once
// What the conversion service's clients offer the programs that convert through them: a print
// turned into a PDF, a file turned into one, the browser's print setting, and the client's own
// stored preferences.

#include <cstdint>
#include <functional>
#include <string>

#include "common/conversion/client_settings.h"
#include "common/conversion/conversion_settings.h"

namespace Common::Conversion {

// Hands the document to the virtual printer; true when it did. It must not throw.
using PrintFunction = std::function<bool()>;

class IConversion {
 public:
  virtual bool Convert(ConversionSettings& settings, const PrintFunction& print, bool waitForResult,
                       bool synchronous) = 0;
  virtual bool ConvertFile(ConversionSettings& settings, const std::wstring& path, bool waitForResult) = 0;

 protected:
  ~IConversion() = default;
};

class IIEPrintHelper {
 public:
  virtual void SetAlwaysUseDefaultPrinter(bool alwaysUseDefaultPrinter, std::int32_t session) = 0;

 protected:
  ~IIEPrintHelper() = default;
};

class IClientSettings {
 public:
  virtual bool Load(ClientSettings& settings) = 0;
  virtual bool Save(const ClientSettings& settings) = 0;

 protected:
  ~IClientSettings() = default;
};

}  // namespace Common::Conversion
