#pragma once
// The margin gallery's command (2604): the current page takes the margins of the preset whose item
// id the run carries (an id not among the presets gives margins of 0). Off until the view can set
// pages up; without an item id it does nothing.

#include <array>

#include "main/command/view_pages_port.h"
#include "main/commands/pages/pages_action.h"

namespace Commands {

class PageMarginChangeAction : public PagesAction {
 public:
  static constexpr int kNormal = 2607, kNarrow = 2608, kModerate = 2609, kWide = 2610;

  PageMarginChangeAction();
  void Update(const Command::ActionParams& params) override;
  bool Perform(int pageCount, int currentPage, Platform::Ui::Window* owner, Command::ViewPagesPort& view,
               const Command::ActionParams& params) override;
  // The preset's margins in points: left, top, right, bottom.
  static Command::ViewPagesPort::Margins PresetMargins(int item);
};

}  // namespace Commands
