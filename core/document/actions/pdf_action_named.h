#pragma once
// Named: one of the viewer's named operations (NextPage, PrevPage...).

#include <string>

#include "core/document/actions/pdf_action.h"

namespace Core {

class PDFActionNamed : public PDFAction {
 public:
  // Raises COutline_Hierarchy_Exception (40) without N.
  PDFActionNamed(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);

  const std::string& GetName() const { return name_; }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override;
  // An N that is not a name is carried over as it stands.
  std::vector<std::string_view> ModelledKeys() const override {
    if (name_.empty()) return {"S"};
    return {"S", "N"};
  }

 private:
  std::string name_;
};

}  // namespace Core
