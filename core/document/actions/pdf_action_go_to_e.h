#pragma once
// GoToE: a destination in an embedded file. Read only: written back, it carries its loaded
// entries over unchanged.

#include <memory>
#include <string>

#include "core/document/actions/pdf_action.h"
#include "core/document/names/destination.h"

namespace Core {

class PDFActionGoToE : public PDFAction {
 public:
  enum class Relationship { kUnknown, kParent, kChild };

  // Raises COutline_Hierarchy_Exception (40) without D.
  PDFActionGoToE(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);

  std::shared_ptr<CPDF_Destination> GetDestination() const { return destination_; }
  Relationship GetRelationship() const { return relationship_; }
  // The embedded file's name in the target (child only); empty when absent.
  const std::string& GetName() const { return name_; }

 private:
  std::shared_ptr<CPDF_Destination> destination_;
  Relationship relationship_ = Relationship::kUnknown;
  std::string name_;
};

}  // namespace Core
