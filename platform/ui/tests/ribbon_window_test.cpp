#include "platform/ui/ribbon_window.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/gallery_items.h"
#include "platform/ui/icon_list.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/tool_bar_window.h"

namespace UiTest {
namespace ribbon_window_test {
namespace {

using namespace Platform::Ui;
using Kind = RibbonHost::ControlKind;

std::vector<unsigned char> Png(QColor colour, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

TEST(RibbonWindowTest, ControlsReportTheirUseAfterTheClickAndAMissingImageLeavesTheCaption) {
  IconList::Clear();
  const std::vector<unsigned char> png = Png(Qt::blue, 32);
  ASSERT_TRUE(IconList::Add(2324, 32, png.data(), png.size()));
  EXPECT_FALSE(IconList::Add(2325, 32, png.data(), 10));
  RibbonWindow ribbon;
  const int tab = ribbon.AddTab(2211);
  const int group = ribbon.AddGroup(tab, 2216);
  const int zoomIn = ribbon.AddControl(group, 2324, Kind::Button);
  const int zoomOut = ribbon.AddControl(group, 2325, Kind::Button);
  const int field = ribbon.AddControl(group, 2315, Kind::Edit);
  ribbon.SetCaption(zoomIn, L"Zoom In");
  ribbon.SetCaption(zoomOut, L"Zoom Out");
  ribbon.SetCaption(tab, L"VIEW");
  ribbon.Resize(900, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();

  auto* in = static_cast<QToolButton*>(ribbon.ControlWidget(zoomIn));
  auto* out = static_cast<QToolButton*>(ribbon.ControlWidget(zoomOut));
  // A large button shows its caption in two lines under its image.
  EXPECT_EQ(in->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(in->text(), QStringLiteral("Zoom\nIn"));
  EXPECT_FALSE(in->icon().isNull());
  EXPECT_EQ(out->toolButtonStyle(), Qt::ToolButtonTextOnly);
  EXPECT_TRUE(out->icon().isNull());

  std::vector<int> used;
  ribbon.onExecute = [&](int handle) { used.push_back(handle); };
  std::wstring typed;
  ribbon.onTextChanged = [&](int, const std::wstring& text) { typed = text; };
  // Without an image the button shows its caption alone, in one line.
  ASSERT_TRUE(KeloTest::ClickButton(ribbon, L"Zoom Out"));
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return used == std::vector<int>{zoomOut}; }));
  // A disabled control shows so.
  ribbon.SetEnabled(zoomIn, false);
  EXPECT_FALSE(in->isEnabled());

  // The field and the label behind it.
  ribbon.SetText(field, L"3");
  ribbon.SetLabel(field, L" of 17");
  auto* edit = static_cast<QWidget*>(ribbon.ControlWidget(field))->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("3"));
  edit->setFocus();
  KeloTest::TypeText(ribbon, "12");
  EXPECT_EQ(typed, L"312");
  IconList::Clear();
}

// Escape and Ctrl+Z/Y in the field of a combo or an edit go to the owner; a key it takes never
// reaches the field (whose own undo would take the typing back), one it leaves does.
TEST(RibbonWindowTest, AFieldsEscapeUndoAndRedoKeysGoToTheOwnerFirst) {
  RibbonWindow ribbon;
  const int group = ribbon.AddGroup(ribbon.AddTab(2203), 2218);
  const int size = ribbon.AddControl(group, 2332, Kind::Combo);
  const int page = ribbon.AddControl(group, 2315, Kind::Edit);
  ribbon.Resize(900, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();
  struct Seen {
    int handle, key;
    unsigned modifiers;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  bool take = true;
  ribbon.onFieldKey = [&](int handle, int key, unsigned modifiers) {
    seen.push_back({handle, key, modifiers});
    return take;
  };
  for (const int handle : {size, page}) {
    SCOPED_TRACE(handle == size ? "combo" : "edit");
    seen.clear();
    ribbon.SetText(handle, L"12");
    auto* line = static_cast<QWidget*>(ribbon.ControlWidget(handle))->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->setCursorPosition(2);
    KeloTest::TypeText(ribbon, "3");
    ASSERT_EQ(line->text(), QStringLiteral("123"));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(focused, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_EQ(line->text(), QStringLiteral("123")) << "the field's own undo ran";
    namespace Key = VirtualKey;
    const unsigned ctrl = Modifier::Control;
    EXPECT_EQ(seen, (std::vector<Seen>{{handle, 'Z', ctrl},
                                       {handle, 'Y', ctrl},
                                       {handle, 'Z', ctrl | Modifier::Shift},
                                       {handle, Key::Escape, 0}}));
    // Other keys are the field's.
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(line->selectedText(), QStringLiteral("123"));
    // Keys the owner leaves: the field undoes its typing itself.
    take = false;
    line->setCursorPosition(3);
    QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), QStringLiteral("12"));
    take = true;
  }
}

// An edit placed by the theme's measure: the caption in front, the field 3 pixels after it and 12
// short of the label behind, which takes the right end; the measure sees the texts' widths.
// A tab's caption rectangle: a click in its middle makes it current; a hidden tab has none.
TEST(RibbonWindowTest, ATabsCaptionIsWhereAClickSelectsIt) {
  RibbonWindow ribbon;
  const int view = ribbon.AddTab(2211);
  const int edit = ribbon.AddTab(2203);
  const int review = ribbon.AddTab(2209);
  ribbon.SetCaption(view, L"VIEW");
  ribbon.SetCaption(edit, L"EDIT");
  ribbon.SetCaption(review, L"REVIEW");
  ribbon.Resize(900, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();
  const Math::RECT first = ribbon.TabRect(0);
  const Math::RECT third = ribbon.TabRect(2);
  ASSERT_LT(third.left, third.right);
  EXPECT_GE(third.left, first.right);
  auto* root = static_cast<QWidget*>(ribbon.NativeWidget());
  QWidget* under = root->childAt((third.left + third.right) / 2, (third.top + third.bottom) / 2);
  ASSERT_NE(under, nullptr);
  const QPoint local = under->mapFrom(root, QPoint((third.left + third.right) / 2, (third.top + third.bottom) / 2));
  QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, local);
  EXPECT_EQ(ribbon.GetCurrentTab(), 2);
  ribbon.SetHidden(edit, true);
  KeloTest::ProcessEvents();
  const Math::RECT hidden = ribbon.TabRect(1);
  EXPECT_EQ(hidden.right - hidden.left, 0);
  EXPECT_EQ(ribbon.TabRect(7).right, 0);
}

TEST(RibbonWindowTest, TheMeasurePlacesAnEditsCaptionFieldAndLabel) {
  IconList::Clear();
  RibbonWindow ribbon;
  std::vector<RibbonHost::EditMetrics> seen;
  ribbon.measureEdit = [&](const RibbonHost::EditMetrics& m) {
    seen.push_back(m);
    return RibbonHost::EditLayout{m.setWidth + m.ownLabelWidth + 6, m.spaceHeight + 7,
                                  m.captionShown ? m.captionWidth + 5 : 0};
  };
  const int group = ribbon.AddGroup(ribbon.AddTab(2211), 2226);
  const int field = ribbon.AddControl(group, 2315, Kind::Edit);
  ribbon.SetWidth(field, 50);
  ribbon.Resize(900, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();
  auto* box = static_cast<QWidget*>(ribbon.ControlWidget(field));
  auto* edit = box->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  ASSERT_FALSE(seen.empty());
  const int line = seen.back().spaceHeight;
  // No caption, no label: the field takes the width less the margins.
  EXPECT_FALSE(seen.back().captionShown);
  EXPECT_EQ(seen.back().ownLabelWidth, 0);
  EXPECT_EQ(box->size(), QSize(56, line + 7));
  EXPECT_EQ(edit->geometry(), QRect(3, 1, 44, line + 5));

  ribbon.SetCaption(field, L"P&age");
  ribbon.SetLabel(field, L"/ 17");
  const RibbonHost::EditMetrics m = seen.back();
  EXPECT_TRUE(m.captionShown);
  EXPECT_EQ(m.captionWidth, QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("Page")));
  EXPECT_GT(m.ownLabelWidth, 0);
  const int width = 50 + m.ownLabelWidth + 6, inFront = m.captionWidth + 5;
  EXPECT_EQ(box->width(), width);
  EXPECT_EQ(edit->geometry(), QRect(inFront + 3, 1, width - inFront - m.ownLabelWidth - 12, line + 5));
  QLabel* behind = nullptr;
  for (QLabel* label : box->findChildren<QLabel*>())
    if (label->text() == QStringLiteral("/ 17")) behind = label;
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(behind->geometry().right(), width - 1);
  EXPECT_EQ(behind->width(), m.ownLabelWidth);
}

// The toolbar's edits take the same measure: no caption or image in front, the field after the
// measured label-in-front and the label behind at the right end; a width set later is measured.
TEST(RibbonWindowTest, TheToolbarsEditsArePlacedByTheSameMeasure) {
  ToolBarWindow bar;
  std::vector<EditMetrics> seen;
  bar.measureEdit = [&](const EditMetrics& m) {
    seen.push_back(m);
    return EditLayout{m.setWidth + m.ownLabelWidth + 6, m.spaceHeight + 7, 0};
  };
  const int field = bar.AddControl(2314, ToolBarHost::ControlKind::Edit);
  bar.SetCaption(field, L"Page");
  bar.SetWidth(field, 50);
  bar.SetLabel(field, L"/ 17");
  bar.Resize(600, 60);
  bar.Show();
  KeloTest::ProcessEvents();
  ASSERT_FALSE(seen.empty());
  const EditMetrics m = seen.back();
  EXPECT_FALSE(m.captionShown);
  EXPECT_FALSE(m.showsIcon);
  EXPECT_EQ(m.setWidth, 50);
  auto* box = static_cast<QWidget*>(bar.ControlWidget(field));
  EXPECT_EQ(m.ownLabelWidth, QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("/ 17")));
  const int width = 50 + m.ownLabelWidth + 6, line = m.spaceHeight;
  EXPECT_EQ(box->size(), QSize(width, line + 7));
  auto* edit = box->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->geometry(), QRect(3, 1, width - m.ownLabelWidth - 12, line + 5));
  auto* behind = box->findChild<QLabel*>();
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(behind->geometry().right(), width - 1);
}

// A gallery item that paints itself one colour, and counts how it was asked to paint.
class Swatch : public GalleryItem {
 public:
  explicit Swatch(int id, unsigned argb) : argb_(argb) {
    SetId(id);
    SetSize(20, 20);
  }
  bool Draw(PaintSurface& surface, const Math::RECT& rect, const GalleryItemState& state) const override {
    surface.Fill(rect, state.checked ? 0xFF000000u : argb_);
    return true;
  }

