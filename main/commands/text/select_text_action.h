#pragma once
// Select text (2679): the edit tool, then the page-range dialog; after OK the text of the chosen
// pages is selected, the earlier tool coming back when they hold none. Always offered.

#include "main/commands/table/command_action.h"

class SelectTextAction : public CommandAction {
 public:
  static constexpr int kEditTool = 3;

  SelectTextAction() { SubscribeTo({2331, 2333, 2334, 2335, 2339, 2340, 2599, 2600, 2378, 57634, 2306, 2308}); }

  void Execute(const ActionParams& params) override;
  void Update(const ActionParams&) override { SetEnabled(true); }
};
