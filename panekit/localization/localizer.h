#pragma once
// The text tables of a storage and the current language: "localization.xml" lists the languages,
// "string.xml" holds every text keyed by its English token, in UTF-16. Only the current
// language's texts are held, one map per plural form keyed by a hash of the token. A file that is
// missing, larger than 16 MiB or not well-formed changes nothing: the localizer keeps the
// language and the texts it had.

#include <boost/signals2/signal.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "panekit/interfaces/i_localizer.h"

namespace Panekit {

class Localizer : public ILocalizer {
 public:
  Localizer();
  Localizer(const Localizer&) = delete;
  Localizer& operator=(const Localizer&) = delete;
  virtual ~Localizer();

  bool SetLocaleId(const std::wstring& stringId) override;
  bool SetLocaleId(unsigned int id) override;
  unsigned int GetLocaleId() override;
  boost::shared_ptr<ILocale> GetLocale() override;
  void Load(boost::shared_ptr<IStorage> storage) override;
  bool IsLoaded() override;
  // The locales not disabled, in file order; valid until the next call.
  std::vector<boost::shared_ptr<ILocale>>& GetLocaleList() override;
  // The text of the token in the current language (the plural form of `n`); the token itself when
  // there is none, "[N/A]" when the text is present but empty.
  const std::wstring& GetString(const std::wstring& token, std::int64_t n) override;
  const std::wstring& GetString(const std::wstring& token) override;
  boost::signals2::connection AttachOnLocaleChanged(const LocaleChanged& slot) override;

  // The key of a token in the text tables.
  static std::uint32_t KeyHash(const std::wstring& token);

 protected:
  void LocalizationDefinitionsPath(const wchar_t* path) override;
  const wchar_t* LocalizationDefinitionsPath() const override;
  void LocalizationLinesPath(const wchar_t* path) override;
  const wchar_t* LocalizationLinesPath() const override;

  virtual boost::shared_ptr<IStorageItem> LoadLocalizationDefinitions();
  virtual boost::shared_ptr<IStorageItem> LoadLocalizationLines();
  // Each answers false, changing nothing, when its file cannot be read.
  bool LoadLocales();
  bool LoadStringW();
  const std::wstring& GetStringFromMap(unsigned int form, const std::wstring& token);

 private:
  bool Choose(const boost::shared_ptr<ILocale>& locale);

  std::wstring localizationDefinitionsPath_ = L"localization.xml";
  std::wstring localizationLinesPath_ = L"string.xml";
  boost::signals2::signal<void(boost::shared_ptr<ILocale>)> localeChanged_;
  boost::shared_ptr<IStorage> storage_;
  std::vector<boost::shared_ptr<ILocale>> locales_;
  boost::shared_ptr<ILocale> currentLocale_;
  std::vector<std::map<std::uint32_t, std::wstring>> stringTables_;
  std::set<std::wstring> missingKeys_;
  std::vector<boost::shared_ptr<ILocale>> enabledLocales_;
};

}  // namespace Panekit
