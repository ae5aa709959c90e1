#include "core/annots/optional_content/ocg_tree_text_leaf.h"

#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_string.h"

namespace Core {

std::unique_ptr<PDFObject> OCGTreeTextLeaf::Save() const {
  return std::make_unique<PDFObjectLiteral>(std::wstring_view(text_));
}

void OCGTreeTextLeaf::Load(PDFFile& file, const PDFObject& object, const OCProperties* /*properties*/) {
  const PDFObject* resolved = object.Resolve(&file);
  if (resolved && (resolved->GetType() == EPOT_Literal || resolved->GetType() == EPOT_HexString))
    text_ = static_cast<const PDFObjectString&>(*resolved).GetUnicodeText();
}

}  // namespace Core
