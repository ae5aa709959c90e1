#pragma once
// An indirect object: a numbered value as it stands in a file ("n g obj ... endobj").

#include <cstdint>
#include <memory>

#include "core/objects/model/pdf_object.h"

namespace Core {

class PDFObjectIndirect : public PDFObject {
 public:
  PDFObjectIndirect(std::int32_t number, std::uint16_t generation, std::shared_ptr<PDFObject> value)
      : PDFObject(EPOT_Indirect), number_(number), generation_(generation), value_(std::move(value)) {}

  std::int32_t GetNumber() const { return number_; }
  std::uint16_t GetGeneration() const { return generation_; }
  const std::shared_ptr<PDFObject>& GetValue() const { return value_; }
  void SetValue(std::shared_ptr<PDFObject> value) { value_ = std::move(value); }

  // "n g obj\r\n" value "\r\nendobj\r\n"; nothing at all for a number outside 1 to 8388607.
  void Save(OutputBuffer& out) override;
  // Raises: indirect objects are shared through references, never copied.
  std::unique_ptr<PDFObject> Clone() const override;
  bool IsEqual(const PDFObject* other) const override;

 private:
  std::int32_t number_;
  std::uint16_t generation_;
  std::shared_ptr<PDFObject> value_;
};

}  // namespace Core
