#pragma once
// A ribbon group bound to its command's action: the action's visible state shows or hides the
// group with the button that stands for it while the ribbon is narrow.

#include <functional>
#include <memory>

#include "main/command/action_control.h"

class XTPActionGroup : public ActionControl {
 public:
  explicit XTPActionGroup(int id) : ActionControl(id), id_(id) { Attach(); }
  XTPActionGroup(std::shared_ptr<Action> action, int id) : ActionControl(std::move(action)), id_(id) { Attach(); }
  XTPActionGroup() = default;

  void Enable() override {}
  void Disable() override {}
  void Check() override {}
  void Uncheck() override {}
  void Show() override { SetHidden(false); }
  void Hide() override { SetHidden(true); }
  void Refresh(const ActionParams&) override {}

  void Copy(const XTPActionGroup& source) {
    id_ = source.id_;
    hidden_ = source.hidden_;
    TakeAction(source.GetAction());
    Attach();
  }
  std::unique_ptr<XTPActionGroup> Clone() const {
    auto copy = std::make_unique<XTPActionGroup>();
    copy->Copy(*this);
    return copy;
  }

  int GetId() const { return id_; }
  bool IsHidden() const { return hidden_; }
  // Told when the group is shown or hidden; not copied.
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
