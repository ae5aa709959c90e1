#include "main/tools/pages/page_leaf_state.h"

#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/model/pdf_object.h"
#include "core/objects/wrappers/cpdf_dictionary.h"

namespace Tools {

namespace {

bool SameObject(const Core::PDFObject* a, const Core::PDFObject* b) { return a && b ? a->IsEqual(b) : a == b; }

}  // namespace

PageLeafState::PageLeafState(const Core::PdfPage& leaf)
    : contents_(leaf.GetContents() ? leaf.GetContents()->Clone() : nullptr),
      resources_(leaf.GetResources() ? std::make_unique<Core::CPDF_Dictionary>(*leaf.GetResources()) : nullptr) {}

PageLeafState::PageLeafState(PageLeafState&&) noexcept = default;
PageLeafState& PageLeafState::operator=(PageLeafState&&) noexcept = default;
PageLeafState::~PageLeafState() = default;

bool PageLeafState::IsOn(const Core::PdfPage& leaf) const {
  if (!SameObject(contents_.get(), leaf.GetContents())) return false;
  const Core::CPDF_Dictionary* resources = leaf.GetResources();
  if (!resources_ || !resources || resources_->IsEmpty() || resources->IsEmpty())
    return (!resources_ || resources_->IsEmpty()) == (!resources || resources->IsEmpty());
  return resources_->Save()->IsEqual(resources->Save().get());
}

void PageLeafState::PutOn(Core::PdfPage& leaf) const {
  leaf.SetContents(contents_ ? contents_->Clone() : nullptr);
  leaf.SetResources(resources_ ? std::make_unique<Core::CPDF_Dictionary>(*resources_) : nullptr);
  leaf.Save();
}

}  // namespace Tools
