#pragma once
// The frame's message bar: a thin bar with the desktop's warning icon, one line of text and a
// close button. The close button tells its owner, then hides the bar. GUI thread only.

#include <functional>
#include <string>

#include "platform/ui/window.h"

namespace Platform::Ui {

class MessageBarWindow : public Window {
 public:
  explicit MessageBarWindow(Window* parent = nullptr);
  ~MessageBarWindow() override;

  void SetMessage(const std::wstring& text);
  std::wstring Message() const;
  void SetCloseTooltip(const std::wstring& text);
  std::wstring CloseTooltip() const;
  void SetBarEnabled(bool enabled);
  // What the close button does: `onClose`, then the bar hides.
  void PressClose();

  std::function<void()> onClose;
};

}  // namespace Platform::Ui