 private:
  unsigned argb_;
};

// A gallery shows its shared collection in rows (labels across the width), paints items through
// them, reports a pick by index before the use, follows the collection's changes, and scrolls a
// set step a wheel notch.
TEST(RibbonWindowTest, AGalleryShowsItsCollectionAndReportsThePick) {
  RibbonWindow ribbon;
  const int group = ribbon.AddGroup(ribbon.AddTab(2208), 2684);
  const int popup = ribbon.AddControl(group, 2601, Kind::Popup);
  const int gallery = ribbon.AddControl(popup, 2603, Kind::Gallery);
  ribbon.SetWidth(gallery, 100);
  ribbon.SetHeight(gallery, 60);
  auto items = std::make_shared<GalleryItems>(2603);
  items->AddLabel(L"Heading");
  for (int i = 0; i < 7; ++i) items->Add(std::make_unique<Swatch>(100 + i, 0xFF00FF00u));
  ribbon.SetGalleryItems(gallery, items);
  ribbon.SetCheckedItem(gallery, 101);
  ribbon.Resize(900, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();
  auto* button = static_cast<QToolButton*>(ribbon.ControlWidget(popup));
  button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
  KeloTest::ProcessEvents();
  auto* view = static_cast<QAbstractScrollArea*>(ribbon.ControlWidget(gallery));
  ASSERT_TRUE(view && view->isVisible());
  QWidget* port = view->viewport();
  const int perRow = port->width() / 20;
  ASSERT_GE(perRow, 2);
  // The label takes the first row; the items follow, `perRow` to a row.
  const QImage shown = port->grab().toImage();
  EXPECT_EQ(shown.pixelColor(10, 30), QColor(Qt::green));
  EXPECT_EQ(shown.pixelColor(30, 30), QColor(Qt::black));  // 101 is checked

  std::vector<std::string> events;
  ribbon.onItemPicked = [&](int handle, int index) {
    events.push_back("pick " + std::to_string(handle == gallery) + " " + std::to_string(index));
  };
  ribbon.onExecute = [&](int handle) { events.push_back("use " + std::to_string(handle == gallery)); };
  QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(30, 30));
  QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(10, 5));  // the label: nothing
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"pick 1 2", "use 1"}));

  // The collection changed: the gallery shows what it holds now.
  button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
  KeloTest::ProcessEvents();
  items->RemoveAll();
  for (int i = 0; i < 40; ++i) items->Add(std::make_unique<Swatch>(200 + i, 0xFF0000FFu));
  KeloTest::ProcessEvents();
  EXPECT_EQ(port->grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
  ribbon.SetWheelStep(gallery, 20);
  QWheelEvent down(QPointF(10, 10), port->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(port, &down);
  EXPECT_EQ(view->verticalScrollBar()->value(), 20);
  QApplication::sendEvent(port, &down);
  EXPECT_EQ(view->verticalScrollBar()->value(), 40);
  button->menu()->close();
}

// A right click on a gallery tells which item it hit (-1 on a label), with the screen point, and
// picks nothing.
TEST(RibbonWindowTest, ARightClickOnAGalleryReportsTheItemUnderIt) {
  RibbonWindow ribbon;
  const int group = ribbon.AddGroup(ribbon.AddTab(2208), 2684);
  const int popup = ribbon.AddControl(group, 2601, Kind::Popup);
  const int gallery = ribbon.AddControl(popup, 2603, Kind::Gallery);
  ribbon.SetWidth(gallery, 100);
  ribbon.SetHeight(gallery, 60);
  auto items = std::make_shared<GalleryItems>(2603);
  items->AddLabel(L"Heading");
  for (int i = 0; i < 7; ++i) items->Add(std::make_unique<Swatch>(100 + i, 0xFF00FF00u));
  ribbon.SetGalleryItems(gallery, items);
  ribbon.Resize(900, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();
  auto* button = static_cast<QToolButton*>(ribbon.ControlWidget(popup));
  button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
  KeloTest::ProcessEvents();
  auto* view = static_cast<QAbstractScrollArea*>(ribbon.ControlWidget(gallery));
  ASSERT_TRUE(view && view->isVisible());
  QWidget* port = view->viewport();
  std::vector<std::string> events;
  ribbon.onItemPicked = [&](int, int index) { events.push_back("pick " + std::to_string(index)); };
  ribbon.onGalleryContextMenu = [&](int handle, int index, int x, int y) {
    const QPoint screen = port->mapToGlobal(QPoint(30, 30));
    events.push_back("menu " + std::to_string(handle == gallery) + " " + std::to_string(index) + " " +
                     std::to_string(x == screen.x() && y == screen.y()));
  };
  // The label takes the first row (20 high); items are 20 wide from the left.
  for (const QPoint& at : {QPoint(30, 30), QPoint(10, 5)}) {
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, port->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(port, &click);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"menu 1 2 1", "menu 1 -1 1"}));
  button->menu()->close();
}

