// Pages of another document copied in: each listed page's dictionary and everything it reaches
// are cloned into this file, links to pages left behind are cut off, and the copies join the
// page list after the insertion index.

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/page_tree/page_tree_node.h"
#include "core/objects/model/pdf_objects.h"
#include "core/page/render/insert_page_context.h"

namespace Core {

namespace {

constexpr const char* kInsertPages = "Core::Document::InsertPages";

// What the copied page would lose by leaving its node: the attributes it inherits there, copied
// into this file. Resources held directly by the node become an object of their own.
InheritedPageAttributes InheritedFrom(Document& destination, Document& source, const PdfPage& leaf, ReferenceMap& map) {
  InheritedPageAttributes inherited;
  const PDFPageNode* node = leaf.GetParentNode();
  if (!node) return inherited;
  if (const CPDF_Dictionary* resources = node->GetResources()) {
    if (const PDFObjectReference* reference = resources->GetReference()) {
      inherited.resources = destination.CloneExternalObject(source, *reference, map);
    } else if (const PDFObjectDictionary* direct = resources->GetDirect()) {
      auto copy = destination.CloneExternalValue(source, *direct, map);
      inherited.resources = destination.GetPDFFile().AddIndirectObject(std::shared_ptr<PDFObject>(std::move(copy)));
    }
  }
  inherited.mediaBox = node->GetMediaBox();
  inherited.cropBox = node->GetCropBox();
  inherited.rotate = node->GetRotate();
  return inherited;
}

// The copied page keeps what it inherited even where its new node sets something else: the
// attributes go into its own dictionary.
void KeepInherited(PDFObjectDictionary& page, const InheritedPageAttributes& inherited) {
  if (!page.Get("Resources") && inherited.resources) page.Set("Resources", *inherited.resources);
  if (!page.Get("MediaBox") && !inherited.mediaBox.IsEmpty()) page.Set("MediaBox", PDFObjectArray(inherited.mediaBox));
  if (!page.Get("CropBox") && !inherited.cropBox.IsEmpty()) page.Set("CropBox", PDFObjectArray(inherited.cropBox));
  if (!page.Get("Rotate") && inherited.rotate != -1)
    page.Set("Rotate", PDFObjectInt(((inherited.rotate % 360) + 360) % 360));
}

}  // namespace

bool Document::InsertPages(Document& source, int index, const std::vector<int>& pages, InsertPageContext& progress) {
  CheckPageIndex(index, kInsertPages);
  for (const int page : pages) {
    if (page < 0 || page >= source.GetPageCount())
      throw std::out_of_range(std::string(kInsertPages) + ": source page index out of range");
  }
  caret_->ResetSelection();
  caret_->RefreshSelection();

  PdfPage* after = nullptr;
  const PDFObjectReference parent = TargetNode(index, after).GetOwnReference();
  const std::shared_ptr<PDFObjectReference> null = file_->AddIndirectObject(std::make_shared<PDFObjectNull>());

  // The listed pages' nodes become the new node; pages left behind become null. The leaves are
  // taken before anything is inserted, since the source may be this very document.
  std::vector<const PdfPage*> leaves;
  for (const int page : pages) leaves.push_back(&source.GetPage(page)->GetLeaf());
  ReferenceMap primed;
  const auto newParent = std::make_shared<PDFObjectReference>(parent.GetNumber(), parent.GetGeneration());
  for (const PdfPage* leaf : leaves) {
    if (const PDFObjectReference* named = leaf->GetParentReference()) primed.Set(*named, newParent);
    if (leaf->GetParentNode()) primed.Set(leaf->GetParentNode()->GetOwnReference(), newParent);
  }
  const std::set<int> listed(pages.begin(), pages.end());
  for (int page = 0; page < source.GetPageCount(); ++page) {
    if (!listed.count(page)) primed.Set(source.GetPage(page)->GetLeaf().GetOwnReference(), null);
  }

  ReferenceMap map = primed;
  std::set<int> seen;
  int position = index;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // A repeat gets fresh copies of everything, still cut off from the rest of the source tree.
    if (!seen.insert(pages[i]).second) {
      map = primed;
      seen = {pages[i]};
    }
    const PdfPage& leaf = *leaves[i];
    const InheritedPageAttributes inherited = InheritedFrom(*this, source, leaf, map);
    const std::shared_ptr<PDFObjectReference> copy = CloneExternalObject(source, leaf.GetOwnReference(), map);
    PDFObject* dictionary = file_->LoadObjByRef(*copy);
    if (dictionary->GetType() == EPOT_Dictionary)
      KeepInherited(static_cast<PDFObjectDictionary&>(*dictionary), inherited);
    progress.Step();
    // The copy is the stored page: a save writes its dictionary and keeps its content streams
    // and resources as copied, with nothing parsed.
    PlaceNewPage(*copy, position, &inherited).SetDictionaryModified();
    pagesChanged_();
    ++position;
  }
  progress.Finish();
  caret_->RefreshSelection();
  return true;
}

}  // namespace Core
