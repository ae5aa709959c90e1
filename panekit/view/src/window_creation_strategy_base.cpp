#include "panekit/view/window_creation_strategy_base.h"

#include <map>
#include <utility>

#include "panekit/view/window_messages.h"

namespace Panekit {

namespace {

std::map<std::pair<ModuleHandle, std::wstring>, WindowCreationStrategyBase::WindowClass>& Classes() {
  static std::map<std::pair<ModuleHandle, std::wstring>, WindowCreationStrategyBase::WindowClass> classes;
  return classes;
}

}  // namespace

WindowCreationStrategyBase::WindowCreationStrategyBase(WindowStyle::Bits style, WindowStyle::Bits exStyle,
                                                       WindowStyle::Bits classStyle)
    : style_(style), exStyle_(exStyle), classStyle_(classStyle) {}

WindowStyle::Bits WindowCreationStrategyBase::GetWndStyle() const { return style_; }
WindowStyle::Bits WindowCreationStrategyBase::GetWndExStyle() const { return exStyle_; }
WindowStyle::Bits WindowCreationStrategyBase::GetWndClassStyle() const { return classStyle_; }
void WindowCreationStrategyBase::SetWndStyle(WindowStyle::Bits style) { style_ = style; }
void WindowCreationStrategyBase::SetWndExStyle(WindowStyle::Bits style) { exStyle_ = style; }
void WindowCreationStrategyBase::SetWndClassStyle(WindowStyle::Bits style) { classStyle_ = style; }

const WindowCreationStrategyBase::WindowClass* WindowCreationStrategyBase::FindClass(ModuleHandle module,
                                                                                     const std::wstring& className) {
  const auto found = Classes().find({module, className});
  return found == Classes().end() ? nullptr : &found->second;
}

bool WindowCreationStrategyBase::RegisterClass(const std::wstring& className, ModuleHandle module, IconHandle icon,
                                               IconHandle iconSmall, CursorHandle cursor, WindowProcedure procedure) {
  if (FindClass(module, className) != nullptr) return true;
  if (className.empty() || procedure == nullptr) return false;
  Classes().emplace(std::make_pair(module, className),
                    WindowClass{procedure, GetWndClassStyle(), icon, iconSmall, cursor});
  return true;
}

std::unique_ptr<Platform::Ui::SurfaceWindow> WindowCreationStrategyBase::CreateWith(
    WindowStyle::Bits exStyle, WindowHandle parent, ModuleHandle module, const std::wstring& className,
    const std::wstring& title, Platform::Ui::SurfaceWindowHandler& handler, void* parameter) {
  const WindowClass* windowClass = FindClass(module, className);
  if (windowClass == nullptr) return nullptr;
  auto window =
      std::make_unique<Platform::Ui::SurfaceWindow>(handler, WindowStyle::OptionsOf(GetWndStyle(), exStyle, parent));
  window->SetTitle(title);
  window->SetMaximizable((GetWndStyle() & WindowStyle::MaximizeBox) != 0);
  window->Resize(0, 0);
  if (windowClass->cursor != 0) window->SetCursor(windowClass->cursor);
  windowClass->procedure(window.get(), Message::Create, 0, reinterpret_cast<MessageLParam>(parameter));
  return window;
}

}  // namespace Panekit
