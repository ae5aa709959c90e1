#include "platform/ui/cursor_picture.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace Platform::Ui {

namespace {

// The cursor goes where Window::SetCursor puts it: the viewport of a scroll view.
QWidget* CursorWidget(Window& window) {
  auto* widget = static_cast<QWidget*>(window.NativeWidget());
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
  return widget;
}

Qt::CursorShape SystemShape(CursorShape shape) {
  switch (shape) {
    case CursorShape::IBeam: return Qt::IBeamCursor;
    case CursorShape::Wait: return Qt::WaitCursor;
    case CursorShape::Cross: return Qt::CrossCursor;
    case CursorShape::PointingHand: return Qt::PointingHandCursor;
    case CursorShape::OpenHand: return Qt::OpenHandCursor;
    case CursorShape::ClosedHand: return Qt::ClosedHandCursor;
    case CursorShape::SizeAll: return Qt::SizeAllCursor;
    case CursorShape::SizeHorizontal: return Qt::SizeHorCursor;
    case CursorShape::SizeVertical: return Qt::SizeVerCursor;
    case CursorShape::SizeDiagonalDown: return Qt::SizeFDiagCursor;
    case CursorShape::SizeDiagonalUp: return Qt::SizeBDiagCursor;
    case CursorShape::Forbidden: return Qt::ForbiddenCursor;
    case CursorShape::Blank: return Qt::BlankCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

void ShowSystemCursor(Window& window, CursorShape shape) {
  CursorWidget(window)->setCursor(QCursor(SystemShape(shape)));
}

void ShowCursorPicture(Window& window, const CursorPicture& picture) {
  QWidget* widget = CursorWidget(window);
  const bool valid = picture.width > 0 && picture.height > 0 &&
                     picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height;
  if (!valid) {
    widget->setCursor(QCursor(Qt::ArrowCursor));
    return;
  }
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < picture.width; ++x) row[x] = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
  }
  widget->setCursor(QCursor(QPixmap::fromImage(image), picture.hotX, picture.hotY));
}

}  // namespace Platform::Ui
