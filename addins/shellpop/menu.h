#pragma once
// The part of a file manager's context menu that the handler fills: items inserted by position.

#include <string_view>

namespace Shellpop {

// Flags of a menu request. Only "default only" changes what the handler does: the host then
// wants the default command alone, and the handler offers none.
inline constexpr unsigned kMenuDefaultOnly = 0x1;

class IMenu {
 public:
  virtual void InsertSeparator(unsigned position, unsigned commandId) = 0;
  virtual void InsertItem(unsigned position, unsigned commandId, std::string_view text) = 0;
  // The picture shown beside the item at `position`, named as the icon theme knows it.
  virtual void SetItemIcon(unsigned position, std::string_view iconName) = 0;

 protected:
  ~IMenu() = default;
};

}  // namespace Shellpop
