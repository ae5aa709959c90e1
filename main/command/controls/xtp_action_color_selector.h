#pragma once
// A colour grid bound to its command's action: picking a cell runs the action with the colour,
// its top byte set to 0xFF; the action's colour selects the matching cell.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include <cstdint>
#include <memory>

#include "main/command/controls/xtp_action_button.h"

namespace Command {

class XTPActionColorSelector : public XTPActionButton {
 public:
  explicit XTPActionColorSelector(int id) : XTPActionButton(id) {}
  XTPActionColorSelector(std::shared_ptr<Action> action, int id) : XTPActionButton(std::move(action), id) {}
  XTPActionColorSelector() = default;

  void Execute() override;
  // A Params<unsigned long> selects that colour.
  void Refresh(const ActionParams& params) override;
  void Copy(const XTPActionButton& source) override;
  std::unique_ptr<XTPActionButton> Clone() const override;

  std::uint32_t GetColor() const { return color_; }
  void SelectColor(std::uint32_t color) { color_ = color; }

 private:
  std::uint32_t color_ = 0;
};

}  // namespace Command
