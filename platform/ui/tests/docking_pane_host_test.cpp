#include "platform/ui/docking_pane_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>
#include <vector>

#include "platform/ui/icon_list.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/window.h"

namespace UiTest {
namespace docking_pane_host_test {
namespace {

using namespace Platform::Ui;
using State = PaneHost::State;

// A pane's content that counts the wheel turns it receives.
class WheelCounter : public QLineEdit {
 public:
  int turns = 0;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    ++turns;
    event->accept();
  }
};

class Content : public Window {
 public:
  Content() : widget(new WheelCounter) { Attach(widget); }
  WheelCounter* widget;
};

class Plain : public Window {
 public:
  Plain() : widget(new QWidget) { Attach(widget); }
  QWidget* widget;
};

// A frame of 1200 by 700: the left side's panes, then a document stand-in.
struct Frame {
  Frame() : top(*frame.widget) {
    left = host.TakeSideWindow(PaneHost::Side::Left);
    host.SetOverlayParent(&frame);
    auto* row = new QHBoxLayout(&top);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(static_cast<QWidget*>(left->NativeWidget()));
    row->addWidget(document, 1);
    top.resize(1200, 700);
    top.show();
    KeloTest::ProcessEvents();
  }
  Plain frame;
  QWidget& top;
  QLineEdit* document = new QLineEdit;
  DockingPaneHost host;
  std::unique_ptr<Window> left;
};

TEST(DockingPaneHostTest, ACollapsedPaneSlidesOutOnAClickAndGoesBackWhenTheFocusLeaves) {
  Frame f;
  ASSERT_TRUE(f.host.CreatePane(7, PaneHost::Side::Left, 500, 120));
  EXPECT_FALSE(f.host.CreatePane(7, PaneHost::Side::Left, 500, 120));
  f.host.SetTitle(7, L"Pages");
  f.host.SetClosable(7, false);
  f.host.Collapse(7);
  Content thumbnails;
  f.host.Attach(7, &thumbnails);
  KeloTest::ProcessEvents();

  std::vector<int> clicked;
  f.host.onTabClicked = [&](int id) {
    clicked.push_back(id);
    f.host.SlideOut(id, true);
  };
  std::vector<int> lost;
  f.host.onSlidOutFocusLost = [&](int id) {
    lost.push_back(id);
    f.host.Collapse(id);
  };
  auto* tab = static_cast<QToolButton*>(f.host.TabWidget(7));
  ASSERT_TRUE(tab && tab->isVisible());
  // Hovering opens nothing.
  QTest::mouseMove(tab);
  KeloTest::ProcessEvents();
  EXPECT_EQ(f.host.GetState(7), State::Collapsed);
  QTest::mouseClick(tab, Qt::LeftButton);
  KeloTest::ProcessEvents();
  EXPECT_EQ(clicked, std::vector<int>{7});
  EXPECT_EQ(f.host.GetState(7), State::SlidOut);
  EXPECT_TRUE(thumbnails.widget->isVisible());
  EXPECT_EQ(thumbnails.widget->window(), &f.top);

  // The wheel over the pane reaches it; a point elsewhere does not.
  const QPoint inside = thumbnails.widget->mapToGlobal(QPoint(5, 5));
  EXPECT_TRUE(f.host.ForwardWheel(7, inside.x(), inside.y(), -120, 0));
  EXPECT_FALSE(f.host.ForwardWheel(7, inside.x() + 2000, inside.y(), -120, 0));
  EXPECT_EQ(thumbnails.widget->turns, 1);

  f.top.activateWindow();
  f.document->setFocus();
  KeloTest::ProcessEvents();
  EXPECT_EQ(lost, std::vector<int>{7});
  EXPECT_EQ(f.host.GetState(7), State::Collapsed);
  EXPECT_FALSE(thumbnails.widget->isVisible());
}

// A content whose rows ask for more room than the pane's width, with a drop-down list.
class Rows : public Window {
 public:
  Rows() : panel(new QWidget), list(new QComboBox(panel)) {
    list->addItems({"Zoë Martin", "Документы"});
    panel->setProperty(DockingPaneHost::kRowsWidthProperty, 340);
    Attach(panel);
  }
  QWidget* panel;
  QComboBox* list;
};

// A slid-out pane opens as wide as its rows ask, and stays out while the focus is in its own
// drop-down list or a dialog it opened; the focus going to the document closes it.
TEST(DockingPaneHostTest, ASlidOutPaneStaysOutForItsOwnPopupsAndDialogsAndFitsItsRows) {
  Frame f;
  ASSERT_TRUE(f.host.CreatePane(8, PaneHost::Side::Left, 200, 120));
  f.host.Collapse(8);
  Rows rows;
  f.host.Attach(8, &rows);
  std::vector<int> lost;
  f.host.onSlidOutFocusLost = [&](int id) {
    lost.push_back(id);
    f.host.Collapse(id);
  };
  f.top.activateWindow();
  f.host.SlideOut(8, true);
  KeloTest::ProcessEvents();
  ASSERT_EQ(f.host.GetState(8), State::SlidOut);
  auto* overlay = f.top.findChild<QFrame*>("slid-out");
  ASSERT_NE(overlay, nullptr);
  EXPECT_GE(overlay->width(), 340);

  rows.list->setFocus();
  rows.list->showPopup();
  KeloTest::ProcessEvents();
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  popup->setFocus();
  KeloTest::ProcessEvents();
  EXPECT_EQ(f.host.GetState(8), State::SlidOut) << "the list's popup closed the pane";
  rows.list->hidePopup();
  KeloTest::ProcessEvents();

  QDialog dialog(rows.panel);
  auto* reason = new QLineEdit(&dialog);
  dialog.show();
  dialog.activateWindow();
  reason->setFocus();
  KeloTest::ProcessEvents();
  EXPECT_EQ(f.host.GetState(8), State::SlidOut) << "the pane's dialog closed it";
  // Closed, it hands the activation back to the frame, as a window manager does.
  dialog.close();
  f.top.activateWindow();
  KeloTest::ProcessEvents();
  EXPECT_TRUE(lost.empty());
  EXPECT_EQ(f.host.GetState(8), State::SlidOut);

  f.top.activateWindow();
  f.document->setFocus();
  KeloTest::ProcessEvents();
  EXPECT_EQ(lost, std::vector<int>{8});
  EXPECT_EQ(f.host.GetState(8), State::Collapsed);
}

// The pin of a docked pane puts it into its side's bar; a pane without content (its view does not
// exist yet) still slides out as a panel of its own, titled, hiding what lies beneath.
TEST(DockingPaneHostTest, ThePinCollapsesADockedPaneAndAnEmptyPaneSlidesOutAsAPanel) {
  Frame f;
  ASSERT_TRUE(f.host.CreatePane(3, PaneHost::Side::Left, 200, 120));
  f.host.SetTitle(3, L"Recent Documents");
  f.host.SetClosable(3, false);
  f.host.onTabClicked = [&](int id) { f.host.SlideOut(id, true); };
  KeloTest::ProcessEvents();
  ASSERT_EQ(f.host.GetState(3), State::Docked);
  auto* pin = static_cast<QWidget*>(f.left->NativeWidget())->findChild<QToolButton*>("pin");
  ASSERT_TRUE(pin && pin->isVisible());
  QTest::mouseClick(pin, Qt::LeftButton);
  KeloTest::ProcessEvents();
  EXPECT_EQ(f.host.GetState(3), State::Collapsed);
  auto* tab = static_cast<QToolButton*>(f.host.TabWidget(3));
  ASSERT_TRUE(tab && tab->isVisible());
  EXPECT_EQ(tab->text(), "Recent Documents");

  QTest::mouseClick(tab, Qt::LeftButton);
  KeloTest::ProcessEvents();
  EXPECT_EQ(f.host.GetState(3), State::SlidOut);
  auto* panel = f.top.findChild<QFrame*>("slid-out");
  ASSERT_TRUE(panel && panel->isVisible());
  EXPECT_TRUE(panel->autoFillBackground());
  EXPECT_GE(panel->width(), 190);
  auto* title = panel->findChild<QLabel*>("title");
  ASSERT_TRUE(title && title->isVisible());
  EXPECT_EQ(title->text(), "Recent Documents");
}

TEST(DockingPaneHostTest, ASlidOutPaneTakesTheWidthItIsGiven) {
  Frame f;
  ASSERT_TRUE(f.host.CreatePane(7, PaneHost::Side::Left, 200, 120));
  f.host.Collapse(7);
  Content thumbnails;
  f.host.Attach(7, &thumbnails);
  f.host.SlideOut(7, false);
  KeloTest::ProcessEvents();
  const int made = thumbnails.widget->width();
  EXPECT_GT(made, 190);
  EXPECT_LE(made, 200);

  // Taken at once while slid out, kept after collapsing; sizes below 1 change nothing.
  f.host.SetPaneSize(7, 500, 120);
  KeloTest::ProcessEvents();
  EXPECT_EQ(thumbnails.widget->width(), made + 300);
  f.host.Collapse(7);
  f.host.SetPaneSize(7, 0, 120);
  f.host.SlideOut(7, false);
  KeloTest::ProcessEvents();
  EXPECT_EQ(f.host.GetState(7), State::SlidOut);
  EXPECT_EQ(thumbnails.widget->width(), made + 300);
  // Never wider than the frame.
  f.host.SetPaneSize(7, 5000, 120);
  KeloTest::ProcessEvents();
  EXPECT_LE(thumbnails.widget->width(), 1200);
}

// A slid-out pane's content fills the height below its title, and the pane covers the docked
// panes of its side whole, however narrow its own width.
TEST(DockingPaneHostTest, ASlidOutPaneFillsItsHeightAndCoversTheDockedPanes) {
  Frame f;
  ASSERT_TRUE(f.host.CreatePane(3, PaneHost::Side::Left, 300, 120));
  ASSERT_TRUE(f.host.CreatePane(7, PaneHost::Side::Left, 200, 120));
  f.host.SetTitle(7, L"Page Thumbnails");
  f.host.Collapse(7);
  Plain docked;
  Plain thumbnails;
  f.host.Attach(3, &docked);
  f.host.Attach(7, &thumbnails);
  KeloTest::ProcessEvents();
  ASSERT_EQ(f.host.GetState(3), State::Docked);
  f.host.SlideOut(7, false);
  KeloTest::ProcessEvents();
  auto* panel = f.top.findChild<QFrame*>("slid-out");
  ASSERT_TRUE(panel && panel->isVisible());
  auto* title = panel->findChild<QLabel*>("title");
  ASSERT_TRUE(title);
  const QRect content = thumbnails.widget->geometry();
  EXPECT_LE(content.top(), title->geometry().bottom() + 8);
  EXPECT_GE(content.bottom(), panel->height() - 4);
  const int dockedRight = docked.widget->mapTo(&f.top, QPoint(docked.widget->width(), 0)).x();
  EXPECT_GE(panel->mapTo(&f.top, QPoint(panel->width(), 0)).x(), dockedRight);
}

TEST(DockingPaneHostTest, ContentsSurviveDetachingAndTheHost) {
  Content first;
  Content second;
  {
    Frame f;
    ASSERT_TRUE(f.host.CreatePane(6, PaneHost::Side::Left, 200, 120));
    f.host.Attach(6, &first);
    EXPECT_EQ(f.host.GetContent(6), &first);
    f.host.Attach(6, &second);  // another document's view
    EXPECT_EQ(first.widget->parentWidget(), nullptr);
    f.host.Attach(6, &first);
    EXPECT_EQ(second.widget->parentWidget(), nullptr);
  }
  // Both still usable after the host and its docks went.
  first.widget->setText("still here");
  EXPECT_EQ(first.widget->text(), "still here");
  EXPECT_EQ(first.widget->parentWidget(), nullptr);
}

TEST(DockingPaneHostTest, LayoutBlobsComeBackAndForeignOnesAreRefused) {
  std::vector<std::uint8_t> saved;
  {
    Frame f;
    for (int id : {4, 6, 7}) ASSERT_TRUE(f.host.CreatePane(id, PaneHost::Side::Left, 200, 120));
    f.host.Collapse(4);
    f.host.Close(7);
    saved = f.host.SaveLayout();
  }
  Frame f;
  for (int id : {4, 6, 7}) ASSERT_TRUE(f.host.CreatePane(id, PaneHost::Side::Left, 200, 120));
  EXPECT_TRUE(f.host.LoadLayout(saved));
  EXPECT_EQ(f.host.GetState(4), State::Collapsed);
  EXPECT_EQ(f.host.GetState(6), State::Docked);
  EXPECT_EQ(f.host.GetState(7), State::Closed);

  std::vector<std::uint8_t> truncated(saved.begin(), saved.begin() + static_cast<long>(saved.size() / 2));
  std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  f.host.Dock(4);
  for (const auto& bad : {truncated, garbage, std::vector<std::uint8_t>{}}) {
    EXPECT_FALSE(f.host.LoadLayout(bad));
    EXPECT_EQ(f.host.GetState(4), State::Docked);
  }
  Frame other;
  ASSERT_TRUE(other.host.CreatePane(4, PaneHost::Side::Left, 200, 120));
  EXPECT_FALSE(other.host.LoadLayout(saved));  // made for other panes
}

std::vector<unsigned char> Png(QColor colour) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// The strip's images go to the panes in the order given: on the bar's tab and in the caption. A
// count that is not one per pane, or a strip shorter than the count, sets nothing.
TEST(DockingPaneHostTest, PanesTakeTheirIconsFromTheStripInOrder) {
  IconList::Clear();
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
  for (int i = 0; i < 3; ++i) {
    const std::vector<unsigned char> png = Png(colours[i]);
    ASSERT_TRUE(IconList::AddToStrip(PaneHost::kIconStrip, i, 16, png.data(), png.size()));
  }
  const std::vector<unsigned char> png = Png(Qt::black);
  EXPECT_FALSE(IconList::AddToStrip(PaneHost::kIconStrip, 5, 16, png.data(), 8));  // no image
  ASSERT_TRUE(IconList::AddToStrip(PaneHost::kIconStrip, 4, 16, png.data(), png.size()));  // after a gap
  EXPECT_EQ(IconList::StripLength(PaneHost::kIconStrip, 16), 3);
  EXPECT_EQ(IconList::StripLength(PaneHost::kIconStrip, 32), 0);

  Frame f;
  for (int id : {6, 7}) ASSERT_TRUE(f.host.CreatePane(id, PaneHost::Side::Left, 200, 120));
  f.host.Collapse(7);
  KeloTest::ProcessEvents();
  auto* tab7 = static_cast<QToolButton*>(f.host.TabWidget(7));
  ASSERT_TRUE(tab7);
  EXPECT_FALSE(f.host.SetIcons({7, 6}, 3));  // three images for two panes
  EXPECT_FALSE(f.host.SetIcons({7, 6, 3, 4}, 4));  // the strip holds three
  EXPECT_TRUE(tab7->icon().isNull());

  // Pane 3 was never made: its place in the strip is skipped.
  ASSERT_TRUE(f.host.SetIcons({7, 3, 6}, 3));
  const auto colourOf = [](const QPixmap& pixmap) { return pixmap.toImage().pixelColor(8, 8); };
  EXPECT_EQ(colourOf(tab7->icon().pixmap(16, 16)), QColor(Qt::red));
  const auto icons = static_cast<QWidget*>(f.left->NativeWidget())->findChildren<QLabel*>("icon");
  bool blueCaption = false;
  for (QLabel* icon : icons)
    if (icon->isVisible() && colourOf(icon->pixmap()) == QColor(Qt::blue)) blueCaption = true;
  EXPECT_TRUE(blueCaption);  // the docked pane 6 shows the third image in its caption
  IconList::Clear();
}

// Drags an edge by `dx` pixels to the right, as the mouse does.
void DragEdge(void* edge, int dx) {
  auto* widget = static_cast<QWidget*>(edge);
  // The edge follows the mouse: each step is placed on the screen, not on the edge.
  const QPoint from = widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() / 2));
  const auto at = [&](int moved) { return widget->mapFromGlobal(from + QPoint(moved, 0)); };
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at(0));
  QTest::mouseMove(widget, at(dx / 2));
  QTest::mouseMove(widget, at(dx));
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at(dx));
  KeloTest::ProcessEvents();
}

