#include "platform/ui/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform::Ui {

namespace {

Math::RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

Screen FromQt(const QScreen* screen) {
  if (!screen) return Screen{{0, 0, 0, 0}, {0, 0, 0, 0}, 96};
  return Screen{ToRect(screen->geometry()), ToRect(screen->availableGeometry()),
                static_cast<int>(screen->logicalDotsPerInch() + 0.5)};
}

}  // namespace

Screen Screen::Primary() { return FromQt(QGuiApplication::primaryScreen()); }

Screen Screen::At(Math::IntegerPoint point) {
  const QScreen* screen = QGuiApplication::screenAt(QPoint(point.x, point.y));
  return FromQt(screen ? screen : QGuiApplication::primaryScreen());
}

std::vector<Screen> Screen::All() {
  std::vector<Screen> all;
  for (const QScreen* screen : QGuiApplication::screens()) all.push_back(FromQt(screen));
  return all;
}

}  // namespace Platform::Ui
