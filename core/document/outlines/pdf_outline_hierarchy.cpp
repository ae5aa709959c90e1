/*
 * Keeps a PDF outline in two forms at once: the item dictionaries in the file, and a tree whose
 * nodes hold only references to them. Construction follows First and Next to build the tree, then
 * corrects the other links and the counts to agree with it. Most edits are not carried out but
 * returned as actions that change dictionaries and tree together. While such a group is built,
 * links and counts are read from the state before the edit, so a group should be applied before
 * the next one is built. Expand and Collapse apply their own change at once.
 */
#include "core/document/outlines/pdf_outline_hierarchy.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "core/document/actions/pdf_action_tree.h"
#include "core/document/catalog/catalog.h"
#include "core/document/history/change_dictionary_entry_action.h"
#include "core/document/names/named_destinations.h"
#include "core/document/outlines/move_tree_node_action.h"
#include "core/document/outlines/tree_node_action.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// These names go into the exceptions as the place of failure. kLoadNodes also serves DictionaryOf,
// so an error under that name may come from a getter or an edit long after loading.
constexpr const char* kConstructor = "Core::PDFOutlineHierarchy::PDFOutlineHierarchy";
constexpr const char* kLoadNodes = "Core::PDFOutlineHierarchy::LoadNodes";

// Being noreturn, it lets callers cast and dereference right after a failed check without a
// further branch.
[[noreturn]] void Fail(const char* function, const char* message) {
  KELO_CORE_THROW(COutline_Hierarchy_Exception, NavigationError::Outline, function, message);
}

// In PDF an entry whose value is null means the same as an absent entry. Folding both into nullptr
// spares the link checks from handling two cases.
const PDFObject* NonNull(const PDFObject* entry) { return entry && entry->GetType() != EPOT_Null ? entry : nullptr; }

// Has three outcomes: nullptr for an absent or null link, the reference itself, or an exception
// for another type. That exception has its own error code, so it can be told from the general
// outline errors raised by Fail.
const PDFObjectReference* SiblingReference(const PDFObjectDictionary& item, const char* key, const char* function,
                                           const char* message) {
  const PDFObject* entry = NonNull(item.Get(key));
  if (!entry) return nullptr;
  if (entry->GetType() != EPOT_Reference)
    KELO_CORE_THROW(COutline_Hierarchy_Exception, NavigationError::SiblingNotReference, function, message);
  return static_cast<const PDFObjectReference*>(entry);
}

}  // namespace

PDFOutlineHierarchy::PDFOutlineHierarchy(IObjectStore& file, CPDF_Root* catalog, const PDFObjectReference& outlines)
    : file_(file), catalog_(catalog), tree_(std::make_shared<PDFObjectReference>(outlines)) {
  const PDFObject* object = file_.LoadObjByRef(outlines);
  if (!object || object->GetType() != EPOT_Dictionary) Fail(kConstructor, "Outlines not dictionary");
  // Type may be missing, but if it is present it must be the name Outlines.
  if (const PDFObject* type = static_cast<const PDFObjectDictionary&>(*object).Get("Type")) {
    if (type->GetType() != EPOT_Name) Fail(kConstructor, "Outline key /Type isn't name object");
    if (!static_cast<const PDFObjectName&>(*type).Is("Outlines"))
      Fail(kConstructor, "Outline key /Type doesn't have /Outlines value");
  }
  // The outline dictionary's own number goes in first, so an item that links back to it is caught
  // like a repeated item.
  std::set<std::int32_t> seen{outlines.GetNumber()};
  LoadNodes(tree_.GetRoot(), 0, seen);
  // Must follow the loading, since the finished tree is the measure for the stored links.
  RepairLinks(tree_.GetRoot());
}

