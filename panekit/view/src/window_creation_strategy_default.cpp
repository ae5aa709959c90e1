#include "panekit/view/window_creation_strategy_default.h"

namespace Panekit {

WindowCreationStrategyDefault::WindowCreationStrategyDefault(WindowStyle::Bits style, WindowStyle::Bits exStyle,
                                                             WindowStyle::Bits classStyle)
    : WindowCreationStrategyBase(style, exStyle, classStyle) {}

bool WindowCreationStrategyDefault::Register(const std::wstring& className, ModuleHandle module, IconHandle icon,
                                             IconHandle iconSmall, CursorHandle cursor, WindowProcedure procedure) {
  return RegisterClass(className, module, icon, iconSmall, cursor, procedure);
}

std::unique_ptr<Platform::Ui::SurfaceWindow> WindowCreationStrategyDefault::Create(
    WindowHandle parent, ModuleHandle module, const std::wstring& className, const std::wstring& title,
    Platform::Ui::SurfaceWindowHandler& handler, void* parameter) {
  // Whatever the extended style holds, a default window has none.
  return CreateWith(0, parent, module, className, title, handler, parameter);
}

}  // namespace Panekit
