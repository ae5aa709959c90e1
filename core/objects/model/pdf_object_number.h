#pragma once
// PDF numbers: 64-bit integers and 32-bit reals, readable as either.

#include <cstdint>
#include <optional>

#include "core/objects/model/pdf_object.h"

namespace Core {

class PDFObjectNumber : public PDFObject {
 public:
  virtual std::int64_t AsInteger() const = 0;
  virtual float AsReal() const = 0;

 protected:
  using PDFObject::PDFObject;
};

class PDFObjectInt : public PDFObjectNumber {
 public:
  explicit PDFObjectInt(std::int64_t value) : PDFObjectNumber(EPOT_Int), value_(value) {}

  std::int64_t GetValue() const { return value_; }
  void SetValue(std::int64_t value) { value_ = value; }

  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectInt>(value_); }
  bool IsEqual(const PDFObject* other) const override;
  std::int64_t AsInteger() const override { return value_; }
  float AsReal() const override { return static_cast<float>(value_); }

 private:
  std::int64_t value_;
};

class PDFObjectReal : public PDFObjectNumber {
 public:
  explicit PDFObjectReal(float value) : PDFObjectNumber(EPOT_Real), value_(value) {}
  // A real read from a file: `asRead` is the value of its text, which saving writes back.
  PDFObjectReal(float value, double asRead) : PDFObjectNumber(EPOT_Real), value_(value), asRead_(asRead) {}

  float GetValue() const { return value_; }
  void SetValue(float value) {
    value_ = value;
    asRead_.reset();
  }

  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectReal>(*this); }
  bool IsEqual(const PDFObject* other) const override;
  // Truncates toward zero; NaN gives 0 and values beyond the 64-bit range saturate.
  std::int64_t AsInteger() const override;
  float AsReal() const override { return value_; }

 private:
  float value_;
  std::optional<double> asRead_;
};

}  // namespace Core
