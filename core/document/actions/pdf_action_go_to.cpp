/*
 * Settles the destination of a GoTo action at construction and writes it back under D. Loading
 * throws when D is absent or yields no destination, so a loaded action that exists has found one.
 */
#include "core/document/actions/pdf_action_go_to.h"

#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionGoTo::PDFActionGoTo(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kGoTo) {
  constexpr const char* kFunction = "Core::PDFActionGoTo::PDFActionGoTo";
  const PDFObjectDictionary* dictionary = GetLoadedDictionary();
  const PDFObject* d = dictionary ? dictionary->Get("D") : nullptr;
  if (!d)
    KELO_CORE_THROW(PDFActionException, NavigationError::ActionEntryMissing, kFunction,
                    "Required Action.D (GoTo Action)");
  std::unique_ptr<CPDF_Destination> destination = ReadDestination(*d);
  if (!destination)
    KELO_CORE_THROW(PDFActionException, NavigationError::DestinationNotFound, kFunction, "Cant find destination");
  destination_ = *destination;
}

PDFActionGoTo::PDFActionGoTo(IObjectStore& file, CPDF_Root* catalog, CPDF_Destination destination)
    : PDFAction(file, catalog, nullptr, kGoTo), destination_(std::move(destination)) {}

void PDFActionGoTo::WriteEntries(PDFObjectDictionary& dictionary) const {
  // S is among the modelled keys and was removed from the loaded copy, so it has to be written
  // here again.
  WriteKindName(dictionary);
  // D becomes a new array even if the loaded entry was a name or a reference.
  dictionary.Set("D", destination_.ToArray());
}

}  // namespace Core
