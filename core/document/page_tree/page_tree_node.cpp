/*
 * Holds one Pages dictionary as a node that owns its kids, and builds the tree from the top down:
 * the constructor reads the entries, inherits, then has LoadKids make each kid through
 * CreatePageTreeElement, which returns to this constructor for a node below. An open
 * PageTreeReading carries the path and the bounds through that recursion. Page-list changes work
 * on kids_ and set changed_ up to the root, while the Kids array in kidsWrapper_ stays as it was
 * until Save rebuilds it and writes the marked nodes.
 */
#include "core/document/page_tree/page_tree_node.h"

#include <unordered_set>

#include "core/document/page_tree/page_tree.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

[[noreturn]] void ThrowTreeError(const char* function, const char* message) {
  KELO_CORE_THROW(CPages_Tree_Exception, PageTreeError::Node, function, message);
}

[[noreturn]] void ThrowElementError(const char* function, const char* message) {
  KELO_CORE_THROW(CPages_Tree_Element_Exception, PageTreeError::Element, function, message);
}

}  // namespace

PDFPageNode::PDFPageNode(PDFFile& file, const PDFObjectReference& own, const PDFObjectDictionary& node,
                         PDFPageNode* parent)
    : PdfPageTreeElement(kNode, own, parent), file_(file) {
  // Kids is only noted during the loop. The kids copy this node's resources, boxes and rotation as
  // they are made, so all entries must be read and inherited first, wherever Kids stands in the
  // dictionary.
  const PDFObject* kids = nullptr;
  for (const auto& [key, value] : node) {
    if (!value || value->GetType() == EPOT_Null) continue;
    if (key == "Kids") kids = value.get();
    LoadEntry(key, *value);
  }
  // One step up is enough, since the parent has already taken over what it lacked. No defaults are
  // set here: an empty box or a rotation of -1 stays so, and the leaf decides.
  if (parent) {
    if (!resources_ && parent->GetResources()) resources_ = std::make_unique<CPDF_Dictionary>(*parent->GetResources());
    if (mediaBox_.IsEmpty() && !parent->GetMediaBox().IsEmpty()) mediaBox_ = parent->GetMediaBox();
    if (cropBox_.IsEmpty() && !parent->GetCropBox().IsEmpty()) cropBox_ = parent->GetCropBox();
    if (rotate_ == -1 && parent->GetRotate() != -1) rotate_ = parent->GetRotate();
  }
  if (kids) LoadKids(kids);
  // A tree whose Count or Kids say other than what was read (a Count of ten billion over one page,
  // a kid naming its ancestor) is written back as read.
  leavesRead_ = 0;
  // Each kid node has its own total by now, so adding them up avoids walking the subtree again at
  // every level. Two leaves and a node with three give 5.
  for (const auto& kid : kids_) leavesRead_ += kid->IsLeaf() ? 1 : static_cast<const PDFPageNode&>(*kid).leavesRead_;
  // A Count of 10 over those 5 leaves marks the node. Only this node is marked, as each node above
  // makes the same test when its own kids are read.
  if (kids && (kidsLeftOut_ || count_ != leavesRead_)) changed_ = true;
}

PDFPageNode::~PDFPageNode() = default;

