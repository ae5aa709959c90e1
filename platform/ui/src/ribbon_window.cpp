/*
 * Builds a ribbon from Qt widgets and keeps one record per element, looked up by an integer
 * handle. The property setters change the record and then have it written to whatever widget or
 * menu action shows the element; user input travels the other way, from the widget's signal to the
 * owner's callbacks. Commands are queued, so a handler may add or remove controls. Checked states
 * belong to the owner: a click is reset to the recorded state until the owner changes it. Changes
 * in room or content request one deferred fitting pass, which shrinks and then folds groups of the
 * current tab.
 */
#include "platform/ui/ribbon_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "edit_placement.h"
#include "gallery_view.h"
#include "icon_store.h"
#include "platform/ui/gallery_items.h"
#include "qt_input.h"
#include "text.h"

namespace Platform::Ui {

namespace {

using Kind = RibbonHost::ControlKind;

// Root items are the fixed containers that Build registers under the host's own handles; the
// others get their handle from NewItem. The type tells which pointers of the record are filled in.
enum class ItemType { Root, Tab, Group, Control };

// The colour grid's cells, 0x00BBGGRR, eight to a row.
constexpr unsigned kGridColors[] = {
    0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333,  //
    0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080,  //
    0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x999999,  //
    0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0,  //
    0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
};

// Small controls stand this many to a column, so seven of them fill columns of three, three and
// one.
constexpr int kSmallRows = 3;
// The page area has this height whichever tab is current, so switching tabs does not move what
// lies below the ribbon.
constexpr int kPageHeight = 96;
// An edit given no width.
constexpr int kDefaultEditWidth = 60;

// Captions are shown as they are: an ampersand is no mnemonic mark.
QString Shown(const std::wstring& text) { return ToQString(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// A large button's caption in two lines, broken at its first space, so that the button stays narrow.
QString TwoLines(const std::wstring& text) {
  QString shown = Shown(text);
  const int space = shown.indexOf(QLatin1Char(' '));
  // Without a space the index is -1 and with a leading space it is 0; both leave the caption on
  // one line. "Insert page break" becomes "Insert" above "page break", as only the first space is
  // replaced.
  if (space > 0) shown[space] = QLatin1Char('\n');
  return shown;
}

// Red is in the lowest byte: 0x0066FF gives red 0xFF, green 0x66 and blue 0, an orange.
QColor FromColorRef(unsigned color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// Reports the right clicks and resizes of the ribbon's widgets.
class EventWatch : public QObject {
 public:
  // The parent owns the filter. The callers here pass the watched object itself, so the filter
  // lives exactly as long as what it watches.
  EventWatch(std::function<bool(QObject*, QEvent*)> handler, QObject* parent)
      : QObject(parent), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // True from the handler swallows the event; false lets it go on to the watched widget.
    return handler_(watched, event) || QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool(QObject*, QEvent*)> handler_;
};

}  // namespace

// Holds the widgets and the records behind the public methods. The record is what counts: getters
// answer from it and Apply can rewrite the widgets from it at any time.
struct RibbonWindow::Impl {
  // One record serves every type of element; pointers that do not concern it stay null, and the
  // code tests them to learn how the element is shown. The records live in a std::map, whose nodes
  // do not move, so a reference to one stays valid while others are added. AddControl relies on
  // this when it uses its parent's record after NewItem.
  struct Item {
    ItemType type = ItemType::Control;
    int id = 0;
    Kind kind = Kind::Button;
    int parent = 0;
    std::vector<int> children;
    std::wstring caption, tooltip, description, text, label;
    bool enabled = true, checked = false, hidden = false, beginGroup = false, rightAligned = false, readOnly = false;
    // Zero in width, height or iconId means not given. barIconSize belongs to a bar and is read by
    // the entries in it; a reduceLevel of 0 exempts a group from being compacted or folded.
    int style = RibbonHost::kStyleAutomatic, width = 0, height = 0, iconId = 0, barIconSize = 16, reduceLevel = 4;
    bool folded = false;
    // A group pressed for room: its buttons show small images without captions.
    bool compact = false;
    // The hidden state the group's layout last placed the control with.
    bool laidHidden = false;
    std::vector<std::wstring> entries;
    // A tab's page, a group's frame, or a control's widget in a group or the quick-access row.
    QWidget* widget = nullptr;
    // A control in a drop-down bar or the application menu, with the separator before it.
    QAction* action = nullptr;
    QAction* separator = nullptr;
    // A popup's drop-down bar (also the list of a recent-files entry).
    QMenu* menu = nullptr;
    QToolButton* button = nullptr;
    QLineEdit* edit = nullptr;
    QComboBox* combo = nullptr;
    QLabel* captionLabel = nullptr;
    QLabel* trailing = nullptr;
    // An edit's image in front of its caption, when the theme's measure places the edit.
    QLabel* iconLabel = nullptr;
    QCheckBox* check = nullptr;
    QLabel* markup = nullptr;
    GalleryView* gallery = nullptr;
    std::shared_ptr<GalleryItems> galleryItems;
    // -1 stands for no checked item. The value is kept here even while the list is empty, and a
    // combo's list takes it up again whenever it is refilled.
    int checkedItem = -1;
    int wheelStep = 0;
    // A combo's field is losing the focus now; the user typed in it since it last had the focus.
    bool leavingField = false, typedInField = false;
    // A group's parts.
    QWidget* body = nullptr;
    QLabel* groupCaption = nullptr;
    QToolButton* foldButton = nullptr;
    QMenu* foldMenu = nullptr;
    // The vertical lines that Layout drew between controls, kept so that its next run can delete
    // them.
    std::vector<QWidget*> separators;
  };

  RibbonWindow& owner;
  QWidget* root = nullptr;
  QToolButton* appButton = nullptr;
  QMenu* appMenu = nullptr;
  QHBoxLayout* quickRow = nullptr;
  QToolButton* quickMenuButton = nullptr;
  QMenu* quickMenu = nullptr;
  QTabBar* tabBar = nullptr;
  QStackedWidget* pages = nullptr;
  std::map<int, Item> items;
  // Handles only count up and are not reused, so an old handle cannot come to mean a newer
  // control. Counting starts at 1 because 0 is the answer for no item in HandleAt, AddGroup and
  // AddControl.
  int next = 1;
  bool minimized = false;
  // True from the first request until the timer fires, so that further requests in between add no
  // second pass.
  bool fitPending = false;

  explicit Impl(RibbonWindow& ribbon) : owner(ribbon) {}

  Item& At(int handle) {
    const auto found = items.find(handle);
    // An unknown handle throws instead of creating an empty record, as the map's index operator
    // would. Public methods that look a handle up here therefore throw for a control that has been
    // removed.
    if (found == items.end()) throw std::out_of_range("ribbon: no item " + std::to_string(handle));
    return found->second;
  }
  const Item& At(int handle) const { return const_cast<Impl*>(this)->At(handle); }

  // A tab's position among the children of kTabs is also its index in the tab bar and in the page
  // stack. AddTab appends to all three and RemoveTree takes out of all three; anything that
  // reorders one must reorder the others.
  int TabIndex(int handle) const {
    const std::vector<int>& tabs = At(RibbonHost::kTabs).children;
    const auto found = std::find(tabs.begin(), tabs.end(), handle);
    return found == tabs.end() ? -1 : static_cast<int>(found - tabs.begin());
  }

  QPixmap Pixmap(const Item& item, int size) const {
    // An explicit iconId wins over the image that belongs to the command's id.
    const int id = item.iconId ? item.iconId : item.id;
    QPixmap pixmap = CommandPixmap(id, size);
    if (pixmap.isNull()) {
      // The other size stands in when the wanted one is missing: a request for 32 enlarges the 16
      // image, any other size scales the 32 one. If both are missing the result stays null, and
      // the callers fall back on the caption.
      pixmap = CommandPixmap(id, size == 32 ? 16 : 32);
      if (!pixmap.isNull()) pixmap = pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return pixmap;
  }

  static bool IsButtonKind(Kind kind) {
    return kind == Kind::Button || kind == Kind::Popup || kind == Kind::SplitPopup || kind == Kind::Radio;
  }

  // A button of a group of at most three stands alone in its column with a large image when it has
  // one; the buttons of larger groups stand three to a column with small images.
  bool IsLarge(const Item& item) const {
    // A markup label takes a column of its own whether or not it has an image.
    if (item.kind == Kind::MarkupLabel) return true;
    if (!IsButtonKind(item.kind)) return false;
    if (item.style == RibbonHost::kStyleIcon || item.style == RibbonHost::kStyleCaption) return false;
    const auto parent = items.find(item.parent);
    // Only a group's children can be large, and none of its buttons are while the group is
    // compact.
    if (parent == items.end() || parent->second.type != ItemType::Group || parent->second.compact) return false;
    // Hidden siblings do not count. A group of four with one hidden counts three and may show
    // large buttons; showing the fourth makes all of them small, so one control's visibility
    // changes how its neighbours look.
    int shown = 0;
    for (int sibling : parent->second.children)
      if (!At(sibling).hidden) ++shown;
    if (shown > 3) return false;
    // The 32 image itself must exist here. A 16 image that Pixmap could enlarge does not make a
    // button large.
    return !CommandPixmap(item.iconId ? item.iconId : item.id, 32).isNull();
  }

  QString TooltipOf(const Item& item) const {
    QString tip = ToQString(item.tooltip);
    // A description that equals the tooltip is shown once; a different one follows on a second
    // line.
    if (!item.description.empty() && item.description != item.tooltip) {
      if (!tip.isEmpty()) tip += QStringLiteral("\n");
      tip += ToQString(item.description);
    }
    return tip;
  }

  // Runs after the toolkit's own handling of the click, so that a command that rebuilds controls
  // never deletes the widget whose signal is still being delivered.
  void Execute(int handle) {
    // The call is posted with root as its receiver, so a command still waiting when root is
    // destroyed is dropped.
    QMetaObject::invokeMethod(
        root,
        [this, handle] {
          // The item may have been removed between the click and this call.
          if (items.count(handle) && owner.onExecute) owner.onExecute(handle);
        },
        Qt::QueuedConnection);
  }

  // --- building -------------------------------------------------------------------------------

  void Build() {
    // Created without a parent; the constructor hands it to Attach once Build has finished.
    root = new QWidget;
    root->setObjectName(QStringLiteral("ribbon"));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(2, 2, 2, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(2);
    appButton = new QToolButton(root);
    appButton->setPopupMode(QToolButton::InstantPopup);
    appButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    appMenu = new QMenu(appButton);
    appButton->setMenu(appMenu);
    // The signal comes before the menu appears, so entries the owner changes in this callback are
    // already right when the user sees them.
    QObject::connect(appMenu, &QMenu::aboutToShow, appMenu, [this] {
      if (owner.onMenuOpening) owner.onMenuOpening(RibbonHost::kApplicationMenu);
    });
    top->addWidget(appButton);
    quickRow = new QHBoxLayout;
    quickRow->setSpacing(0);
    top->addLayout(quickRow);
    quickMenuButton = new QToolButton(root);
    quickMenuButton->setAutoRaise(true);
    quickMenuButton->setPopupMode(QToolButton::InstantPopup);
    quickMenuButton->setArrowType(Qt::DownArrow);
    quickMenu = new QMenu(quickMenuButton);
    quickMenuButton->setMenu(quickMenu);
    // The menu is filled anew at each opening, so captions and hidden states need no upkeep while
    // it is closed.
    QObject::connect(quickMenu, &QMenu::aboutToShow, quickMenu, [this] { FillQuickMenu(); });
    top->addWidget(quickMenuButton);
    top->addStretch(1);
    column->addLayout(top);
    tabBar = new QTabBar(root);
    tabBar->setDrawBase(true);
    tabBar->setExpanding(false);
    column->addWidget(tabBar);
    pages = new QStackedWidget(root);
    pages->setFrameShape(QFrame::StyledPanel);
    pages->setFixedHeight(kPageHeight);
    pages->setMinimumWidth(1);
    // The ignored width, with the minimum of 1 above, keeps a wide page from imposing its width on
    // the window. Fit makes the groups match the width that is there.
    pages->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(pages);
    QObject::connect(tabBar, &QTabBar::currentChanged, tabBar, [this](int index) {
      // The bar sends -1 once it has no tab left; that selects no page but is still reported to
      // the owner.
      if (index >= 0 && index < pages->count()) pages->setCurrentIndex(index);
      // Fit treats the current tab only, so a page that comes to the front may still be arranged
      // for an earlier width.
      ScheduleFit();
      if (owner.onTabChanged) owner.onTabChanged(index);
    });
    QObject::connect(tabBar, &QTabBar::tabBarDoubleClicked, tabBar, [this](int) { owner.SetMinimized(!minimized); });
    // This filter only observes: it returns false, and the stack handles its resize as usual.
    pages->installEventFilter(new EventWatch(
        [this](QObject*, QEvent* event) {
          if (event->type() == QEvent::Resize) ScheduleFit();
          return false;
        },
        pages));
    // A context-menu event that a child leaves unhandled climbs to root, with its position mapped
    // to root's coordinates, which is what HandleAt expects. The owner gets handle 0 for a click
    // beside the controls.
    root->installEventFilter(new EventWatch(
        [this](QObject*, QEvent* event) {
          if (event->type() != QEvent::ContextMenu || !owner.onContextMenu) return false;
          auto* menu = static_cast<QContextMenuEvent*>(event);
          owner.onContextMenu(HandleAt(menu->pos()), menu->globalPos().x(), menu->globalPos().y());
          return true;
        },
        root));
    // The root records must exist before anything is added, because NewItem looks the parent up
    // through At, which throws when it is missing.
    Item& tabs = items[RibbonHost::kTabs];
    tabs.type = ItemType::Root;
    Item& app = items[RibbonHost::kApplicationMenu];
    app.type = ItemType::Root;
    app.kind = Kind::Popup;
    // With a menu in its record the application menu passes AddControl's test for a parent, just
    // like any popup.
    app.menu = appMenu;
    app.button = appButton;
    Item& quick = items[RibbonHost::kQuickAccess];
    quick.type = ItemType::Root;
    // No menu is recorded for this item, so AddControl refuses it as a parent; its entries come
    // from FillQuickMenu alone.
    Item& quickMenuItem = items[RibbonHost::kQuickAccessMenu];
    quickMenuItem.type = ItemType::Root;
    quickMenuItem.id = RibbonHost::kQuickAccessMenuId;
    quickMenuItem.kind = Kind::Popup;
  }

  // The control whose widget holds `pos` (in the ribbon), 0 for none.
  int HandleAt(const QPoint& pos) const {
    // childAt returns the innermost widget, for example the field inside an edit's box. The walk
    // upwards stops at the first widget that is some control's own.
    QWidget* hit = root->childAt(pos);
    for (; hit && hit != root; hit = hit->parentWidget()) {
      for (const auto& [handle, item] : items)
        if (item.type == ItemType::Control && item.widget == hit) return handle;
    }
    return 0;
  }

  void FillQuickMenu() {
    quickMenu->clear();
    if (const std::wstring& title = At(RibbonHost::kQuickAccessMenu).caption; !title.empty())
      quickMenu->addSection(Shown(title));
    for (int handle : At(RibbonHost::kQuickAccess).children) {
      const Item& item = At(handle);
      QAction* entry = quickMenu->addAction(Shown(item.caption));
      entry->setCheckable(true);
      entry->setChecked(!item.hidden);
      QObject::connect(entry, &QAction::triggered, quickMenu, [this, handle](bool shown) {
        // A ticked entry means shown, the reverse of the hidden flag. The state is changed before
        // the callback, so the owner already reads the new one there.
        owner.SetHidden(handle, !shown);
        if (owner.onQuickAccessToggled) owner.onQuickAccessToggled(handle, !shown);
      });
    }
  }

  int NewItem(ItemType type, int id, Kind kind, int parent) {
    const int handle = next++;
    Item& item = items[handle];
    item.type = type;
    item.id = id;
    item.kind = kind;
    item.parent = parent;
    // Appending makes the order of creation the order in which Layout places controls and Fit
    // visits groups.
    At(parent).children.push_back(handle);
    return handle;
  }

  // Escape and Ctrl+Z/Y in a field go to the owner first; a key it takes is no shortcut of the
  // field's own (its undo) and never reaches it.
  void WatchFieldKeys(int handle, QWidget* field) {
    field->installEventFilter(new EventWatch(
        [this, handle](QObject*, QEvent* event) {
          if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
          auto* key = static_cast<QKeyEvent*>(event);
          const unsigned modifiers = Modifiers(key->modifiers());
          const int virtualKey = VirtualKeyFromToolkit(key->key());
          // Ctrl counts only without Alt, because AltGr arrives as Ctrl and Alt together on
          // Windows and has to go on typing characters. Shift is not tested here; the owner
          // receives the modifiers and can tell the combinations apart.
          const bool control = (modifiers & (Modifier::Control | Modifier::Alt)) == Modifier::Control;
          const bool ours = virtualKey == VirtualKey::Escape || (control && (virtualKey == 'Z' || virtualKey == 'Y'));
          if (!ours || !owner.onFieldKey) return false;
          if (event->type() == QEvent::ShortcutOverride) {
            // Claimed, so that the key comes as a key press.
            event->accept();
            return true;
          }
          // Typing the owner gave up is no name to pick when the field is left.
          const bool taken = owner.onFieldKey(handle, virtualKey, modifiers);
          if (taken) At(handle).typedInField = false;
          return taken;
        },
        field));
  }

  // Returns the outermost widget, which the caller stores in the record: a box around caption and
  // field for edits and combos, otherwise the control itself. Kinds without a case of their own
  // become tool buttons. The handlers capture the handle and look the record up when they run.
  QWidget* MakeControlWidget(int handle, Item& item, QWidget* parent) {
    switch (item.kind) {
      case Kind::CheckBox: {
        item.check = new QCheckBox(parent);
        QObject::connect(item.check, &QCheckBox::clicked, item.check, [this, handle] {
          Item& self = At(handle);
          // The toolkit has already toggled the box when this runs. It goes back to the recorded
          // state, and the new mark appears when the owner calls SetChecked. Setting it in code
          // does not emit clicked, so this cannot start the command again.
          self.check->setChecked(self.checked);
          Execute(handle);
        });
        return item.check;
      }
      case Kind::Edit:
      case Kind::Combo: {
        auto* box = new QWidget(parent);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        item.captionLabel = new QLabel(box);
        row->addWidget(item.captionLabel);
        QLineEdit* line = nullptr;
        if (item.kind == Kind::Edit) {
          item.edit = new QLineEdit(box);
          line = item.edit;
          row->addWidget(item.edit);
          item.trailing = new QLabel(box);
          item.trailing->setAlignment(Qt::AlignCenter);
          row->addWidget(item.trailing);
          // It is in no layout and stays hidden unless PlaceEdit positions it by hand.
          item.iconLabel = new QLabel(box);
          item.iconLabel->hide();
          // A plain edit runs its command on Enter only; leaving the field does not, unlike a
          // combo.
          QObject::connect(item.edit, &QLineEdit::returnPressed, item.edit, [this, handle] { Execute(handle); });
        } else {
          item.combo = new QComboBox(box);
          // This has to come before lineEdit() is asked for, which is null while the combo is not
          // editable.
          item.combo->setEditable(true);
          // Typed text must not become a list entry, as the entries' indexes have to match the
          // gallery items.
          item.combo->setInsertPolicy(QComboBox::NoInsert);
          line = item.combo->lineEdit();
          row->addWidget(item.combo);
          // Enter and the field losing the focus both run the command; a selector reports its pick.
          QObject::connect(line, &QLineEdit::editingFinished, line, [this, handle] {
            if (!At(handle).galleryItems) Execute(handle);
          });
          QObject::connect(item.combo, &QComboBox::activated, item.combo, [this, handle](int index) {
            Item& self = At(handle);
            // Leaving the field (also for its own drop-down) makes the toolkit select the item
            // the field names and report it as activated: no pick unless the user typed the name.
            if (self.leavingField && !self.typedInField) return;
            if (self.galleryItems && owner.onItemPicked) owner.onItemPicked(handle, index);
          });
          // The combo has the focus and hands its focus events to the field directly.
          item.combo->installEventFilter(new EventWatch(
              [this, handle, combo = item.combo](QObject*, QEvent* event) {
                if (event->type() != QEvent::FocusOut) return false;
                // Set before the combo sees the event, so the activation that leaving the field
                // may cause already finds the flag.
                At(handle).leavingField = true;
                // The zero timer fires after the focus event has been dealt with completely,
                // including an activation it causes, and only then are both flags cleared. With
                // the combo as its context the call is dropped if the combo is deleted first.
                QTimer::singleShot(0, combo, [this, handle] {
                  Item& self = At(handle);
                  self.leavingField = self.typedInField = false;
                });
                return false;
              },
              item.combo));
        }
        // textEdited is emitted for the user's typing but not for setText, so text that Apply
        // writes is neither reported back nor taken for typing.
        QObject::connect(line, &QLineEdit::textEdited, line, [this, handle](const QString& text) {
          At(handle).text = ToWide(text);
          At(handle).typedInField = true;
          if (owner.onTextChanged) owner.onTextChanged(handle, ToWide(text));
        });
        // An editable combo passes its keys on to its field directly: both are watched.
        WatchFieldKeys(handle, line);
        if (item.combo) WatchFieldKeys(handle, item.combo);
        return box;
      }
      case Kind::MarkupLabel: {
        item.markup = new QLabel(parent);
        item.markup->setTextFormat(Qt::RichText);
        item.markup->setWordWrap(true);
        item.markup->setAlignment(Qt::AlignCenter);
        // The link's target is not looked at: any link in the text runs the control's command.
        QObject::connect(item.markup, &QLabel::linkActivated, item.markup, [this, handle] { Execute(handle); });
        return item.markup;
      }
      default: break;
    }
    item.button = new QToolButton(parent);
    item.button->setAutoRaise(true);
    // A button must be checkable to show the recorded state at all. The price is that a click
    // toggles it, which the clicked handler below undoes.
    item.button->setCheckable(true);
    // A Popup opens its menu wherever it is pressed. A SplitPopup opens it from the arrow part
    // only, and the rest of the button runs the command.
    if (item.kind == Kind::Popup || item.kind == Kind::SplitPopup) {
      item.menu = new QMenu(item.button);
      item.button->setMenu(item.menu);
      item.button->setPopupMode(item.kind == Kind::Popup ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
    }
    QObject::connect(item.button, &QToolButton::clicked, item.button, [this, handle] {
      Item& self = At(handle);
      // The owner decides the checked state from the command's.
      self.button->setChecked(self.checked);
      if (self.kind != Kind::Popup) Execute(handle);
    });
    return item.button;
  }

  // Each cell reports its colour and then acts like a click on the control that owns the grid.
  QWidget* MakeColorGrid(int handle, QMenu* menu) {
    auto* grid = new QWidget(menu);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(4, 4, 4, 4);
    cells->setSpacing(2);
    int index = 0;
    for (unsigned color : kGridColors) {
      auto* cell = new QToolButton(grid);
      cell->setFixedSize(16, 16);
      cell->setAutoRaise(false);
      cell->setStyleSheet(
          QStringLiteral("background-color: %1; border: 1px solid #888;").arg(FromColorRef(color).name()));
      QObject::connect(cell, &QToolButton::clicked, cell, [this, handle, color, menu] {
        // The colour is reported at once while Execute is queued, so the owner knows the colour by
        // the time the command runs. The menu is closed by hand because a click on a widget inside
        // it does not close it.
        if (owner.onColorPicked) owner.onColorPicked(handle, color);
        Execute(handle);
        menu->close();
      });
      // Cells fill the rows from the left: index 11 goes to row 1, column 3, counted from zero.
      cells->addWidget(cell, index / 8, index % 8);
      ++index;
    }
    return grid;
  }

  // Sets item.action and leaves item.widget null. By that difference Apply, SetBeginGroup and
  // RemoveTree tell a menu entry from a control in a group or the quick-access row.
  void MakeMenuEntry(int handle, Item& item, QMenu* menu) {
    switch (item.kind) {
      case Kind::Popup:
      case Kind::SplitPopup:
      case Kind::RecentFiles:
        item.menu = new QMenu(menu);
        item.action = menu->addMenu(item.menu);
        break;
      case Kind::ColorGrid: {
        auto* entry = new QWidgetAction(menu);
        // The action takes ownership of the widget, so deleting the action also deletes the grid.
        entry->setDefaultWidget(MakeColorGrid(handle, menu));
        menu->addAction(entry);
        item.action = entry;
        break;
      }
      case Kind::Gallery: {
        auto* entry = new QWidgetAction(menu);
        item.gallery = new GalleryView(menu);
        item.gallery->SetItems(item.galleryItems);
        item.gallery->SetChecked(item.checkedItem);
        item.gallery->SetWheelStep(item.wheelStep);
        // A gallery pick reports the item and then queues the command; a combo's pick reports the
        // item only.
        item.gallery->onPicked = [this, handle, menu](int index) {
          if (owner.onItemPicked) owner.onItemPicked(handle, index);
          Execute(handle);
          menu->close();
        };
        item.gallery->onContextMenu = [this, handle](int index, int x, int y) {
          if (owner.onGalleryContextMenu) owner.onGalleryContextMenu(handle, index, x, y);
        };
        entry->setDefaultWidget(item.gallery);
        menu->addAction(entry);
        item.action = entry;
        break;
      }
      default:
        item.action = menu->addAction(QString());
        QObject::connect(item.action, &QAction::triggered, item.action, [this, handle] {
          Item& self = At(handle);
          // A checkable action has toggled itself before this signal, so the recorded state is put
          // back as for buttons.
          self.action->setChecked(self.checked);
          Execute(handle);
        });
        break;
    }
  }

  // --- showing ---------------------------------------------------------------------------------

  void ApplyButton(Item& item, QToolButton* button, bool large) {
    // Pixmap scales the other size if need be, so the result is null only when the command has no
    // image at either size.
    const QPixmap pixmap = Pixmap(item, large ? 32 : 16);
    button->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
    button->setIconSize(QSize(large ? 32 : 16, large ? 32 : 16));
    const QString caption = large ? TwoLines(item.caption) : Shown(item.caption);
    Qt::ToolButtonStyle style = Qt::ToolButtonTextBesideIcon;
    if (pixmap.isNull()) {
      // A missing image leaves the caption alone.
      style = Qt::ToolButtonTextOnly;
    } else if (item.style == RibbonHost::kStyleIcon) {
      style = Qt::ToolButtonIconOnly;
    } else if (item.style == RibbonHost::kStyleCaption) {
      style = Qt::ToolButtonTextOnly;
    } else if (large) {
      style = Qt::ToolButtonTextUnderIcon;
    }
    const auto parent = items.find(item.parent);
    const bool compact = parent != items.end() && parent->second.compact;
    // This overrides the style chosen above: in a compact group or the quick-access row even a
    // caption-style button shows just its image. Without an image it keeps its caption, which is
    // all it has to show.
    if ((caption.isEmpty() || compact || item.parent == RibbonHost::kQuickAccess) && !pixmap.isNull())
      style = Qt::ToolButtonIconOnly;
    button->setToolButtonStyle(style);
    button->setText(caption);
    button->setToolTip(TooltipOf(item));
    button->setStatusTip(ToQString(item.description));
    button->setChecked(item.checked);
    button->setEnabled(item.enabled);
    // A folded group shows the button's menu as an entry of its own menu, named and enabled as
    // the button is.
    if (item.menu) {
      item.menu->setTitle(Shown(item.caption));
      item.menu->menuAction()->setEnabled(item.enabled);
    }
    // A button goes from large to small and back as its group makes room.
    button->setMinimumHeight(large ? std::max(item.height, 66) : item.height);
    // A large button stretches over the height of its column, while a small one keeps its own
    // height so that others fit below it.
    button->setSizePolicy(QSizePolicy::Preferred, large ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    button->setMinimumWidth(item.width);
  }

  // Writes the record to the widgets that show it, whichever field changed. Tabs, groups and menu
  // entries are finished in their own branch; only controls with a widget of their own reach the
  // end.
  void Apply(int handle) {
    Item& item = At(handle);
    switch (item.type) {
      case ItemType::Root:
        if (handle == RibbonHost::kApplicationMenu) {
          const QPixmap pixmap = Pixmap(item, 16);
          appButton->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
          const bool captionOnly = item.style == RibbonHost::kStyleCaption || pixmap.isNull();
          appButton->setToolButtonStyle(captionOnly ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
          appButton->setText(Shown(item.caption));
          appButton->setToolTip(TooltipOf(item));
        }
        if (handle == RibbonHost::kQuickAccessMenu) {
          // The row's customisation button shows only its arrow; its caption heads its menu.
          quickMenuButton->setToolTip(TooltipOf(item));
          quickMenu->setTitle(Shown(item.caption));
        }
        return;
      case ItemType::Tab: {
        const int index = TabIndex(handle);
        tabBar->setTabText(index, Shown(item.caption));
        tabBar->setTabVisible(index, !item.hidden);
        // A hidden tab must not stay current, or its page would remain on show. The first visible
        // tab from the left takes over, and currentChanged then brings its page to the front.
        if (item.hidden && tabBar->currentIndex() == index) {
          for (int other = 0; other < tabBar->count(); ++other) {
            if (tabBar->isTabVisible(other)) {
              tabBar->setCurrentIndex(other);
              break;
            }
          }
        }
        return;
      }
      case ItemType::Group:
        // A label without a buddy draws an ampersand as it is, so this text is not doubled as the
        // button and menu texts are.
        item.groupCaption->setText(ToQString(item.caption));
        item.foldButton->setText(TwoLines(item.caption));
        item.foldMenu->setTitle(Shown(item.caption));
        {
          const QPixmap pixmap = Pixmap(item, 32);
          item.foldButton->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
          item.foldButton->setToolButtonStyle(pixmap.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
        }
        item.widget->setVisible(!item.hidden);
        // A group that appears, disappears or gets a longer caption changes the width the tab
        // needs.
        ScheduleFit();
        return;
      case ItemType::Control: break;
    }
    if (item.action) {
      QAction* action = item.action;
      action->setText(Shown(item.caption));
      const Item& parent = At(item.parent);
      // The image size comes from the bar that holds the entry, not from the entry itself.
      const QPixmap pixmap = Pixmap(item, parent.barIconSize);
      if (!qobject_cast<QWidgetAction*>(action)) action->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
      action->setToolTip(TooltipOf(item));
      action->setStatusTip(ToQString(item.description));
      action->setEnabled(item.enabled);
      // A plain entry is checkable only while it is checked, so that it can show its mark and
      // otherwise looks like an ordinary command.
      action->setCheckable(item.kind == Kind::Radio || item.kind == Kind::CheckBox || item.checked);
      action->setChecked(item.checked);
      action->setVisible(!item.hidden);
      if (item.menu) item.menu->setTitle(Shown(item.caption));
      if (item.gallery) {
        if (item.width > 0) item.gallery->setFixedWidth(item.width);
        if (item.height > 0) item.gallery->setFixedHeight(item.height);
      }
      return;
    }
    const bool large = item.parent != RibbonHost::kQuickAccess && IsLarge(item);
    if (item.button) ApplyButton(item, item.button, large);
    if (item.check) {
      item.check->setText(Shown(item.caption));
      item.check->setChecked(item.checked);
      item.check->setEnabled(item.enabled);
      item.check->setToolTip(TooltipOf(item));
    }
    if (item.markup) {
      item.markup->setText(ToQString(item.caption));
      item.markup->setEnabled(item.enabled);
      item.markup->setToolTip(TooltipOf(item));
      if (item.width > 0) item.markup->setFixedWidth(item.width);
    }
    if (item.edit || item.combo) {
      item.captionLabel->setText(ToQString(item.caption));
      item.captionLabel->setVisible(!item.caption.empty());
      const QPixmap pixmap = Pixmap(item, 16);
      // An image takes the caption's place in front of the field when there is no caption.
      if (!pixmap.isNull() && item.caption.empty()) {
        item.captionLabel->setPixmap(pixmap);
        item.captionLabel->setVisible(true);
      }
      QWidget* field = item.edit ? static_cast<QWidget*>(item.edit) : item.combo;
      QLineEdit* line = item.edit ? item.edit : item.combo->lineEdit();
      // setText moves the cursor to the end, so equal text is left alone. When the user types,
      // textEdited has already stored the same text in the record, and an Apply during typing does
      // not disturb the cursor.
      if (line->text() != ToQString(item.text)) line->setText(ToQString(item.text));
      line->setAlignment(item.rightAligned ? Qt::AlignRight : Qt::AlignLeft);
      line->setReadOnly(item.readOnly);
      // With a theme measure the width goes through PlaceEdit instead, which sizes the whole box.
      if (item.width > 0 && !(item.edit && owner.measureEdit)) field->setFixedWidth(item.width);
      field->setToolTip(TooltipOf(item));
      // The whole box is disabled, so the caption and label grey out along with the field.
      item.widget->setEnabled(item.enabled);
      if (item.trailing) {
        item.trailing->setText(ToQString(item.label));
        item.trailing->setVisible(!item.label.empty());
      }
      // This comes last because it replaces the label texts, visibility and positions set above.
      if (item.edit && owner.measureEdit) PlaceEdit(item);
    }
    if (item.widget) {
      if (item.parent == RibbonHost::kQuickAccess) item.widget->setVisible(!item.hidden);
      // The group is laid out again only if the control's visibility differs from the one last
      // laid out; Layout then shows or hides the widget and updates laidHidden.
      if (item.laidHidden != item.hidden && At(item.parent).type == ItemType::Group) Layout(item.parent);
    }
  }

  // Places an edit's parts where the theme's measure puts them: the image and caption in front,
  // the field, the own label at the right end.
  void PlaceEdit(Item& item) {
    QWidget* box = item.widget;
    if (!box) return;
    // Deleting the layout leaves its widgets in the box, where they are now placed by hand. From
    // the second call on there is no layout and the delete does nothing.
    delete box->layout();
    const QFontMetrics font(box->font());
    const QPixmap pixmap = Pixmap(item, 16);
    RibbonHost::EditMetrics metrics;
    metrics.spaceHeight = font.height();
    // With an image and the automatic style, a captioned edit shows only its caption, and an edit
    // without a caption shows the image.
    metrics.showsIcon = !pixmap.isNull() && (item.style == RibbonHost::kStyleIcon ||
                                             item.style == RibbonHost::kStyleIconAndCaption || item.caption.empty());
    metrics.iconWidth = metrics.showsIcon ? pixmap.width() : 0;
    metrics.iconHeight = metrics.showsIcon ? pixmap.height() : 0;
    metrics.captionShown = !item.caption.empty() && item.style != RibbonHost::kStyleIcon;
    QString caption = ToQString(item.caption);
    caption.remove(QLatin1Char('&'));
    metrics.captionWidth = metrics.captionShown ? font.horizontalAdvance(caption) : 0;
    metrics.ownLabelWidth = item.label.empty() ? 0 : font.horizontalAdvance(ToQString(item.label));
    metrics.setWidth = item.width > 0 ? item.width : kDefaultEditWidth;
    const RibbonHost::EditLayout layout = owner.measureEdit(metrics);
    box->setFixedSize(std::max(layout.width, 1), std::max(layout.height, 1));
    // Without an image the caption starts at 2. A 16 pixel wide image sits at 3 and moves the
    // caption to 3 + 16 + 6 = 25.
    int x = 2;
    item.iconLabel->setVisible(metrics.showsIcon);
    if (metrics.showsIcon) {
      item.iconLabel->setPixmap(pixmap);
      item.iconLabel->setGeometry(3, (layout.height - metrics.iconHeight) / 2, metrics.iconWidth, metrics.iconHeight);
      x = 3 + metrics.iconWidth + 6;
    }
    item.captionLabel->setVisible(metrics.captionShown);
    if (metrics.captionShown) {
      item.captionLabel->setText(caption);
      // The caption gets the span up to labelInFront: from 25 to 80 it is 55 wide. It is kept at
      // least 1 wide if the measure leaves no room.
      item.captionLabel->setGeometry(x, 0, std::max(layout.labelInFront - x, 1), layout.height);
    }
    PlaceEditField(*item.edit, *item.trailing, layout, metrics.ownLabelWidth);
  }

  // --- groups ----------------------------------------------------------------------------------

  void Layout(int group, bool fit = true) {
    // Builds the group's columns and its fold menu from scratch out of the records. Fit passes
    // false for `fit`, since a new request from inside a fitting pass would start the next pass,
    // and so on without end.
    Item& frame = At(group);
    // The lines are children of the body, not of the layout, and would stay behind if only the
    // layout were deleted.
    for (QWidget* separator : frame.separators) delete separator;
    frame.separators.clear();
    // The controls survive this and are added again below. The old layout has to go first because
    // a widget can hold only one.
    delete frame.body->layout();
    auto* columns = new QHBoxLayout(frame.body);
    columns->setContentsMargins(2, 2, 2, 0);
    columns->setSpacing(2);
    // The column of small controls still being filled; null makes the next small control open a
    // new one.
    QVBoxLayout* small = nullptr;
    int inColumn = 0;
    bool any = false;
    // This deletes the entries the menu made itself. The entry of a button's drop-down belongs to
    // that drop-down, survives, and is added again below.
    frame.foldMenu->clear();
    for (int handle : frame.children) {
      Item& item = At(handle);
      item.laidHidden = item.hidden;
      if (item.hidden) {
        item.widget->hide();
        continue;
      }
      // The line is drawn only after a visible control, so a group never starts with one. A hidden
      // control's line is left out with it.
      if (item.beginGroup && any) {
        auto* line = new QFrame(frame.body);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        frame.separators.push_back(line);
        columns->addWidget(line);
        small = nullptr;
        frame.foldMenu->addSeparator();
      }
      // Whether a button is large depends on its group's other controls.
      if (item.button) ApplyButton(item, item.button, IsLarge(item));
      if (IsLarge(item)) {
        columns->addWidget(item.widget);
        small = nullptr;
      } else {
        // The fourth small control in a row opens a second column. One that follows a large button
        // or a line opens a new column too, even if the last had room.
        if (!small || inColumn == kSmallRows) {
          small = new QVBoxLayout;
          small->setSpacing(1);
          columns->addLayout(small);
          inColumn = 0;
        }
        small->addWidget(item.widget, 0, Qt::AlignLeft);
        ++inColumn;
      }
      item.widget->show();
      any = true;
      // The folded group drops its controls down as menu entries.
      if (item.menu) {
        frame.foldMenu->addMenu(item.menu);
      } else {
        QAction* entry = frame.foldMenu->addAction(Shown(item.caption));
        entry->setEnabled(item.enabled);
        QObject::connect(entry, &QAction::triggered, entry, [this, handle] { Execute(handle); });
      }
    }
    // The stretch at the foot keeps a column of one or two controls at the top instead of
    // spreading them over the height.
    for (QVBoxLayout* column : frame.body->findChildren<QVBoxLayout*>()) column->addStretch(1);
    if (fit) ScheduleFit();
  }

  // Waiting for the event loop lets a run of changes finish first: adding ten controls in one go
  // costs a single Fit.
  void ScheduleFit() {
    if (fitPending) return;
    fitPending = true;
    QTimer::singleShot(0, root, [this] {
      // Cleared before Fit, so that a request made during the pass is not swallowed.
      fitPending = false;
      Fit();
    });
  }

  // The body with its caption and the fold button take turns; one side is shown at a time. The
  // group's own hidden flag is separate and acts on the frame around both.
  void SetFolded(Item& group, bool folded) {
    group.folded = folded;
    group.body->setVisible(!folded);
    group.groupCaption->setVisible(!folded);
    group.foldButton->setVisible(folded);
  }

  // Makes room while the current tab is wider than the ribbon: first the groups from the right show
  // their buttons small without captions, then they fold into one button each.
  void Fit() {
    const int index = tabBar->currentIndex();
    if (index < 0) return;
    const int tab = At(RibbonHost::kTabs).children.at(static_cast<std::size_t>(index));
    Item& page = At(tab);
    // Each pass starts from the full form, which is how groups grow back when the ribbon widens.
    // Only groups that were compact need a new layout.
    for (int group : page.children) {
      Item& item = At(group);
      SetFolded(item, false);
      if (item.compact) {
        item.compact = false;
        Layout(group, false);
      }
    }
    const int available = pages->contentsRect().width();
    // Without a width yet there is nothing to fit to, and the groups stay in their full form.
    if (available <= 0) return;
    // Summed from the groups' own parts: the toolkit updates the layouts above them only later.
    const auto fits = [&] {
      // Two unfolded groups, 200 and 150 wide, need 4 + 208 + 158 = 370 and fit a page of 370 but
      // not one of 369.
      int needed = 4;
      for (int group : page.children) {
        const Item& item = At(group);
        if (item.hidden) continue;
        // An unfolded group is counted at least as wide as its caption, even over a narrow body.
        const int caption = item.groupCaption->sizeHint().width();
        const int body = item.body->layout() ? item.body->layout()->sizeHint().width() : 0;
        needed += (item.folded ? item.foldButton->sizeHint().width() : std::max(body, caption)) + 8;
      }
      return needed <= available;
    };
    // The width is summed again before every step, so the loop stops as soon as the tab fits and
    // groups further left keep their captions.
    for (auto group = page.children.rbegin(); group != page.children.rend() && !fits(); ++group) {
      Item& item = At(*group);
      if (item.reduceLevel == 0 || item.hidden) continue;
      item.compact = true;
      Layout(*group, false);
    }
    // Reached with work to do only if compacting every permitted group was not enough. It begins
    // at the right again.
    for (auto group = page.children.rbegin(); group != page.children.rend() && !fits(); ++group) {
      Item& item = At(*group);
      if (item.reduceLevel == 0 || item.hidden) continue;
      SetFolded(item, true);
    }
  }

  void RemoveTree(int handle) {
    Item& item = At(handle);
    // Works on a copy, because each child removes itself from this list as it goes.
    for (int child : std::vector<int>(item.children)) RemoveTree(child);
    if (item.type == ItemType::Tab) {
      // The index is taken while the tab is still among its parent's children. removeWidget only
      // takes the page out of the stack; the page itself is deleted below.
      const int index = TabIndex(handle);
      tabBar->removeTab(index);
      pages->removeWidget(item.widget);
    }
    // The line belongs to the parent's menu and would outlive the entry it precedes. Deleting null
    // does nothing.
    delete item.separator;
    if (item.widget) {
      // Its drop-down goes with it.
      delete item.widget;
    } else if (item.menu) {
      // A sub-menu owns the entry that stands for it.
      delete item.menu;
    } else {
      delete item.action;
    }
    // The record goes last: `item` refers into the map, and a handler that runs while the widget
    // is being deleted can still look up its handle.
    Item& parent = At(item.parent);
    parent.children.erase(std::remove(parent.children.begin(), parent.children.end(), handle), parent.children.end());
    items.erase(handle);
  }
};

// Build has to run before Attach, as it creates the root that is attached.
RibbonWindow::RibbonWindow() : impl_(std::make_unique<Impl>(*this)) {
  impl_->Build();
  Attach(impl_->root);
}

RibbonWindow::~RibbonWindow() {
  // Hiding takes the focus from a field that holds it, and the field's handlers reach the items:
  // that happens here, while the items are there, not in the window's destructor after them.
  if (impl_->root) impl_->root->hide();
}

int RibbonWindow::AddTab(int id) {
  const int handle = impl_->NewItem(ItemType::Tab, id, Kind::Button, kTabs);
  Impl::Item& tab = impl_->At(handle);
  tab.widget = new QWidget;
  // The ribbon never widens the frame: groups fold instead.
  tab.widget->setMinimumSize(1, 1);
  tab.widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout(tab.widget);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(2);
  // The stretch keeps the groups to the left, and AddGroup counts on it being the row's last
  // entry.
  row->addStretch(1);
  // The page goes in before the tab: the first tab added becomes current at once, and its page
  // must already be there to be shown.
  impl_->pages->addWidget(tab.widget);
  impl_->tabBar->addTab(QString());
  return handle;
}

int RibbonWindow::AddGroup(int tab, int id) {
  Impl::Item& page = impl_->At(tab);
  // A parent of another type gives 0, while an unknown handle throws in the lookup above.
  if (page.type != ItemType::Tab) return 0;
  const int handle = impl_->NewItem(ItemType::Group, id, Kind::Button, tab);
  Impl::Item& group = impl_->At(handle);
  auto* frame = new QFrame;
  frame->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  group.body = new QWidget(frame);
  column->addWidget(group.body, 1);
  group.foldButton = new QToolButton(frame);
  group.foldButton->setAutoRaise(true);
  group.foldButton->setPopupMode(QToolButton::InstantPopup);
  group.foldButton->setIconSize(QSize(32, 32));
  group.foldButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  group.foldMenu = new QMenu(group.foldButton);
  group.foldButton->setMenu(group.foldMenu);
  // The fold button shares its place with the body, both with stretch 1; whichever is visible
  // fills the height above the caption.
  group.foldButton->hide();
  column->addWidget(group.foldButton, 1);
  group.groupCaption = new QLabel(frame);
  group.groupCaption->setAlignment(Qt::AlignCenter);
  QPalette palette = group.groupCaption->palette();
  palette.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
  group.groupCaption->setPalette(palette);
  column->addWidget(group.groupCaption);
  group.widget = frame;
  // The row that AddTab gave the page. With two groups it counts three entries, and the new frame
  // goes in at index 2.
  auto* row = static_cast<QHBoxLayout*>(page.widget->layout());
  // Before the closing stretch.
  row->insertWidget(row->count() - 1, frame);
  impl_->Layout(handle);
  impl_->Apply(handle);
  return handle;
}

int RibbonWindow::AddControl(int parent, int id, ControlKind kind) {
  Impl::Item& owner = impl_->At(parent);
  const bool inGroup = owner.type == ItemType::Group;
  const bool inQuickAccess = parent == kQuickAccess;
  // A control needs a group, the quick-access row or an item with a menu as its parent. A tab or a
  // plain button has none of these, and the caller gets 0.
  if (!inGroup && !inQuickAccess && !owner.menu) return 0;
  const int handle = impl_->NewItem(ItemType::Control, id, kind, parent);
  Impl::Item& item = impl_->At(handle);
  if (inGroup) {
    // The widget must be in the record before Layout runs: NewItem has already listed the control
    // among the group's children, and Layout places the widget of every visible child.
    item.widget = impl_->MakeControlWidget(handle, item, owner.body);
    impl_->Layout(parent);
  } else if (inQuickAccess) {
    item.widget = impl_->MakeControlWidget(handle, item, impl_->root);
    impl_->quickRow->addWidget(item.widget);
  } else {
    impl_->MakeMenuEntry(handle, item, owner.menu);
  }
  impl_->Apply(handle);
  return handle;
}

void RibbonWindow::Remove(int handle) {
  // Zero, negative and already removed handles are ignored here, so removing an item twice does
  // nothing the second time.
  if (handle <= 0 || !impl_->items.count(handle)) return;
  const int parent = impl_->At(handle).parent;
  impl_->RemoveTree(handle);
  // The remaining buttons may change size: going from four to three can make them large.
  if (impl_->At(parent).type == ItemType::Group) impl_->Layout(parent);
}

void RibbonWindow::SetGalleryItems(int handle, std::shared_ptr<GalleryItems> items) {
  Impl::Item& item = impl_->At(handle);
  item.galleryItems = std::move(items);
  if (item.gallery) item.gallery->SetItems(item.galleryItems);
  if (!item.combo || !item.galleryItems) return;
  // A selector's list is the collection's captions; it follows the collection's changes for as
  // long as the combo lives.
  QPointer<QComboBox> combo = item.combo;
  GalleryItems* collection = item.galleryItems.get();
  const auto fill = [combo, collection, this, handle] {
    if (!combo) return;
    // Clearing and refilling moves the combo's selection; with its signals blocked none of that is
    // taken for a pick.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (std::size_t i = 0; i < collection->Count(); ++i) {
      const GalleryItem& entry = *collection->At(i);
      combo->addItem(ToQString(entry.GetCaption()));
      // Labels stay in the list as entries that cannot be chosen, so the combo's indexes keep
      // matching the collection's.
      if (entry.IsLabel()) {
        if (auto* model = qobject_cast<QStandardItemModel*>(combo->model()))
          model->item(static_cast<int>(i))->setEnabled(false);
      }
    }
    const Impl::Item& self = impl_->At(handle);
    // Clearing lost both selection and text. The index is restored first, because selecting an
    // entry writes its caption into the field, and the recorded text then replaces it.
    combo->setCurrentIndex(self.checkedItem);
    combo->lineEdit()->setText(ToQString(self.text));
  };
  collection->Watch(fill);
  fill();
}

void RibbonWindow::SetCheckedItem(int handle, int id) {
  Impl::Item& item = impl_->At(handle);
  item.checkedItem = id;
  if (item.gallery) item.gallery->SetChecked(id);
  if (item.combo) {
    // A combo's checked item is its selected index; the field keeps the text its owner set.
    const QSignalBlocker quiet(item.combo);
    item.combo->setCurrentIndex(id);
    item.combo->lineEdit()->setText(ToQString(item.text));
  }
}

int RibbonWindow::GetCheckedItem(int handle) const { return impl_->At(handle).checkedItem; }

void RibbonWindow::SetWheelStep(int handle, int step) {
  Impl::Item& item = impl_->At(handle);
  item.wheelStep = step;
  if (item.gallery) item.gallery->SetWheelStep(step);
}

// Returns a copy, so a caller may remove the children while going through it.
std::vector<int> RibbonWindow::Children(int parent) const { return impl_->At(parent).children; }
int RibbonWindow::GetId(int handle) const { return impl_->At(handle).id; }
RibbonHost::ControlKind RibbonWindow::GetKind(int handle) const { return impl_->At(handle).kind; }

// Defines a setter that stores one field and applies it. An equal value returns early, which
// spares the work and ends the round when an owner sets the same value again from a callback.
#define KELO_RIBBON_FIELD(Setter, Type, field)        \
  void RibbonWindow::Setter(int handle, Type value) { \
    Impl::Item& item = impl_->At(handle);             \
    if (item.field == value) return;                  \
    item.field = value;                               \
    impl_->Apply(handle);                             \
  }

KELO_RIBBON_FIELD(SetCaption, const std::wstring&, caption)
KELO_RIBBON_FIELD(SetTooltip, const std::wstring&, tooltip)
KELO_RIBBON_FIELD(SetDescription, const std::wstring&, description)
KELO_RIBBON_FIELD(SetEnabled, bool, enabled)
KELO_RIBBON_FIELD(SetChecked, bool, checked)
KELO_RIBBON_FIELD(SetHidden, bool, hidden)
KELO_RIBBON_FIELD(SetStyle, int, style)
KELO_RIBBON_FIELD(SetWidth, int, width)
KELO_RIBBON_FIELD(SetHeight, int, height)
KELO_RIBBON_FIELD(SetIconId, int, iconId)
KELO_RIBBON_FIELD(SetText, const std::wstring&, text)
KELO_RIBBON_FIELD(SetLabel, const std::wstring&, label)
KELO_RIBBON_FIELD(SetRightAligned, bool, rightAligned)
KELO_RIBBON_FIELD(SetReadOnly, bool, readOnly)

#undef KELO_RIBBON_FIELD

std::wstring RibbonWindow::GetCaption(int handle) const { return impl_->At(handle).caption; }
std::wstring RibbonWindow::GetTooltip(int handle) const { return impl_->At(handle).tooltip; }
std::wstring RibbonWindow::GetDescription(int handle) const { return impl_->At(handle).description; }
bool RibbonWindow::IsEnabled(int handle) const { return impl_->At(handle).enabled; }
bool RibbonWindow::IsChecked(int handle) const { return impl_->At(handle).checked; }
// Reports the flag set for the item. A control in a folded group or on another tab is out of sight
// but not hidden in this sense.
bool RibbonWindow::IsHidden(int handle) const { return impl_->At(handle).hidden; }
// This includes what the user has typed so far, since each edit is stored in the record at once.
std::wstring RibbonWindow::GetText(int handle) const { return impl_->At(handle).text; }
std::wstring RibbonWindow::GetLabel(int handle) const { return impl_->At(handle).label; }

void RibbonWindow::SetBeginGroup(int handle, bool begin) {
  Impl::Item& item = impl_->At(handle);
  if (item.beginGroup == begin) return;
  item.beginGroup = begin;
  // A menu entry gets a real separator in front of it, and a group redraws its lines. In the
  // quick-access row only the flag is stored.
  if (item.action) {
    QMenu* menu = impl_->At(item.parent).menu;
    if (begin && !item.separator) item.separator = menu->insertSeparator(item.action);
    if (!begin && item.separator) {
      delete item.separator;
      // Without the reset RemoveTree would delete the line a second time, and a later call could
      // not insert a new one.
      item.separator = nullptr;
    }
  } else if (impl_->At(item.parent).type == ItemType::Group) {
    impl_->Layout(item.parent);
  }
}

void RibbonWindow::SetBarIconSize(int handle, int size) {
  Impl::Item& item = impl_->At(handle);
  item.barIconSize = size;
  // Entries read the size from their bar while being applied, so each has to be applied again.
  for (int child : item.children) impl_->Apply(child);
}

void RibbonWindow::SetReduceLevel(int group, int level) {
  // Fit distinguishes only zero from any other level: zero keeps the group in its full form
  // however narrow the ribbon gets.
  impl_->At(group).reduceLevel = level;
  impl_->ScheduleFit();
}

// Folding happens in the deferred pass, so the answer reflects a resize or a new control only
// after the event loop has run.
bool RibbonWindow::IsFolded(int group) const { return impl_->At(group).folded; }

void RibbonWindow::SetEntries(int handle, const std::vector<std::wstring>& entries) {
  Impl::Item& item = impl_->At(handle);
  item.entries = entries;
  if (!item.menu) return;
  // Clearing deletes the old actions, and their connections go with them.
  item.menu->clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int entry = static_cast<int>(i);
    // Numbered as the class library numbers its recent files: "&1 name".
    QAction* action = item.menu->addAction(QStringLiteral("&%1 %2").arg(entry + 1).arg(ToQString(entries[i])));
    // The menu shows numbers from 1, but the owner receives the index from 0: "1 name" reports
    // entry 0.
    QObject::connect(action, &QAction::triggered, action, [this, handle, entry] {
      if (onEntry) onEntry(handle, entry);
    });
  }
  item.action->setEnabled(!entries.empty());
}

void RibbonWindow::SelectTab(int index) {
  // Indexes count hidden tabs as well; one outside the range leaves the current tab as it is.
  if (index >= 0 && index < impl_->tabBar->count()) impl_->tabBar->setCurrentIndex(index);
}

int RibbonWindow::GetCurrentTab() const { return impl_->tabBar->currentIndex(); }

void RibbonWindow::SetMinimized(bool minimized) {
  impl_->minimized = minimized;
  // Only the page area goes away; the tabs, quick-access row and application button stay usable.
  impl_->pages->setVisible(!minimized);
}

bool RibbonWindow::IsMinimized() const { return impl_->minimized; }

void RibbonWindow::SetFontFace(const std::wstring& face) {
  QFont font = impl_->root->font();
  font.setFamily(ToQString(face));
  // Widgets below root that have no font of their own take this one over.
  impl_->root->setFont(font);
}

std::wstring RibbonWindow::GetFontFace() const { return ToWide(impl_->root->font().family()); }

int RibbonWindow::MeasureText(const std::wstring& text) const {
  return impl_->root->fontMetrics().horizontalAdvance(ToQString(text));
}

void* RibbonWindow::ControlWidget(int handle) const {
  const Impl::Item& item = impl_->At(handle);
  // The application menu's record has no widget, so its button is returned before the general
  // rules apply.
  if (handle == kApplicationMenu) return impl_->appButton;
  // A folded group is represented by the button the user sees in its place. Below, a gallery
  // answers with its view, and other menu entries give null.
  if (item.type == ItemType::Group && item.folded) return item.foldButton;
  if (item.gallery) return item.gallery;
  return item.widget;
}

bool RibbonWindow::HasFieldFocus(int handle) const {
  const Impl::Item& item = impl_->At(handle);
  QLineEdit* line = item.edit ? item.edit : item.combo ? item.combo->lineEdit() : nullptr;
  QWidget* focused = QApplication::focusWidget();
  // The focus may be reported on the combo itself or on its field, and both count. `focused` is
  // not null by then, so an edit's null combo cannot match.
  return line && focused && (focused == line || focused == item.combo);
}

Math::RECT RibbonWindow::TabRect(int index) const {
  QTabBar* bar = impl_->tabBar;
  if (!bar || index < 0 || index >= bar->count() || !bar->isVisible() || !bar->isTabVisible(index)) return {};
  const QRect tab = bar->tabRect(index);
  const QPoint at = bar->mapTo(impl_->root, tab.topLeft());
  // In root's coordinates, with right and bottom just past the tab: one at x 10 and 50 wide gives
  // 10 and 60.
  return {at.x(), at.y(), at.x() + tab.width(), at.y() + tab.height()};
}

Math::RECT RibbonWindow::ControlRect(int handle) const {
  const auto* widget = static_cast<const QWidget*>(ControlWidget(handle));
  // isVisible also depends on the parents, so a control on another tab or in a folded group gives
  // an empty rectangle.
  if (!widget || !widget->isVisible()) return {};
  const QPoint at = widget->mapTo(impl_->root, QPoint(0, 0));
  return {at.x(), at.y(), at.x() + widget->width(), at.y() + widget->height()};
}

std::vector<std::wstring> RibbonWindow::MenuTexts(int handle) const {
  std::vector<std::wstring> texts;
  const Impl::Item& item = impl_->At(handle);
  if (!item.menu) return texts;
  for (QAction* action : item.menu->actions()) {
    if (!action->isVisible()) continue;
    // Undoes the doubling from Shown: "Save && Close" comes back as "Save & Close". The single
    // mark in a numbered recent entry stays. text() returns a copy, so the action itself is not
    // changed.
    texts.push_back(action->isSeparator() ? L"-"
                                          : ToWide(action->text().replace(QStringLiteral("&&"), QStringLiteral("&"))));
  }
  return texts;
}

void RibbonWindow::TriggerMenuItem(int handle, int index) {
  const Impl::Item& item = impl_->At(handle);
  if (!item.menu) return;
  // Counts visible entries without the separators, unlike the list from MenuTexts: in "Open", "-",
  // "Close" the last one is index 1 here. An index that matches nothing has no effect.
  int at = 0;
  for (QAction* action : item.menu->actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    if (at++ == index) {
      // Returns straight after triggering, as a handler may refill the menu and delete the
      // remaining actions.
      action->trigger();
      return;
    }
  }
}

}  // namespace Platform::Ui
