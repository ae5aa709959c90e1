#pragma once
// Docking panes over the toolkit's dock widgets, with our own auto-hide: each side of the frame
// has a bar of tabs for its collapsed panes, and a clicked tab slides its pane out over the frame
// until it is collapsed again. Panes have no close button, only the pin. The host makes one window
// per side for the frame's pane slots; pane contents stay their owners' and are handed back
// intact when detached or when the host goes.

#include <memory>

#include "platform/ui/pane_host.h"

namespace Platform::Ui {

class Window;

class DockingPaneHost : public PaneHost {
 public:
  // The toolkit property (an int, in pixels) by which a pane's content asks for the width its
  // rows take: a slid-out pane opens at least that wide, as far as the frame has room. A docked
  // pane keeps the width it is given.
  static constexpr const char* kRowsWidthProperty = "keloRowsWidth";

  DockingPaneHost();
  ~DockingPaneHost() override;
  DockingPaneHost(const DockingPaneHost&) = delete;
  DockingPaneHost& operator=(const DockingPaneHost&) = delete;

  // The window of a side's panes and bar, for the frame's slot (once per side; null afterwards).
  std::unique_ptr<Window> TakeSideWindow(Side side);
  // The slid-out pane overlays this window (the frame); until set, the side's window.
  void SetOverlayParent(Window* frame);
  // The tab of a collapsed pane in its side's bar (for tests: its toolkit widget).
  void* TabWidget(int id) const;
  // The edge the user drags to widen the side's slid-out pane, else its docked panes (for tests:
  // its toolkit widget); null while neither is shown.
  void* EdgeWidget(Side side) const;
  // The width (height for top and bottom) of the side's docked panes; 0 while none is docked.
  int GetDockedExtent(Side side) const;

  bool CreatePane(int id, Side side, int width, int height) override;
  bool HasPane(int id) const override;
  void SetTitle(int id, const std::wstring& title) override;
  void SetClosable(int id, bool closable) override;
  State GetState(int id) const override;
  void Collapse(int id) override;
  void Dock(int id) override;
  void SlideOut(int id, bool focus) override;
  void SetPaneSize(int id, int width, int height) override;
  void Show(int id, bool focus) override;
  void Close(int id) override;
  void Attach(int id, Window* content) override;
  Window* GetContent(int id) const override;
  std::vector<std::uint8_t> SaveLayout() const override;
  bool LoadLayout(const std::vector<std::uint8_t>& blob) override;
  bool SetIcons(const std::vector<int>& paneIds, int count) override;
  void SetFontFace(const std::wstring& face) override;
  bool ForwardWheel(int id, int x, int y, int delta, unsigned modifiers) override;
  void Relayout() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