void PDFPageNode::LoadEntry(const std::string& key, const PDFObject& value) {
  // BuildDictionary writes Type itself and adds other_ last, so a Type kept there would overwrite
  // it.
  if (key == "Type") return;
  if (key == "Parent") {
    if (value.GetType() == EPOT_Reference) parentReference_ = CloneAs(static_cast<const PDFObjectReference&>(value));
  } else if (key == "Kids") {
    // The wrapper remembers whether Kids was given directly or by reference, which decides how
    // BuildDictionary and Save write it.
    kidsWrapper_ = std::make_unique<CPDF_Array>(&value, PageTreeError::Node, "Kids");
  } else if (key == "Count") {
    // The pages are counted from the Kids in any case; a Count that is no number says nothing.
    const PDFObjectNumber* number = value.ToNumber(&file_);
    if (!number) {
      file_.AddRepair(FileRepair::Kind::PageTreeRepaired, GetOwnReference().GetNumber(), -1,
                      "page tree node " + std::to_string(GetOwnReference().GetNumber()) +
                          " has a Count that is not a number; its pages are counted from its Kids");
      changed_ = true;
      return;
    }
    // Serves for the comparison in the constructor; BuildDictionary takes its Count from
    // GetLeafCount.
    count_ = static_cast<int>(number->AsInteger());
  } else if (key == "Resources") {
    resources_ = std::make_unique<CPDF_Dictionary>(&value, PageTreeError::Page, "Inheritable Resources");
  } else if (key == "MediaBox" || key == "CropBox") {
    const bool media = key == "MediaBox";
    const PDFObject* resolved = value.Resolve(&file_);
    if (!resolved || resolved->GetType() != EPOT_Array) {
      ThrowTreeError(media ? "Core::PDFPageNode::LoadMediaBox" : "Core::PDFPageNode::LoadCropBox",
                     media ? "Inheritable MediaBox" : "Inheritable CropBox");
    }
    (media ? mediaBox_ : cropBox_) = static_cast<const PDFObjectArray*>(resolved)->GetRectangle(&file_);
  } else if (key == "Rotate") {
    const PDFObjectNumber* number = value.ToNumber(&file_);
    if (!number) ThrowTreeError("Core::PDFPageNode::LoadRotate", "Inheritable Rotate");
    rotate_ = static_cast<int>(number->AsInteger());
  } else {
    other_[key] = value.Clone();
  }
}

void PDFPageNode::LoadKids(const PDFObject*) {
  // The array comes from the wrapper LoadEntry made, not from the argument. Without an array the
  // node has no kids, and the path is left untouched.
  PDFObjectArray* kids = kidsWrapper_ ? kidsWrapper_->Get_Array(&file_) : nullptr;
  if (!kids) return;
  PageTreeReading* reading = PageTreeReading::Current();
  const std::int32_t own = GetOwnReference().GetNumber();
  // Entered before any kid is made, so that a kid naming this very node is refused. Depth counts
  // this node from here on: it is 1 while the root reads its kids.
  if (reading) reading->Enter(own);
  // Below this depth the nodes are not kept (each level would cost stack in every walk of the
  // tree): their pages hang from the node at the bound.
  const bool deep = reading && reading->Depth() >= kMaxKeptDepth;
  for (std::size_t i = 0; i < kids->Size(); ++i) {
    const PDFObject* kid = kids->Get(i);
    std::shared_ptr<PDFObjectReference> made;
    // CreatePageTreeElement accepts only references, so a direct dictionary has to become an
    // object first. kid then points into made, which is declared outside this block to last for
    // the whole round.
    if (kid && kid->GetType() == EPOT_Dictionary) {
      made = MakeKidIndirect(*kid);
      kid = made.get();
    }
    if (!kid) continue;
    if (deep) {
      LoadFlattened(*kid);
    } else if (auto element = CreatePageTreeElement(file_, *kid, this)) {
      kids_.push_back(std::move(element));
    } else {
      // Null stands for a kid that loops, makes no tree element or exceeds a bound. The mark has
      // the constructor set changed_, so that the next save drops it from Kids.
      kidsLeftOut_ = true;
    }
  }
  // The path holds only the nodes above the one being read. Without this a node listed a second
  // time elsewhere would pass for its own ancestor.
  if (reading) reading->Leave(own);
}

std::shared_ptr<PDFObjectReference> PDFPageNode::MakeKidIndirect(const PDFObject& kid) {
  // A page (or node) given directly in Kids, as other readers accept it: it becomes an object of
  // its own, which the rewritten Kids name.
  std::shared_ptr<PDFObject> copy = kid.Clone();
  std::shared_ptr<PDFObjectReference> made = file_.AddIndirectObject(copy);
  file_.AddRepair(FileRepair::Kind::PageTreeRepaired, GetOwnReference().GetNumber(), -1,
                  "page tree node " + std::to_string(GetOwnReference().GetNumber()) +
                      " holds a dictionary directly in its Kids; it was made object " +
                      std::to_string(made->GetNumber()));
  SetChanged();
  return made;
}

