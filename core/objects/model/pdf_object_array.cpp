#include "core/objects/model/pdf_object_array.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_number.h"

namespace Core {

PDFObjectArray::PDFObjectArray(const PDFObjectArray& other) : PDFObject(other) {
  items_.reserve(other.items_.size());
  for (const auto& item : other.items_) items_.push_back(item->Clone());
}

PDFObjectArray::PDFObjectArray(const Math::Rectangle& rectangle) : PDFObject(EPOT_Array) {
  items_.reserve(4);
  for (float value : {rectangle.left, rectangle.bottom, rectangle.right, rectangle.top}) {
    // Written as the shortest decimal that reads back as this float: a box read as 842.4 is
    // saved as 842.4, not as the float's 842.4000244, which other readers take one pixel taller.
    char text[32];
    double decimal = value;
    if (const auto written = std::to_chars(text, text + sizeof text, value); written.ec == std::errc()) {
      std::from_chars(text, written.ptr, decimal);
    }
    items_.push_back(std::make_unique<PDFObjectReal>(value, decimal));
  }
}

Math::Rectangle PDFObjectArray::GetRectangle(IObjectSource* file) const {
  float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  std::size_t kept = 0;
  for (std::size_t i = 0; i < std::min<std::size_t>(items_.size(), 4); ++i) {
    if (const PDFObjectNumber* number = items_[i]->ToNumber(file)) values[kept++] = number->AsReal();
  }
  Math::Rectangle rectangle;
  rectangle.left = std::min(values[0], values[2]);
  rectangle.right = std::max(values[0], values[2]);
  rectangle.bottom = std::min(values[1], values[3]);
  rectangle.top = std::max(values[1], values[3]);
  return rectangle;
}

Math::Matrix PDFObjectArray::GetMatrix(IObjectSource* file) const {
  if (items_.size() != 6) throw CObjects_Exception(ObjectError::WrongKind, "Array not matrix");
  float v[6];
  for (std::size_t i = 0; i < 6; ++i) v[i] = items_[i]->AsNumber(file).AsReal();
  return Math::Matrix(v[0], v[1], v[2], v[3], v[4], v[5]);
}

void PDFObjectArray::Add(std::unique_ptr<PDFObject> object) {
  if (object) items_.push_back(std::move(object));
}

void PDFObjectArray::Set(std::size_t index, std::unique_ptr<PDFObject> object) {
  if (object && index < items_.size()) items_[index] = std::move(object);
}

std::vector<float> PDFObjectArray::GetFloats(IObjectSource* file) const {
  std::vector<float> values;
  values.reserve(items_.size());
  for (const auto& item : items_) values.push_back(item->AsNumber(file).AsReal());
  return values;
}

void PDFObjectArray::Save(OutputBuffer& out) {
  out.PutChar('[');
  bool first = true;
  for (const auto& item : items_) {
    if (!first) out.PutChar(' ');
    first = false;
    item->Save(out);
  }
  out.PutChar(']');
}

bool PDFObjectArray::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != EPOT_Array) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::PDFObjectArray::IsEqual",
                    "Object type isn't Array");
  }
  const auto& items = static_cast<const PDFObjectArray*>(other)->items_;
  if (items.size() != items_.size()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(items[i].get())) return false;
  }
  return true;
}

void PDFObjectArraySignature::Save(OutputBuffer& out) {
  position_->offset = out.GetPosition();
  PDFObjectArray::Save(out);
}

}  // namespace Core
