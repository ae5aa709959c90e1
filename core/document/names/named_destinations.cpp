/*
 * Turns a stored destination value into a CPDF_Destination. Find serves names from the Dests
 * dictionary, and ReadDestinationEntry picks the lookup by the entry's type, calling Find for a
 * name. Both reduce what they find to an array, or to the D of a dictionary, and end in ReadArray.
 * The error code they hand over covers a value that is no array; faults inside an array are raised
 * by the destination's own constructor.
 */
#include "core/document/names/named_destinations.h"

#include "core/document/names/name_tree.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/model/text_string.h"
#include "core/objects/wrappers/cpdf_array.h"

namespace Core {

namespace {

std::unique_ptr<CPDF_Destination> ReadArray(IObjectSource* file, const PDFObject* array, CoreErrorCode code,
                                            std::string_view message) {
  CPDF_Array wrapper(array, code, message);
  return std::make_unique<CPDF_Destination>(file, wrapper);
}

}  // namespace

std::unique_ptr<CPDF_Destination> CPDF_Named_Destinations::Find(std::string_view name) {
  const PDFObjectDictionary* dests = dests_.Get_Dictionary(file_);
  if (!dests) return nullptr;
  const PDFObject* entry = dests->Get(name);
  const PDFObject* value = entry ? entry->Resolve(file_) : nullptr;
  if (!value) return nullptr;
  if (value->GetType() == EPOT_Array) return ReadArray(file_, value, NavigationError::Destination, "Bad Destination");
  if (value->GetType() != EPOT_Dictionary) return nullptr;
  const PDFObject* d = static_cast<const PDFObjectDictionary&>(*value).Get("D");
  if (!d) {
    KELO_CORE_THROW(COutline_Hierarchy_Exception, NavigationError::Destination, "Core::CPDF_Named_Destinations::Find",
                    "Destination Wrong Structure");
  }
  // D goes on unresolved: the wrapper accepts a reference, and the destination's constructor
  // follows it through the file.
  return ReadArray(file_, d, NavigationError::Destination, "Bad Destination");
}

std::unique_ptr<CPDF_Destination> ReadDestinationEntry(const PDFObject& entry, IObjectSource* file,
                                                       const NameTree* destsTree, CPDF_Named_Destinations* namedDests) {
  // A value of the wrong type fails here with the outline code, while Find uses the destination
  // code for the same fault.
  constexpr CoreErrorCode kCode = NavigationError::Outline;
  constexpr std::string_view kMessage = "Wrong Destination";
  switch (entry.GetType()) {
    case EPOT_Literal:
    case EPOT_HexString: {
      if (!destsTree) return nullptr;
      const auto found = destsTree->Find(static_cast<const PDFObjectString&>(entry).GetUnicodeText());
      const PDFObject* value = found ? found->Resolve(file) : nullptr;
      if (!value) return nullptr;
      if (value->GetType() == EPOT_Array) return ReadArray(file, value, kCode, kMessage);
      if (value->GetType() != EPOT_Dictionary) return nullptr;
      const PDFObject* d = static_cast<const PDFObjectDictionary&>(*value).Get("D");
      // Unlike in Find, a dictionary without D counts as not found and raises nothing.
      return d ? ReadArray(file, d, kCode, kMessage) : nullptr;
    }
    case EPOT_Name: return namedDests ? namedDests->Find(static_cast<const PDFObjectName&>(entry).GetName()) : nullptr;
    case EPOT_Array: return ReadArray(file, &entry, kCode, kMessage);
    default: return nullptr;
  }
}

}  // namespace Core
