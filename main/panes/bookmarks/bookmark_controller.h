#pragma once
// The bookmarks pane's controller: the rows of the document's outline and every edit of it. The
// outline is never cached: each call reads it from the document, and does nothing once the
// document is gone. Each edit is one group of undo steps in the document's history (with the
// pane's selection and top row put back on undo), marks the document modified and is saved with
// it; opening and closing a bookmark writes its Count at once, outside the history.
//
// A click or Enter goes to a bookmark's destination, else runs its action list, always through
// the document view's action port (which never starts a program). The selected bookmark's title,
// style, colour and actions show in the properties pane. GUI thread only.

#include <boost/signals2/signal.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/document/outlines/pdf_outline_hierarchy.h"
#include "graphics/smart_bitmap.h"
#include "main/command/permissions/permission.h"
#include "main/controls/bookmarks_pane_port.h"
#include "main/controls/properties/propertiable.h"
#include "main/controls/properties_pane_port.h"
#include "main/controls/trees/tree_view_controller.h"

namespace Core {
class Document;
class PDFAction;
class PDFActionTree;
}  // namespace Core

namespace Platform::Ui {
class Menu;
}

namespace Panes {

class BookmarksPaneView;

class BookmarkController : public Controls::TreeViewController, public Controls::Propertiable {
 public:
  using Item = Core::PDFOutlineHierarchy::Item;

  // Command ids of the bookmark menu.
  static constexpr int kAddChild = 4611, kAddBefore = 4612, kAddAfter = 4613, kRename = 4614, kRemove = 4615;
  static constexpr int kSetDestination = 4616, kProperties = 4617, kAddBookmark = 4618, kRemoveAll = 4620;
  // Permission kinds: changing the document, renaming bookmarks.
  static constexpr unsigned kChangeDocument = Command::Permission::kModifyContents,
                            kRenameBookmarks = Command::Permission::kRenameBookmark;

  // What the controller reaches of the program. Unset functions do nothing.
  struct Services {
    // The document; null once it is gone.
    std::function<Core::Document*()> document;
    std::function<void()> markModified;
    std::function<void(int command)> refresh;
    std::function<void(int group)> notify;
    // The document view's action port.
    std::function<void(const std::vector<std::shared_ptr<Core::PDFAction>>&)> runActions;
    // Starts a pick of a target in the document's view, added to the tree; the callback is told
    // whether one was. Without it "Set Destination" is disabled.
    std::function<void(std::shared_ptr<Core::PDFActionTree>, std::function<void(bool added)>)> pickDestination;
    std::function<std::shared_ptr<Controls::PropertiesPanePort>()> propertiesView;
    std::function<bool(unsigned kind, bool report)> isAllowed;
    std::function<std::wstring(const std::wstring& key)> textOf;
    // Shows a menu at a client point of the pane; the chosen command, 0 for none.
    std::function<int(const Platform::Ui::Menu& menu, Math::IntegerPoint client)> popupMenu;
    // Shows the properties pane without giving it the focus.
    std::function<void()> showProperties;
    std::function<void(Graphics::SmartBitmap& image)> loadImage;
  };

  BookmarkController(Services services, std::shared_ptr<BookmarksPaneView> pane);

  BookmarksPaneView* GetPane() const { return pane_.get(); }
  // The menu needs the pane's window, made after the services.
  void SetPopupMenu(std::function<int(const Platform::Ui::Menu&, Math::IntegerPoint)> popup) {
    services_.popupMenu = std::move(popup);
  }
  Core::PDFOutlineHierarchy* GetOutline() const;

