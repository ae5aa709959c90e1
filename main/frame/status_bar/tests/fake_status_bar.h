#pragma once
// A status bar without a window: panes in a list, texts measured at 7 pixels a character, a
// frame of a given width.

#include <string>
#include <vector>

#include "platform/ui/status_bar_host.h"

namespace FrameTest {

class FakeStatusBar : public Platform::Ui::StatusBarHost {
 public:
  struct Pane {
    int id = 0;
    PaneKind kind = PaneKind::Text;
    int width = 0;
    std::wstring text;
    std::wstring tooltip;
    int icon = 0;
    bool enabled = true;
    bool checked = false;
    bool hidden = false;
    bool stretch = false;
    int slider = 0;
  };

  int AddPane(int id, PaneKind kind) override {
    Pane pane;
    pane.id = id;
    pane.kind = kind;
    panes.push_back(pane);
    return static_cast<int>(panes.size()) - 1;
  }
  int GetPaneCount() const override { return static_cast<int>(panes.size()); }
  int FindPane(int id) const override {
    for (std::size_t i = 0; i < panes.size(); ++i)
      if (panes[i].id == id) return static_cast<int>(i);
    return -1;
  }
  int GetPaneId(int index) const override { return panes.at(index).id; }
  PaneKind GetPaneKind(int index) const override { return panes.at(index).kind; }
  int GetWidth(int index) const override { return panes.at(index).width; }
  void SetWidth(int index, int width) override { panes.at(index).width = width; }
  void SetStretch(int index, bool stretch) override { panes.at(index).stretch = stretch; }
  void SetPadding(int, const Spacing&) override {}
  void SetMargins(int, const Spacing&) override {}
  void SetBorders(int, bool) override {}
  std::wstring GetText(int index) const override { return panes.at(index).text; }
  void SetText(int index, const std::wstring& text) override { panes.at(index).text = text; }
  void SetTooltip(int index, const std::wstring& text) override { panes.at(index).tooltip = text; }
  void SetIcon(int index, int icon) override { panes.at(index).icon = icon; }
  int GetIcon(int index) const override { return panes.at(index).icon; }
  void SetEnabled(int index, bool enabled) override { panes.at(index).enabled = enabled; }
  void SetChecked(int index, bool checked) override { panes.at(index).checked = checked; }
  void SetHidden(int index, bool hidden) override { panes.at(index).hidden = hidden; }
  bool IsHidden(int index) const override { return panes.at(index).hidden; }
  void SetSliderPosition(int index, int position) override { panes.at(index).slider = position; }
  int GetSliderPosition(int index) const override { return panes.at(index).slider; }
  int GetLeft(int index) const override {
    int left = 0;
    for (int i = 0; i < index; ++i)
      if (!panes[i].hidden) left += panes[i].width;
    return left;
  }
  int MeasureText(const std::wstring& text) const override { return 7 * static_cast<int>(text.size()); }
  int GetFrameClientWidth() const override { return frameWidth; }
  void SetFontFace(const std::wstring& face) override { this->face = face; }
  void SetMinimumHeight(int height) override { minimumHeight = height; }
  void SetVisible(bool visible) override { this->visible = visible; }
  bool IsVisible() const override { return visible; }
  void GetMenuPoint(int, int& x, int& y) const override { x = y = 0; }

  std::vector<Pane> panes;
  int frameWidth = 1200;
  std::wstring face;
  int minimumHeight = 0;
  bool visible = false;
};

}  // namespace FrameTest
