#pragma once
// A ribbon tab bound to its command's action: the action's visible state shows or hides it;
// enabled and checked states mean nothing to a tab.

#include <functional>
#include <memory>

#include "main/command/action_control.h"

class XTPActionTab : public ActionControl {
 public:
  explicit XTPActionTab(int id) : ActionControl(id), id_(id) { Attach(); }
  XTPActionTab(std::shared_ptr<Action> action, int id) : ActionControl(std::move(action)), id_(id) { Attach(); }
  XTPActionTab() = default;

  void Enable() override {}
  void Disable() override {}
  void Check() override {}
  void Uncheck() override {}
  void Show() override { SetHidden(false); }
  void Hide() override { SetHidden(true); }
  void Refresh(const ActionParams&) override {}

  // Takes the other tab's id and action and attaches to it.
  void Copy(const XTPActionTab& source) {
    id_ = source.id_;
    hidden_ = source.hidden_;
    TakeAction(source.GetAction());
    Attach();
  }
  std::unique_ptr<XTPActionTab> Clone() const {
    auto copy = std::make_unique<XTPActionTab>();
    copy->Copy(*this);
    return copy;
  }

  int GetId() const { return id_; }
  bool IsHidden() const { return hidden_; }
  // Told when the tab is shown or hidden; not copied.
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