TEST(DockingPaneHostTest, DraggedPaneEdgesKeepTheirWidthInTheLayout) {
  std::vector<std::uint8_t> saved;
  {
    Frame f;
    for (int id : {6, 7}) ASSERT_TRUE(f.host.CreatePane(id, PaneHost::Side::Left, 200, 120));
    f.host.Collapse(7);
    KeloTest::ProcessEvents();
    const int before = f.host.GetDockedExtent(PaneHost::Side::Left);
    ASSERT_GT(before, 0);
    ASSERT_NE(f.host.EdgeWidget(PaneHost::Side::Left), nullptr);
    DragEdge(f.host.EdgeWidget(PaneHost::Side::Left), 320 - before);
    EXPECT_EQ(f.host.GetDockedExtent(PaneHost::Side::Left), 320);
    // Narrower than any pane can be: the smallest width.
    DragEdge(f.host.EdgeWidget(PaneHost::Side::Left), -1000);
    EXPECT_EQ(f.host.GetDockedExtent(PaneHost::Side::Left), 40);
    DragEdge(f.host.EdgeWidget(PaneHost::Side::Left), 280);
    EXPECT_EQ(f.host.GetDockedExtent(PaneHost::Side::Left), 320);

    // The slid-out pane's own edge; the pane starts as wide as the docked panes it covers.
    f.host.SlideOut(7, false);
    KeloTest::ProcessEvents();
    auto* overlay = f.top.findChild<QFrame*>("slid-out");
    ASSERT_TRUE(overlay && overlay->isVisible());
    EXPECT_EQ(overlay->width(), 320);
    DragEdge(f.host.EdgeWidget(PaneHost::Side::Left), 60);
    EXPECT_EQ(overlay->width(), 380);
    f.host.Collapse(7);
    saved = f.host.SaveLayout();
  }
  Frame f;
  for (int id : {6, 7}) ASSERT_TRUE(f.host.CreatePane(id, PaneHost::Side::Left, 200, 120));
  ASSERT_TRUE(f.host.LoadLayout(saved));
  KeloTest::ProcessEvents();
  EXPECT_EQ(f.host.GetDockedExtent(PaneHost::Side::Left), 320);
  f.host.SlideOut(7, false);
  KeloTest::ProcessEvents();
  auto* overlay = f.top.findChild<QFrame*>("slid-out");
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->width(), 380);
}

}  // namespace
}  // namespace docking_pane_host_test
}  // namespace UiTest
