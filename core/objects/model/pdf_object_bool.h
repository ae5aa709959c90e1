#pragma once
// The PDF boolean.

#include "core/objects/model/pdf_object.h"

namespace Core {

class PDFObjectBool : public PDFObject {
 public:
  explicit PDFObjectBool(bool value) : PDFObject(EPOT_Bool), value_(value) {}

  bool GetValue() const { return value_; }
  void SetValue(bool value) { value_ = value; }

  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectBool>(value_); }
  bool IsEqual(const PDFObject* other) const override;

 private:
  bool value_;
};

}  // namespace Core
