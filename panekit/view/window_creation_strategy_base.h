#pragma once
// The style words every creation strategy keeps, and the window classes registered per module.

#include "panekit/view/i_window_creation_strategy.h"

namespace Panekit {

class WindowCreationStrategyBase : public IWindowCreationStrategy {
 public:
  WindowCreationStrategyBase(WindowStyle::Bits style, WindowStyle::Bits exStyle, WindowStyle::Bits classStyle);
  WindowCreationStrategyBase(const WindowCreationStrategyBase&) = default;
  WindowCreationStrategyBase& operator=(const WindowCreationStrategyBase&) = default;

  WindowStyle::Bits GetWndStyle() const override;
  WindowStyle::Bits GetWndExStyle() const override;
  WindowStyle::Bits GetWndClassStyle() const override;
  void SetWndStyle(WindowStyle::Bits style) override;
  void SetWndExStyle(WindowStyle::Bits style) override;
  void SetWndClassStyle(WindowStyle::Bits style) override;

  // A registered class of the module: its procedure and the class style it was registered with.
  struct WindowClass {
    WindowProcedure procedure = nullptr;
    WindowStyle::Bits classStyle = 0;
    IconHandle icon = nullptr;
    IconHandle iconSmall = nullptr;
    CursorHandle cursor = 0;
  };
  // Null when the module has no class of that name. GUI thread.
  static const WindowClass* FindClass(ModuleHandle module, const std::wstring& className);

 protected:
  // Registers once: a class already registered stays as it was.
  bool RegisterClass(const std::wstring& className, ModuleHandle module, IconHandle icon, IconHandle iconSmall,
                     CursorHandle cursor, WindowProcedure procedure);
  // Creates the window with the given extended style and sends it the create message.
  std::unique_ptr<Platform::Ui::SurfaceWindow> CreateWith(WindowStyle::Bits exStyle, WindowHandle parent,
                                                          ModuleHandle module, const std::wstring& className,
                                                          const std::wstring& title,
                                                          Platform::Ui::SurfaceWindowHandler& handler, void* parameter);

 private:
  WindowStyle::Bits style_;
  WindowStyle::Bits exStyle_;
  WindowStyle::Bits classStyle_;
};

}  // namespace Panekit
