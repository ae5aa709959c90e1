#pragma once
// An array entry held directly or as a reference (see pdf_object_wrapper.h).

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/objects/base/core_error_codes.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/wrappers/pdf_object_wrapper.h"

namespace Core {

class IObjectSource;
class IObjectStore;

class CPDF_Array : public PDFObjectWrapper {
 public:
  // Holds nothing.
  CPDF_Array() = default;
  // An array is cloned and held directly, a reference is cloned and held; any other kind (and a
  // null pointer) raises CDocument_Exception with the caller's code and message.
  CPDF_Array(const PDFObject* object, CoreErrorCode errorCode, std::string_view message);
  CPDF_Array(const CPDF_Array& other);
  CPDF_Array& operator=(const CPDF_Array& other);

  // The direct array, or the one the reference names (owned by the file). Null when the wrapper
  // is empty or the reference names the null object; raises CObjects_Exception (22) when it
  // names another kind.
  PDFObjectArray* Get_Array(IObjectSource* file);
  // Replaces the direct array by a clone of `array`; a held reference stays.
  void SetArray(const PDFObjectArray& array);
  // Hands the direct array to the file as a new indirect object and holds its reference from
  // then on. A wrapper without a direct array answers the reference it holds.
  std::shared_ptr<PDFObjectReference> MakeIndirect(IObjectStore& file);

  bool IsEmpty() const { return !reference_ && !array_; }
  const PDFObjectArray* GetDirect() const { return array_.get(); }

 private:
  std::unique_ptr<PDFObjectArray> array_;
};

}  // namespace Core
