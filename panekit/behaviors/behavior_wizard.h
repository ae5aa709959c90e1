#pragma once
// "wizard": shows the pages of its element one at a time ("wizard-page" elements, optionally
// grouped in "wizard-sequence" elements), moved through by buttons given a "wizard-button-role".
// The way back lives in the pages ("prev-page"); what happens reaches the page as private
// behaviour events. Scripts call "set_sequnce", "disable_button", "show_button" and
// "set_button_text". Each element gets a handler of its own.

#include <memory>

#include "panekit/behaviors/custom_behavior.h"
#include "panekit/behaviors/custom_event_handler.h"

namespace Panekit {

namespace detail {

struct wizard_state;

class wizard_event_handler : public custom_event_handler {
 public:
  static constexpr unsigned kPageInit = 4359, kForward = 4361, kBackward = 4362;
  static constexpr unsigned kClickPrevious = 4363, kClickNext = 4364, kClickFinish = 4365, kClickCancel = 4366;
  static constexpr unsigned kPageEntering = 4367, kPageLeaving = 4368, kPageShown = 4369, kPageHidden = 4370;
  static constexpr unsigned kFinished = 4371;

  wizard_event_handler();
  ~wizard_event_handler() override;

  void attached(const Element& he) override;
  bool handle_key(const Element& he, KeyParams& params) override;
  bool handle_scripting_call(const Element& he, ScriptCall& call) override;
  bool handle_event(const Element& he, BehaviorEventParams& params) override;

 private:
  std::unique_ptr<wizard_state> state_;
};

}  // namespace detail

class behavior_wizard : public custom_behavior {
 public:
  behavior_wizard();

  std::shared_ptr<event_handler> attach(const Element& he) override;
};

}  // namespace Panekit
