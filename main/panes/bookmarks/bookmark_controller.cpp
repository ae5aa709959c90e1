/*
 * Presents the document's outline as rows of a tree pane and turns clicks, menu picks, drags and
 * property edits into changes of that outline. The controller keeps no copy of the tree: queries
 * go to the outline of whatever document the services return at that moment, and tree handles are
 * the outline's own items, with the root standing as null. An edit builds a group of actions,
 * applies it to the document and then passes it to Commit, which records it as one history step.
 * Expanding and collapsing change the outline directly and bypass Commit.
 */
#include "main/panes/bookmarks/bookmark_controller.h"

#include <exception>

#include "core/document/actions/pdf_action_go_to.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/document/names/destination.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "main/command/command_ids.h"
#include "main/controls/properties/property.h"
#include "main/document/edits/history_step.h"
#include "main/panes/bookmarks/bookmarks_pane_view.h"
#include "main/panes/bookmarks/first_visible_bookmark_action.h"
#include "main/panes/bookmarks/marked_bookmark_action.h"
#include "platform/ui/menu.h"

namespace Panes {

namespace {

// 0x00BBGGRR of the property from 0xAARRGGBB, and back.
unsigned long ToColorRef(std::uint32_t argb) { return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF); }
// Sets alpha to opaque, since the incoming value has none. Pure red arrives as 0x000000FF, its low
// byte moves up 16 bits, and the result is 0xFFFF0000.
std::uint32_t FromColorRef(unsigned long bgr) {
  return 0xFF000000u | static_cast<std::uint32_t>((bgr & 0xFF) << 16 | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

}  // namespace

// Marked, Visible, SetDestination, UpdatePropertiesView and GetProperties call shared_from_this,
// so the object must be owned by a shared_ptr before any of them runs. None of them may be called
// from this constructor.
BookmarkController::BookmarkController(Services services, std::shared_ptr<BookmarksPaneView> pane)
    : services_(std::move(services)), pane_(std::move(pane)) {
  LoadImages();
}

// Null without a document service or an open document, and callers must check for it. The result
// is looked up afresh on each call, so do not keep it across a change of document.
Core::PDFOutlineHierarchy* BookmarkController::GetOutline() const {
  Core::Document* document = services_.document ? services_.document() : nullptr;
  return document ? document->GetOutlines() : nullptr;
}

Controls::TreeView* BookmarkController::GetTreeView() const { return pane_.get(); }

// Frees the old picture first, so a reload without a loadImage service leaves the image released.
// GetImage hands out the address of this same member for all rows, and that address does not
// change on reload.
void BookmarkController::LoadImages() {
  image_.Release();
  if (services_.loadImage) services_.loadImage(image_);
}

// Turns an outline item into a tree handle. The root is not a row, so it becomes null, which is
// how GetParent reports that a row is at the top level. NodeOf is the way back.
Controls::TreeItem BookmarkController::Handle(Item* item) const {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  return !outline || item == outline->GetRoot() ? nullptr : item;
}

// Reads a null handle as the root, so callers can pass null to mean the top level. The result is
// null only when there is no outline.
BookmarkController::Item* BookmarkController::NodeOf(Item* parent) const {
  if (parent) return parent;
  Core::PDFOutlineHierarchy* outline = GetOutline();
  return outline ? outline->GetRoot() : nullptr;
}

// The selection lives in the pane, not here. Null covers both no pane and nothing selected.
BookmarkController::Item* BookmarkController::GetSelected() const {
  return pane_ ? ItemOf(pane_->GetSelectedItem()) : nullptr;
}

BookmarkController::Item* BookmarkController::GetTop() const { return pane_ ? ItemOf(pane_->GetTopItem()) : nullptr; }

// Without a text service the key itself is shown, so a caption is still there to display.
std::wstring BookmarkController::Text(const wchar_t* key) const {
  return services_.textOf ? services_.textOf(key) : std::wstring(key);
}

bool BookmarkController::IsEmpty() {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  return !outline || !outline->HasItems();
}

Controls::TreeItem BookmarkController::GetParent(Controls::TreeItem item) {
  return item ? Handle(ItemOf(item)->GetParent()) : nullptr;
}

Controls::TreeItem BookmarkController::GetFirst() {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  return outline ? outline->GetRoot()->GetFirstChild() : nullptr;
}

Controls::TreeItem BookmarkController::GetPrevSibling(Controls::TreeItem item) {
  return item ? ItemOf(item)->GetPrev() : nullptr;
}
Controls::TreeItem BookmarkController::GetNextSibling(Controls::TreeItem item) {
  return item ? ItemOf(item)->GetNext() : nullptr;
}

// A null item asks for the top level, because NodeOf swaps it for the root. HasChildren differs:
// it answers false for null.
Controls::TreeItem BookmarkController::GetFirstChild(Controls::TreeItem item) {
  Item* node = NodeOf(ItemOf(item));
  return node ? node->GetFirstChild() : nullptr;
}

Controls::TreeItem BookmarkController::GetLastChild(Controls::TreeItem item) {
  Item* node = NodeOf(ItemOf(item));
  return node ? node->GetLastChild() : nullptr;
}

bool BookmarkController::HasChildren(Controls::TreeItem item) { return item && ItemOf(item)->GetFirstChild(); }

const Graphics::SmartBitmap* BookmarkController::GetImage(Controls::TreeItem) { return &image_; }

std::wstring BookmarkController::GetText(Controls::TreeItem item) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  return outline && item ? outline->GetTitle(ItemOf(item)) : std::wstring();
}

// Builds a new font per call from a copy of the pane's font, so styling one row cannot alter the
// others. Bit 1 of the flags is italic and bit 2 is bold: flags 3 give an italic font of weight
// 700, flags 0 an upright one of weight 400.
std::shared_ptr<const Controls::TreeFont> BookmarkController::GetFont(Controls::TreeItem item) {
  auto font =
      std::make_shared<Controls::TreeFont>(pane_ && pane_->GetFont() ? *pane_->GetFont() : Controls::TreeFont{});
  Core::PDFOutlineHierarchy* outline = GetOutline();
  const std::int32_t flags = outline && item ? outline->GetFlags(ItemOf(item)) : 0;
  font->italic = (flags & 1) != 0;
  font->weight = (flags & 2) ? 700 : 400;
  return font;
}

// Opaque black stands in when there is no outline or no item.
std::uint32_t BookmarkController::GetTextColor(Controls::TreeItem item) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  return outline && item ? outline->GetColor(ItemOf(item)) : 0xFF000000;
}

