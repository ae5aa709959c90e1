#pragma once
// The translator of the localisation module: the English table, always held as the fallback, and
// the table of the active language when that is not English.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/localization/i_translator.h"
#include "language_presenter.h"

namespace Translator {

class Translator : public ITranslator {
 public:
  // The stored table of a resource name; empty when there is none.
  using TableSource = std::function<std::span<const std::uint8_t>(std::wstring_view name)>;

  // Loads the English table; English is active. The tables come from the module's resources, or
  // from `source` when one is given.
  explicit Translator(TableSource source = {});

  bool SetLanguage(LanguageEnum language) override;
  const std::wstring& Translate(const std::wstring& key) override;
  const std::wstring& Translate(std::uint32_t id) override;
  const std::wstring& GetLanguageCode(LanguageEnum language) override;
  const std::wstring& GetLanguageCodeUnchecked(LanguageEnum language) override;

 protected:
  ~Translator() override = default;

 private:
  std::shared_ptr<Detail::LanguagePresenter> LoadTable(const std::wstring& name) const;

  TableSource source_;
  std::shared_ptr<Detail::LanguagePresenter> fallback_;
  std::shared_ptr<Detail::LanguagePresenter> current_;  // empty while English is active
  LanguageEnum language_ = English;
  // The resource name of each language's table; Chinese has none.
  std::map<LanguageEnum, std::wstring> tables_;
  std::wstring numberKey_;  // the key of the last look-up by number
};

}  // namespace Translator
