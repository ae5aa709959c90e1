#pragma once
// Ordinary windows: a frameless popup that the window system can still size, minimise and
// maximise. The extended style is kept but not used.

#include "panekit/view/window_creation_strategy_base.h"

namespace Panekit {

class WindowCreationStrategyDefault : public WindowCreationStrategyBase {
 public:
  explicit WindowCreationStrategyDefault(WindowStyle::Bits style = 0x860F0000, WindowStyle::Bits exStyle = 0,
                                         WindowStyle::Bits classStyle = 11);

  bool Register(const std::wstring& className, ModuleHandle module, IconHandle icon, IconHandle iconSmall,
                CursorHandle cursor, WindowProcedure procedure) override;
  std::unique_ptr<Platform::Ui::SurfaceWindow> Create(WindowHandle parent, ModuleHandle module,
                                                      const std::wstring& className, const std::wstring& title,
                                                      Platform::Ui::SurfaceWindowHandler& handler,
                                                      void* parameter) override;
};

}  // namespace Panekit
