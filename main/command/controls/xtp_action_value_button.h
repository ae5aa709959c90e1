#pragma once
// A command-bar button that runs its action with a value of its own (a zoom step, a page
// index). Buttons of one action behave as a group of options: a refresh with a value checks the
// button that carries it and unchecks the others.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include <memory>

#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"
#include "main/command/controls/xtp_action_button.h"

namespace Command {

template <typename T>
class XTPActionValueButton : public XTPActionButton {
 public:
  XTPActionValueButton(int id, T value) : XTPActionButton(id), value_(value) {}
  XTPActionValueButton(std::shared_ptr<Action> action, int id, T value)
      : XTPActionButton(std::move(action), id), value_(value) {}
  XTPActionValueButton() = default;

  void Execute() override {
    if (const std::shared_ptr<Action>& action = GetAction()) action->Run(Params<T>(value_));
  }
  void Refresh(const ActionParams& params) override {
    const Params<T>* typed = AsParams<T>(params);
    if (!typed) return;
    if (typed->value == value_) {
      Check();
    } else {
      Uncheck();
    }
  }
  void Copy(const XTPActionButton& source) override {
    CopyState(source);
    if (const auto* valued = dynamic_cast<const XTPActionValueButton<T>*>(&source)) value_ = valued->value_;
    Attach();
  }
  std::unique_ptr<XTPActionButton> Clone() const override {
    auto copy = std::make_unique<XTPActionValueButton<T>>();
    copy->Copy(*this);
    return copy;
  }

  T GetValue() const { return value_; }

 private:
  T value_{};
};

}  // namespace Command