bool BookmarkController::IsExpanded(Controls::TreeItem item) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  return outline && item && outline->IsOpen(ItemOf(item));
}

// Does nothing on a row that is already open, which spares a redraw. The new state goes straight
// to the outline, with no undo step and no modified mark from here.
void BookmarkController::Expand(Controls::TreeItem item) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  if (!outline || !item || IsExpanded(item)) return;
  outline->Expand(ItemOf(item));
  if (pane_) pane_->Redraw();
}

void BookmarkController::Collapse(Controls::TreeItem item) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  if (!outline || !item || !IsExpanded(item)) return;
  outline->Collapse(ItemOf(item));
  if (pane_) pane_->Redraw();
}

// A row without children is left alone, so its open state is not flipped when there is nothing to
// show.
void BookmarkController::Toggle(Controls::TreeItem item) {
  if (!HasChildren(item)) return;
  if (IsExpanded(item)) {
    Collapse(item);
  } else {
    Expand(item);
  }
}

void BookmarkController::OnSelectionChanged(Controls::TreeItem) { UpdatePropertiesView(); }

void BookmarkController::OnClick(Controls::TreeItem) { Activate(); }

// Works on the pane's selected row rather than on a handle from the click, so the selection must
// be set before this is called. It gathers the actions first, runs them if there are any, and
// gives the focus to the pane after that. Focus and notification happen even when the bookmark has
// nothing to run.
void BookmarkController::Activate() {
  Item* selected = GetSelected();
  Core::PDFOutlineHierarchy* outline = GetOutline();
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!selected || !outline || !document) return;
  UpdatePropertiesView();
  std::vector<std::shared_ptr<Core::PDFAction>> actions;
  // A destination wins over an action list: the list is not run then.
  if (const auto destination = outline->GetDestination(selected)) {
    actions.push_back(
        std::make_shared<Core::PDFActionGoTo>(document->GetPDFFile(), document->GetRoot().get(), *destination));
  } else {
    // Covers only the reading of the list. An exception thrown while the actions run is not caught
    // here.
    try {
      actions = outline->GetAction(selected)->GetActions();
    } catch (const std::exception&) {
      // An action list that cannot be read does nothing.
    }
  }
  if (!actions.empty() && services_.runActions) services_.runActions(actions);
  if (pane_) pane_->GetWindow().SetFocus();
  if (services_.notify) services_.notify(CommandId::kFittingGroup);
}

