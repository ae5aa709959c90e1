/*
 * A single base class runs both the pop-up and the delete commands; its four constructor arguments
 * choose the comment family, the operation, the permission kind and whether the command refreshes
 * itself afterwards. Execute turns them into one call on the active view's comments port and then
 * invalidates the annotations through the navigation port. Update derives the enabled state from
 * the same permission kind and the view's hidden flag. The derived classes consist of a
 * constructor alone, so a change to the base's logic reaches all the families at once.
 */
#pragma once
// The commands of a selected comment's context menu: open or close its pop-up, or delete it, each
// one undo step through the view's manager of the comment's family. The highlight and caret
// variants ask for no permission; the others ask for their family's and, refused, leave the
// comment alone. Deleting a link leaves the views' layout as it is. Disabled while comments are
// hidden.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_controller_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/view_comments_port.h"
#include "main/command/view_navigation_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CommentPopupDeleteAction : public CommandAction {
 public:
  // A marker with all bits set, so no real permission kind may use this value. Execute and Update
  // compare with it first, and the short-circuit keeps it from being passed to the permissions
  // object.
  static constexpr unsigned kNoPermission = ~0u;

  void Execute(const Command::ActionParams& params) override {
    Command::ViewCommentsPort* comments = Command::GetActiveView<Command::ViewCommentsPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    // Both ports are fetched before anything changes, so a comment is not altered when its pages
    // could not be invalidated afterwards. This exit also skips the refresh.
    if (!comments || !pages) return;
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    // A document without a permissions object counts as allowed. A refusal skips the change and
    // the invalidation but still reaches the refresh below.
    if (kind_ == kNoPermission || !permissions || permissions->IsAllowed(kind_, true)) {
      if (popup_)
        comments->ToggleSelectedCommentPopup(family_);
      else
        comments->DeleteSelectedComment(family_);
      // False for one combination only, family kLinks with popup_ false. Deleting a stamp gives
      // !(false && true), which is true, and invalidates; deleting a link gives !(true && true),
      // which is false, and does not.
      if (!(family_ == Command::ViewCommentsPort::kLinks && !popup_)) pages->InvalidateAnnotations();
    }
    if (refreshesSelf_) Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewCommentsPort* comments = ActiveViewOrDisable<Command::ViewCommentsPort>();
    if (!comments) return;
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    // Treats kNoPermission and a missing permissions object the way Execute does, so the two agree
    // on when no permission is needed. Whether a comment of the family is selected plays no part
    // here.
    SetEnabled(!comments->AreCommentsHidden() &&
               (kind_ == kNoPermission || !permissions || permissions->IsOffered(kind_)));
  }

 protected:
  // Protected, so the base is built only through a derived class that fixes the combination.
  CommentPopupDeleteAction(int family, bool popup, unsigned kind, bool refreshesSelf)
      : family_(family), popup_(popup), kind_(kind), refreshesSelf_(refreshesSelf) {}

 private:
  // One of the ViewCommentsPort family constants, handed to the port unchanged.
  int family_;
  // True toggles the comment's pop-up, false deletes the comment.
  bool popup_;
  unsigned kind_;
  // False in the highlight and caret variants, whose Execute then ends without a refresh of its
  // own.
  bool refreshesSelf_;
};

// Expands to three ids with commas between them but none at the end, so it can close a longer
// braced list or fill one alone. As a macro it ignores the namespace and stays defined for
// whatever includes this header.
#define KELO_COMMENT_SAVE_UNDO_REDO CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo

// Subscribes to the font and text-size commands as well as the markup ones, a wider list than its
// delete counterpart has.
class HighlightPopupAction : public CommentPopupDeleteAction {
 public:
  HighlightPopupAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kTextMarkups, true, kNoPermission, false) {
    SubscribeTo({CommandId::kFontFace, CommandId::kTextColor, CommandId::kTextColorButton, CommandId::kTextColorGrid,
                 CommandId::kTextSize, CommandId::kBold, CommandId::kItalicize, CommandId::kHighlight,
                 CommandId::kHighlightColorButton, CommandId::kHighlightColorGrid, CommandId::kUnderline,
                 CommandId::kStrikeOut, CommandId::kFontGrow, CommandId::kFontShrink, KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

class HighlightDeleteAction : public CommentPopupDeleteAction {
 public:
  HighlightDeleteAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kTextMarkups, false, kNoPermission, false) {
    SubscribeTo({CommandId::kHighlight, CommandId::kHighlightColorButton, CommandId::kHighlightColorGrid,
                 CommandId::kUnderline, CommandId::kStrikeOut, KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

// Subscribes to undo and redo alone, so the shared macro, which adds saving, does not fit here.
class CaretPopupAction : public CommentPopupDeleteAction {
 public:
  CaretPopupAction() : CommentPopupDeleteAction(Command::ViewCommentsPort::kCarets, true, kNoPermission, false) {
    SubscribeTo({CommandId::kUndo, CommandId::kRedo});
  }
};

// Uses the same subscription list as the highlight delete command; only the family differs.
class CaretDeleteAction : public CommentPopupDeleteAction {
 public:
  CaretDeleteAction() : CommentPopupDeleteAction(Command::ViewCommentsPort::kCarets, false, kNoPermission, false) {
    SubscribeTo({CommandId::kHighlight, CommandId::kHighlightColorButton, CommandId::kHighlightColorGrid,
                 CommandId::kUnderline, CommandId::kStrikeOut, KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

// The one variant without subscriptions; it passes true for the self-refresh instead.
class StickerPopupAction : public CommentPopupDeleteAction {
 public:
  StickerPopupAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kNotes, true, Command::Permission::kModifyAnnotations,
                                 true) {}
};

class StickerDeleteAction : public CommentPopupDeleteAction {
 public:
  StickerDeleteAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kNotes, false, Command::Permission::kModifyAnnotations,
                                 true) {
    SubscribeTo({KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

// The family and operation given here are the pair that Execute exempts from invalidating the
// annotations.
class LinkDeleteAction : public CommentPopupDeleteAction {
 public:
  LinkDeleteAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kLinks, false, Command::Permission::kModifyLinks, true) {
    SubscribeTo({KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

class StampShowPopupAction : public CommentPopupDeleteAction {
 public:
  StampShowPopupAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kStamps, true, Command::Permission::kModifyStamps, true) {
    SubscribeTo({KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

class StampDeleteAction : public CommentPopupDeleteAction {
 public:
  StampDeleteAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kStamps, false, Command::Permission::kModifyStamps, true) {
    SubscribeTo({KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

// Pencil drawings are addressed as the kInk family and need the matching ink permission, not the
// general annotation one.
class PencilPopupAction : public CommentPopupDeleteAction {
 public:
  PencilPopupAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kInk, true, Command::Permission::kModifyInk, true) {
    SubscribeTo({KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

class PencilDeleteAction : public CommentPopupDeleteAction {
 public:
  PencilDeleteAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kInk, false, Command::Permission::kModifyInk, true) {
    SubscribeTo({KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

// Works on the whole kShapes family, not on polylines alone.
class PolylinePopupAction : public CommentPopupDeleteAction {
 public:
  PolylinePopupAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kShapes, true, Command::Permission::kModifyShapes, true) {
    SubscribeTo({KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

class PolylineDeleteAction : public CommentPopupDeleteAction {
 public:
  PolylineDeleteAction()
      : CommentPopupDeleteAction(Command::ViewCommentsPort::kShapes, false, Command::Permission::kModifyShapes, true) {
    SubscribeTo({KELO_COMMENT_SAVE_UNDO_REDO});
  }
};

}  // namespace Commands
