#pragma once
// The process-wide behaviour list: one singly linked list of custom_behavior_base objects, newest
// first, which the views ask for the behaviour a page's style names. The library's own behaviours
// are entered on the list's first use, before any other, so the order in which static objects are
// made does not matter. GUI thread.

#include <memory>
#include <string>

#include "panekit/behaviors/custom_behavior_base.h"

namespace Panekit {

namespace detail {
// Enters `behavior` at the head of the list; null, or an object already entered, changes nothing.
void RegisterCustomBehavior(custom_behavior_base* behavior);
// With an object, makes it the head; with null, only reads. Answers the head.
custom_behavior_base* CustomBehaviorListHead(custom_behavior_base* behavior);
// Makes the library's own behaviours (each enters itself), in their fixed order.
void MakePanekitBehaviors();
}  // namespace detail

// The handler that the first behaviour of that name (compared exactly) answers for the element;
// null when no behaviour has the name.
std::shared_ptr<event_handler> FindCustomBehavior(const std::string& name, const Element& element);

}  // namespace Panekit
