#pragma once
// The program's command vocabulary as the ribbon shows it: the application menu, the ten tabs
// with their groups and controls, and the hidden mode's toolbar, each control with the command id
// that binds it to its action. Data only; the ribbon builder makes exactly this.

#include <array>
#include <span>

#include "main/command/command_ids.h"

namespace Ribbon {

enum class RibbonControlKind {
  Button,
  Popup,
  SplitPopup,
  ValueButton,
  CheckBox,
  Radio,
  Edit,
  Combo,
  ColorPopup,
  ColorButton,
  ColorGrid,
  MarkupLabel,
  Selector,
  Gallery,
  Bitmap,
  PlainButton,  // a toolkit button of the class library's own command (exit)
  RecentFiles
};

struct RibbonControlRow {
  RibbonControlKind kind = RibbonControlKind::Button;
  // The control's toolkit id: its texts and its image.
  int id = 0;
  // The command it runs when that is not its own id.
  int runs = 0;
  // A value button's value; its own id when 0.
  unsigned value = 0;
  bool beginGroup = false;
  // -1 keeps the automatic style.
  int style = -1;
  int width = 0;
  int height = 0;
  // The id whose image the control shows, when not its own.
  int iconId = 0;
  // Icons of the drop-down bar, when not 16 pixels.
  int barIconSize = 0;
  // The row (of the same list) whose value a button runs with; -1 for none.
  int source = -1;
  // Tabs the control stands on: all when both are 0; `notOnTab` leaves one out.
  std::array<int, 2> onlyOnTabs{};
  int notOnTab = 0;
  // The edit's label behind the field, right-aligned text; the selector's read-only field.
  bool showLabel = false;
  // The drop-down bar's controls, in order.
  std::span<const RibbonControlRow> bar{};

  int Command() const { return runs ? runs : id; }
  bool StandsOn(int tab) const {
    if (notOnTab != 0 && tab == notOnTab) return false;
    if (onlyOnTabs[0] == 0 && onlyOnTabs[1] == 0) return true;
    return tab == onlyOnTabs[0] || tab == onlyOnTabs[1];
  }
};

struct RibbonGroupRow {
  int id = 0;
  std::span<const RibbonControlRow> controls{};
  // 0: the group never folds into one button when the ribbon is narrow.
  int reduceLevel = 4;
};

struct RibbonTabRow {
  int id = 0;
  std::span<const int> groups{};
};

namespace RibbonLayout {

inline constexpr int kApplicationButton = 2301;
inline constexpr int kApplicationIcon = 2200;
inline constexpr int kProductLogo = 108;
inline constexpr int kRecentFiles = 57616;
inline constexpr int kExit = 57665;

std::span<const RibbonTabRow> Tabs();
// The group of the id; null for an unknown id.
const RibbonGroupRow* FindGroup(int id);
std::span<const RibbonControlRow> ApplicationMenu();
std::span<const RibbonControlRow> HiddenModeToolbar();
// Every id that the layout shows (tabs, groups, controls, the application button), each once, in
// the layout's order.
std::span<const int> AllIds();

}  // namespace RibbonLayout

}  // namespace Ribbon
