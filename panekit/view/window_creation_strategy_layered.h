#pragma once
// Layered windows: the extended style (layered unless changed) is used, so the page's transparent
// pixels show what lies behind the window.

#include "panekit/view/window_creation_strategy_base.h"

namespace Panekit {

class WindowCreationStrategyLayered : public WindowCreationStrategyBase {
 public:
  WindowCreationStrategyLayered();
  explicit WindowCreationStrategyLayered(WindowStyle::Bits style);

  bool Register(const std::wstring& className, ModuleHandle module, IconHandle icon, IconHandle iconSmall,
                CursorHandle cursor, WindowProcedure procedure) override;
  std::unique_ptr<Platform::Ui::SurfaceWindow> Create(WindowHandle parent, ModuleHandle module,
                                                      const std::wstring& className, const std::wstring& title,
                                                      Platform::Ui::SurfaceWindowHandler& handler,
                                                      void* parameter) override;
};

}  // namespace Panekit
