#pragma once
// The program's conversion port: each message or question is posted to the GUI thread as the
// application's message box over the main window, and the worker waits for the answer. The
// progress dialog's loop keeps running meanwhile, so the box shows over it. A stop request ends
// the wait at once (answer Cancel) and a box not yet shown is then never shown.

#include "main/convert/conversion_port.h"

namespace Converter {

class GuiConversionPort : public ConversionPort {
 public:
  void ShowMessage(const std::wstring& text, unsigned iconKind, std::stop_token stop) override;
  int Ask(const std::wstring& text, const std::vector<int>& buttons, unsigned iconKind, std::stop_token stop) override;
};

}  // namespace Converter