// Shows the menu and carries out the pick in the same call. Where the document may not be changed
// there is no menu at all; without an isAllowed service it counts as allowed.
void BookmarkController::OnContextMenu(Math::IntegerPoint client) {
  if (services_.isAllowed && !services_.isAllowed(kChangeDocument, true)) return;
  UpdatePropertiesView();
  if (!pane_ || !services_.popupMenu) return;
  const Controls::TreeHitInfo hit = pane_->HitTest(client);
  Item* item = nullptr;
  Platform::Ui::Menu menu;
  // Menu captions are looked up under the command number written in decimal; without a text
  // service that number is the caption.
  const auto add = [&](int id) {
    menu.Append(id, services_.textOf ? services_.textOf(std::to_wstring(id)) : std::to_wstring(id));
  };
  // Both tests are needed: a hit can name a row without lying on the item itself, and such a point
  // gets the menu for empty space.
  if (hit.item && (hit.flags & TreeHit::OnItem)) {
    item = ItemOf(hit.item);
    // Selects the row before the menu opens, so that commands relying on the selection, such as
    // SetDestination's later check, meet the row that was clicked.
    pane_->SelectItem(item);
    add(kAddChild);
    add(kAddBefore);
    add(kAddAfter);
    menu.AppendSeparator();
    add(kRename);
    menu.AppendSeparator();
    add(kRemove);
    add(kRemoveAll);
    menu.AppendSeparator();
    // The last argument is false without a pickDestination service, in which case SetDestination
    // would return without doing anything.
    menu.Append(kSetDestination, services_.textOf ? services_.textOf(L"4616") : L"4616",
                static_cast<bool>(services_.pickDestination));
    add(kProperties);
  } else {
    add(IsEmpty() ? kAddBookmark : kRemoveAll);
  }
  // The item is still null when the click missed the rows, but that menu offers only kAddBookmark
  // or kRemoveAll, and neither uses it. A new case that needs the item must be added to the first
  // menu only.
  switch (services_.popupMenu(menu, client)) {
    case kAddChild: AddChild(item); break;
    case kAddBefore: AddBefore(item); break;
    case kAddAfter: AddAfter(item); break;
    case kRename: pane_->BeginEdit(item); break;
    case kRemove: Remove(item); break;
    case kRemoveAll: RemoveAll(); break;
    case kSetDestination: SetDestination(item); break;
    case kProperties:
      if (services_.showProperties) services_.showProperties();
      break;
    case kAddBookmark: AddChild(nullptr); break;
    default: break;
  }
}

void BookmarkController::OnRename(Controls::TreeItem item, const std::wstring& text) { Rename(ItemOf(item), text); }

// Refuses the present parent, and any target inside the dragged branch, since a branch cannot
// become its own descendant.
bool BookmarkController::CanDropOn(Controls::TreeItem target, Controls::TreeItem dragged) {
  if (!target || !dragged || target == dragged) return false;
  return ItemOf(dragged)->GetParent() != target && !ItemOf(dragged)->Contains(ItemOf(target));
}

// Besides impossible moves, this refuses those that would change nothing. With siblings A and B, A
// before B is refused because B's previous item is already A, while B before A is accepted. The
// Move methods rely on this check.
bool BookmarkController::CanMoveTo(Controls::TreeItem target, Controls::TreeItem dragged, int position) {
  if (!target || !dragged || target == dragged || ItemOf(dragged)->Contains(ItemOf(target))) return false;
  Item* x = ItemOf(target);
  switch (position) {
    case TreeMove::Before: return x->GetPrev() != dragged;
    case TreeMove::After: return x->GetNext() != dragged;
    case TreeMove::Into: return x->GetLastChild() != dragged;
    default: return false;
  }
}

