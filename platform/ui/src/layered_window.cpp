#include "platform/ui/layered_window.h"

#include <QBitmap>
#include <QCursor>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#ifdef KELO_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <string>
#endif

#include <vector>

#include "text.h"

namespace Platform::Ui {

namespace {

class LayeredWidget : public QWidget {
 public:
  LayeredWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

  QImage* picture = nullptr;
  std::uint8_t alpha = 255;
  bool overlay = false;
  std::function<void()> entered;
  std::function<void()> moved;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!picture || picture->isNull()) return;
    QPainter painter(this);
    // The top level is cleared to transparent by the toolkit. The overlay blends with its parent
    // through its opacity effect, which fades the windows placed on it too.
    painter.setOpacity(overlay ? 1.0 : alpha / 255.0);
    painter.drawImage(0, 0, *picture);
  }
  void enterEvent(QEnterEvent*) override {
    if (entered) entered();
  }
  // Dragging the picture drags the window.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    grab_ = event->globalPosition().toPoint() - pos();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragging_) return QWidget::mouseMoveEvent(event);
    move(event->globalPosition().toPoint() - grab_);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) dragging_ = false;
    QWidget::mouseReleaseEvent(event);
  }
  void moveEvent(QMoveEvent*) override {
    if (moved) moved();
  }
  // Not a dialog: Enter and Escape mean nothing to it.
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

 private:
  bool dragging_ = false;
  QPoint grab_;
};

// The shape of the pixels that are not fully transparent.
QRegion OpaqueRegion(const QImage& picture) {
  QImage mask(picture.size(), QImage::Format_MonoLSB);
  // Index 1 (black) lies inside the region.
  mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mask.fill(0);
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (qAlpha(row[x]) != 0) mask.setPixel(x, y, 1);
  }
  return QRegion(QBitmap::fromImage(mask));
}

Math::RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

struct LayeredWindow::Impl {
  PaintSurface picture;
  QPointer<LayeredWidget> widget;
  bool topmost = false;
  bool taskbar = false;
  bool shaped = false;
  QRegion shape;
  // Windows placed on an overlay, handed back when it goes.
  std::vector<QPointer<QWidget>> embedded;
};

LayeredWindow::LayeredWindow(Window* parent, bool topmost) : impl_(std::make_unique<Impl>()) {
  LayeredWidget* widget = nullptr;
  if (parent) {
    widget = new LayeredWidget(static_cast<QWidget*>(parent->NativeWidget()), Qt::Widget);
    widget->overlay = true;
    widget->hide();
  } else {
    impl_->topmost = topmost;
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
    if (topmost) flags |= Qt::WindowStaysOnTopHint;
    widget = new LayeredWidget(nullptr, flags);
    widget->setAttribute(Qt::WA_TranslucentBackground);
  }
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
  widget->setFocusPolicy(Qt::NoFocus);
  widget->setMouseTracking(true);
  widget->picture = static_cast<QImage*>(impl_->picture.NativeImage());
  widget->entered = [this] {
    if (onPointerEntered) onPointerEntered();
  };
  widget->moved = [this] {
    if (onMoved) onMoved(Rect());
  };
  impl_->widget = widget;
  Attach(widget);
}

LayeredWindow::~LayeredWindow() {
  for (QPointer<QWidget>& child : impl_->embedded) {
    if (!child) continue;
    child->hide();
    child->setParent(nullptr);
  }
  // An overlay whose parent went first went with it.
  if (!impl_->widget) Attach(nullptr);
}

void LayeredWindow::Embed(Window& child, int x, int y) {
  LayeredWidget* widget = impl_->widget;
  if (!widget || !widget->overlay) return;
  auto* placed = static_cast<QWidget*>(child.NativeWidget());
  placed->setParent(widget);
  placed->move(x, y);
  placed->show();
  impl_->embedded.emplace_back(placed);
}

bool LayeredWindow::IsOverlay() const { return impl_->widget && impl_->widget->overlay; }
bool LayeredWindow::IsTopmost() const { return impl_->topmost; }

void LayeredWindow::ShowInTaskbar(bool shown) {
  LayeredWidget* widget = impl_->widget;
  if (!widget || widget->overlay || impl_->taskbar == shown) return;
  impl_->taskbar = shown;
  const bool visible = widget->isVisible();
  Qt::WindowFlags flags = widget->windowFlags() & ~Qt::WindowType_Mask;
  widget->setWindowFlags(flags | (shown ? Qt::Window : Qt::Tool));
  if (visible) widget->show();
}

bool LayeredWindow::IsInTaskbar() const { return impl_->taskbar; }

