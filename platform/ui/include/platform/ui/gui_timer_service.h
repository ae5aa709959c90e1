#pragma once
// The GUI thread's timer service: each timer is a system timer of the GUI thread, and ticks arrive
// there. Set and Kill from other threads (the renderer's workers) are carried to the GUI thread in
// the order they were made.

#include <memory>

#include "platform/timer_service.h"

namespace Platform::Ui {

// Made by the Application on the GUI thread.
std::shared_ptr<Platform::TimerService> MakeGuiTimerService();

}  // namespace Platform::Ui