// The argument order turns round here: the tree passes the target first, the methods below take
// the dragged item first.
void BookmarkController::MoveTo(Controls::TreeItem target, Controls::TreeItem dragged, int position) {
  switch (position) {
    case TreeMove::Before: MoveBefore(ItemOf(dragged), ItemOf(target)); break;
    case TreeMove::After: MoveAfter(ItemOf(dragged), ItemOf(target)); break;
    case TreeMove::Into: MoveInto(ItemOf(dragged), ItemOf(target)); break;
    default: break;
  }
}

// Without a permission service, renaming is allowed.
bool BookmarkController::CanRename() { return !services_.isAllowed || services_.isAllowed(kRenameBookmarks, false); }

// Makes the step that carries the marked row through undo and redo. Groups using it add mode 1
// before the change, with the row marked earlier, and mode 0 after it, with the row to mark then.
// Keep that order when writing a new edit. The step holds a shared reference to this controller.
std::unique_ptr<Core::RollableAction> BookmarkController::Marked(int mode, Item* item) {
  return std::make_unique<MarkedBookmarkAction>(mode, std::static_pointer_cast<BookmarkController>(shared_from_this()),
                                                item);
}

// The counterpart of Marked for the pane's top row, with the same use of modes 1 and 0.
std::unique_ptr<Core::RollableAction> BookmarkController::Visible(int mode, Item* item) {
  return std::make_unique<FirstVisibleBookmarkAction>(
      mode, std::static_pointer_cast<BookmarkController>(shared_from_this()), item);
}

// Expects a group whose steps have already been applied: it records them and does not run them.
// The undo and redo commands are refreshed last, once the history holds the new step. With no
// document the group is dropped.
void BookmarkController::Commit(std::unique_ptr<Core::MultipleAction> group) {
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!document) return;
  if (services_.markModified) services_.markModified();
  Documents::Edits::RecordStep(*document, std::move(group));
  if (services_.refresh)
    for (int command : {CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}) services_.refresh(command);
}

// Inserts a bookmark under parent after prev; a null parent means the top level and a null prev
// the first place. Steps are applied one by one as they are built, because the title and the extra
// steps need an item that exists only after the insertion. For that reason the finished group must
// not be applied again.
void BookmarkController::AddItem(Item* parent, Item* prev, const std::function<Item*()>& created,
                                 const std::function<void(Item*, Core::MultipleAction&)>& more) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!outline || !document) return;
  Item* selected = GetSelected();
  auto group = std::make_unique<Core::MultipleAction>();
  group->Add(Marked(1, selected));
  group->Add(Visible(1, GetTop()));
  auto insert = outline->InsertItem(NodeOf(parent), prev);
  insert->Apply(document);
  group->Add(std::move(insert));
  // Looks the new item up by its position, so this has to follow the insertion directly. Each
  // caller supplies a function that finds the place it asked for.
  Item* item = created();
  auto title = outline->SetTitle(item, Text(L"IDS_BOOKMARKS_NEWBOOKMARKNAME"));
  title->Apply(document);
  group->Add(std::move(title));
  if (more) more(item, *group);
  // Marks the row that was selected before, not the new bookmark.
  auto marked = Marked(0, selected);
  marked->Apply(document);
  group->Add(std::move(marked));
  Commit(std::move(group));
}

// Appends as the last child, or at the top level for null. With children A and B, prev is B; the
// function runs after the insertion, when the last child is the new item.
void BookmarkController::AddChild(Item* item) {
  Item* parent = NodeOf(item);
  if (!parent) return;
  AddItem(item, parent->GetLastChild(), [parent] { return parent->GetLastChild(); });
}

// Goes after the item's previous sibling, or first when there is none. Once inserted, the new
// bookmark is the item's previous sibling, which is how it is found.
void BookmarkController::AddBefore(Item* item) {
  if (!item) return;
  AddItem(ItemOf(Handle(item->GetParent())), item->GetPrev(), [item] { return item->GetPrev(); });
}

void BookmarkController::AddAfter(Item* item) {
  if (!item) return;
  AddItem(ItemOf(Handle(item->GetParent())), item, [item] { return item->GetNext(); });
}

