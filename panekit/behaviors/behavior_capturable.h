#pragma once
// "capturable": the script call "capture" (path) saves the window that shows the page, as it is
// drawn now, to the path in the image format its extension names (png, jpg, bmp...). The file is
// replaced whole or not at all; a path without a known format, or a failed write, leaves nothing
// and reports nothing.

#include "panekit/behaviors/custom_behavior.h"

namespace Panekit {

class behavior_capturable : public custom_behavior {
 public:
  behavior_capturable();

  bool on_script_call(const Element& he, const std::string& name, const std::vector<HtmlValue>& arguments,
                      HtmlValue& result) override;
};

}  // namespace Panekit
