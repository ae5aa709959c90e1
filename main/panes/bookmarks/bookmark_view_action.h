#pragma once
// The base of the undo steps that put the bookmarks pane's view back with an outline edit. Built with mode 1 a step
// acts only when its group is undone, with mode 0 only when the group is applied or redone. The
// controller is held weakly: once it is gone the steps do nothing.

#include <memory>

#include "core/document/history/rollable_action.h"
#include "core/document/outlines/pdf_outline_hierarchy.h"

namespace Panes {

class BookmarkController;

class BookmarkViewAction : public Core::RollableAction {
 public:
  using Item = Core::PDFOutlineHierarchy::Item;
  BookmarkViewAction(int mode, std::weak_ptr<BookmarkController> controller, Item* item)
      : RollableAction(mode, -1), controller_(std::move(controller)), item_(item) {}

  void Apply(Core::Document*) override {
    if (mode_ == 0) Act();
  }
  void Revert(Core::Document*) override {
    if (mode_ == 1) Act();
  }

 protected:
  virtual void Act() = 0;

  std::weak_ptr<BookmarkController> controller_;
  Item* item_;
};

}  // namespace Panes
