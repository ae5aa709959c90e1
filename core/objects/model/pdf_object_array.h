#pragma once
// A PDF array. It owns its elements; Add stores a clone of what it is given.

#include <cstddef>
#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/objects/model/pdf_object.h"
#include "core/objects/model/signature_position.h"

namespace Core {

class PDFObjectArray : public PDFObject {
 public:
  PDFObjectArray() : PDFObject(EPOT_Array) {}
  // Four reals in the rectangle's stored order: left, bottom, right, top.
  explicit PDFObjectArray(const Math::Rectangle& rectangle);
  PDFObjectArray& operator=(const PDFObjectArray&) = delete;

  std::size_t Size() const { return items_.size(); }
  // The element at `index`, or null past the end; the array keeps ownership.
  PDFObject* Get(std::size_t index) { return index < items_.size() ? items_[index].get() : nullptr; }
  const PDFObject* Get(std::size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
  // Appends a clone; the caller keeps its object.
  void Add(const PDFObject& object) { items_.push_back(object.Clone()); }
  // Appends an object whose ownership passes to the array (parsers hand over what they built).
  void Add(std::unique_ptr<PDFObject> object);
  // Replaces the element at `index` with an object whose ownership passes to the array; nothing
  // past the end or for a null object.
  void Set(std::size_t index, std::unique_ptr<PDFObject> object);

  // A normalised rectangle from the first four elements, resolved through the file; elements that
  // are not numbers are skipped and missing values count as 0.
  Math::Rectangle GetRectangle(IObjectSource* file) const;
  // The matrix a, b, c, d, e, f of exactly six numbers; raises std::runtime_error "Array not matrix"
  // for another size and "Bad object type" for an element that is not a number.
  Math::Matrix GetMatrix(IObjectSource* file) const;
  // Every element, resolved through the file, as a float; raises std::runtime_error
  // "Bad object type" when one is not a number.
  std::vector<float> GetFloats(IObjectSource* file) const;

  // "[" elements separated by one space "]".
  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectArray>(*this); }
  bool IsEqual(const PDFObject* other) const override;

  // Deep copy: every element is cloned.
  PDFObjectArray(const PDFObjectArray& other);

 private:
  std::vector<std::unique_ptr<PDFObject>> items_;
};

// The ByteRange placeholder of a signature dictionary: an array that records the output offset
// of its "[" each time it is written. Clones share the record.
class PDFObjectArraySignature : public PDFObjectArray {
 public:
  PDFObjectArraySignature() : position_(std::make_shared<SignaturePosition>()) {}

  std::uint64_t GetOffset() const { return position_->offset; }
  const std::shared_ptr<SignaturePosition>& GetPositionRecord() const { return position_; }

  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectArraySignature>(*this); }

  PDFObjectArraySignature(const PDFObjectArraySignature& other) = default;

 private:
  std::shared_ptr<SignaturePosition> position_;
};

}  // namespace Core
