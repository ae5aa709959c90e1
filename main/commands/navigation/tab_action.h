#pragma once
// The ribbon tabs: they do nothing when run and show nothing of their own; a tab control follows
// only their visibility.

#include "main/commands/table/command_action.h"

namespace Commands {

enum class TabRefresh { kKeep, kEnable, kShow };

template <TabRefresh Kind>
class TabAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {}
  void Update(const Command::ActionParams&) override {
    if constexpr (Kind == TabRefresh::kEnable) Enable();
    if constexpr (Kind == TabRefresh::kShow) SetVisible(true);
  }
  void NotifyControls(const Command::ActionParams&) override {}
};

using ViewTabAction = TabAction<TabRefresh::kKeep>;
using OptionsTabAction = TabAction<TabRefresh::kKeep>;
using HelpTabAction = TabAction<TabRefresh::kKeep>;
using ReaderAdvancedTabAction = TabAction<TabRefresh::kKeep>;
using CreateAndConvertTabAction = TabAction<TabRefresh::kEnable>;
using EditAndInsertTabAction = TabAction<TabRefresh::kEnable>;
using ReviewTabAction = TabAction<TabRefresh::kEnable>;
using SecureAndSignTabAction = TabAction<TabRefresh::kEnable>;
using OCRTabAction = TabAction<TabRefresh::kEnable>;
using FormsTabAction = TabAction<TabRefresh::kEnable>;
using CustomTabAction = TabAction<TabRefresh::kShow>;

}  // namespace Commands
