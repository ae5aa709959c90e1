#include "common/localization/localization_manager.h"

#include <algorithm>
#include <array>
#include <boost/signals2/signal.hpp>
#include <cstdlib>
#include <locale>
#include <map>
#include <optional>
#include <stdexcept>

#include "common/localization/translator_dll_module.h"
#include "common/path_helpers.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/settings/settings_read.h"
#include "common/win_ex.h"

namespace Common {

namespace Detail {
// Members go in reverse: callback, signal, translator, and the module last, so that the
// translator is gone before its code is unloaded.
struct LocalizerData {
  std::unique_ptr<Translator::TranslatorDllModule> module;
  Translator::TranslatorPtr translator;
  boost::signals2::signal<void()> languageChanged;
  std::function<void()> callback;
  Platform::Registry::RootKey root = Platform::Registry::RootKey::CurrentUser;
};
}  // namespace Detail

namespace {

const std::wstring& EmptyText() {
  static const std::wstring empty;
  return empty;
}

constexpr std::array<const wchar_t*, 8> LanguageNames = {L"English", L"French",   L"German",  L"Spanish",
                                                         L"Italian", L"Japanese", L"Russian", L"Portuguese"};

std::optional<std::uint32_t> ReadStoredLanguage(Platform::Registry::RootKey root) {
  return Settings::ReadUInt(Settings::CreateNode(root, Settings::Keys::SettingsPath), Settings::Keys::Language);
}

std::uint32_t ReadSavedLanguage(Platform::Registry::RootKey root) { return ReadStoredLanguage(root).value_or(0); }

// The language the desktop's locale names ("de" of "de_DE.UTF-8"), in the order the C library
// reads the variables; English when it names none of the eight.
std::uint32_t LanguageOfTheLocale(Translator::ITranslator& translator) {
  std::string locale;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  const std::string code = locale.substr(0, locale.find_first_of("_.@"));
  if (code.size() < 2) return 0;
  for (std::uint32_t language = 0; language < LanguageNames.size(); ++language) {
    const std::wstring& known = translator.GetLanguageCodeUnchecked(static_cast<Translator::LanguageEnum>(language));
    if (std::equal(known.begin(), known.end(), code.begin(), code.end())) return language;
  }
  return 0;
}

void SaveLanguage(Platform::Registry::RootKey root, std::uint32_t language) {
  try {
    Settings::CreateNode(root, Settings::Keys::SettingsPath)->SetUInt(Settings::Keys::Language, language);
  } catch (const WinEx&) {
    // The new language still holds for this run.
  }
}

std::wstring AfterFirstBreak(const std::wstring& text) {
  const auto at = text.find(L'\n');
  return at == std::wstring::npos ? text : text.substr(at + 1);
}

std::wstring BeforeFirstBreak(const std::wstring& text) {
  const auto at = text.find(L'\n');
  return at == std::wstring::npos ? text : text.substr(0, at);
}

}  // namespace

LocalizationManager& LocalizationManager::Instance() {
  static LocalizationManager instance;
  return instance;
}

LocalizationManager::LocalizationManager() = default;
LocalizationManager::~LocalizationManager() = default;

bool LocalizationManager::Initialize(Platform::Registry::RootKey root) {
  std::filesystem::path folder;
  try {
    folder = PathHelpers::GetModuleFolder();
  } catch (const std::runtime_error& error) {
    initializeError_ = error.what();
    return IsInitialized();
  }
  return Initialize(root, folder);
}

bool LocalizationManager::Initialize(Platform::Registry::RootKey root, const std::filesystem::path& moduleFolder) {
  initializeError_.clear();
  std::unique_ptr<Translator::TranslatorDllModule> module;
  try {
    module = std::make_unique<Translator::TranslatorDllModule>(moduleFolder);
  } catch (const std::runtime_error& error) {
    initializeError_ = error.what();
    return IsInitialized();
  }
  if (!module->HasGetTranslator()) {
    initializeError_ = module->FileName().string() + " - no " + Translator::GetTranslatorExport;
    return IsInitialized();
  }
  auto data = std::make_shared<Detail::LocalizerData>();
  data->translator = module->GetTranslator();
  data->module = std::move(module);
  data->root = root;
  data_ = std::move(data);
  return IsInitialized();
}

bool LocalizationManager::IsInitialized() const {
  return data_ && data_->module && data_->module->IsLoaded() && data_->translator;
}

void LocalizationManager::ApplySavedLanguage() {
  if (!IsInitialized()) return;
  std::optional<std::uint32_t> language = ReadStoredLanguage(data_->root);
  if (!language) {
    // The first start speaks the desktop's language, and records it for the other programs.
    language = LanguageOfTheLocale(*data_->translator);
    SaveLanguage(data_->root, *language);
  }
  data_->translator->SetLanguage(static_cast<Translator::LanguageEnum>(*language));
}

void LocalizationManager::SetLanguage(int language) {
  if (!IsInitialized()) return;
  if (static_cast<std::uint32_t>(language) == ReadSavedLanguage(data_->root)) return;
  if (!data_->translator->SetLanguage(static_cast<Translator::LanguageEnum>(language))) return;
  SaveLanguage(data_->root, static_cast<std::uint32_t>(language));
  NotifyLanguageChanged();
}

int LocalizationManager::GetCurrentLanguage() const {
  if (!data_) return 0;
  return static_cast<int>(ReadSavedLanguage(data_->root));
}

std::wstring LocalizationManager::GetCurrentLanguageName() const {
  const auto language = static_cast<std::uint32_t>(GetCurrentLanguage());
  return language < LanguageNames.size() ? LanguageNames[language] : LanguageNames[0];
}

std::wstring LocalizationManager::GetLanguageCode(int language) const {
  if (!IsInitialized()) return L"en";
  // Out of range comes only from a faulty caller or the saved settings; the module's unchecked
  // form answers "en" for it instead of failing.
  return data_->translator->GetLanguageCodeUnchecked(static_cast<Translator::LanguageEnum>(language));
}

const std::wstring& LocalizationManager::GetString(const std::wstring& key) const {
  if (!IsInitialized()) return EmptyText();
  return data_->translator->Translate(key);
}

const std::wstring& LocalizationManager::GetStringById(int id) const {
  if (!IsInitialized()) return EmptyText();
  return data_->translator->Translate(static_cast<std::uint32_t>(id));
}

std::wstring LocalizationManager::LoadString(const std::wstring& key) const { return AfterFirstBreak(GetString(key)); }

std::wstring LocalizationManager::LoadStringById(int id) const { return AfterFirstBreak(GetStringById(id)); }

std::wstring LocalizationManager::LoadPromptById(int id) const { return BeforeFirstBreak(GetStringById(id)); }

boost::wformat LocalizationManager::MakeFormat(const std::wstring& text) {
  boost::wformat format(text);
  format.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
  return format;
}

boost::signals2::connection LocalizationManager::ConnectLanguageChanged(std::function<void()> listener) {
  if (!IsInitialized()) return {};
  return data_->languageChanged.connect(std::move(listener));
}

void LocalizationManager::SetLanguageChangedCallback(std::function<void()> callback) {
  if (!IsInitialized()) return;
  data_->callback = std::move(callback);
}

void LocalizationManager::NotifyLanguageChanged() {
  if (!data_) return;
  // Held by a copy, so that a listener that initialises again cannot pull the state away.
  const auto data = data_;
  data->languageChanged();
  if (data->callback) data->callback();
}

bool StartLocalization(Platform::Registry::RootKey root,
                       const std::function<void(std::wstring_view text, std::wstring_view caption)>& showError) {
  if (LocalizationManager::Instance().Initialize(root)) return true;
  if (showError) showError(LocalizationManager::BadInitializedMessage, LocalizationManager::BadInitializedCaption);
  return false;
}

void ToUpperForLanguage(std::wstring& text, int language) {
  // The system's locales for the interface languages; a system without one upper-cases with the
  // default locale.
  static const std::map<int, const char*> locales = {{0, "en_US.UTF-8"}, {1, "fr_FR.UTF-8"}, {2, "de_DE.UTF-8"},
                                                     {3, "es_ES.UTF-8"}, {4, "it_IT.UTF-8"}, {5, "ja_JP.UTF-8"},
                                                     {6, "ru_RU.UTF-8"}, {7, "pt_PT.UTF-8"}, {8, "zh_CN.UTF-8"}};
  std::locale locale;
  if (const auto found = locales.find(language); found != locales.end()) {
    try {
      locale = std::locale(found->second);
    } catch (const std::runtime_error&) {
      locale = std::locale();
    }
  }
  auto& facet = std::use_facet<std::ctype<wchar_t>>(locale);
  facet.toupper(text.data(), text.data() + text.size());
}

}  // namespace Common
