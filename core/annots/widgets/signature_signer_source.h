#pragma once
// Where a signature widget learns who signed its field: the signature checking gives a signer
// only once it has verified the signature, and a field to be signed at the next save gives the
// identity it will be signed with, so that its caption is in the bytes the signature covers.
// Otherwise the widget keeps the appearance it has.

#include <memory>
#include <optional>
#include <string>

#include "core/objects/model/pdf_date.h"

namespace Core {

class IWidgetFieldState;

class ISignatureSignerSource {
 public:
  struct Signer {
    std::wstring name;
    PDFDate time;
    // Not yet signed: the identity and time the next save signs with.
    bool pending = false;
  };

  virtual ~ISignatureSignerSource() = default;
  // The verified signer of the field's signature, or the signing identity of a field the next
  // save signs; nothing while it is unsigned without an identity, or not verified.
  virtual std::optional<Signer> GetSigner(const IWidgetFieldState& field) const = 0;
};

}  // namespace Core
