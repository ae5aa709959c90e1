#pragma once
// The items a gallery shows and the collection that holds them. A collection is made once under a
// gallery id and shared by every gallery control of that id; it owns its items and tells its
// watchers when they change. An item carries an id, a caption and a tooltip, and draws itself into
// the gallery's pixels; an item of size 0 takes the collection's item size (a width of 0: the
// gallery's width). Labels are headings between the items and cannot be picked. GUI thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/math/win_rect.h"

namespace Platform::Ui {

class PaintSurface;

struct GalleryItemState {
  bool enabled = true;
  bool selected = false;  // under the mouse or the keyboard
  bool pressed = false;
  bool checked = false;  // the current choice
};

class GalleryItem {
 public:
  virtual ~GalleryItem() = default;

  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  // The caption may change as the item draws (a text read anew in the current language).
  virtual std::wstring GetCaption() const { return caption_; }
  void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
  const std::wstring& GetTooltip() const { return tooltip_; }
  void SetTooltip(std::wstring tooltip) { tooltip_ = std::move(tooltip); }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // A second line under the caption (a paper's size, a preset's margins); empty for none.
  virtual std::wstring GetDetail() const { return {}; }
  bool IsLabel() const { return label_; }
  void SetLabel(bool label) { label_ = label; }

  // Paints the item's own picture into `rect` of the surface; true when it painted anything. Items
  // that are text alone paint nothing and leave the gallery to write their caption.
  virtual bool Draw(PaintSurface& surface, const Math::RECT& rect, const GalleryItemState& state) const;

 private:
  int id_ = 0;
  std::wstring caption_;
  std::wstring tooltip_;
  int width_ = 0;
  int height_ = 0;
  bool label_ = false;
};

class GalleryItems {
 public:
  explicit GalleryItems(int id) : id_(id) {}
  GalleryItems(const GalleryItems&) = delete;
  GalleryItems& operator=(const GalleryItems&) = delete;

  int GetId() const { return id_; }
  void SetItemSize(int width, int height);
  int GetItemWidth() const { return itemWidth_; }
  int GetItemHeight() const { return itemHeight_; }

  // Appends an item (null is ignored) and returns it.
  GalleryItem* Add(std::unique_ptr<GalleryItem> item);
  GalleryItem* AddLabel(const std::wstring& caption);
  void RemoveAll();
  std::size_t Count() const { return items_.size(); }
  GalleryItem* At(std::size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
  // The first item (not a label) with that id; null when none has it.
  GalleryItem* Find(int id) const;

  // Called after every change of the items; the token removes the watcher.
  int Watch(std::function<void()> changed);
  void Unwatch(int token);

  // While one lives, the watchers are not told; when the last ends they are told once, if
  // anything changed. A refill of many items so costs its watchers one rebuild, not one per item.
  class Batch {
   public:
    explicit Batch(GalleryItems& items) : items_(items) { ++items_.batches_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    GalleryItems& items_;
  };

 private:
  void Changed();

  int id_;
  int itemWidth_ = 0;
  int itemHeight_ = 0;
  std::vector<std::unique_ptr<GalleryItem>> items_;
  std::map<int, std::function<void()>> watchers_;
  int nextToken_ = 1;
  int batches_ = 0;
  bool changedInBatch_ = false;
};

}  // namespace Platform::Ui