void BookmarkController::AddBookmarkAtPoint(const std::optional<Controls::BookmarksPanePort::Target>& target) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!outline || !document) return;
  // The target goes in with the bookmark: undone, both go; redone, both come back.
  const auto goTo = [&](Item* item, Core::MultipleAction& group) {
    // Without a target, or when its page is not found, the bookmark is still added, only without
    // an action.
    Core::IDocumentPage* page = target ? document->GetPage(target->page) : nullptr;
    if (!item || !page) return;
    std::shared_ptr<Core::PDFActionTree> actions = outline->GetAction(item);
    actions->Clear();
    actions->AddGoTo(
        Core::CPDF_Destination(page->GetLeaf().GetOwnReference(), target->point.x, target->point.y, target->zoom));
    auto step = outline->SetAction(item, *actions);
    step->Apply(document);
    group.Add(std::move(step));
  };
  Item* root = outline->GetRoot();
  // Before the top row; an outline the pane does not show from a row yet, before its first item.
  Item* top = IsEmpty() ? nullptr : (GetTop() ? GetTop() : root->GetFirstChild());
  if (!top) {
    // An empty outline has no row to insert before, so the bookmark becomes the root's last child.
    AddItem(
        nullptr, root->GetLastChild(), [root] { return root->GetLastChild(); }, goTo);
    return;
  }
  AddItem(
      ItemOf(Handle(top->GetParent())), top->GetPrev(), [top] { return top->GetPrev(); }, goTo);
}

// Unlike AddItem, builds all its steps first and applies them together, since none of them needs
// the result of another.
void BookmarkController::Remove(Item* item) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!outline || !document || !item) return;
  Item* parent = ItemOf(Handle(item->GetParent()));
  // Picks the row to mark afterwards while the item's links are still intact: the previous
  // sibling, else the parent, else the next sibling. For top-level A, B, C, removing B marks A and
  // removing A marks B. Removing the first child of P marks P, and removing the only bookmark
  // leaves null.
  Item* next = item->GetPrev() ? item->GetPrev() : parent ? parent : item->GetNext();
  Item* top = GetTop();
  Item* newTop = item == top ? next : top;
  auto group = std::make_unique<Core::MultipleAction>();
  group->Add(Marked(1, item));
  group->Add(Visible(1, top));
  group->Add(outline->RemoveItem(item));
  group->Add(Visible(0, newTop));
  group->Add(Marked(0, next));
  group->Apply(document);
  Commit(std::move(group));
}

void BookmarkController::RemoveAll() {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!outline || !document) return;
  auto group = std::make_unique<Core::MultipleAction>();
  group->Add(Marked(1, GetSelected()));
  group->Add(Visible(1, GetTop()));
  // Each removal is built on the outline the one before left.
  while (Item* first = outline->GetRoot()->GetFirstChild()) {
    // Applying inside the loop is what ends it: the condition reads the live outline, so a removal
    // that was only collected would leave the same first child there forever.
    auto remove = outline->RemoveItem(first);
    remove->Apply(document);
    group->Add(std::move(remove));
  }
  auto visible = Visible(0, nullptr);
  visible->Apply(document);
  group->Add(std::move(visible));
  auto marked = Marked(0, nullptr);
  marked->Apply(document);
  group->Add(std::move(marked));
  Commit(std::move(group));
}

// Makes no check of its own on whether the move is possible, so callers ask CanMoveTo first. A
// null newParent means the top level, and the selection stays on the same item.
void BookmarkController::Move(Item* dragged, Item* newParent, Item* prev) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!outline || !document || !dragged) return;
  Item* selected = GetSelected();
  auto group = std::make_unique<Core::MultipleAction>();
  group->Add(Marked(1, selected));
  group->Add(Visible(1, GetTop()));
  group->Add(outline->MoveItem(NodeOf(newParent), prev, dragged));
  group->Add(Marked(0, selected));
  group->Apply(document);
  Commit(std::move(group));
}

// CanMoveTo has ruled out that the target's previous sibling is the dragged item, so the item is
// never placed after itself. For A, B, C, moving C before B passes A as prev and gives A, C, B.
void BookmarkController::MoveBefore(Item* dragged, Item* target) {
  if (!CanMoveTo(target, dragged, TreeMove::Before)) return;
  Move(dragged, ItemOf(Handle(target->GetParent())), target->GetPrev());
}

void BookmarkController::MoveAfter(Item* dragged, Item* target) {
  if (!CanMoveTo(target, dragged, TreeMove::After)) return;
  Move(dragged, ItemOf(Handle(target->GetParent())), target);
}

void BookmarkController::MoveInto(Item* dragged, Item* target) {
  if (!CanMoveTo(target, dragged, TreeMove::Into)) return;
  Move(dragged, target, target->GetLastChild());
}

