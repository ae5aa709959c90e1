#pragma once
// The zoom box and slider (2573): sets a free zoom, and shows the zoom as a float, a whole
// percent and the text "N%".

#include <optional>

#include "main/commands/table/command_action.h"

namespace Commands {

class ZoomAction : public CommandAction {
 public:
  ZoomAction();
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

// The zoom a parameter asks for, kept within 25 to 6400; nothing for 0, a missing value or NaN.
std::optional<float> RequestedZoom(const Command::ActionParams& params);
// The zoom as the box shows it: rounded half away from zero.
int WholeZoomPercent(float zoom);

}  // namespace Commands
