#include "main/command/settings/graphics_capabilities.h"

namespace Command {

GraphicsCapabilities& GraphicsCapabilities::Current() {
  static GraphicsCapabilities capabilities;
  return capabilities;
}

}  // namespace Command
