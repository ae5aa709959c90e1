#pragma once
// A pop-up menu as data: items with command ids, texts, states and sub-menus. Showing it is the
// Modal entry's work; the model itself knows no window.

#include <memory>
#include <string>
#include <vector>

namespace Platform::Ui {

class Menu;

struct MenuItem {
  int id = 0;  // the command sent when chosen; 0 for separators and sub-menus
  std::wstring text;  // "&" marks the mnemonic
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  std::shared_ptr<Menu> submenu;
};

class Menu {
 public:
  void Append(int id, std::wstring text, bool enabled = true, bool checked = false);
  void AppendSeparator();
  void AppendSubmenu(std::wstring text, std::shared_ptr<Menu> submenu, bool enabled = true);

  const std::vector<MenuItem>& Items() const { return items_; }
  // The item with command `id`, searched through the sub-menus; null when there is none.
  const MenuItem* Find(int id) const;
  // Whether `id` is an enabled command that the user could choose (its sub-menus enabled too).
  bool CanChoose(int id) const;

 private:
  std::vector<MenuItem> items_;
};

}  // namespace Platform::Ui
