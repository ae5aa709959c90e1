#pragma once
// Where a signature widget learns who signed its field: the signature checking gives a signer
// only once it has verified the signature. Until then the widget keeps the appearance it has.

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
  };

  virtual ~ISignatureSignerSource() = default;
  // The verified signer of the field's signature; nothing while it is unsigned or not verified.
  virtual std::optional<Signer> GetVerifiedSigner(const IWidgetFieldState& field) const = 0;
};

}  // namespace Core
