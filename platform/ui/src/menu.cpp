#include "platform/ui/menu.h"

namespace Platform::Ui {

void Menu::Append(int id, std::wstring text, bool enabled, bool checked) {
  items_.push_back(MenuItem{id, std::move(text), enabled, checked, false, nullptr});
}

void Menu::AppendSeparator() { items_.push_back(MenuItem{0, {}, false, false, true, nullptr}); }

void Menu::AppendSubmenu(std::wstring text, std::shared_ptr<Menu> submenu, bool enabled) {
  items_.push_back(MenuItem{0, std::move(text), enabled, false, false, std::move(submenu)});
}

namespace {

// Depth-bounded: a menu that contains itself must not recurse for ever.
constexpr int MaxDepth = 16;

const MenuItem* FindIn(const Menu& menu, int id, bool mustBeChoosable, int depth) {
  if (depth > MaxDepth) return nullptr;
  for (const MenuItem& item : menu.Items()) {
    if (item.separator) continue;
    if (item.submenu) {
      if (mustBeChoosable && !item.enabled) continue;
      if (const MenuItem* found = FindIn(*item.submenu, id, mustBeChoosable, depth + 1)) return found;
      continue;
    }
    if (item.id == id && (!mustBeChoosable || item.enabled)) return &item;
  }
  return nullptr;
}

}  // namespace

const MenuItem* Menu::Find(int id) const { return FindIn(*this, id, false, 0); }

bool Menu::CanChoose(int id) const { return id != 0 && FindIn(*this, id, true, 0) != nullptr; }

}  // namespace Platform::Ui
