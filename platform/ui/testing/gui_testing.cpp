#include "platform/ui/testing/gui_testing.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace KeloTest {

namespace {

QWidget* WidgetOf(const Platform::Ui::Window& window) { return static_cast<QWidget*>(window.NativeWidget()); }

// The widget that shows the client area (a scroll view's viewport).
QWidget* ClientOf(const Platform::Ui::Window& window) {
  QWidget* widget = WidgetOf(window);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
  return widget;
}

PageImage FromQImage(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  PageImage out;
  out.width = image.width();
  out.height = image.height();
  out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) out.pixels.push_back(row[x] & 0xFFFFFF);
  }
  return out;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() >= timeout.count()) return condition();
    // A real loop that blocks between events, as the application's does, so idle passes run too.
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

void ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

PageImage Grab(const Platform::Ui::Window& window) { return FromQImage(ClientOf(window)->grab().toImage()); }

PageImage GrabFromScreen(const Platform::Ui::Window& window) {
  QWidget* client = ClientOf(window);
  QScreen* screen = client->screen();
  if (!screen) return {};
  const QPoint origin = client->mapToGlobal(QPoint(0, 0));
  return FromQImage(screen->grabWindow(0, origin.x(), origin.y(), client->width(), client->height()).toImage());
}

PageImage GrabShownFromScreen(const Platform::Ui::Window& window, std::chrono::milliseconds timeout) {
  PageImage shown;
  WaitUntil(
      [&] {
        shown = GrabFromScreen(window);
        const int difference = MaxChannelDifference(Grab(window), shown);
        return difference >= 0 && difference <= 2;
      },
      timeout);
  return shown;
}

bool ClickButton(const Platform::Ui::Window& window, const std::wstring& text) {
  QWidget* root = WidgetOf(window);
  if (!root) return false;
  for (auto* button : root->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().toStdWString() != text) continue;
    // The widget at the button's centre takes the click, as it would take the user's.
    QWidget* top = button->window();
    const QPoint centre = button->mapTo(top, button->rect().center());
    if (QWindow* handle = top->windowHandle()) {
      QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, centre);
      return true;
    }
    QWidget* target = top->childAt(centre);
    if (!target) target = top;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(top, centre));
    return true;
  }
  return false;
}

namespace {

Math::RECT DesktopRectOf(const QWidget& widget, const QRect& local) {
  const QPoint topLeft = widget.mapToGlobal(local.topLeft());
  return {topLeft.x(), topLeft.y(), topLeft.x() + local.width(), topLeft.y() + local.height()};
}

}  // namespace

Math::RECT ButtonScreenRect(const Platform::Ui::Window& window, const std::wstring& text) {
  QWidget* root = WidgetOf(window);
  if (!root) return {};
  for (auto* button : root->findChildren<QAbstractButton*>())
    if (button->isVisible() && button->text().toStdWString() == text) return DesktopRectOf(*button, button->rect());
  return {};
}

Math::RECT PopupRowScreenRect(int row) {
  QWidget* popup = QApplication::activePopupWidget();
  if (!popup) return {};
  for (auto* list : popup->findChildren<QAbstractItemView*>()) {
    if (!list->isVisible() || !list->model() || row < 0 || row >= list->model()->rowCount()) continue;
    const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
    list->scrollTo(index);
    return DesktopRectOf(*list->viewport(), list->visualRect(index));
  }
  return {};
}

bool IsPopupOpen() { return QApplication::activePopupWidget() != nullptr; }

PageImage GrabScreen(int x, int y, int width, int height) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return FromQImage(screen->grabWindow(0, x, y, width, height).toImage());
}

PageImage GrabXWindow(unsigned long id) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return FromQImage(screen->grabWindow(static_cast<WId>(id)).toImage());
}

std::vector<std::wstring> ShownTexts(const Platform::Ui::Window& window) {
  std::vector<std::wstring> texts;
  QWidget* root = WidgetOf(window);
  if (!root) return texts;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    if (auto* label = qobject_cast<QLabel*>(widget)) texts.push_back(label->text().toStdWString());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts.push_back(button->text().toStdWString());
  }
  return texts;
}

bool SavePng(const PageImage& image, const std::filesystem::path& path) {
  QImage out(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < image.width; ++x)
      row[x] = 0xFF000000u | image.pixels[static_cast<std::size_t>(y) * image.width + x];
  }
  return out.save(QString::fromStdString(path.string()), "PNG");
}

PageImage LoadPng(const std::filesystem::path& path) {
  QImage image;
  if (!image.load(QString::fromStdString(path.string()))) return {};
  return FromQImage(image);
}

int MaxChannelDifference(const PageImage& a, const PageImage& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return -1;
  int worst = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int d =
          std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) - static_cast<int>((b.pixels[i] >> shift) & 0xFF));
      worst = std::max(worst, d);
    }
  }
  return worst;
}

void PressKey(Platform::Ui::Window& window, int toolkitKey) {
  QTest::keyClick(WidgetOf(window), static_cast<Qt::Key>(toolkitKey));
}

void Click(Platform::Ui::Window& window, int x, int y) {
  QTest::mouseClick(ClientOf(window), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

void TurnWheel(Platform::Ui::Window& window, int delta) {
  QWidget* client = ClientOf(window);
  const QPointF at(client->width() / 2.0, client->height() / 2.0);
  QWheelEvent event(at, client->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(client, &event);
}

void MoveMouse(Platform::Ui::Window& window, int x, int y) {
  QMouseEvent event(QEvent::MouseMove, QPointF(x, y), ClientOf(window)->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(ClientOf(window), &event);
}

void PutPointer(int x, int y) { QCursor::setPos(x, y); }

void CentrePointer() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QPoint centre = screen->geometry().center();
  QCursor::setPos(centre);
  // Asking for the position is a round trip: the server has moved the pointer when it answers.
  WaitUntil([&] { return QCursor::pos() == centre; });
}

void PressKeyOnFocus(Platform::Ui::Window& window, int toolkitKey) {
  QWidget* target = WidgetOf(window)->focusWidget();
  QTest::keyClick(target ? target : WidgetOf(window), static_cast<Qt::Key>(toolkitKey));
}

void CloseWindow(Platform::Ui::Window& window) { WidgetOf(window)->close(); }

void TypeText(Platform::Ui::Window& window, const std::string& text) {
  QWidget* target = WidgetOf(window)->focusWidget();
  QTest::keyClicks(target ? target : WidgetOf(window), QString::fromStdString(text));
}

int ToolkitKeyOfLetter(char letter) { return Qt::Key_A + (letter - 'A'); }

int ToolkitKeyOfVirtualKey(int virtualKey) {
  switch (virtualKey) {
    case 0x1B: return Qt::Key_Escape;
    case 0x0D: return Qt::Key_Return;
    case 0x20: return Qt::Key_Space;
    case 0x09: return Qt::Key_Tab;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    default: return 0;
  }
}

void ExpectMatchesReference(const PageImage& shown, const std::filesystem::path& reference) {
  const char* update = std::getenv("KELO_SCREENSHOT_UPDATE");
  if (update && std::strcmp(update, "1") == 0) {
    std::filesystem::create_directories(reference.parent_path());
    ASSERT_TRUE(SavePng(shown, reference));
  }
  const PageImage expected = LoadPng(reference);
  ASSERT_GT(expected.width, 0) << "cannot read " << reference;
  const int difference = MaxChannelDifference(expected, shown);
  EXPECT_GE(difference, 0) << "size " << shown.width << "x" << shown.height << ", expected " << expected.width << "x"
                           << expected.height;
  EXPECT_LE(difference, 2);
}

}  // namespace KeloTest
