#include "platform/ui/image_block_view.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Platform::Ui {

namespace {

// How near an edge of the selected block a press grips it, in client pixels.
constexpr int kGrip = 4;
// A drawn block smaller than this, in client pixels, was a click.
constexpr int kSmallest = 3;

enum Edge : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

QColor ColourOf(int kind) {
  switch (kind) {
    case 0: return QColor(0, 160, 0);
    case 1: return QColor(200, 0, 0);
    case 2: return QColor(0, 80, 220);
    default: return QColor(128, 128, 128);
  }
}

Math::RECT Normalised(const Math::RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

}  // namespace

class ImageBlockView::Widget : public QWidget {
 public:
  Widget() {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  QImage image;
  std::vector<ImageBlock> blocks;
  int selected = -1;
  int newKind = 0;
  std::function<void()> changed;

  // The image's scale and top-left corner in the client area: shown whole, centred.
  double Scale() const {
    if (image.isNull()) return 1.0;
    return std::min(static_cast<double>(width()) / image.width(), static_cast<double>(height()) / image.height());
  }
  QPointF Origin() const {
    const double s = Scale();
    return {(width() - image.width() * s) / 2.0, (height() - image.height() * s) / 2.0};
  }
  QRectF ToClient(const Math::RECT& r) const {
    const double s = Scale();
    const QPointF o = Origin();
    return {o.x() + r.left * s, o.y() + r.top * s, (r.right - r.left) * s, (r.bottom - r.top) * s};
  }
  QPoint ToImage(const QPointF& p) const {
    const double s = Scale();
    const QPointF o = Origin();
    return {static_cast<int>(std::lround((p.x() - o.x()) / s)), static_cast<int>(std::lround((p.y() - o.y()) / s))};
  }
  Math::RECT Clamped(Math::RECT r) const {
    r = Normalised(r);
    r.left = std::clamp(r.left, 0, image.width());
    r.right = std::clamp(r.right, 0, image.width());
    r.top = std::clamp(r.top, 0, image.height());
    r.bottom = std::clamp(r.bottom, 0, image.height());
    return r;
  }
  void Changed() {
    update();
    if (changed) changed();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(160, 160, 160));
    if (image.isNull()) return;
    const double s = Scale();
    const QPointF o = Origin();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(o.x(), o.y(), image.width() * s, image.height() * s), image);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const bool chosen = static_cast<int>(i) == selected;
      painter.setPen(QPen(ColourOf(blocks[i].kind), chosen ? 3 : 2));
      painter.setBrush(Qt::NoBrush);
      const QRectF box = ToClient(blocks[i].rect);
      painter.drawRect(box);
      if (chosen) {
        painter.setBrush(ColourOf(blocks[i].kind));
        for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
          painter.drawRect(QRectF(corner.x() - 3, corner.y() - 3, 6, 6));
        }
      }
    }
    if (mode_ == Mode::Draw) {
      painter.setPen(QPen(ColourOf(newKind), 1, Qt::DashLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(ToClient(drawn_));
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || image.isNull()) return;
    setFocus();
    const QPointF p = event->position();
    start_ = p;
    if (selected >= 0) {
      edges_ = EdgesAt(ToClient(blocks[static_cast<std::size_t>(selected)].rect), p);
      if (edges_ != 0) {
        mode_ = Mode::Resize;
        startRect_ = blocks[static_cast<std::size_t>(selected)].rect;
        return;
      }
    }
    for (int i = static_cast<int>(blocks.size()) - 1; i >= 0; --i) {
      if (ToClient(blocks[static_cast<std::size_t>(i)].rect).contains(p)) {
        selected = i;
        mode_ = Mode::Move;
        startRect_ = blocks[static_cast<std::size_t>(i)].rect;
        update();
        return;
      }
    }
    selected = -1;
    mode_ = Mode::Draw;
    const QPoint at = ToImage(p);
    drawn_ = Clamped({at.x(), at.y(), at.x(), at.y()});
    update();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (mode_ == Mode::None) return;
    const double s = Scale();
    const int dx = static_cast<int>(std::lround((event->position().x() - start_.x()) / s));
    const int dy = static_cast<int>(std::lround((event->position().y() - start_.y()) / s));
    if (mode_ == Mode::Move) {
      Math::RECT r = startRect_;
      const int w = r.right - r.left, h = r.bottom - r.top;
      r.left = std::clamp(r.left + dx, 0, std::max(0, image.width() - w));
      r.top = std::clamp(r.top + dy, 0, std::max(0, image.height() - h));
      r.right = r.left + w;
      r.bottom = r.top + h;
      blocks[static_cast<std::size_t>(selected)].rect = r;
    } else if (mode_ == Mode::Resize) {
      Math::RECT r = startRect_;
      if (edges_ & kLeft) r.left += dx;
      if (edges_ & kTop) r.top += dy;
      if (edges_ & kRight) r.right += dx;
      if (edges_ & kBottom) r.bottom += dy;
      blocks[static_cast<std::size_t>(selected)].rect = Clamped(r);
    } else {
      const QPoint at = ToImage(event->position());
      const QPoint from = ToImage(start_);
      drawn_ = Clamped({from.x(), from.y(), at.x(), at.y()});
    }
    update();
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || mode_ == Mode::None) return;
    mouseMoveEvent(event);
    const Mode ended = mode_;
    mode_ = Mode::None;
    if (ended == Mode::Draw) {
      const QRectF box = ToClient(drawn_);
      if (box.width() >= kSmallest && box.height() >= kSmallest) {
        blocks.push_back({newKind, drawn_});
        selected = static_cast<int>(blocks.size()) - 1;
        Changed();
      } else {
        update();
      }
      return;
    }
    if (blocks[static_cast<std::size_t>(selected)].rect != startRect_) Changed();
  }

  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && selected >= 0) {
      Delete();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 public:
  void Delete() {
    if (selected < 0 || selected >= static_cast<int>(blocks.size())) return;
    blocks.erase(blocks.begin() + selected);
    selected = -1;
    mode_ = Mode::None;
    Changed();
  }

 private:
  enum class Mode { None, Move, Resize, Draw };

  static unsigned EdgesAt(const QRectF& box, const QPointF& p) {
    if (p.x() < box.left() - kGrip || p.x() > box.right() + kGrip || p.y() < box.top() - kGrip ||
        p.y() > box.bottom() + kGrip) {
      return 0;
    }
    unsigned edges = 0;
    if (std::fabs(p.x() - box.left()) <= kGrip) edges |= kLeft;
    if (std::fabs(p.x() - box.right()) <= kGrip) edges |= kRight;
    if (std::fabs(p.y() - box.top()) <= kGrip) edges |= kTop;
    if (std::fabs(p.y() - box.bottom()) <= kGrip) edges |= kBottom;
    // A block thinner than the grip: its far edge wins.
    if ((edges & kLeft) && (edges & kRight)) edges &= ~kLeft;
    if ((edges & kTop) && (edges & kBottom)) edges &= ~kTop;
    return edges;
  }

  Mode mode_ = Mode::None;
  QPointF start_;
  Math::RECT startRect_;
  Math::RECT drawn_;
  unsigned edges_ = 0;
};

