#include "platform/ui/gallery_items.h"

#include <utility>

namespace Platform::Ui {

bool GalleryItem::Draw(PaintSurface&, const Math::RECT&, const GalleryItemState&) const { return false; }

void GalleryItems::SetItemSize(int width, int height) {
  itemWidth_ = width;
  itemHeight_ = height;
  Changed();
}

GalleryItem* GalleryItems::Add(std::unique_ptr<GalleryItem> item) {
  if (!item) return nullptr;
  items_.push_back(std::move(item));
  Changed();
  return items_.back().get();
}

GalleryItem* GalleryItems::AddLabel(const std::wstring& caption) {
  auto label = std::make_unique<GalleryItem>();
  label->SetLabel(true);
  label->SetCaption(caption);
  return Add(std::move(label));
}

void GalleryItems::RemoveAll() {
  items_.clear();
  Changed();
}

GalleryItem* GalleryItems::Find(int id) const {
  for (const auto& item : items_)
    if (!item->IsLabel() && item->GetId() == id) return item.get();
  return nullptr;
}

int GalleryItems::Watch(std::function<void()> changed) {
  const int token = nextToken_++;
  watchers_[token] = std::move(changed);
  return token;
}

void GalleryItems::Unwatch(int token) { watchers_.erase(token); }

GalleryItems::Batch::~Batch() {
  if (--items_.batches_ > 0 || !items_.changedInBatch_) return;
  items_.changedInBatch_ = false;
  items_.Changed();
}

void GalleryItems::Changed() {
  if (batches_ > 0) {
    changedInBatch_ = true;
    return;
  }
  // A watcher may unwatch while told.
  const auto watchers = watchers_;
  for (const auto& [token, changed] : watchers)
    if (changed) changed();
}

}  // namespace Platform::Ui