// Recurses for children but loops over siblings, so a long flat list costs no stack and only
// nesting counts against kMaxDepth. The root is depth 0, and as each item is visited with its
// depth, even a childless one below kMaxDepth fails. `seen` is shared by the whole walk, so an
// item reached from two different parents is refused too.
void PDFOutlineHierarchy::LoadNodes(Item* node, int depth, std::set<std::int32_t>& seen) {
  if (depth > kMaxDepth) Fail(kLoadNodes, "Outline nested too deep");
  const PDFObject* first = NonNull(DictionaryOf(node).Get("First"));
  if (!first) return;
  if (first->GetType() != EPOT_Reference) Fail(kLoadNodes, "Outline key /First isn't reference");
  auto child = std::make_shared<PDFObjectReference>(static_cast<const PDFObjectReference&>(*first));
  while (child) {
    const PDFObject* object = file_.LoadObjByRef(*child);
    // A link to a missing object ends the chain quietly: the items read so far stay, and no node
    // is made for the missing one.
    if (!object || object->GetType() == EPOT_Null) break;
    if (object->GetType() != EPOT_Dictionary) Fail(kLoadNodes, "Outlines not dictionary");
    // An item met again would make the tree endless: the outline is broken.
    if (!seen.insert(child->GetNumber()).second) Fail(kLoadNodes, "Outline item reached a second time");
    Item* added = OutlineTree::AppendChild(node, child);
    LoadNodes(added, depth + 1, seen);
    const PDFObjectReference* next = GetNextReference(static_cast<const PDFObjectDictionary&>(*object));
    child = next ? std::make_shared<PDFObjectReference>(*next) : nullptr;
  }
}

// Works from the bottom up, because a parent's count is summed from its children's counts, which
// must be corrected first. First and Next are not checked, as the tree was built from them.
void PDFOutlineHierarchy::RepairLinks(Item* node) {
  // Without an item the entry must be absent; with one it must equal that item's reference. So a
  // first child may have no Prev, and a childless node no Last.
  const auto sameReference = [](const PDFObject* entry, const Item* item) {
    return item ? entry && item->GetValue()->IsEqual(entry) : entry == nullptr;
  };
  std::int64_t visible = 0;
  for (Item* child = node->GetFirstChild(); child; child = child->GetNext()) {
    RepairLinks(child);
    const PDFObjectDictionary& item = DictionaryOf(child);
    // Reads the raw entry instead of calling GetPrevReference, which would throw on a Prev of the
    // wrong type where a replacement will do.
    if (!sameReference(NonNull(item.Get("Prev")), child->GetPrev()))
      Mend(child, "Prev", child->GetPrev() ? child->GetPrev()->GetValue()->Clone() : nullptr);
    if (!sameReference(NonNull(item.Get("Parent")), node)) Mend(child, "Parent", node->GetValue()->Clone());
    // Each child shows one line plus whatever is open below it. A child with count 3 and a closed
    // one with -4 give (1 + 3) + (1 + 0) = 5.
    visible += 1 + std::max(GetCount(child), 0);
  }
  const PDFObjectDictionary& dictionary = DictionaryOf(node);
  Item* last = node->GetLastChild();
  if (!sameReference(NonNull(dictionary.Get("Last")), last))
    Mend(node, "Last", last ? last->GetValue()->Clone() : nullptr);
  // Count tells the items that show below an open item, or would show below a closed one: its
  // sign, open or closed, is kept. An item without Count, or without children, is left alone.
  const PDFObject* count = dictionary.Get("Count");
  if (!last || !count || count->GetType() != EPOT_Int) return;
  const std::int64_t stored = static_cast<const PDFObjectInt&>(*count).GetValue();
  const std::int64_t expected = std::min<std::int64_t>(visible, INT32_MAX);
  // With 5 expected, a stored 7 becomes 5 and -7 becomes -5, while 5 and -5 stay. A stored 0
  // carries no sign to keep and is left as it is.
  if (stored != 0 && stored != expected && stored != -expected)
    Mend(node, "Count", std::make_unique<PDFObjectInt>(static_cast<std::int32_t>(stored < 0 ? -expected : expected)));
}

// Changes the dictionary directly, not through an undoable action, and records the change in
// repairs_. A null value removes the entry.
void PDFOutlineHierarchy::Mend(const Item* item, const char* key, std::unique_ptr<PDFObject> value) {
  const auto describe = [](const PDFObject* object) {
    if (!object) return std::string("none");
    CMemory_Output_Buffer out;
    object->Clone()->Save(out);
    std::string text = out.GetString();
    // A hostile value may be large; the start tells enough.
    constexpr std::size_t kShown = 40;
    if (text.size() > kShown) {
      text.resize(kShown);
      text += "...";
    }
    return text;
  };
  PDFObjectDictionary& dictionary = DictionaryOf(item);
  // Built before the change below, since that replaces the old value and moves the new one away.
  // The node without a parent is the root, hence the two wordings.
  std::string text = std::string(item->GetParent() ? "outline item " : "outline dictionary ") +
                     std::to_string(item->GetValue()->GetNumber()) + ": /" + key + " " +
                     describe(NonNull(dictionary.Get(key))) + " does not match the First/Next chain; " +
                     (value ? "set to " + describe(value.get()) : std::string("removed"));
  if (value) {
    dictionary.Set(key, std::move(value));
  } else {
    dictionary.Detach(key);
  }
  repairs_.push_back({item->GetValue()->GetNumber(), std::move(text)});
}

