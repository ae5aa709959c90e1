#pragma once
// The user's measurement unit (2757), kept by the application and written to the settings at exit.
// Units 1 (inches) to 4 (points) are taken; anything else changes nothing.

#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/command_ids.h"
#include "main/command/frame_port.h"
#include "main/command/view_navigation_port.h"
#include "main/commands/table/command_action.h"
#include "main/dialogs/pages/setup/measurement_units.h"

namespace Commands {

class MeasurmentUnitsAction : public CommandAction {
 public:
  MeasurmentUnitsAction() { SubscribeTo({CommandId::kMeasurmentUnits}); }

  void Execute(const Command::ActionParams& params) override {
    const auto* unit = Command::AsParams<int>(params);
    Command::ApplicationPort* application = Command::GetApplication();
    if (!unit || !application || unit->value < Measurment::Inch || unit->value > Measurment::Point) return;
    Command::PageSetupPreferences pair = application->GetDefaultPageSize();
    pair.unit = unit->value;
    application->SetDefaultPageSize(pair);
  }
  void Update(const Command::ActionParams&) override {
    Enable();
    if (Command::FramePort* frame = Command::GetMainFrame()) frame->RefillUnitItems();
    NotifyControls(Command::Params<Measurment::Enum>(static_cast<Measurment::Enum>(Command::GetMeasurementUnit())));
    // The rulers count in the new unit.
    if (auto* view = Command::GetActiveView<Command::ViewNavigationPort>()) view->Invalidate();
  }
};

}  // namespace Commands
