#include "core/objects/pdf_object_array.h"

#include "core/objects/core_exception.h"
#include "core/objects/output_buffer.h"
#include "core/objects/pdf_object_number.h"

namespace Core {

PDFObjectArray::PDFObjectArray(const PDFObjectArray& other) : PDFObject(other) {
  items_.reserve(other.items_.size());
  for (const auto& item : other.items_) items_.push_back(item->Clone());
}

void PDFObjectArray::Add(std::unique_ptr<PDFObject> object) {
  if (object) items_.push_back(std::move(object));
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
    KELO_CORE_THROW(CObjects_Exception, 16, "Core::PDFObjectArray::IsEqual", "Object type isn't Array");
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