const PDFObjectReference* PDFOutlineHierarchy::GetPrevReference(const PDFObjectDictionary& item) {
  return SiblingReference(item, "Prev", "Core::PDFOutlineHierarchy::GetPrevReference", "Prev not EPOT_Reference");
}

const PDFObjectReference* PDFOutlineHierarchy::GetNextReference(const PDFObjectDictionary& item) {
  return SiblingReference(item, "Next", "Core::PDFOutlineHierarchy::GetNextReference", "Next not EPOT_Reference");
}

// Loads the object through the file on each call instead of keeping a pointer in the node. The
// result is writable even for a const item, because the constness covers the tree node and not the
// file's object.
PDFObjectDictionary& PDFOutlineHierarchy::DictionaryOf(const Item* item) const {
  PDFObject* object = file_.LoadObjByRef(*item->GetValue());
  if (!object || object->GetType() != EPOT_Dictionary) Fail(kLoadNodes, "Outlines not dictionary");
  return static_cast<PDFObjectDictionary&>(*object);
}

// Returns empty text when the title is missing or not a string. Control characters 1 to 31, line
// breaks among them, become spaces so that the title stays on one line.
std::wstring PDFOutlineHierarchy::GetTitle(const Item* item) const {
  const PDFObject* title = DictionaryOf(item).Get("Title");
  if (title) title = title->Resolve(&file_);
  if (!title || (title->GetType() != EPOT_Literal && title->GetType() != EPOT_HexString)) return {};
  std::wstring text = static_cast<const PDFObjectString&>(*title).GetUnicodeText();
  for (wchar_t& c : text) {
    if (c >= 1 && c <= 31) c = L' ';
  }
  return text;
}

// The common path of the setters: nothing changes until the returned action is applied. The item's
// object must already be in the file, as DictionaryOf loads it here.
std::unique_ptr<RollableAction> PDFOutlineHierarchy::SetValue(Item* item, std::string_view key,
                                                              std::unique_ptr<PDFObject> value) {
  return std::make_unique<ChangeDictionaryEntryAction>(DictionaryOf(item), std::string(key), std::move(value));
}

std::unique_ptr<RollableAction> PDFOutlineHierarchy::SetTitle(Item* item, const std::wstring& title) {
  return SetValue(item, "Title", std::make_unique<PDFObjectLiteral>(std::wstring_view(title)));
}

// Builds a new action tree on each call, and an item without an action gets one with nothing
// loaded. Changes to it reach the item only through SetAction.
std::shared_ptr<PDFActionTree> PDFOutlineHierarchy::GetAction(const Item* item) {
  auto actions = std::make_shared<PDFActionTree>(file_, catalog_);
  if (const PDFObject* a = DictionaryOf(item).Get("A"))
    actions->Load(CPDF_Dictionary(a, NavigationError::Outline, "Wrong Action"));
  return actions;
}

std::unique_ptr<RollableAction> PDFOutlineHierarchy::SetAction(Item* item, const PDFActionTree& actions) {
  const std::shared_ptr<PDFObjectReference> first = actions.GetRootDictionary();
  return SetValue(item, "A", first ? first->Clone() : nullptr);
}

