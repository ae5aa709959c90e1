#include "core/document/page_tree/page_tree.h"

#include <string>
#include <string_view>

#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// Kids that name the same node many times over multiply the tree; reading stops adding elements
// past this many, far above any real document's page count.
constexpr std::size_t kMaxTreeElements = 500000;
// A page listed again and again in Kids is kept this many times more, and then left out: a
// million listings of one page would make a million pages.
constexpr std::size_t kMaxRepeatedPages = 10000;

bool HasType(PDFFile& file, const PDFObjectDictionary& dictionary, std::string_view type) {
  const PDFObject* value = dictionary.Get("Type");
  const PDFObject* resolved = value ? value->Resolve(&file) : nullptr;
  return resolved && resolved->GetType() == EPOT_Name && static_cast<const PDFObjectName*>(resolved)->GetName() == type;
}

}  // namespace

// A dictionary with Kids is a node whatever its Type says; one without Kids is a page unless its
// Type names something else (a node without kids stays a node).
ElementKind KindOfPageTreeObject(PDFFile& file, const PDFObject* object) {
  if (!object || object->GetType() != EPOT_Dictionary) return ElementKind::None;
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*object);
  std::string type;
  if (const PDFObject* typeValue = dictionary.Get("Type")) {
    const PDFObject* resolved = typeValue->Resolve(&file);
    if (resolved && resolved->GetType() == EPOT_Name) type = static_cast<const PDFObjectName*>(resolved)->GetName();
  }
  const PDFObject* kids = dictionary.Get("Kids");
  if (type == "Pages" || (kids && kids->GetType() != EPOT_Null)) return ElementKind::Node;
  return type == "Page" || type.empty() ? ElementKind::Leaf : ElementKind::None;
}

PageTreeReading* PageTreeReading::Current() { return current_; }

PageTreeReading::PageTreeReading(PDFFile& file) : file_(file), previous_(current_), budget_(kMaxTreeElements) {
  current_ = this;
}

PageTreeReading::~PageTreeReading() {
  if (repeatsLeftOut_ > 0) {
    file_.AddRepair(FileRepair::Kind::PageTreeRepaired, 0, -1,
                    "page tree lists pages again " + std::to_string(repeatsLeftOut_ + kMaxRepeatedPages) +
                        " times; the repeats past " + std::to_string(kMaxRepeatedPages) + " are left out");
  }
  current_ = previous_;
}

bool PageTreeReading::TakeElement() {
  if (budget_ == 0) return false;
  --budget_;
  return true;
}

bool PageTreeReading::TakePage(std::int32_t number) {
  if (pages_.insert(number).second) return true;
  if (repeats_ < kMaxRepeatedPages) {
    ++repeats_;
    return true;
  }
  ++repeatsLeftOut_;
  return false;
}

thread_local PageTreeReading* PageTreeReading::current_ = nullptr;

std::unique_ptr<PdfPageTreeElement> CreatePageTreeElement(PDFFile& file, const PDFObject& value, PDFPageNode* parent) {
  PageTreeReading* reading = PageTreeReading::Current();
  if (value.GetType() != EPOT_Reference) return nullptr;
  const auto& reference = static_cast<const PDFObjectReference&>(value);
  // A kid that names one of its own ancestors would make the tree endless.
  if (reading && reading->IsOnPath(reference.GetNumber())) return nullptr;
  if (!reading && parent) {
    for (const PDFPageNode* node = parent; node; node = node->GetParentNode()) {
      if (node->GetOwnReference().GetNumber() == reference.GetNumber()) return nullptr;
    }
  }
  if (reading && !reading->TakeElement()) return nullptr;
  {
    // A leaf keeps copies of what it reads: its dictionary is let go once the leaf is made (a
    // long document kept them all), and is read again when asked for.
    const PDFFile::ShortReads reads(file);
    const PDFObject* object = file.LoadObjByRef(reference);
    const ElementKind kind = KindOfPageTreeObject(file, object);
    if (kind == ElementKind::Leaf) {
      if (reading && !reading->TakePage(reference.GetNumber())) return nullptr;
      const auto& dictionary = static_cast<const PDFObjectDictionary&>(*object);
      auto leaf = std::make_unique<PdfPage>(file, reference, dictionary, parent);
      // Written back as a page, so that a save leaves no page other readers must guess.
      if (!HasType(file, dictionary, "Page")) leaf->Save();
      return leaf;
    }
    if (kind == ElementKind::None) return nullptr;
  }
  // A node makes its kids as it is made: read where it is kept, so that each kid's reads go once
  // that kid is made rather than with the whole tree.
  const PDFObject* object = file.LoadObjByRef(reference);
  if (KindOfPageTreeObject(file, object) != ElementKind::Node) return nullptr;
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*object);
  auto node = std::make_unique<PDFPageNode>(file, reference, dictionary, parent);
  if (!HasType(file, dictionary, "Pages")) node->MarkChanged();
  return node;
}

PDFPageTree::PDFPageTree(PDFFile& file, const PDFObjectReference& pages) : file_(file) {
  PageTreeReading reading(file);
  std::unique_ptr<PdfPageTreeElement> root = CreatePageTreeElement(file, pages, nullptr);
  if (!root)
    KELO_CORE_THROW(CPages_Tree_Exception, PageTreeError::Node, "Core::PDFPageTree::PDFPageTree",
                    "Missing page tree node");
  if (!root->IsNode()) {
    // The catalog names a page as its tree, as other readers open it: the page goes under a new
    // node, which the catalog names when the document is saved.
    auto node = std::make_shared<PDFObjectDictionary>();
    node->Set("Type", PDFObjectName("Pages"));
    PDFObjectArray kids;
    kids.Add(pages);
    node->Set("Kids", kids);
    node->Set("Count", PDFObjectInt(1));
    const std::shared_ptr<PDFObjectReference> made = file.AddIndirectObject(node);
    file.AddRepair(FileRepair::Kind::PageTreeRepaired, pages.GetNumber(), -1,
                   "the catalog's page tree, object " + std::to_string(pages.GetNumber()) +
                       ", is a page; it was put under a new node");
    root.reset();
    reading.Forget(pages.GetNumber());
    root = std::make_unique<PDFPageNode>(file, *made, *node, nullptr);
  }
  root_.reset(static_cast<PDFPageNode*>(root.release()));
}

PDFPageTree::~PDFPageTree() = default;

void PDFPageTree::Save() {
  if (root_) root_->Save(file_);
}

}  // namespace Core
