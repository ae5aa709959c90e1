#pragma once
// Keeps the virtual printer as a user's default printer while a job of theirs is pending, and puts
// the earlier default back when it goes. The default is the user's own (their lpoptions), read and
// written through CUPS's destination list.

#include <cstdint>
#include <optional>
#include <string>

namespace Recaster {

// The user's default printer: empty when none is set; nothing when the list cannot be read.
std::optional<std::string> ReadDefaultPrinter();

// Makes `name` the user's default printer (empty: none) and reads it back; a few tries, then false.
bool SetDefaultPrinterChecked(const std::string& name);

class DefaultPrinterGuard {
 public:
  // Reads the user's default printer and makes `printer` the default; when the default cannot be
  // read it changes nothing and restores nothing.
  DefaultPrinterGuard(std::uint32_t session, const std::string& printer);
  // Puts the earlier default back (or none, when none was set).
  ~DefaultPrinterGuard();
  DefaultPrinterGuard(const DefaultPrinterGuard&) = delete;
  DefaultPrinterGuard& operator=(const DefaultPrinterGuard&) = delete;

  std::uint32_t Session() const { return session_; }
  const std::optional<std::string>& EarlierPrinter() const { return earlier_; }

 private:
  std::uint32_t session_;
  std::optional<std::string> earlier_;
};

}  // namespace Recaster
