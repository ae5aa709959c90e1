#include "panekit/view/window_creation_strategy_layered.h"

namespace Panekit {

WindowCreationStrategyLayered::WindowCreationStrategyLayered()
    : WindowCreationStrategyBase(0x860F0000, WindowStyle::ExLayered, 11) {}

WindowCreationStrategyLayered::WindowCreationStrategyLayered(WindowStyle::Bits style)
    : WindowCreationStrategyBase(style, WindowStyle::ExLayered, 11) {}

bool WindowCreationStrategyLayered::Register(const std::wstring& className, ModuleHandle module, IconHandle icon,
                                             IconHandle iconSmall, CursorHandle cursor, WindowProcedure procedure) {
  return RegisterClass(className, module, icon, iconSmall, cursor, procedure);
}

std::unique_ptr<Platform::Ui::SurfaceWindow> WindowCreationStrategyLayered::Create(
    WindowHandle parent, ModuleHandle module, const std::wstring& className, const std::wstring& title,
    Platform::Ui::SurfaceWindowHandler& handler, void* parameter) {
  return CreateWith(GetWndExStyle(), parent, module, className, title, handler, parameter);
}

}  // namespace Panekit
