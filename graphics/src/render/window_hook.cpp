#include "render/window_hook.h"

#include <map>
#include <mutex>

#include "base/error_texts.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {

struct HookRegistry {
  std::mutex lock;
  std::map<const NativeWindow*, WindowHook*> hooks;
};

HookRegistry& Registry() {
  static HookRegistry registry;
  return registry;
}

}  // namespace

WindowHook::WindowHook(const NativeWindow* window) : window_(window) {
  if (!window_) return;
  HookRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // A second hook would take the first one's messages away.
  if (!registry.hooks.emplace(window_, this).second) throw Exception(ErrorText::WindowIsHookedAlready);
}

WindowHook::~WindowHook() {
  if (!window_) return;
  HookRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  const auto found = registry.hooks.find(window_);
  if (found != registry.hooks.end() && found->second == this) registry.hooks.erase(found);
}

void WindowHook::Dispatch(const NativeWindow* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  WindowHook* hook = nullptr;
  {
    HookRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    const auto found = registry.hooks.find(window);
    if (found == registry.hooks.end()) return;
    hook = found->second;
  }
  hook->OnWindowMessage(message, wParam, lParam);
}

void NativeWindow::NotifySizeChanged(int width, int height) {
  const auto packed = static_cast<std::intptr_t>((static_cast<std::uint32_t>(height) & 0xFFFFu) << 16 |
                                                 (static_cast<std::uint32_t>(width) & 0xFFFFu));
  WindowHook::Dispatch(this, WindowHook::kSizeMessage, 0, packed);
}

}  // namespace Graphics