TEST(RibbonWindowTest, NarrowGroupsFoldFromTheRightButNotThoseThatNeverShrink) {
  RibbonWindow ribbon;
  const int tab = ribbon.AddTab(2203);
  std::vector<int> groups;
  for (int g = 0; g < 4; ++g) {
    const int group = ribbon.AddGroup(tab, 3000 + g);
    ribbon.SetCaption(group, L"Group " + std::to_wstring(g));
    for (int c = 0; c < 6; ++c) {
      const int control = ribbon.AddControl(group, 4000 + g * 10 + c, Kind::Button);
      ribbon.SetCaption(control, L"A rather long caption " + std::to_wstring(c));
      ribbon.SetBeginGroup(control, c % 3 == 0);
    }
    groups.push_back(group);
  }
  ribbon.SetReduceLevel(groups[3], 0);
  ribbon.Resize(2400, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();
  for (int group : groups) EXPECT_FALSE(ribbon.IsFolded(group));

  ribbon.Resize(700, 160);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return ribbon.IsFolded(groups[2]); }));
  // From the right: a folded group has only folded ones after it, but the one that never shrinks.
  EXPECT_FALSE(ribbon.IsFolded(groups[3]));
  for (int g = 0; g < 2; ++g) {
    if (ribbon.IsFolded(groups[g])) {
      EXPECT_TRUE(ribbon.IsFolded(groups[g + 1])) << g;
    }
  }

  ribbon.Resize(2400, 160);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !ribbon.IsFolded(groups[2]); }));
}

