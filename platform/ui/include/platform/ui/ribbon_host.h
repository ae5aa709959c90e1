#pragma once
// The ribbon as the frame's code sees it: tabs of groups of controls, drop-down bars, the
// application menu and the quick-access row, each item named by a handle that the host gives out.
// Controls show the caption, icon, state and texts their owner sets; using one reports its handle
// through onExecute. A group too narrow to show folds into one button that drops its controls
// down. GUI thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/edit_metrics.h"

namespace Platform::Ui {

class GalleryItems;

class RibbonHost {
 public:
  enum class ControlKind {
    Button,
    Popup,  // a button that opens its drop-down bar
    SplitPopup,  // the main part runs, the arrow opens the bar
    CheckBox,
    Radio,
    Edit,
    Combo,
    ColorGrid,
    MarkupLabel,
    Gallery,
    RecentFiles  // the application menu's list of recently opened documents
  };
  // Display styles of a control.
  static constexpr int kStyleAutomatic = 0, kStyleCaption = 1, kStyleIcon = 2, kStyleIconAndCaption = 3;
  // Parents that are no tab, group or drop-down: the tab row (for AddTab's handles in Children), the
  // application menu and the quick-access row. The application button itself is kApplicationMenu.
  static constexpr int kTabs = 0, kApplicationMenu = -1, kQuickAccess = -2;
  // The quick-access row's own customisation button: its id, and its handle, which takes a
  // caption (the heading of its menu), a tooltip and a description.
  static constexpr int kQuickAccessMenuId = 9603;
  static constexpr int kQuickAccessMenu = -3;

  virtual ~RibbonHost() = default;

  virtual int AddTab(int id) = 0;
  virtual int AddGroup(int tab, int id) = 0;
  // Appends a control to a group, a popup's drop-down bar, the application menu or the
  // quick-access row; its handle.
  virtual int AddControl(int parent, int id, ControlKind kind) = 0;
  // Removes a tab, group or control with everything in it.
  virtual void Remove(int handle) = 0;
  virtual std::vector<int> Children(int parent) const = 0;
  virtual int GetId(int handle) const = 0;
  virtual ControlKind GetKind(int handle) const = 0;

  virtual void SetCaption(int handle, const std::wstring& text) = 0;
  virtual std::wstring GetCaption(int handle) const = 0;
  virtual void SetTooltip(int handle, const std::wstring& text) = 0;
  virtual std::wstring GetTooltip(int handle) const = 0;
  virtual void SetDescription(int handle, const std::wstring& text) = 0;
  virtual std::wstring GetDescription(int handle) const = 0;
  virtual void SetEnabled(int handle, bool enabled) = 0;
  virtual bool IsEnabled(int handle) const = 0;
  virtual void SetChecked(int handle, bool checked) = 0;
  virtual bool IsChecked(int handle) const = 0;
  virtual void SetHidden(int handle, bool hidden) = 0;
  virtual bool IsHidden(int handle) const = 0;
  // A separator before the control (a new column in a group).
  virtual void SetBeginGroup(int handle, bool begin) = 0;
  virtual void SetStyle(int handle, int style) = 0;
  virtual void SetWidth(int handle, int width) = 0;
  virtual void SetHeight(int handle, int height) = 0;
  // The image shown is that of `iconId` in the IconList; a control without one shows its caption.
  virtual void SetIconId(int handle, int iconId) = 0;
  // Icons of a drop-down bar or of the application menu, in pixels.
  virtual void SetBarIconSize(int handle, int size) = 0;
  // Edits and combos: the field's text; edits also the label behind the field.
  virtual void SetText(int handle, const std::wstring& text) = 0;
  virtual std::wstring GetText(int handle) const = 0;
  virtual void SetLabel(int handle, const std::wstring& label) = 0;
  virtual std::wstring GetLabel(int handle) const = 0;
  // The right-aligned field, the read-only field.
  virtual void SetRightAligned(int handle, bool right) = 0;
  virtual void SetReadOnly(int handle, bool readOnly) = 0;
  // A group with reduce level 0 never folds.
  virtual void SetReduceLevel(int group, int level) = 0;
  // Whether the group shows only its fold button now.
  virtual bool IsFolded(int group) const = 0;
  // The entries of a recent-files list.
  virtual void SetEntries(int handle, const std::vector<std::wstring>& entries) = 0;
  // Galleries: the shared collection shown (null: none), the id of the checked item (-1: none) and
  // the pixels a wheel notch scrolls (0: the toolkit's step). A combo given a collection lists its
  // captions and reports a pick through onItemPicked alone; its checked item is the selected index.
  virtual void SetGalleryItems(int handle, std::shared_ptr<GalleryItems> items) = 0;
  virtual void SetCheckedItem(int handle, int id) = 0;
  virtual int GetCheckedItem(int handle) const = 0;
  virtual void SetWheelStep(int handle, int step) = 0;

  virtual void SelectTab(int index) = 0;
  // -1 when there is no tab.
  virtual int GetCurrentTab() const = 0;
  virtual void SetMinimized(bool minimized) = 0;
  virtual bool IsMinimized() const = 0;
  virtual void SetFontFace(const std::wstring& face) = 0;
  virtual std::wstring GetFontFace() const = 0;
  // The width of `text` in the ribbon's font, in pixels.
  virtual int MeasureText(const std::wstring& text) const = 0;

  // An edit control's measure (edit_metrics.h).
  using EditMetrics = Platform::Ui::EditMetrics;
  using EditLayout = Platform::Ui::EditLayout;
  // Measures the edits of groups and the quick-access row; unset, they keep the toolkit's layout.
  EditMeasureFunction measureEdit;

  // A control was used (clicked, Enter in a field, a combo's field left, a colour picked).
  std::function<void(int handle)> onExecute;
  // The user changed the text of an edit or combo (before onExecute).
  std::function<void(int handle, const std::wstring& text)> onTextChanged;
  // A key pressed in the field of an edit or combo, before the field handles it: Escape, and
  // Ctrl with Z or Y (VirtualKey numbers, Modifier bits). True when the owner took the key; the
  // field then never sees it.
  std::function<bool(int handle, int key, unsigned modifiers)> onFieldKey;
  // The user picked a cell of a colour grid (before onExecute); 0x00BBGGRR.
  std::function<void(int handle, unsigned color)> onColorPicked;
  // A tab became the current one.
  std::function<void(int index)> onTabChanged;
  // The application menu is about to open (its lists may be refilled now).
  std::function<void(int handle)> onMenuOpening;
  // An item of a gallery was picked, by its index in the collection (before onExecute).
  std::function<void(int handle, int index)> onItemPicked;
  // An entry of a recent-files list was picked.
  std::function<void(int handle, int entry)> onEntry;
  // The user showed or hid a quick-access control through the row's menu.
  std::function<void(int handle, bool hidden)> onQuickAccessToggled;
  // A right click on a control (0: on the bar), at (x, y) on the screen.
  std::function<void(int handle, int x, int y)> onContextMenu;
  // A right click on a gallery: the index in its collection of the item under it (-1 for none or
  // a label), at (x, y) on the screen.
  std::function<void(int handle, int index, int x, int y)> onGalleryContextMenu;
};

}  // namespace Platform::Ui
