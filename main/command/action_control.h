#pragma once
// What an action sees of a control bound to it: the look of its state and a refresh with typed
// values. Widgets implement it in the GUI layer; the command core knows no widget.

struct ActionParams;

class ActionControl {
 public:
  virtual ~ActionControl() = default;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void Check() = 0;
  virtual void Uncheck() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Whether this is a command-bar control of the ribbon (copied into the custom tab).
  virtual bool IsCommandBarControl() const { return false; }
  virtual void Refresh(const ActionParams& params) = 0;
};
