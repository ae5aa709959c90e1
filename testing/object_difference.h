#pragma once
// Two PDF objects compared part by part, and a walk over the strings of an object.

#include <string>

#include "core/objects/model/pdf_objects.h"

namespace KeloTest {

// Where two objects differ ("" when they are equal). Strings compare by their bytes, whatever
// their form; streams by dictionary and buffered data.
std::string Difference(const Core::PDFObject& a, const Core::PDFObject& b, const std::string& where = "");

// Calls `visit` for every string in the object (dictionary and array values, stream dictionary
// entries), with the key it stands under ("" inside arrays) and its enclosing dictionary.
template <class Visit>
void ForEachString(Core::PDFObject& object, Visit&& visit, const std::string& key = "",
                   Core::PDFObjectDictionary* holder = nullptr) {
  switch (object.GetType()) {
    case Core::EPOT_Literal:
    case Core::EPOT_HexString: visit(static_cast<Core::PDFObjectString&>(object), key, holder); break;
    case Core::EPOT_Array: {
      auto& array = static_cast<Core::PDFObjectArray&>(object);
      for (std::size_t i = 0; i < array.Size(); ++i) ForEachString(*array.Get(i), visit, "", nullptr);
      break;
    }
    case Core::EPOT_Dictionary: {
      auto& dictionary = static_cast<Core::PDFObjectDictionary&>(object);
      for (const auto& [entry, value] : dictionary) ForEachString(*value, visit, entry, &dictionary);
      break;
    }
    case Core::EPOT_Stream: {
      auto& stream = static_cast<Core::PDFObjectStream&>(object);
      for (const auto& [entry, value] : stream.GetOtherEntries()) ForEachString(*value, visit, entry, nullptr);
      break;
    }
    default: break;
  }
}

}  // namespace KeloTest
