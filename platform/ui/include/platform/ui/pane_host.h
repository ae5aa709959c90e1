#pragma once
// The frame's docking panes as the program sees them: panes by id at a side, docked, collapsed
// into the auto-hide bar of their side, slid out over the frame from that bar, floating or
// closed. Panes hold a content window that stays the caller's: detaching hands it back intact,
// so one document's pane view survives while another document's shows. The layout travels as a
// blob (dock state and the collapse map). GUI thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Ui {

class Window;

class PaneHost {
 public:
  enum class Side { Left, Right, Top, Bottom };
  enum class State { Docked, Collapsed, SlidOut, Floating, Closed };

  virtual ~PaneHost() = default;

  // False when the pane cannot be made (or the id is taken).
  virtual bool CreatePane(int id, Side side, int width, int height) = 0;
  virtual bool HasPane(int id) const = 0;
  virtual void SetTitle(int id, const std::wstring& title) = 0;
  // Panes without a close button offer only the pin.
  virtual void SetClosable(int id, bool closable) = 0;
  virtual State GetState(int id) const = 0;
  virtual void Collapse(int id) = 0;
  virtual void Dock(int id) = 0;
  // Slides a collapsed pane out over the frame; `focus` gives it the keyboard focus.
  virtual void SlideOut(int id, bool focus) = 0;
  // The width (left and right panes) or height (top and bottom) a pane slides out at, from the
  // size it was made with until set; a slid-out pane takes it at once. Sizes below 1 are ignored.
  virtual void SetPaneSize(int id, int width, int height) = 0;
  // Shows a closed or collapsed pane where it was; `focus` as above.
  virtual void Show(int id, bool focus) = 0;
  virtual void Close(int id) = 0;

  // The content, not owned; null detaches and hands the previous one back unharmed.
  virtual void Attach(int id, Window* content) = 0;
  virtual Window* GetContent(int id) const = 0;

  virtual std::vector<std::uint8_t> SaveLayout() const = 0;
  // Applies a blob from SaveLayout; false, and nothing changed, when it is not one for these panes.
  virtual bool LoadLayout(const std::vector<std::uint8_t>& blob) = 0;

  // The icon list's strip that holds the panes' images.
  static constexpr int kIconStrip = 6602;
  // Sets the panes' icons from the strip kIconStrip, said to hold `count` images: the image at
  // place i goes to pane paneIds[i] (its tab and its caption). False, and no icon set, when the
  // count is not one image per pane or the strip does not hold them.
  virtual bool SetIcons(const std::vector<int>& paneIds, int count) = 0;
  virtual void SetFontFace(const std::wstring& face) = 0;
  // Sends a wheel turn at a screen point to the pane's content when it is visible and the point
  // lies in it; whether it was sent.
  virtual bool ForwardWheel(int id, int x, int y, int delta, unsigned modifiers) = 0;
  // Lays the frame out again.
  virtual void Relayout() = 0;

  // Set by the owner: a click on a tab of an auto-hide bar, and the focus leaving a slid-out pane
  // for a window outside it. Hovering over a tab reports nothing.
  std::function<void(int id)> onTabClicked;
  std::function<void(int id)> onSlidOutFocusLost;
  // A pane is about to be shown.
  std::function<void(int id)> onShowing;
};

}  // namespace Platform::Ui
