#pragma once
// The status bar as a window: a row of panes (labels, tool buttons, line edits, a slider and
// spacers) for the frame's status-bar slot. Edits show the text their owner sets and hand every
// key to it first.

#include <memory>

#include "platform/ui/status_bar_host.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

class StatusBarWindow : public Window, public StatusBarHost {
 public:
  StatusBarWindow();
  ~StatusBarWindow() override;

  int AddPane(int id, PaneKind kind) override;
  int GetPaneCount() const override;
  int FindPane(int id) const override;
  int GetPaneId(int index) const override;
  PaneKind GetPaneKind(int index) const override;
  int GetWidth(int index) const override;
  void SetWidth(int index, int width) override;
  void SetStretch(int index, bool stretch) override;
  void SetPadding(int index, const Spacing& padding) override;
  void SetMargins(int index, const Spacing& margins) override;
  void SetBorders(int index, bool borders) override;
  std::wstring GetText(int index) const override;
  void SetText(int index, const std::wstring& text) override;
  void GetEditSelection(int index, std::size_t& start, std::size_t& end) const override;
  void SetEditSelection(int index, std::size_t start, std::size_t end) override;
  void SetTooltip(int index, const std::wstring& text) override;
  void SetIcon(int index, int iconId) override;
  int GetIcon(int index) const override;
  void SetEnabled(int index, bool enabled) override;
  void SetChecked(int index, bool checked) override;
  void SetHidden(int index, bool hidden) override;
  bool IsHidden(int index) const override;
  void SetSliderPosition(int index, int position) override;
  int GetSliderPosition(int index) const override;
  int GetLeft(int index) const override;
  int MeasureText(const std::wstring& text) const override;
  int GetFrameClientWidth() const override;
  void SetFontFace(const std::wstring& face) override;
  void SetMinimumHeight(int height) override;
  void SetVisible(bool visible) override;
  bool IsVisible() const override;
  void GetMenuPoint(int index, int& x, int& y) const override;

  // The pane's widget (for platform/ui's tests).
  void* PaneWidget(int index) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
