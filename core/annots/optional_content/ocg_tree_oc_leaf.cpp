#include "core/annots/optional_content/ocg_tree_oc_leaf.h"

#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"

namespace Core {

std::unique_ptr<PDFObject> OCGTreeOCLeaf::Save() const {
  if (!group_ || !group_->GetReference()) return nullptr;
  return group_->GetReference()->Clone();
}

std::wstring OCGTreeOCLeaf::GetText() const { return group_ ? group_->GetName() : std::wstring(); }

void OCGTreeOCLeaf::Load(PDFFile& /*file*/, const PDFObject& object, const OCProperties* properties) {
  group_ = nullptr;
  if (!properties || object.GetType() != EPOT_Reference) return;
  group_ = properties->FindOCG(static_cast<const PDFObjectReference&>(object)).get();
}

}  // namespace Core