// A folded group drops its controls down from its button: a control with a menu of its own is an
// entry there under the control's caption, and off while the control is.
TEST(RibbonWindowTest, AFoldedGroupsMenuNamesTheControlsThatHaveMenus) {
  RibbonWindow ribbon;
  const int tab = ribbon.AddTab(2203);
  // Groups fold from the right: the one looked at is the last.
  for (int g = 1; g < 4; ++g) {
    const int wide = ribbon.AddGroup(tab, 3000 + g);
    for (int c = 0; c < 6; ++c)
      ribbon.SetCaption(ribbon.AddControl(wide, 5000 + g * 10 + c, Kind::Button), L"A rather long caption");
  }
  const int group = ribbon.AddGroup(tab, 3000);
  ribbon.SetCaption(group, L"Pages");
  const int button = ribbon.AddControl(group, 4000, Kind::Button);
  ribbon.SetCaption(button, L"Rotate Pages");
  const int sizes = ribbon.AddControl(group, 4001, Kind::Popup);
  ribbon.SetCaption(sizes, L"Page Size");
  ribbon.AddControl(sizes, 4002, Kind::Button);
  const int numbers = ribbon.AddControl(group, 4003, Kind::SplitPopup);
  ribbon.SetCaption(numbers, L"Page Numbers");
  ribbon.SetEnabled(numbers, false);
  ribbon.AddControl(numbers, 4004, Kind::Button);
  ribbon.Resize(2400, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();
  ribbon.Resize(700, 160);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return ribbon.IsFolded(group); }));

  QMenu* fold = nullptr;
  for (auto* candidate : static_cast<QWidget*>(ribbon.NativeWidget())->findChildren<QToolButton*>())
    if (candidate->isVisible() && candidate->text().contains("Pages") && candidate->menu()) fold = candidate->menu();
  ASSERT_NE(fold, nullptr);
  std::vector<std::pair<std::string, bool>> entries;
  for (QAction* entry : fold->actions())
    if (!entry->isSeparator()) entries.emplace_back(entry->text().toStdString(), entry->isEnabled());
  const std::vector<std::pair<std::string, bool>> expected{
      {"Rotate Pages", true}, {"Page Size", true}, {"Page Numbers", false}};
  EXPECT_EQ(entries, expected);
}

