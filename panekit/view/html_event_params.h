#pragma once
// What the engine hands an owner's element procedure and notification callback, by event group
// and notification code (the numbers that pages and behaviours compare with).

#include <memory>
#include <string>
#include <vector>

#include "panekit/interfaces/framework_types.h"

namespace Panekit {

namespace EventGroupCode {
inline constexpr unsigned Initialization = 0, Mouse = 1, Key = 2, Focus = 4, Scroll = 8, Timer = 16, Size = 32;
inline constexpr unsigned Draw = 64, DataArrived = 128, BehaviorEvent = 256, MethodCall = 512;
inline constexpr unsigned Exchange = 4096, Gesture = 8192, All = 0xFFFF;
}  // namespace EventGroupCode

// Behaviour event commands; the window's handler sees the sinking phase with Sinking added.
namespace BehaviorEvent {
inline constexpr unsigned ButtonClick = 0, ButtonPress = 1, ButtonStateChanged = 2, EditValueChanging = 3;
inline constexpr unsigned EditValueChanged = 4, HyperlinkClick = 0x80, Sinking = 0x8000, Handled = 0x10000;
}  // namespace BehaviorEvent

namespace MouseCommand {
inline constexpr unsigned Enter = 0, Leave = 1, Move = 2, Up = 3, Down = 4, DoubleClick = 5, Wheel = 6;
inline constexpr unsigned Sinking = 0x8000;
}  // namespace MouseCommand

// Scroll commands of a scroll bar, sent in the scroll group with the bar as target.
namespace ScrollCommand {
inline constexpr unsigned Home = 0, End = 1, StepPlus = 2, StepMinus = 3, PagePlus = 4, PageMinus = 5, Position = 6;
}  // namespace ScrollCommand

// The scroll-bar widget's method that sets its minimum, maximum, page, step and value (five
// integers, in that order); the bar's element value is its position.
inline constexpr char kSetScrollBarValues[] = "set_scroll_bar_values";

namespace KeyCommand {
inline constexpr unsigned Down = 0, Up = 1, Char = 2, Sinking = 0x8000;
}

namespace FocusCommand {
inline constexpr unsigned Lost = 0, Got = 1;
}

inline constexpr unsigned kScriptCallMethod = 0xFF;

struct KeyParams {
  unsigned command = 0;
  Engine::Element target;
  int keyCode = 0;  // virtual key, or the character for Char
  unsigned modifiers = 0;
};

struct FocusParams {
  unsigned command = 0;
  Engine::Element target;
  bool byMouse = false;
  bool cancel = false;
};

struct BehaviorEventParams {
  unsigned cmd = 0;
  Engine::Element heTarget;  // where the event goes
  Engine::Element he;  // what it is about
  unsigned reason = 0;
};

struct TimerParams {
  unsigned timerId = 0;
};
struct ScrollParams {
  unsigned cmd = 0;
  Engine::Element target;
  int pos = 0;
  bool vertical = true;
};
struct DrawParams {
  unsigned cmd = 0;
};
struct DataArrivedParams {
  Engine::Element initiator;
  std::vector<unsigned char> data;
  std::wstring uri;
};
struct GestureParams {
  unsigned cmd = 0;
};
struct ExchangeParams {
  unsigned cmd = 0;
};

struct MethodParams {
  unsigned methodId = 0;
};
// A script call is a method call with id kScriptCallMethod.
struct XCallParams : MethodParams {
  XCallParams() { methodId = kScriptCallMethod; }
  ScriptCall call;
};

// The initialization group: detached (0) or attached (1).
struct InitializationParams {
  unsigned cmd = 0;
};

namespace Notification {
inline constexpr unsigned CreateControl = 0xB00, LoadData = 0xB01, ControlCreated = 0xB02, DataLoaded = 0xB03;
inline constexpr unsigned DocumentComplete = 0xB04, DestroyControl = 0xB06, AttachBehavior = 0xB07;
inline constexpr unsigned DialogCloseRequest = 0xB09, DocumentLoaded = 0xB0A, DialogCreated = 0xB0F;
}  // namespace Notification

// Every notification begins with its header.
struct NotificationHeader {
  WindowHandle window = nullptr;
  unsigned code = 0;
};
// A `widget` element of the page asks for the window to place at its box: the owner answers it
// in `outControlWindow` (null: the element stays an empty box).
struct CreateControlParams : NotificationHeader {
  Engine::Element element;
  WindowHandle outControlWindow = nullptr;
};
// The element of a placed window left the page; the window is no longer placed.
struct DestroyControlParams : NotificationHeader {
  Engine::Element element;
  WindowHandle controlWindow = nullptr;
};
// A resource the page refers to: the view answers its bytes through `data` and `ready`.
struct LoadDataParams : NotificationHeader {
  std::wstring uri;
  std::vector<unsigned char> data;
  bool ready = false;
};
struct DataLoadedParams : NotificationHeader {
  std::wstring uri;
};
struct AttachBehaviorParams : NotificationHeader {
  Engine::Element element;
  std::string behaviorName;
  // Set by the view when a factory of that name made a handler: the engine attaches it.
  std::shared_ptr<Engine::EventHandler> handler;
  bool attached = false;
};
struct DialogCloseParams : NotificationHeader {
  bool outCanClose = true;
};

}  // namespace Panekit
