/*
 * Routes pointer, keyboard, clipboard and undo input to the one widget with the focus, and tracks
 * the one under the pointer. active_ and hovered_ are plain pointers to widgets in the object
 * list, so Reset and Forget clear them when that list changes. Clicks and Tab move the focus
 * through Activate, which blurs the old widget before focusing the new one. Going to another field
 * first asks the old one to commit, and a refusal stops the move. pressed_ ties a press to its
 * drag and release. The pointer handlers return a cursor number, or -1 when they do not take the
 * event.
 */
#include "main/annots/widgets/gui_widget_annotations_manager.h"

#include <algorithm>
#include <vector>

#include "core/annots/annotations/annotations_manager.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_factory.h"
#include "main/tools/forms/tab_order_rules.h"
#include "main/view/window/base_document_view.h"
#include "platform/ui/input_event.h"

namespace Annots {

GUIWidgetAnnotationsManager::GUIWidgetAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host)
    : GUIAnnotationsManager(std::move(host)) {}

GUIAnnotationsManager::CoreList GUIWidgetAnnotationsManager::FamilyOf(
    const Core::AnnotationsManager& annotations) const {
  return annotations.GetWidgets();
}

// The static casts from list objects to GUIWidgetAnnotation elsewhere in this class rely on this
// method making nothing else. A null from the factory is passed on.
GUIAnnotationsManager::Object GUIWidgetAnnotationsManager::Make(const std::shared_ptr<Core::Annotation>& annotation,
                                                                Core::Page& page,
                                                                const std::shared_ptr<View::PageInfo>& info,
                                                                View::BaseDocumentView& view) {
  auto widget = MakeGUIWidget(annotation, page, info, view, GetHost());
  if (widget) widget->SetHighlightFields(highlightFields_);
  return widget;
}

void GUIWidgetAnnotationsManager::ToggleHighlightFields() {
  highlightFields_ = !highlightFields_;
  for (const auto& object : GetObjects())
    static_cast<GUIWidgetAnnotation*>(object.get())->SetHighlightFields(highlightFields_);
  // view_ is null until BuildForVisiblePages has run once; before that there is nothing to redraw.
  if (view_) view_->Invalidate();
}

void GUIWidgetAnnotationsManager::BuildForVisiblePages(View::PageManager& pages, View::BaseDocumentView& view) {
  view_ = &view;
  GUIAnnotationsManager::BuildForVisiblePages(pages, view);
}

void GUIWidgetAnnotationsManager::Reset(bool drop) {
  // A dropped list takes the focused field with it: what was typed is kept first.
  if (drop) {
    // Must come before the base Reset: Blur commits the typed text and needs the widget still
    // alive. hovered_ is just cleared, without running its exit actions.
    Activate(nullptr);
    hovered_ = nullptr;
  }
  GUIAnnotationsManager::Reset(drop);
}

void GUIWidgetAnnotationsManager::Forget() {
  GUIAnnotationsManager::Forget();
  // Compares addresses only and never follows the pointer, because a widget no longer listed may
  // already be destroyed. For the same reason neither Blur nor Exit is called on it.
  const auto listed = [this](const GUIWidgetAnnotation* widget) {
    return std::any_of(GetObjects().begin(), GetObjects().end(),
                       [widget](const Object& object) { return object.get() == widget; });
  };
  if (!listed(active_)) active_ = nullptr;
  if (!listed(hovered_)) hovered_ = nullptr;
}

void GUIWidgetAnnotationsManager::Activate(GUIWidgetAnnotation* widget) {
  if (widget == active_) return;
  GUIWidgetAnnotation* old = active_;
  // While the old widget blurs, no widget is active: its actions find GetActive() null, and a
  // nested Activate(nullptr) returns at once instead of blurring it twice.
  active_ = nullptr;
  if (old) old->Blur();
  active_ = widget;
  if (widget) widget->Focus();
}

int GUIWidgetAnnotationsManager::OnButtonDown(const Math::Point& point, int page) {
  auto* hit = static_cast<GUIWidgetAnnotation*>(HitTest(point, page));
  // A value the field's scripts refused keeps the focus where it was typed.
  if (active_ && hit && hit != active_ && hit->CanTakeFocus() && !active_->CommitBeforeLeaving()) return -1;
  if (!hit) {
    Activate(nullptr);
    return -1;
  }
  // A press on a read-only or hidden field ends here and leaves the focus where it was, unlike a
  // press beside every field, which clears it.
  if (!hit->CanTakeFocus()) return -1;
  // A press is over the field whether or not a move came first.
  Hover(hit);
  // The order fixes what scripts see on a first click: enter, then focus, then mouse down. The
  // focus has to come first because widgets expect mouse events only while they have it.
  Activate(hit);
  pressed_ = true;
  hit->OnButtonDown(point);
  return hit->PointerCursor();
}

int GUIWidgetAnnotationsManager::OnButtonUp(const Math::Point& point, int page) {
  // Cleared on each release, wherever it lands, so a press that ends outside the field cannot pair
  // with a later release. Mouse-up actions run only when press and release both hit the focused
  // widget.
  const bool pressed = pressed_;
  pressed_ = false;
  if (!pressed || !active_ || HitTest(point, page) != active_) return -1;
  // The action run may have let the field go.
  const int cursor = active_->PointerCursor();
  active_->OnButtonUp(point);
  return cursor;
}