ImageBlockView::ImageBlockView() : widget_(new Widget()) { Attach(widget_); }

ImageBlockView::~ImageBlockView() = default;

void ImageBlockView::SetImage(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
  const bool fits = width > 0 && height > 0 && (channels == 1 || channels == 3) &&
                    pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                         static_cast<std::size_t>(channels);
  if (!fits) {
    widget_->image = QImage();
  } else {
    // A copy: the view outlives the caller's buffer.
    widget_->image = QImage(pixels.data(), width, height, width * channels,
                            channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888)
                         .copy();
  }
  widget_->selected = -1;
  widget_->update();
}

bool ImageBlockView::HasImage() const { return !widget_->image.isNull(); }

void ImageBlockView::SetBlocks(std::vector<ImageBlock> blocks) {
  for (ImageBlock& block : blocks) block.rect = widget_->Clamped(block.rect);
  widget_->blocks = std::move(blocks);
  widget_->selected = -1;
  widget_->update();
}

const std::vector<ImageBlock>& ImageBlockView::Blocks() const { return widget_->blocks; }

void ImageBlockView::SetNewBlockKind(int kind) { widget_->newKind = kind; }

int ImageBlockView::Selected() const { return widget_->selected; }

void ImageBlockView::Select(int index) {
  widget_->selected = index >= 0 && index < static_cast<int>(widget_->blocks.size()) ? index : -1;
  widget_->update();
}

void ImageBlockView::DeleteSelected() { widget_->Delete(); }

Math::IntegerPoint ImageBlockView::ToClient(int x, int y) const {
  const QRectF at = widget_->ToClient({x, y, x, y});
  return {static_cast<std::int32_t>(std::lround(at.x())), static_cast<std::int32_t>(std::lround(at.y()))};
}

void ImageBlockView::SetChangeHandler(std::function<void()> handler) { widget_->changed = std::move(handler); }

}  // namespace Platform::Ui
