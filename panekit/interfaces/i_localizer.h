#pragma once
// Languages and the translation of pages: a locale, the localizer that holds the text tables of a
// storage and the current language, and the page localizer that applies a language to a view.

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/slot.hpp>

#include <cstdint>
#include <locale>
#include <string>
#include <vector>

#include "panekit/interfaces/framework_types.h"
#include "panekit/interfaces/i_storage.h"

namespace Panekit {

class HtmlView;

class ILocale {
 public:
  ILocale() = default;
  ILocale(const ILocale&) = default;
  ILocale& operator=(const ILocale&) = default;

  virtual unsigned int Id() = 0;
  virtual const std::wstring& StringId() = 0;
  virtual const std::wstring& Name() = 0;
  virtual std::locale StdLocale() = 0;
  virtual unsigned int Plurals() = 0;
  // The plural form of the count `n`.
  virtual unsigned int CalcPluralForm(std::int64_t n) = 0;
  virtual bool Disabled() = 0;

 protected:
  ~ILocale() = default;
};

class ILocalizer {
 public:
  using LocaleChanged = boost::signals2::slot<void(boost::shared_ptr<ILocale>)>;

  ILocalizer() = default;
  ILocalizer(const ILocalizer&) = default;
  ILocalizer& operator=(const ILocalizer&) = default;

  virtual bool SetLocaleId(const std::wstring& stringId) = 0;
  virtual bool SetLocaleId(unsigned int id) = 0;
  virtual unsigned int GetLocaleId() = 0;
  virtual boost::shared_ptr<ILocale> GetLocale() = 0;
  virtual void Load(boost::shared_ptr<IStorage> storage) = 0;
  virtual bool IsLoaded() = 0;
  virtual std::vector<boost::shared_ptr<ILocale>>& GetLocaleList() = 0;
  virtual const std::wstring& GetString(const std::wstring& token, std::int64_t n) = 0;
  virtual const std::wstring& GetString(const std::wstring& token) = 0;
  virtual boost::signals2::connection AttachOnLocaleChanged(const LocaleChanged& slot) = 0;
  // The names of the language list file and of the text table file in the storage.
  virtual void LocalizationDefinitionsPath(const wchar_t* path) = 0;
  virtual const wchar_t* LocalizationDefinitionsPath() const = 0;
  virtual void LocalizationLinesPath(const wchar_t* path) = 0;
  virtual const wchar_t* LocalizationLinesPath() const = 0;

 protected:
  ~ILocalizer() = default;
};

class IHtmlLocalizer {
 public:
  IHtmlLocalizer() = default;
  IHtmlLocalizer(const IHtmlLocalizer&) = default;
  IHtmlLocalizer& operator=(const IHtmlLocalizer&) = default;

  virtual void Localize(boost::shared_ptr<ILocale> locale, HtmlView* view) = 0;
  // Non-zero when the call was the localizer's.
  virtual int HandleScriptCall(boost::shared_ptr<ILocalizer> localizer, const Panekit::Engine::Element& element,
                               ScriptCall& call) = 0;

 protected:
  ~IHtmlLocalizer() = default;
};

}  // namespace Panekit
