#pragma once
// The note windows of one document view: made on first need and kept for the view's life, each
// either free or taken by the comment whose pop-up is open on it. GUI thread only.

#include <memory>
#include <vector>

#include "main/annots/popup_notes/popup_note_window.h"

namespace Annots {

class PopupNoteStore : public PopupNotePool {
 public:
  // The site must outlive the store.
  explicit PopupNoteStore(PopupNoteSite& site) : site_(site) {}

  // The first free window in the order they were made; a new one when none is free.
  std::shared_ptr<PopupNoteWindow> Acquire() override;
  void Release(const std::shared_ptr<PopupNoteWindow>& window) override;

  int Count() const { return static_cast<int>(items_.size()); }
  int CountTaken() const;
  // The taken window that shows `annotation`; null when none does.
  PopupWindow* WindowOf(const GUIMarkupAnnotation* annotation) const;
  // Every window's placement again (the view moved, was resized, shown or hidden).
  void UpdatePlacements();

 private:
  struct Item {
    bool available = true;
    std::shared_ptr<PopupWindow> window;
  };

  PopupNoteSite& site_;
  std::vector<Item> items_;
};

}  // namespace Annots