int GUIWidgetAnnotationsManager::OnMouseMove(const Math::Point& point, int page, bool leftDown) {
  // A drag stays with the focused widget even when the pointer leaves it, and hovered_ is not
  // updated meanwhile, so no enter or exit actions run until the button is up.
  if (leftDown && pressed_ && active_) {
    active_->OnDrag(point);
    return active_->PointerCursor();
  }
  // The point is in the space of `page`, so it means something to the focused widget only on that
  // same page. The pointer need not be over the widget.
  if (active_ && active_->GetPageNumber() == page) active_->OnHover(point);
  auto* hit = static_cast<GUIWidgetAnnotation*>(HitTest(point, page));
  // Comes before the focus check, so a read-only field still runs its enter and exit actions
  // though it offers no cursor.
  Hover(hit);
  if (!hit || !hit->CanTakeFocus()) return -1;
  return hit->PointerCursor();
}

void GUIWidgetAnnotationsManager::Hover(GUIWidgetAnnotation* widget) {
  if (widget == hovered_) return;
  GUIWidgetAnnotation* old = hovered_;
  // Updated before the actions run, so a nested call for the same widget stops at the first test.
  // Exit runs before Enter.
  hovered_ = widget;
  if (old) old->Exit();
  if (widget) widget->Enter();
}

bool GUIWidgetAnnotationsManager::OnKeyDown(int key, unsigned modifiers) {
  namespace Key = Platform::Ui::VirtualKey;
  // Shift is followed here too, for callers that hand no modifiers.
  if (key == Key::Shift) {
    shift_ = true;
    return false;
  }
  if (!active_) return false;
  const bool shift = shift_ || (modifiers & Platform::Ui::Modifier::Shift) != 0;
  // Tested before Tab, so Ctrl+Tab goes to the field as a control key and does not move the focus.
  if (modifiers & Platform::Ui::Modifier::Control) return active_->OnControlKey(key, shift);
  if (key == Key::Tab) {
    // Tab counts as taken even when no other field can have the focus.
    MoveFocus(!shift);
    return true;
  }
  return active_->OnKeyDown(key, shift);
}

bool GUIWidgetAnnotationsManager::OnKeyUp(int key) {
  if (key == Platform::Ui::VirtualKey::Shift) {
    shift_ = false;
    return false;
  }
  if (!active_) return false;
  active_->OnKeyUp(key);
  // Taken whatever the widget answers, as long as one has the focus.
  return true;
}

bool GUIWidgetAnnotationsManager::OnWheel(float notches, const Math::Point& point, int page) {
  return active_ && active_->GetPageNumber() == page && active_->OnWheel(notches, point);
}

bool GUIWidgetAnnotationsManager::OnChar(char32_t character, bool&) { return active_ && active_->OnChar(character); }

bool GUIWidgetAnnotationsManager::MoveFocus(bool forward) {
  if (!active_) return false;
  if (!active_->CommitBeforeLeaving()) return true;  // the refused value is mended where it is
  std::vector<GUIWidgetAnnotation*> order;
  for (const auto& object : GetObjects()) order.push_back(static_cast<GUIWidgetAnnotation*>(object.get()));
  // Sorts by page, then by the tab order rules within a page. Being stable, the sort keeps fields
  // that the rules do not separate in list order, so repeated presses of Tab follow the same path.
  std::stable_sort(order.begin(), order.end(), [](const GUIWidgetAnnotation* a, const GUIWidgetAnnotation* b) {
    if (a->GetPageNumber() != b->GetPageNumber()) return a->GetPageNumber() < b->GetPageNumber();
    return Tools::IsBeforeInTabOrder(*a->GetCoreAnnotation(), *b->GetCoreAnnotation());
  });
  const auto at = std::find(order.begin(), order.end(), active_);
  if (at == order.end()) return false;
  const std::size_t count = order.size();
  const std::size_t from = static_cast<std::size_t>(at - order.begin());
  // Every other field once, the focused one last: it is not a move.
  for (std::size_t step = 1; step < count; ++step) {
    // Adding count before subtracting keeps the unsigned index from going below zero. With 4
    // fields, going back from 0 gives (0 + 4 - 1) % 4 = 3, and going forward from 3 gives (3 + 1)
    // % 4 = 0. A single field skips the loop.
    const std::size_t index = forward ? (from + step) % count : (from + count - step) % count;
    if (order[index]->CanTakeFocus()) {
      Activate(order[index]);
      return true;
    }
  }
  return false;
}

// The clipboard calls and SelectAll answer false for a widget that is deleted but still holds the
// focus.
bool GUIWidgetAnnotationsManager::CanCopy() const { return active_ && !active_->IsDeleted() && active_->CanCopy(); }
bool GUIWidgetAnnotationsManager::CanPaste() const { return active_ && !active_->IsDeleted() && active_->CanPaste(); }
bool GUIWidgetAnnotationsManager::SelectAll() { return active_ && !active_->IsDeleted() && active_->SelectAll(); }
bool GUIWidgetAnnotationsManager::Copy() { return active_ && !active_->IsDeleted() && active_->Copy(); }
bool GUIWidgetAnnotationsManager::Cut() { return active_ && !active_->IsDeleted() && active_->Cut(); }
bool GUIWidgetAnnotationsManager::Paste() { return active_ && !active_->IsDeleted() && active_->Paste(); }
bool GUIWidgetAnnotationsManager::Undo() { return active_ && active_->Undo(); }
bool GUIWidgetAnnotationsManager::Redo() { return active_ && active_->Redo(); }
bool GUIWidgetAnnotationsManager::CanUndo() const { return active_ && active_->CanUndo(); }
bool GUIWidgetAnnotationsManager::CanRedo() const { return active_ && active_->CanRedo(); }

}  // namespace Annots
