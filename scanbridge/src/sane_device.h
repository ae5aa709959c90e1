#pragma once
// The options of one open SANE device, by name: read, constrained choices, set. Numbers travel as
// doubles whatever the option's type (integer or fixed point); an inactive option counts as absent.

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Twain {

// A fixed-point value from a double, rounded half away from zero.
SANE_Fixed ToSaneFixed(double value);

class SaneDevice {
 public:
  // What an option allows for a number.
  struct NumberChoices {
    enum Kind { None, Range, List } kind = None;
    double min = 0;
    double max = 0;
    double quant = 0;
    std::vector<double> list;
  };

  // Reads the device's numeric options as they are on opening: SANE has no default values, so
  // those stand for them.
  explicit SaneDevice(SANE_Handle handle);

  SANE_Handle Handle() const { return handle_; }
  // The option's index, or -1 when the device has none by that name or it is inactive.
  int Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) >= 0; }

  std::optional<double> Number(std::string_view name) const;
  std::optional<double> InitialNumber(std::string_view name) const;
  std::optional<std::string> Text(std::string_view name) const;
  NumberChoices Choices(std::string_view name) const;
  std::vector<std::string> TextChoices(std::string_view name) const;
  SANE_Unit Unit(std::string_view name) const;

  // True when the device took the value (perhaps adjusted to its constraint).
  bool SetNumber(std::string_view name, double value);
  bool SetText(std::string_view name, const std::string& value);

 private:
  const SANE_Option_Descriptor* Descriptor(int option) const;

  SANE_Handle handle_;
  std::map<std::string, double, std::less<>> initial_;
};

}  // namespace Twain
