#pragma once
// The main frame: slots for a top bar, a message bar, a status bar and panes around a tabbed
// document area, with minimum size, placement, full screen, and callbacks for closing, dropped
// files, the end of the session and keys before any child sees them.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/document_area.h"
#include "platform/ui/input_event.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

enum class FrameSlot { TopBar, MessageBar, StatusBar, LeftPane, RightPane, BottomPane };

struct WindowPlacement {
  Math::RECT normal;  // the frame's rectangle when neither maximised nor minimised
  bool maximized = false;
  bool minimized = false;
  bool operator==(const WindowPlacement&) const = default;
};

class FrameWindow : public Window {
 public:
  FrameWindow();
  ~FrameWindow() override;

  // Puts `window` into `slot` (null empties it); the previous one is destroyed.
  void SetSlot(FrameSlot slot, std::unique_ptr<Window> window);
  Window* Slot(FrameSlot slot) const;
  DocumentArea& Documents();

  void SetMinimumSize(int width, int height);
  WindowPlacement Placement() const;
  void SetPlacement(const WindowPlacement& placement);
  // Full screen hides the bars and panes and keeps the document area; leaving it restores the
  // earlier state.
  void SetFullScreen(bool on);
  bool IsFullScreen() const;
  // Brings the frame back from minimised, to the front and active; where the desktop refuses the
  // activation the frame asks for attention instead (the urgency hint).
  void RestoreAndRaise();
  bool IsMinimized() const;
  // Whether the focus is in a text box of the frame (a line, a text or an editable list).
  bool TextEditHasFocus() const;

  // Asks onClose, then hides the frame; whether it closed.
  bool Close();

  // False keeps the frame open.
  std::function<bool()> onClose;
  // Files dropped on the frame.
  std::function<void(const std::vector<std::filesystem::path>&)> onDrop;
  // Web addresses (http, https, ftp) dropped on the frame, as UTF-8 text.
  std::function<void(const std::vector<std::string>&)> onDropAddresses;
  // The session ends; false asks the session to wait (unsaved work).
  std::function<bool()> onSessionEnd;
  // A key pressed in the frame or any window in it, before that window sees it; true consumes it.
  std::function<bool(const InputEvent&)> preTranslateKey;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
