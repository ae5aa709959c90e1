#pragma once
// The Fields and Flags of the form actions (ResetForm, SubmitForm): read from the loaded
// dictionary and written back. Elements of Fields that are neither references nor literal strings,
// a Fields that is no array and Flags that are no number are passed over.

#include <cstdint>
#include <vector>

#include "core/document/actions/field_reference.h"

namespace Core {

class IObjectSource;
class PDFObjectDictionary;

class PDFActionFormFields {
 public:
  // Bit 1 of the flags: the list names the fields to leave out.
  static constexpr std::int32_t kExclude = 1;

  void Load(const PDFObjectDictionary& dictionary, IObjectSource* file);
  // Fields when the list is not empty, Flags when not 0.
  void Write(PDFObjectDictionary& dictionary) const;

  std::vector<FieldReference> fields;
  std::int32_t flags = 0;
};

}  // namespace Core
