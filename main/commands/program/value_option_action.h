#pragma once
// The option commands over one stored yes-or-no value each: checked as the value reads, and a
// click stores the other state. Their readers take the value at the next start or document.

#include "common/settings/settings_values.h"
#include "main/command/actions/action_params.h"
#include "main/command/command_ids.h"
#include "main/command/settings/graphics_capabilities.h"
#include "main/commands/table/command_action.h"

namespace Commands {

template <bool (*Read)(), void (*Write)(bool)>
class ValueOptionAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override {
    Write(!Read());
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Enable();
    SetChecked(Read());
  }
};

// 9907: the update check at start-up; the update-consent dialog stores the same value.
class AllowAutomaticUpdateAction : public ValueOptionAction<&Common::Settings::ReadAllowAutomaticUpdates,
                                                            &Common::Settings::WriteAllowAutomaticUpdates> {};

// 2784: named for the reading order it leaves; checked means right-to-left reading.
class LeftToRightReadingAction
    : public ValueOptionAction<&Common::Settings::ReadRightToLeftReading, &Common::Settings::WriteRightToLeftReading> {
};

// 2792: documents open full screen.
class OpenInFullScreenAction
    : public ValueOptionAction<&Common::Settings::ReadOpenInFullScreen, &Common::Settings::WriteOpenInFullScreen> {};

// A drawing option, taken at the next start: off and disabled where the hardware lacks it.
template <bool (*Read)(), void (*Write)(bool), bool Command::GraphicsCapabilities::*Available>
class DrawingOptionAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override {
    if (!(Command::GraphicsCapabilities::Current().*Available)) return;
    Write(!Read());
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    const bool available = Command::GraphicsCapabilities::Current().*Available;
    SetEnabled(available);
    SetChecked(available && Read());
  }
};

// 2652: drawing with the GPU; image smoothing follows it.
class UseGPUAcceleratedGraphicsAction : public DrawingOptionAction<&Common::Settings::ReadUseGpuAcceleratedGraphics,
                                                                   &Common::Settings::WriteUseGpuAcceleratedGraphics,
                                                                   &Command::GraphicsCapabilities::hardwareDrawing> {
 public:
  UseGPUAcceleratedGraphicsAction() { SubscribeTo({CommandId::kSmoothImages}); }
};

// 2655: smoothed images.
class GraphicsSettingsSmoothImagesAction
    : public DrawingOptionAction<&Common::Settings::ReadSmoothImages, &Common::Settings::WriteSmoothImages,
                                 &Command::GraphicsCapabilities::imageSmoothing> {};

}  // namespace Commands
