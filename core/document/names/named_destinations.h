#pragma once
// Named destinations of the catalog's Dests dictionary (the form older files use beside the Dests
// name tree), and the rule that turns an outline item's Dest or a go-to action's D into a
// destination.

#include <memory>
#include <string_view>

#include "core/document/names/destination.h"
#include "core/objects/wrappers/cpdf_dictionary.h"

namespace Core {

class IObjectSource;
class NameTree;
class PDFObject;

class CPDF_Named_Destinations {
 public:
  CPDF_Named_Destinations(IObjectSource* file, const CPDF_Dictionary& dests) : file_(file), dests_(dests) {}

  // The destination stored under the name's bytes (an array, or a dictionary whose D is one), or
  // null. Raises COutline_Hierarchy_Exception (39) for a dictionary without D or a broken array.
  std::unique_ptr<CPDF_Destination> Find(std::string_view name);

 private:
  IObjectSource* file_;
  CPDF_Dictionary dests_;
};

// The destination a Dest or D entry names: a string is looked up in the Dests name tree, a name in
// the Dests dictionary, an array is read directly; anything else (a reference included: callers
// resolve first where they allow one) gives null, as does a name that is not found. Raises
// COutline_Hierarchy_Exception (39) for a broken destination array, and CDocument_Exception (37)
// when a found value's D is neither an array nor a reference.
std::unique_ptr<CPDF_Destination> ReadDestinationEntry(const PDFObject& entry, IObjectSource* file,
                                                       const NameTree* destsTree, CPDF_Named_Destinations* namedDests);

}  // namespace Core
