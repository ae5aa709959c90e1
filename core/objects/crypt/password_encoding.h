#pragma once
// The bytes a password is hashed as: revisions 2 to 4 of the standard security handler take it
// in PDFDocEncoding, revision 5 in UTF-8 after SASLprep (RFC 4013), so that a password typed
// here opens the file in other readers and theirs open here. Both ways use the same bytes.

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/objects/crypt/crypt_secret.h"

namespace Core {

// Raised for a password that the revision's encoding cannot hold: the protection is refused
// before anything is written, and such a password never opens a file.
class PasswordEncodingError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Each character's PDFDocEncoding byte; nothing when a character has none.
std::optional<SecretBytes> PdfDocPasswordBytes(std::wstring_view password);
// The password after SASLprep (mapping, NFKC, the prohibited characters and the bidirectional
// rule), as UTF-8; nothing when SASLprep refuses it. Unassigned code points are let through.
std::optional<SecretBytes> SaslPrepPasswordBytes(std::wstring_view password);
// The forms a typed password is tried in when a file is opened: `encoded` (the revision's own,
// when it holds the password), then plain UTF-8 where that differs, as writers that leave the
// encoding step out store it. At most 255 bytes each.
std::vector<SecretBytes> PasswordsToTry(std::optional<SecretBytes> encoded, std::wstring_view password);

}  // namespace Core
