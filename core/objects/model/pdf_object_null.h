#pragma once
// The PDF null object.

#include "core/objects/model/pdf_object.h"

namespace Core {

class PDFObjectNull : public PDFObject {
 public:
  PDFObjectNull() : PDFObject(EPOT_Null) {}

  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectNull>(); }
  // True for another null, false for every other kind.
  bool IsEqual(const PDFObject* other) const override;
};

}  // namespace Core
