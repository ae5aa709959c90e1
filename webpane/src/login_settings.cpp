#include "webpane/login_settings.h"

#include <cryptopp/misc.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_read.h"
#include "common/win_ex.h"
#include "webpane/login_scramble.h"

namespace Webpane {

namespace {

constexpr auto& kSettingsPath = Common::Settings::Keys::SettingsPath;
constexpr wchar_t kOption[] = L"Opt";
constexpr wchar_t kEMail[] = L"E-Mail";
constexpr wchar_t kPassword[] = L"Password";
// Binds the sealed password to this value, so that no other sealed secret can be moved here.
constexpr std::string_view kPasswordContext = "Webpane\\InkpactLoginDialog\\Password";

// The node is asked for anew at every step: the root may have been replaced meanwhile.
std::shared_ptr<Common::Settings::ISettingsNode> Node() {
  return Common::Settings::GetRoot(kSettingsPath)->GetChild(L"Webpane")->GetChild(L"InkpactLoginDialog");
}

// The password as UTF-16 little-endian text.
Common::SecretBytes Utf16Bytes(const std::wstring& text) {
  Common::SecretBytes bytes;
  const auto put = [&](std::uint16_t unit) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  };
  for (const wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code > 0xFFFF) {
      put(static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
      put(static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      put(static_cast<std::uint16_t>(code));
    }
  }
  return bytes;
}

std::optional<std::wstring> FromUtf16Bytes(const Common::SecretBytes& bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::wstring text;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const std::uint32_t unit = bytes[i] | (bytes[i + 1] << 8);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const std::uint32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    text += static_cast<wchar_t>(unit);
  }
  return text;
}

void Wipe(std::wstring& text) {
  CryptoPP::SecureWipeBuffer(reinterpret_cast<CryptoPP::byte*>(text.data()), text.capacity() * sizeof(wchar_t));
  text.clear();
}

}  // namespace

void LoginSettings::Wipe() {
  Webpane::Wipe(password);
  saveOption = 1;
  email.clear();
}

void LoginSettings::Load() {
  Wipe();
  if (const std::optional<std::uint32_t> stored = Common::Settings::ReadUInt(Node(), kOption)) {
    // Taken as signed: a negative option is no option, and neither is one above 2.
    const auto option = static_cast<std::int32_t>(ScrambleNumber(*stored));
    saveOption = option >= 0 && option <= 2 ? option : 1;
  }
  if (saveOption != 1 && saveOption != 2) return;
  const std::optional<std::wstring> storedEMail = Common::Settings::ReadString(Node(), kEMail);
  if (!storedEMail) return;
  if (!storedEMail->empty()) email = ScrambleText(*storedEMail);
  if (saveOption != 2) return;
  const std::optional<std::string> sealed = Common::Settings::ReadBinary(Node(), kPassword);
  if (!sealed) {
    // An older store kept the password scrambled as text; the next save seals it.
    if (std::optional<std::wstring> stored = Common::Settings::ReadString(Node(), kPassword)) {
      if (!stored->empty()) password = ScrambleText(*stored);
      Webpane::Wipe(*stored);
    }
    return;
  }
  Common::SecretBytes plain;
  if (!Common::UnprotectData(*sealed, kPasswordContext, plain)) return;  // damaged: the field stays empty
  if (std::optional<std::wstring> text = FromUtf16Bytes(plain)) {
    password = std::move(*text);
  }
}

void LoginSettings::Save() const {
  try {
    Node()->SetUInt(kOption, ScrambleNumber(static_cast<std::uint32_t>(saveOption)));
    if ((saveOption == 1 || saveOption == 2) && !email.empty()) Node()->SetString(kEMail, ScrambleText(email));
    if (saveOption == 2 && !password.empty()) {
      // A typed write keeps a value's type: a scrambled text password goes before the sealed one.
      std::optional<std::wstring> text = Common::Settings::ReadString(Node(), kPassword);
      if (text) {
        Webpane::Wipe(*text);
        Node()->DeleteValue(kPassword);
      }
      // Without the store's key nothing is written: the password never reaches the store in the clear.
      const std::optional<std::string> protectedForm = Common::ProtectData(Utf16Bytes(password), kPasswordContext);
      if (!protectedForm) return;
      Node()->SetBinary(kPassword, reinterpret_cast<const std::uint8_t*>(protectedForm->data()), protectedForm->size());
    }
  } catch (const Common::WinEx&) {
    return;
  }
  if (saveOption == 0 || saveOption == 1) {
    try {
      Node()->DeleteValue(kPassword);
    } catch (const Common::WinEx&) {}
  }
  if (saveOption == 0) {
    try {
      Node()->DeleteValue(kEMail);
    } catch (const Common::WinEx&) {}
  }
}

}  // namespace Webpane
