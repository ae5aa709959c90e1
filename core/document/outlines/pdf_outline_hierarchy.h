#pragma once
// The outline (bookmarks) of a document: the catalog's Outlines dictionary loaded into a tree of
// item references. Reads an item's properties and builds undoable edits that keep First, Last,
// Next, Prev, Parent and Count of the PDF objects consistent with the tree.
//
// The tree is read by First and Next alone, as other readers do. Prev, Last, Parent and Count
// that disagree with it (some producers get them wrong) are set right in the item dictionaries
// once the whole outline has loaded, each mend listed in GetRepairs; a load that fails changes
// nothing.
//
// Building a step or group changes no existing entry: the caller applies it and puts it into the
// document's history. Every value a group computes is taken when it is built. The steps change
// the item dictionaries of the file in place, so the file must outlive the groups; the tree's
// nodes leave it only through the remove step, which keeps them while it lives. Expand and
// Collapse change counts at once, outside the history. One thread uses it.
//
// Counts follow ISO 32000: an open item's Count is the number of its visible descendants, a closed
// one's the negative of what opening it would show, and the Outlines dictionary's Count the number
// of visible items; a change walks up from where it happens through the open ancestors.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/document/history/multiple_action.h"
#include "core/document/names/destination.h"
#include "core/document/tree/tree.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

class CPDF_Root;
class IObjectStore;
class PDFActionTree;
class PDFObjectDictionary;
class RollableAction;

class PDFOutlineHierarchy {
 public:
  using OutlineTree = Tree<std::shared_ptr<PDFObjectReference>>;
  using Item = OutlineTree::Node;
  // Deeper outlines are taken for a hostile file.
  static constexpr int kMaxDepth = 256;

  // One entry set right while loading: the object whose dictionary changed, and what was done.
  struct Repair {
    std::int32_t number = 0;
    std::string text;
  };

  // Raises COutline_Hierarchy_Exception: 37 for a structure that cannot be read (an item reached
  // a second time, too deep, First that is no reference...), 38 for a Next that is no reference.
  PDFOutlineHierarchy(IObjectStore& file, CPDF_Root* catalog, const PDFObjectReference& outlines);
  PDFOutlineHierarchy(const PDFOutlineHierarchy&) = delete;
  PDFOutlineHierarchy& operator=(const PDFOutlineHierarchy&) = delete;

  // The Outlines dictionary's node; its children are the top-level items.
  Item* GetRoot() { return tree_.GetRoot(); }
  const Item* GetRoot() const { return tree_.GetRoot(); }
  bool HasItems() const { return tree_.GetRoot()->GetFirstChild() != nullptr; }
  // The entries the load set right, in the order made.
  const std::vector<Repair>& GetRepairs() const { return repairs_; }

  // Title as text, every control character (1 to 31) shown as a space; empty when it is no string.
  std::wstring GetTitle(const Item* item) const;
  std::unique_ptr<RollableAction> SetTitle(Item* item, const std::wstring& title);
  // A new action list, loaded from A when the item has one.
  std::shared_ptr<PDFActionTree> GetAction(const Item* item);
  // Writes the list's actions as new objects now; an empty list removes A.
  std::unique_ptr<RollableAction> SetAction(Item* item, const PDFActionTree& actions);
  // 0xFFRRGGBB from C; 0xFF000000 when C is not three numbers.
  std::uint32_t GetColor(const Item* item) const;
  std::unique_ptr<RollableAction> SetColor(Item* item, std::uint32_t rgb);
  // F when it is a direct number, else 0.
  std::int32_t GetFlags(const Item* item) const;
  std::unique_ptr<RollableAction> SetFlags(Item* item, std::int32_t flags);
  // Count when it is a direct integer other than 0, else the number of direct children.
  std::int32_t GetCount(const Item* item) const;
  std::unique_ptr<RollableAction> SetCount(Item* item, std::int32_t count);
  // The key of the target's dictionary set to the other item's reference, or removed without one.
  std::unique_ptr<RollableAction> SetEntry(Item* target, std::string_view key, const Item* other);
  bool IsOpen(const Item* item) const { return GetCount(item) > 0; }
  // The Count steps for a change of `delta` visible items below the item.
  std::unique_ptr<MultipleAction> AdjustCounts(Item* item, std::int32_t delta);

  // A new empty item after `prev` or, without one, first under `parent` (null: the root). Its
  // dictionary is registered in the file when the group is built.
  std::unique_ptr<MultipleAction> InsertItem(Item* parent, Item* prev);
  // Takes the item out with its subtree.
  std::unique_ptr<MultipleAction> RemoveItem(Item* item);
  // Moves the item with its subtree after `prev` or, without one, first under `newParent` (null:
  // the root). A move to the place the item holds gives an empty group; a move below the item
  // itself, or after an item that is not a child of the new parent, raises std::invalid_argument.
  std::unique_ptr<MultipleAction> MoveItem(Item* newParent, Item* prev, Item* item);
  void Expand(Item* item);
  void Collapse(Item* item);

  // The destination of Dest (not of A); null when there is none or it is broken.
  std::shared_ptr<CPDF_Destination> GetDestination(const Item* item) const;

  // The Prev or Next reference; null when absent or the null object. Raises
  // COutline_Hierarchy_Exception (38) for any other kind.
  static const PDFObjectReference* GetPrevReference(const PDFObjectDictionary& item);
  static const PDFObjectReference* GetNextReference(const PDFObjectDictionary& item);

 private:
  void LoadNodes(Item* node, int depth, std::set<std::int32_t>& seen);
  // Sets Prev, Parent, Last and Count below the node as the tree has them, children first.
  void RepairLinks(Item* node);
  void Mend(const Item* item, const char* key, std::unique_ptr<PDFObject> value);
  PDFObjectDictionary& DictionaryOf(const Item* item) const;
  std::unique_ptr<RollableAction> SetValue(Item* item, std::string_view key, std::unique_ptr<PDFObject> value);
  // Count steps for several changes at once, each node's deltas summed first, so that a walk
  // over a node another walk changed starts from the changed value.
  void AddCountSteps(MultipleAction& group, const std::vector<std::pair<Item*, std::int32_t>>& changes);
  // Steps 1 and 2 of a removal: the neighbours and the parent link past the item.
  void AddUnlinkSteps(MultipleAction& group, Item* item);

  IObjectStore& file_;
  CPDF_Root* catalog_;
  OutlineTree tree_;
  std::vector<Repair> repairs_;
};

}  // namespace Core
