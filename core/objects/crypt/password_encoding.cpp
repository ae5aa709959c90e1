/*
 * Turns a typed password into the byte strings that are hashed. One path looks up a byte for each
 * character; the other goes through UTF-16, ICU's SASLprep and UTF-8, and both give nothing when a
 * step fails. The caller passes that result to PasswordsToTry, which puts it ahead of the plain
 * UTF-8 form. Intermediate texts sit in buffers that are wiped when freed, or are wiped by hand.
 */
#include "core/objects/crypt/password_encoding.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/text_conversion.h"
#include "core/objects/model/text_string.h"
#include "platform/unicode_library.h"

namespace Core {

namespace {

using SecretUnits = std::vector<UChar, CryptoPP::AllocatorWithCleanup<UChar>>;

struct ProfileCloser {
  void operator()(UStringPrepProfile* profile) const { Platform::Unicode().usprep_close(profile); }
};

// The password as UTF-16, the form ICU prepares; nothing for a value beyond Unicode.
std::optional<SecretUnits> Utf16Of(std::wstring_view password) {
  // A character beyond U+FFFF takes two UTF-16 units, so twice the length always suffices; the
  // extra unit leaves room for a terminator.
  SecretUnits units(password.size() * 2 + 1);
  for (const wchar_t c : password)
    if (static_cast<char32_t>(c) > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  std::int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  Platform::Unicode().u_strFromUTF32(units.data(), static_cast<std::int32_t>(units.size()), &length,
                                     reinterpret_cast<const UChar32*>(password.data()),
                                     static_cast<std::int32_t>(password.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  units.resize(static_cast<std::size_t>(length));
  return units;
}

}  // namespace

std::optional<SecretBytes> PdfDocPasswordBytes(std::wstring_view password) {
  SecretBytes bytes;
  bytes.reserve(password.size());
  for (const wchar_t c : password) {
    const int byte = PdfDocEncodingByte(static_cast<char32_t>(c));
    // One character without a byte refuses the whole password; skipping it would let a different
    // password match.
    if (byte < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(byte));
  }
  return bytes;
}

std::optional<SecretBytes> SaslPrepPasswordBytes(std::wstring_view password) {
  if (password.empty()) return SecretBytes();
  const Platform::UnicodeLibrary& icu = Platform::Unicode();
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UStringPrepProfile, ProfileCloser> profile(
      icu.usprep_openByType(USPREP_RFC4013_SASLPREP, &status));
  if (U_FAILURE(status) || !profile) return std::nullopt;
  const std::optional<SecretUnits> source = Utf16Of(password);
  if (!source) return std::nullopt;
  // NFKC can lengthen a text several times over (a ligature, a compatibility character).
  SecretUnits prepared(source->size() * 4 + 16);
  UParseError where;
  const std::int32_t length =
      icu.usprep_prepare(profile.get(), source->data(), static_cast<std::int32_t>(source->size()), prepared.data(),
                         static_cast<std::int32_t>(prepared.size()), USPREP_ALLOW_UNASSIGNED, &where, &status);
  if (U_FAILURE(status)) return std::nullopt;
  // A UTF-16 unit needs at most 3 bytes in UTF-8: a surrogate pair is two units but only 4 bytes,
  // within the 6 reserved.
  SecretBytes utf8(static_cast<std::size_t>(length) * 3 + 1);
  std::int32_t written = 0;
  icu.u_strToUTF8(reinterpret_cast<char*>(utf8.data()), static_cast<std::int32_t>(utf8.size()), &written,
                  prepared.data(), length, &status);
  if (U_FAILURE(status)) return std::nullopt;
  utf8.resize(static_cast<std::size_t>(written));
  return utf8;
}

std::vector<SecretBytes> PasswordsToTry(std::optional<SecretBytes> encoded, std::wstring_view password) {
  constexpr std::size_t kMostBytes = 255;
  std::vector<SecretBytes> forms;
  if (encoded) {
    if (encoded->size() > kMostBytes) encoded->resize(kMostBytes);
    forms.push_back(std::move(*encoded));
  }
  // The plain form is made even when `encoded` is empty, so the result holds one or two forms,
  // never none.
  std::string utf8 = Common::WideToUtf8(password);
  SecretBytes plain(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(std::min(utf8.size(), kMostBytes)));
  Core::WipeString(utf8);
  // An ASCII password usually has the same bytes in both forms and is then tried once.
  if (forms.empty() || forms.front() != plain) forms.push_back(std::move(plain));
  return forms;
}

}  // namespace Core