// Walks everything below one kid with its own stack instead of recursion, so deep nesting costs
// heap and not call stack. Pages become kids of this node in document order; the nodes between are
// not kept.
void PDFPageNode::LoadFlattened(const PDFObject& first) {
  PageTreeReading* reading = PageTreeReading::Current();
  std::vector<std::unique_ptr<PDFObject>> pending;  // the next element on top
  pending.push_back(first.Clone());
  // Nodes met here are never entered on the reading's path, so this set is what ends a loop among
  // them. It lasts for one call.
  std::unordered_set<std::int32_t> walked;
  std::size_t nodes = 0;
  while (!pending.empty()) {
    std::unique_ptr<PDFObject> value = std::move(pending.back());
    pending.pop_back();
    if (value->GetType() == EPOT_Dictionary) {
      std::shared_ptr<PDFObjectReference> made = MakeKidIndirect(*value);
      value = made->Clone();
    }
    if (value->GetType() != EPOT_Reference) continue;
    const auto& reference = static_cast<const PDFObjectReference&>(*value);
    const std::int32_t number = reference.GetNumber();
    const PDFObject* object = file_.LoadObjByRef(reference);
    const ElementKind kind = KindOfPageTreeObject(file_, object);
    if (kind == ElementKind::Leaf) {
      // CreatePageTreeElement counts the leaf against both bounds itself, so nothing is taken from
      // them here.
      if (auto leaf = CreatePageTreeElement(file_, reference, this)) kids_.push_back(std::move(leaf));
      continue;
    }
    // insert comes last because it also records the number: a node refused by an earlier test is
    // not noted as walked.
    if (kind != ElementKind::Node || (reading && reading->IsOnPath(number)) || !walked.insert(number).second) continue;
    // A spent budget stays spent, so whatever is still pending would be refused as well and the
    // walk ends.
    if (reading && !reading->TakeElement()) break;
    ++nodes;
    const PDFObject* nodeKids = static_cast<const PDFObjectDictionary&>(*object).Get("Kids");
    const PDFObject* resolved = nodeKids ? nodeKids->Resolve(&file_) : nullptr;
    if (!resolved || resolved->GetType() != EPOT_Array) continue;
    const auto& array = static_cast<const PDFObjectArray&>(*resolved);
    // Pushed from last to first, since the stack gives back the newest first: Kids A B C go on as
    // C, B, A, and A with all below it is done before B. Testing before the decrement keeps the
    // unsigned index from wrapping on an empty array.
    for (std::size_t i = array.Size(); i-- > 0;) {
      if (const PDFObject* element = array.Get(i)) pending.push_back(element->Clone());
    }
  }
  // With no node walked, the kid was a page that belongs here anyway, and there is nothing to
  // report.
  if (nodes > 0) {
    file_.AddRepair(FileRepair::Kind::PageTreeRepaired, GetOwnReference().GetNumber(), -1,
                    "page tree deeper than " + std::to_string(kMaxKeptDepth) + " levels: the pages of " +
                        std::to_string(nodes) + " deeper nodes were put under node " +
                        std::to_string(GetOwnReference().GetNumber()));
    SetChanged();
  }
}

// Compares addresses among the direct kids only; an element deeper down gives -1.
int PDFPageNode::GetKidIndex(const PdfPageTreeElement* kid) const {
  for (std::size_t i = 0; i < kids_.size(); ++i) {
    if (kids_[i].get() == kid) return static_cast<int>(i);
  }
  return -1;
}

int PDFPageNode::GetLeafCount() const {
  int count = 0;
  for (const auto& kid : kids_) count += kid->IsLeaf() ? 1 : static_cast<const PDFPageNode&>(*kid).GetLeafCount();
  return count;
}

// Every node above counts these leaves in its own Count, so the mark has to reach the root.
void PDFPageNode::SetChanged() {
  for (PDFPageNode* node = this; node; node = node->GetParentNode()) node->changed_ = true;
}

// `after` must be a direct kid of this node, or null to put the element first. Ownership has
// passed by the time of the throw, so a failed insert destroys the element.
void PDFPageNode::InsertPage(PdfPageTreeElement* after, std::unique_ptr<PdfPageTreeElement> element) {
  if (!after) {
    InsertPageAt(-1, std::move(element));
    return;
  }
  const int index = GetKidIndex(after);
  if (index < 0) ThrowElementError("Core::PDFPageNode::InsertPage", "PDFPageNode::Insert_Page");
  InsertPageAt(index, std::move(element));
}

void PDFPageNode::InsertPageAt(int after, std::unique_ptr<PdfPageTreeElement> element) {
  element->SetParentNode(this);
  // With kids A B C, -1 puts the element before A, 0 between A and B, and 2 at the end. An index
  // out of range appends too.
  if (after == -1) {
    kids_.insert(kids_.begin(), std::move(element));
  } else if (after >= 0 && static_cast<std::size_t>(after) + 1 < kids_.size()) {
    kids_.insert(kids_.begin() + after + 1, std::move(element));
  } else {
    kids_.push_back(std::move(element));
  }
  SetChanged();
}

