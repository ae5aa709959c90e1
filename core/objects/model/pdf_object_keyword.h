#pragma once
// A keyword token kept as an object (its code as the tokenizer assigns it). Never written.

#include <cstdint>

#include "core/objects/model/pdf_object.h"

namespace Core {

class PDFObjectKeyword : public PDFObject {
 public:
  explicit PDFObjectKeyword(std::int32_t code) : PDFObject(EPOT_Keyword), code_(code) {}

  std::int32_t GetCode() const { return code_; }

  // Raises: a keyword has no object syntax of its own.
  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectKeyword>(code_); }
  bool IsEqual(const PDFObject* other) const override;

 private:
  std::int32_t code_;
};

}  // namespace Core
