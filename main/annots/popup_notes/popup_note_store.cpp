#include "main/annots/popup_notes/popup_note_store.h"

#include <algorithm>

namespace Annots {

std::shared_ptr<PopupNoteWindow> PopupNoteStore::Acquire() {
  auto found = std::find_if(items_.begin(), items_.end(), [](const Item& item) { return item.available; });
  if (found == items_.end()) {
    items_.push_back(Item{true, std::make_shared<PopupWindow>(site_)});
    found = std::prev(items_.end());
  }
  found->available = false;
  return found->window;
}

void PopupNoteStore::Release(const std::shared_ptr<PopupNoteWindow>& window) {
  for (Item& item : items_)
    if (item.window == window) item.available = true;
}

int PopupNoteStore::CountTaken() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const Item& item) { return !item.available; }));
}

PopupWindow* PopupNoteStore::WindowOf(const GUIMarkupAnnotation* annotation) const {
  for (const Item& item : items_)
    if (!item.available && item.window->GetAnnotation() == annotation) return item.window.get();
  return nullptr;
}

void PopupNoteStore::UpdatePlacements() {
  for (Item& item : items_)
    if (!item.available) item.window->UpdatePlacement();
}

}  // namespace Annots