// An unchanged title returns early, so ending an edit without typing leaves no undo step and no
// modified mark. The properties are refreshed at the end because a rename can also come from the
// tree.
void BookmarkController::Rename(Item* item, const std::wstring& text) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!outline || !document || !item || outline->GetTitle(item) == text) return;
  auto group = std::make_unique<Core::MultipleAction>();
  group->Add(Marked(1, item));
  group->Add(outline->SetTitle(item, text));
  group->Add(Marked(0, item));
  group->Apply(document);
  Commit(std::move(group));
  UpdatePropertiesView();
}

// Writes the whole flags value with the bits GetFont reads: bold alone is 2, italic alone 1, both
// 3.
void BookmarkController::SetStyle(Item* item, bool bold, bool italic) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!outline || !document || !item) return;
  auto group = std::make_unique<Core::MultipleAction>();
  group->Add(Marked(1, item));
  group->Add(outline->SetFlags(item, (bold ? 2 : 0) | (italic ? 1 : 0)));
  group->Add(Marked(0, item));
  group->Apply(document);
  Commit(std::move(group));
}

// Drops the alpha byte before storing, so 0xFFFF0000 goes in as 0x00FF0000.
void BookmarkController::SetColor(Item* item, std::uint32_t argb) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!outline || !document || !item) return;
  auto group = std::make_unique<Core::MultipleAction>();
  group->Add(Marked(1, item));
  group->Add(outline->SetColor(item, argb & 0xFFFFFF));
  group->Add(Marked(0, item));
  group->Apply(document);
  Commit(std::move(group));
  if (pane_) pane_->Redraw();
}

// Replaces the bookmark's whole action tree as one undo step. The group carries no Marked steps.
void BookmarkController::SetAction(Item* item, const Core::PDFActionTree& actions) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  Core::Document* document = services_.document ? services_.document() : nullptr;
  if (!outline || !document || !item) return;
  auto group = std::make_unique<Core::MultipleAction>();
  group->Add(outline->SetAction(item, actions));
  group->Apply(document);
  Commit(std::move(group));
}

void BookmarkController::SetDestination(Item* item) {
  Core::PDFOutlineHierarchy* outline = GetOutline();
  if (!outline || !item || !services_.pickDestination) return;
  // The click adds one GoTo to an empty tree, which then replaces the bookmark's action.
  std::shared_ptr<Core::PDFActionTree> actions = outline->GetAction(item);
  actions->Clear();
  // The answer may come after the controller is gone, so the callback holds it weakly. It does own
  // the action tree, which must live until the pick is done.
  const std::weak_ptr<BookmarkController> weak = std::static_pointer_cast<BookmarkController>(shared_from_this());
  services_.pickDestination(actions, [weak, item, actions](bool added) {
    const auto self = weak.lock();
    // The bookmark must still be the one shown selected: one removed meanwhile is not touched.
    if (self && added && self->GetSelected() == item) self->SetAction(item, *actions);
  });
}

// Shows this controller as the object when a row is selected and clears the view otherwise. With
// no view or no document the view is left as it was. The signal fires after ShowObject, telling
// connected properties to read their values again.
void BookmarkController::UpdatePropertiesView() {
  const auto view = services_.propertiesView ? services_.propertiesView() : nullptr;
  if (!view || !services_.document || !services_.document()) return;
  if (GetSelected()) {
    view->ShowObject(std::static_pointer_cast<BookmarkController>(shared_from_this()));
    propertiesChanged_();
  } else {
    view->ShowObject(nullptr);
  }
}

