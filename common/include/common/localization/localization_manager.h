#pragma once
// The workspace program's way to the texts of its user interface: holds the localisation
// module's translator, looks texts up by key or number in the interface language, keeps that
// language in the settings store and tells the user interface when it changes.
//
// A text may hold two parts separated by its first line break: the prompt (the longer
// description) before it and the short text (caption or tooltip) after it.

#include <boost/format.hpp>
#include <boost/signals2/connection.hpp>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/product_name.h"
#include "platform/registry.h"

namespace Common {

namespace Detail {
struct LocalizerData;
}

class LocalizationManager {
 public:
  // What the start-up shows, and then ends, when the manager cannot be initialised.
  static constexpr wchar_t BadInitializedMessage[] = L"PDF localization system bad initialized.";
  static constexpr auto& BadInitializedCaption = Common::kProductNameW;

  // The process-wide localiser, created on first use.
  static LocalizationManager& Instance();

  LocalizationManager();
  ~LocalizationManager();
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  // Loads the localisation module from the running program's folder, takes a translator from it
  // and keeps the language under `root`. Answers IsInitialized(); a missing module or export
  // leaves any earlier state as it was.
  bool Initialize(Platform::Registry::RootKey root);
  // The same with the module taken from `moduleFolder`, which must be absolute.
  bool Initialize(Platform::Registry::RootKey root, const std::filesystem::path& moduleFolder);
  bool IsInitialized() const;
  // Why the last Initialize failed; empty after a success.
  const std::string& InitializeError() const { return initializeError_; }

  // Hands the saved language to the translator, so that the first texts come in it.
  void ApplySavedLanguage();
  // Switches the interface language: saves it and notifies only when the translator took it.
  void SetLanguage(int language);
  // The saved language; 0 when it cannot be read.
  int GetCurrentLanguage() const;
  // "English" to "Portuguese" for the saved language ("English" for one without a name).
  std::wstring GetCurrentLanguageName() const;
  // "en" to "zh" for 0 to 8, "en" otherwise.
  std::wstring GetLanguageCode(int language) const;

  // The whole text of a key or number in the current language, English when it has none, else
  // empty. Valid until the language changes.
  const std::wstring& GetString(const std::wstring& key) const;
  const std::wstring& GetStringById(int id) const;
  // The short text: the part after the first line break, or the whole text without one.
  std::wstring LoadString(const std::wstring& key) const;
  std::wstring LoadStringById(int id) const;
  // The prompt: the part before the first line break, or the whole text without one.
  std::wstring LoadPromptById(int id) const;

  // A format over a looked-up text that accepts more arguments than the text has placeholders.
  static boost::wformat MakeFormat(const std::wstring& text);

  // Listeners of language changes, called in the order of connection. Before initialisation
  // nothing is connected and the connection is empty.
  boost::signals2::connection ConnectLanguageChanged(std::function<void()> listener);
  // The single callback called after the listeners; ignored before initialisation.
  void SetLanguageChangedCallback(std::function<void()> callback);
  // Raises the notification: every listener, then the callback.
  void NotifyLanguageChanged();

 private:
  std::shared_ptr<Detail::LocalizerData> data_;
  std::string initializeError_;
};

// Initialises the process-wide manager at start-up. When that fails, `showError` gets the
// message and caption to show, and the answer is false: the program ends without a window.
bool StartLocalization(Platform::Registry::RootKey root,
                       const std::function<void(std::wstring_view text, std::wstring_view caption)>& showError);

// Upper-cases `text` in place by the rules of interface language `language`; the default locale's
// rules when the language has no locale or the system lacks it.
void ToUpperForLanguage(std::wstring& text, int language);

}  // namespace Common