void LayeredWindow::SetIcon(PaintSurface& icon) {
  if (!impl_->widget) return;
  const auto* image = static_cast<const QImage*>(icon.NativeImage());
  if (image && !image->isNull()) impl_->widget->setWindowIcon(QIcon(QPixmap::fromImage(*image)));
}

PaintSurface& LayeredWindow::Picture() { return impl_->picture; }

void LayeredWindow::DrawText(const std::wstring& text, int x, int y, const std::wstring& face, int pixelSize,
                             std::uint32_t argb) {
  auto* image = static_cast<QImage*>(impl_->picture.NativeImage());
  if (!image || image->isNull() || pixelSize <= 0) return;
  QFont font(ToQString(face));
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::SansSerif);
  // The glyphs' coverage, then solid pixels in the exact colour wherever it is at least half: the
  // same picture on every screen it goes to, whatever the font configuration's smoothing.
  QImage coverage(image->size(), QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter painter(&coverage);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(x, y, image->width() + pixelSize * 4, image->height() + pixelSize * 4),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, ToQString(text));
  }
  const QRgb pixel = qPremultiply(static_cast<QRgb>(argb));
  for (int row = 0; row < image->height(); ++row) {
    const uchar* cover = coverage.constScanLine(row);
    auto* out = reinterpret_cast<QRgb*>(image->scanLine(row));
    for (int column = 0; column < image->width(); ++column)
      if (cover[column] >= 128) out[column] = pixel;
  }
}

void LayeredWindow::Redraw() {
  LayeredWidget* widget = impl_->widget;
  if (!widget) return;
  // The picture may have been replaced since: the widget follows its image.
  widget->picture = static_cast<QImage*>(impl_->picture.NativeImage());
  const QSize size(impl_->picture.Width(), impl_->picture.Height());
  if (widget->size() != size) widget->resize(size);
  if (!widget->isVisible()) return;
  if (!widget->overlay) {
    const bool shape = !HasCompositor();
    impl_->shape = shape ? OpaqueRegion(*widget->picture) : QRegion();
    // Off screen there is nothing to cut, and the platform says so on every try.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
      if (shape) {
        widget->setMask(impl_->shape);
      } else if (impl_->shaped) {
        widget->clearMask();
      }
    }
    impl_->shaped = shape;
  }
  widget->update();
}

void LayeredWindow::SetAlpha(std::uint8_t alpha) {
  LayeredWidget* widget = impl_->widget;
  if (!widget || widget->alpha == alpha) return;
  widget->alpha = alpha;
  if (widget->overlay) {
    // Opaque, the overlay and its children paint directly.
    if (alpha == 255) {
      widget->setGraphicsEffect(nullptr);
    } else {
      auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
      if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
      }
      effect->setOpacity(alpha / 255.0);
    }
  }
  Redraw();
}

std::uint8_t LayeredWindow::Alpha() const { return impl_->widget ? impl_->widget->alpha : 0; }
bool LayeredWindow::IsShaped() const { return impl_->shaped; }
bool LayeredWindow::ShapeContains(int x, int y) const { return impl_->shape.contains(QPoint(x, y)); }

void LayeredWindow::MoveTo(int x, int y) {
  if (impl_->widget) impl_->widget->move(x, y);
}

Math::RECT LayeredWindow::Rect() const { return impl_->widget ? ToRect(impl_->widget->geometry()) : Math::RECT{}; }

Math::RECT LayeredWindow::ScreenRect() const {
  if (!impl_->widget) return {};
  const QRect local = impl_->widget->rect();
  return ToRect(QRect(impl_->widget->mapToGlobal(local.topLeft()), local.size()));
}

bool LayeredWindow::IsPointerOver() const {
  if (!impl_->widget || !impl_->widget->isVisible()) return false;
  const Math::RECT r = ScreenRect();
  const QPoint at = QCursor::pos();
  return at.x() >= r.left && at.x() < r.right && at.y() >= r.top && at.y() < r.bottom;
}

bool LayeredWindow::HasCompositor() {
#ifdef KELO_HAVE_XCB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* connection = x11->connection();
  // A compositing manager owns the selection _NET_WM_CM_S<screen>.
  const std::string name = "_NET_WM_CM_S0";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, name.size(), name.c_str()), nullptr);
  if (!atom) return false;
  const xcb_atom_t selection = atom->atom;
  free(atom);
  if (selection == XCB_ATOM_NONE) return false;
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
  const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
  free(owner);
  return owned;
#else
  return false;
#endif
}

}  // namespace Platform::Ui
