#pragma once
// SetOCGState: switches optional-content groups on, off or over. Its State list is read;
// written back, State and PreserveRB are carried over from the loaded dictionary.

#include <vector>

#include "core/document/actions/pdf_action.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

class PDFActionSetOCGState : public PDFAction {
 public:
  enum Operation { kOn, kOff, kToggle };
  struct Change {
    Operation operation;
    PDFObjectReference group;
  };

  // Without State the action switches nothing. In State a name (ON, OFF, Toggle) sets the
  // operation of the references after it; references before any name, other names and entries
  // of other kinds are skipped.
  PDFActionSetOCGState(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);

  // In the order State gives them.
  const std::vector<Change>& GetChanges() const { return changes_; }
  // Whether a group switched on switches the other members of its radio-button set off.
  bool GetPreserveRB() const { return preserveRB_; }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override { WriteKindName(dictionary); }
  std::vector<std::string_view> ModelledKeys() const override { return {"S"}; }

 private:
  std::vector<Change> changes_;
  bool preserveRB_ = true;
};

}  // namespace Core
