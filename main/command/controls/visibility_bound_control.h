#pragma once
// A control that only shows or hides with its command's action (ribbon tabs and groups): enabled
// and checked states mean nothing to it. `Derived` is the control's own class, which clones make.

#include <functional>
#include <memory>

#include "main/command/controls/action_control.h"

namespace Command {

template <class Derived>
class VisibilityBoundControl : public ActionControl {
 public:
  explicit VisibilityBoundControl(int id) : ActionControl(id), id_(id) { Attach(); }
  VisibilityBoundControl(std::shared_ptr<Action> action, int id) : ActionControl(std::move(action)), id_(id) {
    Attach();
  }
  VisibilityBoundControl() = default;

  void Enable() override {}
  void Disable() override {}
  void Check() override {}
  void Uncheck() override {}
  void Show() override { SetHidden(false); }
  void Hide() override { SetHidden(true); }
  void Refresh(const ActionParams&) override {}

  // Takes the other control's id and action and attaches to it.
  void Copy(const Derived& source) {
    const VisibilityBoundControl& from = source;
    id_ = from.id_;
    hidden_ = from.hidden_;
    TakeAction(from.GetAction());
    Attach();
  }
  std::unique_ptr<Derived> Clone() const {
    auto copy = std::make_unique<Derived>();
    copy->Copy(static_cast<const Derived&>(*this));
    return copy;
  }

  int GetId() const { return id_; }
  bool IsHidden() const { return hidden_; }
  // Told when the control is shown or hidden; not copied.
  std::function<void(bool hidden)> onVisibility;

 private:
  void SetHidden(bool hidden) {
    if (hidden_ == hidden) return;
    hidden_ = hidden;
    if (onVisibility) onVisibility(hidden);
  }

  int id_ = 0;
  bool hidden_ = false;
};

}  // namespace Command
