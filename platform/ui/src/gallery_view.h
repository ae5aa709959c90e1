#pragma once
// A gallery's window: the items of a shared collection laid out in rows, left to right, each at
// its own size or the collection's (a width of 0 spans the row), labels as headings across the
// whole width. Items paint themselves through a PaintSurface; one that paints nothing shows its
// caption and detail line. The item under the mouse shows selected, the checked id shows checked;
// a click on an item that is no label reports its index, and so does a right click. A wheel notch scrolls by the set
// step.

#include <QAbstractScrollArea>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/gallery_items.h"

namespace Platform::Ui {

class GalleryView : public QAbstractScrollArea {
 public:
  explicit GalleryView(QWidget* parent = nullptr);
  ~GalleryView() override;

  void SetItems(std::shared_ptr<GalleryItems> items);
  const std::shared_ptr<GalleryItems>& Items() const { return items_; }
  // The id of the checked item; -1 for none.
  void SetChecked(int id);
  int Checked() const { return checked_; }
  // Pixels a wheel notch scrolls by; 0: the toolkit's own step.
  void SetWheelStep(int step) { wheelStep_ = step; }
  // The item rectangles in the content (before scrolling), one per item.
  std::vector<QRect> ItemRects() const;
  // The index of the item at a point of the viewport; -1 for none or a label.
  int ItemAt(const QPoint& point) const;

  std::function<void(int index)> onPicked;
  // A right click: the index of the item under it (-1 for none or a label), the screen point.
  std::function<void(int index, int x, int y)> onContextMenu;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();

  std::shared_ptr<GalleryItems> items_;
  int watch_ = 0;
  int checked_ = -1;
  int hot_ = -1;
  int wheelStep_ = 0;
};

}  // namespace Platform::Ui