// A selector's field that loses the focus, to another control or to its own drop-down, makes the
// toolkit select the item the field names: that is no pick unless the user typed the name. A pick
// made in the list still is one.
// Closing the window takes the focus from the field that holds it: the field's handlers run while
// the ribbon is being destroyed, and must still find its controls.
TEST(RibbonWindowTest, ARibbonWhoseFieldHasTheFocusIsDestroyedCleanly) {
  for (const Kind kind : {Kind::Combo, Kind::Edit}) {
    auto ribbon = std::make_unique<RibbonWindow>();
    const int group = ribbon->AddGroup(ribbon->AddTab(2203), 2238);
    const int field = ribbon->AddControl(group, 2331, kind);
    ribbon->Resize(900, 160);
    ribbon->Show();
    auto* window = static_cast<QWidget*>(ribbon->ControlWidget(field))->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    auto* line = static_cast<QWidget*>(ribbon->ControlWidget(field))->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    KeloTest::WaitUntil([&] { return line->hasFocus(); });
    ASSERT_TRUE(line->hasFocus());
    ribbon.reset();
    KeloTest::ProcessEvents();
  }
}

TEST(RibbonWindowTest, LeavingASelectorsFieldPicksNothingUnlessANameWasTyped) {
  RibbonWindow ribbon;
  const int group = ribbon.AddGroup(ribbon.AddTab(2203), 2238);
  const int font = ribbon.AddControl(group, 2331, Kind::Combo);
  const int size = ribbon.AddControl(group, 2332, Kind::Combo);
  auto items = std::make_shared<GalleryItems>(2398);
  for (const wchar_t* name : {L"Arial", L"Helvetica", L"Times"}) {
    auto item = std::make_unique<GalleryItem>();
    item->SetCaption(name);
    items->Add(std::move(item));
  }
  ribbon.SetGalleryItems(font, items);
  ribbon.SetCheckedItem(font, 0);
  ribbon.SetText(font, L"Helvetica");
  ribbon.Resize(900, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();
  std::vector<int> picked;
  ribbon.onItemPicked = [&](int handle, int index) {
    EXPECT_EQ(handle, font);
    picked.push_back(index);
  };
  auto* combo = static_cast<QWidget*>(ribbon.ControlWidget(font))->findChild<QComboBox*>();
  auto* other = static_cast<QWidget*>(ribbon.ControlWidget(size))->findChild<QLineEdit*>();
  ASSERT_TRUE(combo && other);
  const auto focus = [](QWidget* widget) {
    widget->setFocus();
    KeloTest::WaitUntil([&] { return widget->hasFocus(); });
  };
  focus(combo->lineEdit());
  focus(other);
  focus(combo->lineEdit());
  combo->showPopup();
  KeloTest::ProcessEvents();
  combo->hidePopup();
  KeloTest::ProcessEvents();
  EXPECT_TRUE(picked.empty()) << "leaving the field picked " << picked.front();
  // A name typed and the field left: the item of that name.
  focus(combo->lineEdit());
  combo->lineEdit()->selectAll();
  KeloTest::TypeText(ribbon, "Times");
  focus(other);
  EXPECT_EQ(picked, std::vector<int>{2});
  // A pick in the list.
  picked.clear();
  KeloTest::ProcessEvents();
  emit combo->activated(0);
  EXPECT_EQ(picked, std::vector<int>{0});
}

}  // namespace
}  // namespace ribbon_window_test
}  // namespace UiTest
