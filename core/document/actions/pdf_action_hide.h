#pragma once
// Hide: shows or hides annotations. Its targets and flag are read; written back, T and H are
// carried over from the loaded dictionary.

#include <memory>
#include <vector>

#include "core/document/actions/pdf_action.h"

namespace Core {

class PDFActionHide : public PDFAction {
 public:
  // Raises COutline_Hierarchy_Exception (40) without T.
  PDFActionHide(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);

  // Each target as the file gives it (an annotation reference or a field name).
  const std::vector<std::unique_ptr<PDFObject>>& GetTargets() const { return targets_; }
  bool GetHide() const { return hide_; }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override { WriteKindName(dictionary); }
  std::vector<std::string_view> ModelledKeys() const override { return {"S"}; }

 private:
  std::vector<std::unique_ptr<PDFObject>> targets_;
  bool hide_ = true;
};

}  // namespace Core
