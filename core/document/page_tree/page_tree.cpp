#include "core/document/page_tree/page_tree.h"

#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// Deeper trees than this are not real documents; the bound keeps hostile files off the stack.
constexpr int kMaxTreeDepth = 256;
// Kids that name the same node many times over multiply the tree; reading stops adding elements
// past this many, far above any real document's page count.
constexpr std::size_t kMaxTreeElements = 500000;
// Elements still to be made by the tree being read on this thread.
thread_local std::size_t* elementBudget = nullptr;

class BudgetScope {
 public:
  BudgetScope() : previous_(elementBudget) { elementBudget = &budget_; }
  ~BudgetScope() { elementBudget = previous_; }
  BudgetScope(const BudgetScope&) = delete;
  BudgetScope& operator=(const BudgetScope&) = delete;

 private:
  std::size_t budget_ = kMaxTreeElements;
  std::size_t* previous_;
};

// A kid that names one of its own ancestors would make the tree endless.
bool IsAncestor(const PDFPageNode* parent, std::int32_t number, int& depth) {
  depth = 0;
  for (const PDFPageNode* node = parent; node; node = node->GetParentNode()) {
    if (node->GetOwnReference().GetNumber() == number) return true;
    ++depth;
  }
  return false;
}

enum class ElementKind { None, Node, Leaf };

// A dictionary with Kids is a node whatever its Type says.
ElementKind KindOf(PDFFile& file, const PDFObject* object) {
  if (!object || object->GetType() != EPOT_Dictionary) return ElementKind::None;
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*object);
  std::string type;
  if (const PDFObject* typeValue = dictionary.Get("Type")) {
    const PDFObject* resolved = typeValue->Resolve(&file);
    if (resolved && resolved->GetType() == EPOT_Name) type = static_cast<const PDFObjectName*>(resolved)->GetName();
  }
  const PDFObject* kids = dictionary.Get("Kids");
  if (type == "Pages" || (kids && kids->GetType() != EPOT_Null)) return ElementKind::Node;
  return type == "Page" ? ElementKind::Leaf : ElementKind::None;
}

}  // namespace

std::unique_ptr<PdfPageTreeElement> CreatePageTreeElement(PDFFile& file, const PDFObject& value, PDFPageNode* parent) {
  if (value.GetType() != EPOT_Reference) return nullptr;
  const auto& reference = static_cast<const PDFObjectReference&>(value);
  int depth = 0;
  if (IsAncestor(parent, reference.GetNumber(), depth) || depth >= kMaxTreeDepth) return nullptr;
  if (elementBudget) {
    if (*elementBudget == 0) return nullptr;
    --*elementBudget;
  }
  {
    // A leaf keeps copies of what it reads: its dictionary is let go once the leaf is made (a
    // long document kept them all), and is read again when asked for.
    const PDFFile::ShortReads reads(file);
    const PDFObject* object = file.LoadObjByRef(reference);
    const ElementKind kind = KindOf(file, object);
    if (kind == ElementKind::Leaf) {
      return std::make_unique<PdfPage>(file, reference, static_cast<const PDFObjectDictionary&>(*object), parent);
    }
    if (kind == ElementKind::None) return nullptr;
  }
  // A node makes its kids as it is made: read where it is kept, so that each kid's reads go once
  // that kid is made rather than with the whole tree.
  const PDFObject* object = file.LoadObjByRef(reference);
  if (KindOf(file, object) != ElementKind::Node) return nullptr;
  return std::make_unique<PDFPageNode>(file, reference, static_cast<const PDFObjectDictionary&>(*object), parent);
}

PDFPageTree::PDFPageTree(PDFFile& file, const PDFObjectReference& pages) : file_(file) {
  BudgetScope budget;
  std::unique_ptr<PdfPageTreeElement> root = CreatePageTreeElement(file, pages, nullptr);
  if (!root)
    KELO_CORE_THROW(CPages_Tree_Exception, PageTreeError::Node, "Core::PDFPageTree::PDFPageTree",
                    "Missing page tree node");
  if (!root->IsNode()) throw CPages_Tree_Exception(PageTreeError::Node, "Page tree node type isn't Node");
  root_.reset(static_cast<PDFPageNode*>(root.release()));
}

PDFPageTree::~PDFPageTree() = default;

void PDFPageTree::Save() {
  if (root_) root_->Save(file_);
}

}  // namespace Core