// Returns opaque 0xFFRRGGBB, with black for a missing or malformed array. [1 0.5 0] gives
// 0xFFFF7F00, since 0.5 * 255 = 127.5 is cut to 127. References are not followed, neither for the
// array nor for its components.
std::uint32_t PDFOutlineHierarchy::GetColor(const Item* item) const {
  constexpr std::uint32_t kBlack = 0xFF000000u;
  const PDFObject* c = DictionaryOf(item).Get("C");
  if (!c || c->GetType() != EPOT_Array) return kBlack;
  const auto& array = static_cast<const PDFObjectArray&>(*c);
  if (array.Size() != 3) return kBlack;
  std::uint32_t color = kBlack;
  for (std::size_t i = 0; i < 3; ++i) {
    const PDFObject* element = array.Get(i);
    if (element->GetType() != EPOT_Int && element->GetType() != EPOT_Real) return kBlack;
    const double scaled =
        std::trunc(static_cast<double>(static_cast<const PDFObjectNumber&>(*element).AsReal()) * 255.0);
    // Out-of-range components keep their low 8 bits; beyond 64 bits they count as 0.
    const std::int64_t value = std::fabs(scaled) < 9.0e18 ? static_cast<std::int64_t>(scaled) : 0;
    color |= static_cast<std::uint32_t>(value & 0xFF) << (16 - 8 * i);
  }
  return color;
}

// Stores red, green and blue as reals from 0 to 1. The top byte of `rgb` is ignored, so a value
// from GetColor can be passed as it is.
std::unique_ptr<RollableAction> PDFOutlineHierarchy::SetColor(Item* item, std::uint32_t rgb) {
  auto array = std::make_unique<PDFObjectArray>();
  for (const int shift : {16, 8, 0})
    array->Add(std::make_unique<PDFObjectReal>(static_cast<float>((rgb >> shift) & 0xFF) / 255.0f));
  return SetValue(item, "C", std::move(array));
}

// A missing entry or one that is not a number reads as no flags set.
std::int32_t PDFOutlineHierarchy::GetFlags(const Item* item) const {
  const PDFObject* f = DictionaryOf(item).Get("F");
  if (!f || (f->GetType() != EPOT_Int && f->GetType() != EPOT_Real)) return 0;
  return static_cast<std::int32_t>(static_cast<const PDFObjectNumber&>(*f).AsInteger());
}

std::unique_ptr<RollableAction> PDFOutlineHierarchy::SetFlags(Item* item, std::int32_t flags) {
  return SetValue(item, "F", std::make_unique<PDFObjectInt>(flags));
}

// Positive means open, negative closed. If Count is absent, zero or not an integer, the direct
// children are counted instead, so the item is treated as open and 0 is left for an item without
// children.
std::int32_t PDFOutlineHierarchy::GetCount(const Item* item) const {
  const PDFObjectDictionary& dictionary = DictionaryOf(item);
  if (const PDFObject* count = dictionary.Get("Count"); count && count->GetType() == EPOT_Int) {
    const std::int64_t value = static_cast<const PDFObjectInt&>(*count).GetValue();
    if (value != 0) return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
  }
  std::int32_t children = 0;
  std::set<std::int32_t> seen;
  const PDFObject* link = NonNull(dictionary.Get("First"));
  while (link) {
    const PDFObject* child = link->Resolve(&file_);
    if (!child || child->GetType() == EPOT_Null) break;
    ++children;
    if (child->GetType() != EPOT_Dictionary) break;
    // A chain that comes round again ends where it repeats.
    if (link->GetType() == EPOT_Reference &&
        !seen.insert(static_cast<const PDFObjectReference&>(*link).GetNumber()).second) {
      --children;
      break;
    }
    link = NonNull(static_cast<const PDFObjectDictionary&>(*child).Get("Next"));
  }
  return children;
}

std::unique_ptr<RollableAction> PDFOutlineHierarchy::SetCount(Item* item, std::int32_t count) {
  return SetValue(item, "Count", std::make_unique<PDFObjectInt>(count));
}

// Points `key` of one item at another. A null `other` passes on a null value, as the unlink steps
// do where no neighbour is left.
std::unique_ptr<RollableAction> PDFOutlineHierarchy::SetEntry(Item* target, std::string_view key, const Item* other) {
  return SetValue(target, key, other ? other->GetValue()->Clone() : nullptr);
}

