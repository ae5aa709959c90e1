/*
 * Follows references through the file and checks an object's type before casting it to the
 * matching class. A bad integer raises the shading error, while a bad array just comes back empty
 * and is left to the caller to judge.
 */
#include "core/content/shadings/pdf_object_load.h"

#include <limits>

#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

const PDFObject* PDFObjectLoad::GetEntry(const PDFObject& object, std::string_view key) {
  if (object.GetType() == EPOT_Dictionary) return static_cast<const PDFObjectDictionary&>(object).Get(key);
  if (object.GetType() == EPOT_Stream) return static_cast<const PDFObjectStream&>(object).Get(key);
  return nullptr;
}

std::int32_t PDFObjectLoad::GetPDFObjectInt(const PDFObject* object, IObjectSource* file) {
  const PDFObject* resolved = object ? object->Resolve(file) : nullptr;
  // A real number is refused too, even a whole one such as 8.0.
  if (!resolved || resolved->GetType() != EPOT_Int) ThrowShadingLoadError("Core::PDFObjectLoad::GetPDFObjectInt");
  const std::int64_t value = static_cast<const PDFObjectInt&>(*resolved).GetValue();
  // Compared in 64 bits before narrowing; otherwise 4294967304 could pass as 8.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    ThrowShadingLoadError("Core::PDFObjectLoad::GetPDFObjectInt");
  return static_cast<std::int32_t>(value);
}

std::vector<float> PDFObjectLoad::GetPDFObjectNumbers(const PDFObject* object, IObjectSource* file) {
  std::vector<float> numbers;
  const PDFObject* resolved = object ? object->Resolve(file) : nullptr;
  // For Decode the empty result then fails the length check in MeshLayout::Read.
  if (!resolved || resolved->GetType() != EPOT_Array) return numbers;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* item = array.Get(i);
    // A skipped item leaves no gap: 0, a name and 1 give two numbers.
    if (item->GetType() == EPOT_Int || item->GetType() == EPOT_Real)
      numbers.push_back(static_cast<const PDFObjectNumber&>(*item).AsReal());
  }
  return numbers;
}

void ThrowShadingLoadError(const char* function) {
  KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, function, "Error while loading shading");
}

}  // namespace Core
