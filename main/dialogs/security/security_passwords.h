#pragma once
// The two passwords of a document's protection as far as the program knows them in this session:
// the one that opened it, the owner password the user gave to change its security, or those the
// security dialogs set. The security handler never shows them back; the dialogs need them to keep
// one password while the other changes. Wiped when freed.

#include <string_view>

#include "core/objects/crypt/crypt_secret.h"

namespace Dialogs {

struct SecurityPasswords {
  Core::SecretText user;
  Core::SecretText owner;

  std::wstring_view User() const { return Core::ViewOf(user); }
  std::wstring_view Owner() const { return Core::ViewOf(owner); }
};

}  // namespace Dialogs