// Sums the changes per node before making any step. Each new Count is worked out from the present
// one, so two steps for the same node would both start from the old number and the later would
// cancel the earlier. `order` keeps the steps in the order of the walk, where the map would sort
// them by address.
void PDFOutlineHierarchy::AddCountSteps(MultipleAction& group,
                                        const std::vector<std::pair<Item*, std::int32_t>>& changes) {
  std::vector<Item*> order;
  std::map<Item*, std::int64_t> totals;
  for (const auto& [start, delta] : changes) {
    for (Item* node = start; node; node = node->GetParent()) {
      if (totals.find(node) == totals.end()) order.push_back(node);
      totals[node] += delta;
      // A closed item hides the change from everything above it.
      if (GetCount(node) < 0) break;
    }
  }
  for (Item* node : order) {
    const std::int64_t total = totals[node];
    // Opposite changes cancel out where their paths meet. Moving 2 lines from an item with count 4
    // to one with count 3 gives 2 and 5, and a shared ancestor gets no step.
    if (total == 0) continue;
    const std::int64_t count = GetCount(node);
    // The size grows with the total whatever the sign: with a total of 1, 4 becomes 5 and -4
    // becomes -5.
    const std::int64_t value = count < 0 ? count - total : count + total;
    group.Add(SetCount(node, static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX))));
  }
}

std::unique_ptr<MultipleAction> PDFOutlineHierarchy::AdjustCounts(Item* item, std::int32_t delta) {
  auto group = std::make_unique<MultipleAction>();
  AddCountSteps(*group, {{item, delta}});
  return group;
}

// A null parent means the root, and a null `prev` means the first place. A `prev` from elsewhere
// is a caller's mistake and throws invalid_argument, unlike errors in the file's data.
std::unique_ptr<MultipleAction> PDFOutlineHierarchy::InsertItem(Item* parent, Item* prev) {
  if (!parent) parent = GetRoot();
  if (prev && prev->GetParent() != parent)
    throw std::invalid_argument(
        "Core::PDFOutlineHierarchy::InsertItem: the previous item is not a child of the parent");
  auto group = std::make_unique<MultipleAction>();
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  // Done at once and not as a step of the group, because the setters below need to load the new
  // dictionary by its reference.
  const std::shared_ptr<PDFObjectReference> reference = file_.AddIndirectObject(dictionary);
  auto node = std::make_unique<Item>(reference);
  // Taken before the node is moved into its action, since the later steps still need to name it.
  Item* item = node.get();
  group->Add(std::make_unique<TreeNodeAction<std::shared_ptr<PDFObjectReference>>>(parent, prev, std::move(node)));
  group->Add(SetTitle(item, L""));
  group->Add(SetEntry(item, "Parent", parent));
  Item* following = nullptr;
  if (prev) {
    group->Add(SetEntry(item, "Prev", prev));
    group->Add(SetEntry(prev, "Next", item));
    // The tree has not changed yet, so this is the item that the new one will push back.
    following = prev->GetNext();
  } else {
    group->Add(SetEntry(parent, "First", item));
    following = parent->GetFirstChild();
  }
  if (following) {
    group->Add(SetEntry(item, "Next", following));
    group->Add(SetEntry(following, "Prev", item));
  } else {
    group->Add(SetEntry(parent, "Last", item));
  }
  // A new item has no children, so it adds exactly one line.
  AddCountSteps(*group, {{parent, 1}});
  return group;
}

// Closes the gap around the item by joining its neighbours, or the parent's First and Last at the
// ends. The item's own links stay, so MoveItem has to rewrite those that change.
void PDFOutlineHierarchy::AddUnlinkSteps(MultipleAction& group, Item* item) {
  Item* parent = item->GetParent();
  Item* prev = item->GetPrev();
  Item* next = item->GetNext();
  if (prev) {
    group.Add(SetEntry(prev, "Next", next));
  } else {
    group.Add(SetEntry(parent, "First", next));
  }
  if (next) {
    group.Add(SetEntry(next, "Prev", prev));
  } else {
    group.Add(SetEntry(parent, "Last", prev));
  }
}

std::unique_ptr<MultipleAction> PDFOutlineHierarchy::RemoveItem(Item* item) {
  if (!item || item == GetRoot() || !item->GetParent())
    throw std::invalid_argument("Core::PDFOutlineHierarchy::RemoveItem: not an item of the outline");
  auto group = std::make_unique<MultipleAction>();
  AddUnlinkSteps(*group, item);
  const std::int32_t count = GetCount(item);
  // An open item takes its visible lines along, a closed one only its own: count 3 gives -4, count
  // -3 gives -1.
  AddCountSteps(*group, {{item->GetParent(), count < 0 ? -1 : -(count + 1)}});
  group->Add(std::make_unique<TreeNodeAction<std::shared_ptr<PDFObjectReference>>>(item));
  return group;
}