  void LoadImages() override;
  bool IsEmpty() override;
  void Activate() override;
  Controls::TreeItem GetParent(Controls::TreeItem item) override;
  Controls::TreeItem GetFirst() override;
  Controls::TreeItem GetPrevSibling(Controls::TreeItem item) override;
  Controls::TreeItem GetNextSibling(Controls::TreeItem item) override;
  Controls::TreeItem GetFirstChild(Controls::TreeItem item) override;
  Controls::TreeItem GetLastChild(Controls::TreeItem item) override;
  bool HasChildren(Controls::TreeItem item) override;
  const Graphics::SmartBitmap* GetImage(Controls::TreeItem item) override;
  std::wstring GetText(Controls::TreeItem item) override;
  std::shared_ptr<const Controls::TreeFont> GetFont(Controls::TreeItem item) override;
  std::uint32_t GetTextColor(Controls::TreeItem item) override;
  bool IsExpanded(Controls::TreeItem item) override;
  void Expand(Controls::TreeItem item) override;
  void Collapse(Controls::TreeItem item) override;
  // Only an item with children opens or closes.
  void Toggle(Controls::TreeItem item) override;
  void OnSelectionChanged(Controls::TreeItem previous) override;
  void OnClick(Controls::TreeItem item) override;
  void OnContextMenu(Math::IntegerPoint client) override;
  void OnRename(Controls::TreeItem item, const std::wstring& text) override;
  bool CanDropOn(Controls::TreeItem target, Controls::TreeItem dragged) override;
  bool CanMoveTo(Controls::TreeItem target, Controls::TreeItem dragged, int position) override;
  void MoveTo(Controls::TreeItem target, Controls::TreeItem dragged, int position) override;
  bool CanRename() override;

  // A new bookmark titled "Untitled": the last child of `item` (the last top-level one for
  // null), before or after `item`. The selection stays.
  void AddChild(Item* item);
  void AddBefore(Item* item);
  void AddAfter(Item* item);
  // A new bookmark going to a point of a page (XYZ at its zoom), made from the document view's
  // menu: before the top row, the only one in an empty outline. Without a target, or when its
  // page is gone, it has no action. The bookmark and its action are one undo step.
  void AddBookmarkAtPoint(const std::optional<Controls::BookmarksPanePort::Target>& target);
  // Takes out the item with its subtree; the previous sibling, else the parent, else the next
  // sibling is selected.
  void Remove(Item* item);
  void RemoveAll();
  void MoveBefore(Item* dragged, Item* target);
  void MoveAfter(Item* dragged, Item* target);
  void MoveInto(Item* dragged, Item* target);
  // Nothing when the title is the same, character for character.
  void Rename(Item* item, const std::wstring& text);
  void SetStyle(Item* item, bool bold, bool italic);
  // 0xFFRRGGBB; the top byte is ignored.
  void SetColor(Item* item, std::uint32_t argb);
  void SetAction(Item* item, const Core::PDFActionTree& actions);
  // The bookmark's action becomes one GoTo to a target the user clicks in the view.
  void SetDestination(Item* item);
  void UpdatePropertiesView();
  // The selected bookmark's title, style, colour and actions.
  std::shared_ptr<Controls::Properties> GetProperties() override;

  Item* GetSelected() const;

 protected:
  Controls::TreeView* GetTreeView() const override;

 private:
  static Item* ItemOf(Controls::TreeItem item) { return static_cast<Item*>(item); }
  // Null for the outline's root (the Outlines dictionary).
  Controls::TreeItem Handle(Item* item) const;
  // The outline's node of a parent handle: the root for null.
  Item* NodeOf(Item* parent) const;
  Item* GetTop() const;
  std::wstring Text(const wchar_t* key) const;
  // `more` adds further applied steps for the new item to the same undo step.
  void AddItem(Item* parent, Item* prev, const std::function<Item*()>& created,
               const std::function<void(Item*, Core::MultipleAction&)>& more = nullptr);
  void Move(Item* dragged, Item* newParent, Item* prev);
  // Puts the applied group into the history, marks the document and refreshes the commands.
  void Commit(std::unique_ptr<Core::MultipleAction> group);
  std::unique_ptr<Core::RollableAction> Marked(int mode, Item* item);
  std::unique_ptr<Core::RollableAction> Visible(int mode, Item* item);

  Services services_;
  std::shared_ptr<BookmarksPaneView> pane_;
  Graphics::SmartBitmap image_;
  boost::signals2::signal<void()> propertiesChanged_;
};

}  // namespace Panes
