#pragma once
// A dictionary entry held directly or as a reference (see pdf_object_wrapper.h).

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/objects/base/core_error_codes.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/wrappers/pdf_object_wrapper.h"

namespace Core {

class IObjectSource;
class IObjectStore;

class CPDF_Dictionary : public PDFObjectWrapper {
 public:
  // Holds nothing.
  CPDF_Dictionary() = default;
  // A dictionary is cloned and held directly, a reference is cloned and held; any other kind
  // (and a null pointer) raises CDocument_Exception with the caller's code and message.
  CPDF_Dictionary(const PDFObject* object, CoreErrorCode errorCode, std::string_view message);
  explicit CPDF_Dictionary(const PDFObjectReference& reference);
  CPDF_Dictionary(const CPDF_Dictionary& other);
  // A copy of what `other` holds; null gives an empty wrapper.
  explicit CPDF_Dictionary(const CPDF_Dictionary* other);
  CPDF_Dictionary& operator=(const CPDF_Dictionary& other);

  // The direct dictionary, or the one the reference names (owned by the file). Null when the
  // wrapper is empty or the reference names the null object; raises CObjects_Exception (22)
  // when it names another kind.
  PDFObjectDictionary* Get_Dictionary(IObjectSource* file);
  // What the owner writes into its parent: a clone of the direct dictionary, else of the
  // reference. Raises CObjects_Exception (23) for an empty wrapper.
  std::shared_ptr<PDFObject> Save() const;
  // Hands the direct dictionary to the file as a new indirect object and holds its reference
  // from then on. A wrapper without a direct dictionary answers the reference it holds.
  std::shared_ptr<PDFObjectReference> MakeIndirect(IObjectStore& file);

  bool IsEmpty() const { return !reference_ && !dictionary_; }
  const PDFObjectDictionary* GetDirect() const { return dictionary_.get(); }

 private:
  std::unique_ptr<PDFObjectDictionary> dictionary_;
};

}  // namespace Core
