#pragma once
// The ribbon as a window for the frame's top-bar slot: the application button and quick-access
// row over a row of tabs, each tab a row of groups with their caption underneath.

#include <memory>

#include "platform/ui/ribbon_host.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

class RibbonWindow : public Window, public RibbonHost {
 public:
  RibbonWindow();
  ~RibbonWindow() override;

  int AddTab(int id) override;
  int AddGroup(int tab, int id) override;
  int AddControl(int parent, int id, ControlKind kind) override;
  void Remove(int handle) override;
  std::vector<int> Children(int parent) const override;
  int GetId(int handle) const override;
  ControlKind GetKind(int handle) const override;
  void SetCaption(int handle, const std::wstring& text) override;
  std::wstring GetCaption(int handle) const override;
  void SetTooltip(int handle, const std::wstring& text) override;
  std::wstring GetTooltip(int handle) const override;
  void SetDescription(int handle, const std::wstring& text) override;
  std::wstring GetDescription(int handle) const override;
  void SetEnabled(int handle, bool enabled) override;
  bool IsEnabled(int handle) const override;
  void SetChecked(int handle, bool checked) override;
  bool IsChecked(int handle) const override;
  void SetHidden(int handle, bool hidden) override;
  bool IsHidden(int handle) const override;
  void SetBeginGroup(int handle, bool begin) override;
  void SetStyle(int handle, int style) override;
  void SetWidth(int handle, int width) override;
  void SetHeight(int handle, int height) override;
  void SetIconId(int handle, int iconId) override;
  void SetBarIconSize(int handle, int size) override;
  void SetText(int handle, const std::wstring& text) override;
  std::wstring GetText(int handle) const override;
  void SetLabel(int handle, const std::wstring& label) override;
  std::wstring GetLabel(int handle) const override;
  void SetRightAligned(int handle, bool right) override;
  void SetReadOnly(int handle, bool readOnly) override;
  void SetReduceLevel(int group, int level) override;
  bool IsFolded(int group) const override;
  void SetEntries(int handle, const std::vector<std::wstring>& entries) override;
  void SetGalleryItems(int handle, std::shared_ptr<GalleryItems> items) override;
  void SetCheckedItem(int handle, int id) override;
  int GetCheckedItem(int handle) const override;
  void SetWheelStep(int handle, int step) override;
  void SelectTab(int index) override;
  int GetCurrentTab() const override;
  void SetMinimized(bool minimized) override;
  bool IsMinimized() const override;
  void SetFontFace(const std::wstring& face) override;
  std::wstring GetFontFace() const override;
  int MeasureText(const std::wstring& text) const override;

  // Where a control (or a folded group's button) stands in the ribbon's client area; empty while
  // it is not shown.
  Math::RECT ControlRect(int handle) const;
  // Where the tab's caption stands in the ribbon's client area; empty for a hidden tab.
  Math::RECT TabRect(int index) const;
  // The toolkit widget of a control, a group's fold button, or the application button (for
  // platform/ui's tests).
  void* ControlWidget(int handle) const;
  // Whether the keyboard focus is in the field of the edit or combo (for tests).
  bool HasFieldFocus(int handle) const;
  // Opens a control's drop-down or the application menu and closes it again at once, so that
  // tests can read what it holds; the menu's shown texts, in order, "-" for a separator.
  std::vector<std::wstring> MenuTexts(int handle) const;
  // Runs the menu item of the control's drop-down (or of the application menu) at `index` as a
  // click on it does.
  void TriggerMenuItem(int handle, int index);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
