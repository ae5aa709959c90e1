#pragma once
// The hidden mode's fixed toolbar as a window for the frame's top-bar slot.

#include <memory>

#include "platform/ui/tool_bar_host.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

class ToolBarWindow : public Window, public ToolBarHost {
 public:
  ToolBarWindow();
  ~ToolBarWindow() override;

  int AddControl(int id, ControlKind kind) override;
  int GetControlCount() const override;
  int GetId(int index) const override;
  ControlKind GetKind(int index) const override;
  void SetCaption(int index, const std::wstring& text) override;
  std::wstring GetCaption(int index) const override;
  void SetTooltip(int index, const std::wstring& text) override;
  std::wstring GetTooltip(int index) const override;
  void SetDescription(int index, const std::wstring& text) override;
  std::wstring GetDescription(int index) const override;
  void SetEnabled(int index, bool enabled) override;
  bool IsEnabled(int index) const override;
  void SetChecked(int index, bool checked) override;
  bool IsChecked(int index) const override;
  void SetHidden(int index, bool hidden) override;
  bool IsHidden(int index) const override;
  void SetBeginGroup(int index, bool begin) override;
  void SetWidth(int index, int width) override;
  void SetText(int index, const std::wstring& text) override;
  std::wstring GetText(int index) const override;
  void SetLabel(int index, const std::wstring& label) override;
  void SetRightAligned(int index, bool right) override;
  void SetIconSize(int size) override;
  int MeasureText(const std::wstring& text) const override;

  void* ControlWidget(int index) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
