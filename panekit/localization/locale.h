#pragma once
// One language of the language list: its numbers and names, and the rule that picks the plural
// form of a count.

#include <cstdint>
#include <string>

#include "panekit/interfaces/i_localizer.h"

namespace Panekit {

class Locale : public ILocale {
 public:
  struct Parameters {
    std::uint32_t id = 0;
    std::wstring stringId;
    std::wstring name;
    std::wstring localeName;
    std::uint32_t plurals = 0;
    bool disabled = false;
  };

  explicit Locale(Parameters parameters) : parameters_(std::move(parameters)) {}
  Locale(const Locale&) = default;
  Locale& operator=(const Locale&) = default;
  virtual ~Locale() = default;

  unsigned int Id() override { return parameters_.id; }
  const std::wstring& StringId() override { return parameters_.stringId; }
  const std::wstring& Name() override { return parameters_.name; }
  // The standard library's locale of that name; raises std::runtime_error for an unknown one.
  std::locale StdLocale() override;
  unsigned int Plurals() override { return parameters_.plurals; }
  // 0 for one, 1 for every other count.
  unsigned int CalcPluralForm(std::int64_t n) override { return n == 1 ? 0 : 1; }
  bool Disabled() override { return parameters_.disabled; }

 private:
  Parameters parameters_;
};

// French counts 0 and 1 (and below) as singular.
class Locale_fr : public Locale {
 public:
  using Locale::Locale;
  unsigned int CalcPluralForm(std::int64_t n) override { return n < 2 ? 0 : 1; }
};

}  // namespace Panekit