std::unique_ptr<MultipleAction> PDFOutlineHierarchy::MoveItem(Item* newParent, Item* prev, Item* item) {
  constexpr const char* kFunction = "Core::PDFOutlineHierarchy::MoveItem: ";
  if (!newParent) newParent = GetRoot();
  if (!item || item == GetRoot() || !item->GetParent())
    throw std::invalid_argument(std::string(kFunction) + "not an item of the outline");
  // Such a move would cut the subtree off from the root and close it into a ring.
  if (item->Contains(newParent)) throw std::invalid_argument(std::string(kFunction) + "an item cannot go below itself");
  if (prev && prev->GetParent() != newParent)
    throw std::invalid_argument(std::string(kFunction) + "the previous item is not a child of the new parent");
  auto group = std::make_unique<MultipleAction>();
  // Already there: after itself, after its own previous item, or first where it is first.
  if (prev == item || (newParent == item->GetParent() && prev == item->GetPrev())) return group;

  Item* oldParent = item->GetParent();
  // Has to come before the new links, as both may write the same entry and the later step must
  // win. With A, B, C and C moved after A, this first makes B the Last; A's Next and B's Prev are
  // then set to C.
  AddUnlinkSteps(*group, item);
  const std::int32_t count = GetCount(item);
  const std::int32_t moved = count < 0 ? 1 : count + 1;
  AddCountSteps(*group, {{oldParent, -moved}, {newParent, moved}});
  group->Add(SetEntry(item, "Parent", newParent));
  Item* following = nullptr;
  if (prev) {
    group->Add(SetEntry(prev, "Next", item));
    following = prev->GetNext();
  } else {
    group->Add(SetEntry(newParent, "First", item));
    following = newParent->GetFirstChild();
  }
  // The unlink steps left the item's own Prev alone, so it is written only if the neighbour
  // differs. Next is treated the same way below.
  if (prev != item->GetPrev()) group->Add(SetEntry(item, "Prev", prev));
  if (following) {
    group->Add(SetEntry(following, "Prev", item));
  } else {
    group->Add(SetEntry(newParent, "Last", item));
  }
  if (following != item->GetNext()) group->Add(SetEntry(item, "Next", following));
  group->Add(std::make_unique<MoveTreeNodeAction<std::shared_ptr<PDFObjectReference>>>(newParent, prev, item));
  return group;
}

// Flips the sign and gives the hidden lines back to the ancestors: -3 becomes 3, and the parent
// gains 3. The item is left out of the walk, which starts at its parent, because its own count
// changes sign and not size.
void PDFOutlineHierarchy::Expand(Item* item) {
  const std::int32_t count = GetCount(item);
  if (count > 0) return;
  MultipleAction group;
  group.Add(SetCount(item, -count));
  if (item->GetParent()) AddCountSteps(group, {{item->GetParent(), -count}});
  group.Apply(nullptr);
}

// The reverse of Expand: with count 3 under a parent showing 5, the item becomes -3 and the parent
// 2.
void PDFOutlineHierarchy::Collapse(Item* item) {
  const std::int32_t count = GetCount(item);
  if (count < 0) return;
  MultipleAction group;
  group.Add(SetCount(item, -count));
  if (item->GetParent()) AddCountSteps(group, {{item->GetParent(), -count}});
  group.Apply(nullptr);
}

// Returns null both for an item without Dest and for one whose destination is rejected with an
// outline exception; other exceptions pass through. Without a catalog there is no source to look
// names up in.
std::shared_ptr<CPDF_Destination> PDFOutlineHierarchy::GetDestination(const Item* item) const {
  const PDFObject* dest = DictionaryOf(item).Get("Dest");
  // A destination array kept in an object of its own is read as well as a direct one.
  if (dest && dest->GetType() == EPOT_Reference) dest = dest->Resolve(&file_);
  if (!dest) return nullptr;
  const NameTree* tree = catalog_ ? &catalog_->GetNameTrees().GetDests() : nullptr;
  CPDF_Named_Destinations* named = catalog_ ? catalog_->GetNamedDestinations() : nullptr;
  try {
    std::unique_ptr<CPDF_Destination> destination = ReadDestinationEntry(*dest, &file_, tree, named);
    return destination ? std::shared_ptr<CPDF_Destination>(std::move(destination)) : nullptr;
  } catch (const COutline_Hierarchy_Exception&) {
    return nullptr;
  }
}

}  // namespace Core
