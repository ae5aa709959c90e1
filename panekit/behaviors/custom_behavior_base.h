#pragma once
// A behaviour that pages find by name: constructing one enters it at the head of the process-wide
// behaviour list, so a later one hides an earlier one of the same name. Nothing leaves the list;
// a registered object lives until the process ends. A copy is not entered.

#include "panekit/behaviors/event_handler.h"

namespace Panekit {

class custom_behavior_base : public event_handler {
 public:
  // `name` is not copied (a string literal in practice).
  custom_behavior_base(unsigned subscription, const char* name);
  custom_behavior_base(const custom_behavior_base& other);
  custom_behavior_base& operator=(const custom_behavior_base& other);
  ~custom_behavior_base() override = default;

  custom_behavior_base* next = nullptr;
  const char* name = nullptr;
};

}  // namespace Panekit
