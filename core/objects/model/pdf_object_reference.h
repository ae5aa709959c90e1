#pragma once
// A reference "n g R" to an indirect object.

#include <cstdint>

#include "core/objects/model/pdf_object.h"

namespace Core {

class PDFObjectReference : public PDFObject {
 public:
  // Object numbers that can be written: 1 to this limit.
  static constexpr std::uint32_t kMaxObjectNumber = 8388607;

  PDFObjectReference(std::int32_t number, std::uint16_t generation)
      : PDFObject(EPOT_Reference), number_(number), generation_(generation) {}

  std::int32_t GetNumber() const { return number_; }
  std::uint16_t GetGeneration() const { return generation_; }
  // 1 to kMaxObjectNumber (compared as unsigned, so negative numbers are outside).
  static bool IsWritableNumber(std::int32_t number) {
    return static_cast<std::uint32_t>(number) - 1u < kMaxObjectNumber;
  }

  // "n g R"; a number outside the writable range writes "null", so no entry is left without a value.
  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override {
    return std::make_unique<PDFObjectReference>(number_, generation_);
  }
  // True when number and generation match; false for any other kind.
  bool IsEqual(const PDFObject* other) const override;

 private:
  std::int32_t number_;
  std::uint16_t generation_;
};

}  // namespace Core
