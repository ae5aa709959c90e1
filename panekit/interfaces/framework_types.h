#pragma once
// The handles and records the framework interfaces pass, in their Linux form: a window is a
// Platform::Ui::Window, a module is the resource table it carries, window messages are a code and
// two parameters, page elements are engine elements.

#include <cstdint>
#include <string>
#include <vector>

#include "panekit/engine/element.h"
#include "panekit/engine/html_value.h"

namespace Platform {
class Resources;
}
namespace Platform::Ui {
class Window;
}

namespace Panekit {

using WindowHandle = Platform::Ui::Window*;
// The module whose resources hold the pages (null: none).
using ModuleHandle = const Platform::Resources*;
using MessageCode = unsigned;
using MessageWParam = std::uintptr_t;
using MessageLParam = std::intptr_t;
using MessageResult = std::intptr_t;

// A mouse event of a page: what happened, where (page and element coordinates), the buttons and
// modifier keys down, and the element it happened on.
struct MouseParams {
  unsigned command = 0;
  Panekit::Engine::Element target;
  int pageX = 0, pageY = 0;
  int elementX = 0, elementY = 0;
  unsigned buttons = 0;
  unsigned modifiers = 0;
  bool dragging = false;
};

// A script call on an element's behaviour: the method's name, its arguments and the value it
// answers.
struct ScriptCall {
  std::string name;
  std::vector<Panekit::Engine::HtmlValue> arguments;
  Panekit::Engine::HtmlValue result;
};

}  // namespace Panekit
