#include "gallery_view.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "platform/ui/paint_surface.h"
#include "text.h"

namespace Platform::Ui {

namespace {

constexpr int kLabelHeight = 20;
constexpr int kDefaultItemHeight = 26;

}  // namespace

GalleryView::GalleryView(QWidget* parent) : QAbstractScrollArea(parent) {
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::StyledPanel);
}

GalleryView::~GalleryView() {
  if (items_ && watch_) items_->Unwatch(watch_);
}

void GalleryView::SetItems(std::shared_ptr<GalleryItems> items) {
  if (items_ && watch_) items_->Unwatch(watch_);
  items_ = std::move(items);
  watch_ = items_ ? items_->Watch([this] {
    hot_ = -1;
    Relayout();
  })
                  : 0;
  hot_ = -1;
  Relayout();
}

void GalleryView::SetChecked(int id) {
  checked_ = id;
  viewport()->update();
}

std::vector<QRect> GalleryView::ItemRects() const {
  std::vector<QRect> rects;
  if (!items_) return rects;
  const int width = std::max(viewport()->width(), 1);
  int x = 0, y = 0, rowHeight = 0;
  for (std::size_t i = 0; i < items_->Count(); ++i) {
    const GalleryItem& item = *items_->At(i);
    int w = item.IsLabel() ? 0 : (item.GetWidth() > 0 ? item.GetWidth() : items_->GetItemWidth());
    int h = item.IsLabel() ? kLabelHeight : (item.GetHeight() > 0 ? item.GetHeight() : items_->GetItemHeight());
    if (h <= 0) h = kDefaultItemHeight;
    if (w <= 0 || w > width) w = width;
    // A label or a full-width item starts a row of its own; an item that does not fit wraps.
    if (x > 0 && (x + w > width || w == width)) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    rects.emplace_back(x, y, w, h);
    rowHeight = std::max(rowHeight, h);
    x += w;
    if (x >= width) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
  }
  return rects;
}

int GalleryView::ItemAt(const QPoint& point) const {
  const QPoint at = point + QPoint(0, verticalScrollBar()->value());
  const std::vector<QRect> rects = ItemRects();
  for (std::size_t i = 0; i < rects.size(); ++i)
    if (rects[i].contains(at)) return items_->At(i)->IsLabel() ? -1 : static_cast<int>(i);
  return -1;
}

void GalleryView::Relayout() {
  const std::vector<QRect> rects = ItemRects();
  int bottom = 0;
  for (const QRect& rect : rects) bottom = std::max(bottom, rect.bottom() + 1);
  verticalScrollBar()->setRange(0, std::max(0, bottom - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  viewport()->update();
}

void GalleryView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().base());
  if (!items_) return;
  const int scroll = verticalScrollBar()->value();
  const std::vector<QRect> rects = ItemRects();
  const QFontMetrics metrics(font());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const QRect rect = rects[i].translated(0, -scroll);
    if (!rect.intersects(viewport()->rect())) continue;
    const GalleryItem& item = *items_->At(i);
    if (item.IsLabel()) {
      painter.fillRect(rect, palette().window());
      QFont bold = font();
      bold.setBold(true);
      painter.setFont(bold);
      painter.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, ToQString(item.GetCaption()));
      painter.setFont(font());
      continue;
    }
    GalleryItemState state;
    state.enabled = isEnabled();
    state.selected = static_cast<int>(i) == hot_;
    state.checked = item.GetId() == checked_;
    PaintSurface surface;
    surface.Resize(rect.width(), rect.height());
    if (item.Draw(surface, {0, 0, rect.width(), rect.height()}, state)) {
      painter.drawImage(rect.topLeft(), *static_cast<QImage*>(surface.NativeImage()));
      continue;
    }
    if (state.selected || state.checked)
      painter.fillRect(rect, palette().highlight().color().lighter(state.selected ? 160 : 180));
    const QString caption = metrics.elidedText(ToQString(item.GetCaption()), Qt::ElideRight, rect.width() - 8);
    const std::wstring detail = item.GetDetail();
    if (detail.empty()) {
      painter.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
    } else {
      const QRect top(rect.left() + 4, rect.top(), rect.width() - 8, rect.height() / 2);
      const QRect bottom(rect.left() + 4, rect.top() + rect.height() / 2, rect.width() - 8, rect.height() / 2);
      QFont bold = font();
      bold.setBold(true);
      painter.setFont(bold);
      painter.drawText(top, Qt::AlignVCenter | Qt::AlignLeft, caption);
      painter.setFont(font());
      painter.drawText(bottom, Qt::AlignVCenter | Qt::AlignLeft, ToQString(detail));
    }
  }
}

void GalleryView::mouseMoveEvent(QMouseEvent* event) {
  const int hot = ItemAt(event->position().toPoint());
  if (hot != hot_) {
    hot_ = hot;
    const std::wstring tip = hot >= 0 ? items_->At(static_cast<std::size_t>(hot))->GetTooltip() : std::wstring();
    viewport()->setToolTip(ToQString(tip));
    viewport()->update();
  }
}

void GalleryView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = ItemAt(event->position().toPoint());
  if (index >= 0 && onPicked) onPicked(index);
}

void GalleryView::contextMenuEvent(QContextMenuEvent* event) {
  if (!onContextMenu) return;
  event->accept();
  onContextMenu(ItemAt(event->pos()), event->globalPos().x(), event->globalPos().y());
}

void GalleryView::leaveEvent(QEvent*) {
  hot_ = -1;
  viewport()->update();
}

void GalleryView::wheelEvent(QWheelEvent* event) {
  if (wheelStep_ <= 0) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  // One step a notch: towards the end when the wheel turns towards the user.
  const int notches = event->angleDelta().y() / 120;
  verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * wheelStep_);
  event->accept();
}

void GalleryView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Relayout();
}

}  // namespace Platform::Ui