std::unique_ptr<PdfPageTreeElement> PDFPageNode::RemovePage(PdfPageTreeElement* kid) {
  const int index = GetKidIndex(kid);
  if (index < 0) ThrowElementError("Core::PDFPageNode::RemovePage", "Cannot find page for deleting");
  return RemovePageAt(index);
}

// The caller gets ownership; a bad index gives null and changes nothing. The removed element still
// points to this node as its parent.
std::unique_ptr<PdfPageTreeElement> PDFPageNode::RemovePageAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kids_.size()) return nullptr;
  std::unique_ptr<PdfPageTreeElement> removed = std::move(kids_[index]);
  kids_.erase(kids_.begin() + index);
  PDFPageNode* parent = GetParentNode();
  // This repeats upwards. With root over A over B over one page, removing the page takes B out of
  // A and then A out of the root, and each is kept by the node it left. The root has no parent, so
  // it stays even when empty, and SetChanged runs on the node where the chain stops.
  if (kids_.empty() && parent) {
    // The emptied node leaves its parent too; the parent keeps it alive for the leaves that
    // still name it.
    const int own = parent->GetKidIndex(this);
    if (auto self = parent->RemovePageAt(own)) parent->leftKids_.push_back(std::move(self));
  } else {
    SetChanged();
  }
  return removed;
}

// Kids is taken from kidsWrapper_, not from kids_, so the wrapper must exist and be up to date;
// Save sees to both before calling.
std::shared_ptr<PDFObjectDictionary> PDFPageNode::BuildDictionary(PDFFile& file) {
  auto node = std::make_shared<PDFObjectDictionary>();
  node->Set("Type", PDFObjectName("Pages"));
  if (GetParentReference())
    node->Set("Parent", GetParentNode() ? GetParentNode()->GetOwnReference() : *GetParentReference());
  if (const PDFObjectReference* reference = kidsWrapper_->GetReference()) {
    node->Set("Kids", *reference);
  } else if (const PDFObjectArray* kids = kidsWrapper_->Get_Array(&file)) {
    node->Set("Kids", *kids);
  }
  node->Set("Count", PDFObjectInt(GetLeafCount()));
  if (resources_) {
    if (const PDFObjectDictionary* resources = resources_->Get_Dictionary(&file)) node->Set("Resources", *resources);
  }
  // An empty box is left out rather than written, so the node states no size that it neither had
  // nor inherited.
  if (!mediaBox_.IsEmpty()) node->Set("MediaBox", PDFObjectArray(mediaBox_));
  if (!cropBox_.IsEmpty()) node->Set("CropBox", PDFObjectArray(cropBox_));
  // Rotation and the keys this class does not interpret stay with the node, so rewriting it
  // after a page-list change loses nothing its leaves inherit.
  if (rotate_ != -1) node->Set("Rotate", PDFObjectInt(rotate_));
  for (const auto& [key, value] : other_) node->Set(key, *value);
  return node;
}

void PDFPageNode::Save(PDFFile& file) {
  if (changed_) {
    // Only a Kids entry that was read makes the wrapper, and BuildDictionary uses it untested.
    if (!kidsWrapper_) ThrowElementError("Core::PDFPageNode::Save", "No or wrong kids");
    PDFObjectArray kids;
    for (const auto& kid : kids_) kids.Add(kid->GetOwnReference());
    kidsWrapper_->SetArray(kids);
    // Kids in an object of its own is replaced under its old number, as the node will go on naming
    // that object.
    if (const PDFObjectReference* reference = kidsWrapper_->GetReference()) {
      file.SetIndirectObject(kids.Clone(), reference->GetNumber());
    }
    // The node is written also when its Kids live in an object of their own, so that its Count
    // follows the leaves.
    count_ = GetLeafCount();
    file.SetIndirectObject(BuildDictionary(file), GetOwnReference().GetNumber());
    // Cleared only after the writes, so a throw on the way leaves the node marked.
    changed_ = false;
  }
  // The walk goes on below unmarked nodes too, because the constructor can mark a node without
  // marking those above it.
  for (const auto& kid : kids_) {
    if (kid->IsNode()) static_cast<PDFPageNode&>(*kid).Save(file);
  }
}

}  // namespace Core