// The properties hold the controller only weakly, so they can outlive it: getters then return
// defaults and setters do nothing.
std::shared_ptr<Controls::Properties> BookmarkController::GetProperties() {
  const std::weak_ptr<BookmarkController> weak = std::static_pointer_cast<BookmarkController>(shared_from_this());
  const auto connect = [weak](Controls::BaseProperty::Callback callback) {
    const auto self = weak.lock();
    return self ? self->propertiesChanged_.connect(std::move(callback)) : boost::signals2::connection();
  };
  // Each getter and setter works on the bookmark selected when it runs.
  const auto with = [weak](auto call) {
    // Wraps a function so that it receives the controller, outline and selected item, any of which
    // may be null. A non-null item implies that the other two are non-null as well, which is why
    // the functions below mostly test the item alone.
    return [weak, call](auto&&... args) {
      const auto self = weak.lock();
      Core::PDFOutlineHierarchy* outline = self ? self->GetOutline() : nullptr;
      Item* item = outline ? self->GetSelected() : nullptr;
      return call(self.get(), outline, item, args...);
    };
  };

  auto appearance = std::make_shared<Controls::PropertyGroup>();
  appearance->name = Text(L"IDS_FORM_PROPERTIES_APPEARANCE");
  appearance->AddProperty(Controls::MakeProperty<std::wstring>(
      Text(L"Title"), connect, with([](BookmarkController* self, Core::PDFOutlineHierarchy*, Item* item) {
        return item ? self->GetText(item) : std::wstring();
      }),
      with([](BookmarkController* self, Core::PDFOutlineHierarchy*, Item* item, const std::wstring& text) {
        if (item) self->Rename(item, text);
      })));
  appearance->AddProperty(Controls::MakeProperty<Controls::EnumList>(
      Text(L"IDC_BOOKMARKDLG_STYLE"), connect,
      with([](BookmarkController* self, Core::PDFOutlineHierarchy* outline, Item* item) {
        Controls::EnumList list;
        if (!self) return list;
        // With nothing selected the value is -1, which matches none of the four entries; the
        // setter ignores it in turn.
        list.value = item ? outline->GetFlags(item) : -1;
        list.items = {{0, self->Text(L"IDS_PLAIN")},
                      {1, self->Text(L"IDS_ITALIC")},
                      {2, self->Text(L"IDS_BOLD")},
                      {3, self->Text(L"IDS_BOLD_AND_ITALIC")}};
        return list;
      }),
      with([](BookmarkController* self, Core::PDFOutlineHierarchy*, Item* item, const Controls::EnumList& list) {
        // The entry numbers are the flag bits themselves: 3 has bits 2 and 1 set, so it means bold
        // and italic.
        if (item && list.value >= 0 && list.value <= 3) self->SetStyle(item, list.value & 2, list.value & 1);
      })));
  appearance->AddProperty(Controls::MakeProperty<unsigned long>(
      Text(L"IDC_BOOKMARKDLG_COLOR"), connect,
      with([](BookmarkController*, Core::PDFOutlineHierarchy* outline, Item* item) {
        return item ? ToColorRef(outline->GetColor(item)) : 0ul;
      }),
      with([](BookmarkController* self, Core::PDFOutlineHierarchy*, Item* item, const unsigned long& bgr) {
        if (item) self->SetColor(item, FromColorRef(bgr));
      })));

  auto events = std::make_shared<Controls::PropertyGroup>();
  events->name = Text(L"ID_FORM_PROPERTIES_EVENTS");
  const std::wstring caption = Text(L"ID_FORM_PROPERTIES_EVENT_ACTION");
  // The editor changes a copy of the bookmark's actions in place; the row's commit writes the copy
  // back as one undo step.
  events->AddProperty(Controls::MakeProperty<Controls::EventDialog>(
      caption, connect, with([caption](BookmarkController*, Core::PDFOutlineHierarchy* outline, Item* item) {
        Controls::EventDialog dialog;
        dialog.caption = caption;
        dialog.actions = std::make_shared<std::vector<std::wstring>>();
        // Without a bookmark the dialog keeps its caption and an empty list but gets no tree, and
        // the setter skips a dialog without one.
        if (!item) return dialog;
        try {
          dialog.tree = outline->GetAction(item);
          for (const auto& action : dialog.tree->GetActions())
            if (action) dialog.actions->push_back(action->GetDisplayName());
        } catch (const std::exception&) {
          // Clearing the tree keeps the setter from writing back over actions that could not be
          // read.
          dialog.tree = nullptr;
        }
        return dialog;
      }),
      with([](BookmarkController* self, Core::PDFOutlineHierarchy*, Item* item, const Controls::EventDialog& dialog) {
        if (item && dialog.tree) self->SetAction(item, *dialog.tree);
      })));

  auto list = std::make_shared<Controls::PropertyList>();
  list->number = Controls::PropertyList::kProperties;
  list->groups = {appearance, events};
  auto properties = std::make_shared<Controls::Properties>();
  properties->lists.push_back(list);
  return properties;
}

}  // namespace Panes
