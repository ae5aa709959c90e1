#pragma once
// GoTo: a destination in this document.

#include <memory>

#include "core/document/actions/pdf_action.h"
#include "core/document/names/destination.h"

namespace Core {

class PDFActionGoTo : public PDFAction {
 public:
  // Raises PDFActionException (40) without D and (89) when D names no destination; destination
  // failures (COutline_Hierarchy_Exception) pass.
  PDFActionGoTo(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);
  // Built in code.
  PDFActionGoTo(IObjectStore& file, CPDF_Root* catalog, CPDF_Destination destination);

  const CPDF_Destination& GetDestination() const { return destination_; }
  void SetDestination(CPDF_Destination destination) { destination_ = std::move(destination); }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override;
  std::vector<std::string_view> ModelledKeys() const override { return {"S", "D"}; }

 private:
  CPDF_Destination destination_;
};

}  // namespace Core
