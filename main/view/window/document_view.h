#pragma once
// The view of a document window: the handler of a scroll view window and a BaseDocumentView. It
// paints the placed pages from their renderer's pictures, scrolls, zooms and fits, routes mouse
// and keys by the current tool (0 to 30) to the tools, and keeps the caret and the cursor.
//
// GUI thread only, except the render notification (PageRenderingCallback), which reaches the
// view from the renderer's workers through window invalidation. The tools, annotation managers,
// rulers and the program around the view are ports (view_tools.h, gui_annotations_manager.h,
// view_rulers.h, view_host.h); their bases stand in until the real ones come.

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "main/command/tool.h"
#include "main/view/pages/gui_annotations_manager.h"
#include "main/view/pages/view_page.h"
#include "main/view/rulers/view_rulers.h"
#include "main/view/window/base_document_view.h"
#include "main/view/window/caret_view.h"
#include "main/view/window/view_commands.h"
#include "main/view/window/view_host.h"
#include "main/view/window/view_tools.h"
#include "platform/ui/scroll_view_window.h"

namespace Core {
class Document;
}

namespace Graphics {
class WindowRenderTarget;
}

namespace Platform::Ui {
class LeaveWatch;
class TipWindow;
}  // namespace Platform::Ui

namespace View {

class FullscreenNavigationDialog;
class FlipperView;
class PageRenderingCallback;
class PaintSurfaceWindow;
class ToolTip;

// What a view is made with; every empty part gets its stand-in.
struct DocumentViewParts {
  std::shared_ptr<ViewPageSource> pages;
  std::shared_ptr<ViewHost> host;
  std::shared_ptr<ViewCommands> commands;
  std::shared_ptr<ViewTools> tools;
  std::shared_ptr<ViewRulers> rulers;
  std::array<std::shared_ptr<GUIAnnotationsManager>, GUIAnnotationsManager::kCount> managers;
};

class DocumentView : public BaseDocumentView, public Platform::Ui::ScrollViewHandler {
 public:
  // Tool ids.
  using Tool = Command::Tool;
  using enum Command::Tool;
  static constexpr std::uint32_t kBackground = 0xFFFAFAFA;
  static constexpr std::uint32_t kFlipperBackground = 0xFFE1E1E1;
  static constexpr std::uint32_t kSheet = 0xFFFFFFFF;
  static constexpr std::uint32_t kFrame = 0xFF666666;

  DocumentView(std::weak_ptr<ViewDocumentController> controller, DocumentViewParts parts);
  ~DocumentView() override;

  Platform::Ui::ScrollViewWindow& GetWindow() { return *window_; }
  // The program around the view (permissions, relayout of every view, opening addresses).
  ViewHost& GetHost() { return *parts_.host; }
  GUIAnnotationsManager& GetAnnotationManager(GUIAnnotationsManager::Kind kind) { return Manager(kind); }

  // Creation: a second view of a document opens where `first` stands (layout, zoom, page).
  void OnCreate(DocumentView* first);
  void OnInitialUpdate();

  // BaseDocumentView.
  Math::Point GetClientSize() const override;
  Math::Point GetTrueClientSize() const override;
  Math::Rectangle GetClientRect() const override;
  ScrollBarState CheckScrollBars() const override;
  void SetLayout(int layout) override;
  void SetZoom(float zoom) override;
  void SetRotation(std::uint16_t angle) override;
  void Relayout() override;
  // The page of the selected object is never released.
  void ReleaseHiddenPages() override;
  void Invalidate() override;
  void Paint() override;
  void GetLayoutAnchor(int& page, Math::Point& offset) override;
  void OnLayoutChanged() override;
  void GoToPreviousPage() override;
  void GoToNextPage() override;
  void GoToPage(int page) override;
  void GoToPageLabel(const std::wstring& label) override;
  void ShowPagePoint(int index, const Math::Point& point, bool centre) override;
  void SetScrollPosition(int bar, int position) override;
  void SetScrollRanges(const Math::Point& extent) override;
  void SetScrollSizes(const Math::Point& extent) override;
  void ShowHorzScrollBar(bool show) override;
  void ShowVertScrollBar(bool show) override;
  Math::Point GetCursorPosition() const override;
  bool IsEditTool() const override { return tool_ == kEdit; }
  bool IsHandTool() const override { return tool_ == kHand; }
  bool IsFlipperZoomed() const override;
  void ClearSelection() override;

  // ScrollViewHandler.
  void OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) override;
  void OnInput(const Platform::Ui::InputEvent& event) override;
  void OnScroll(Platform::Ui::ScrollBar bar, int code, int position) override;
  void OnSize(int width, int height) override;

  // What follows the edit tool's button-up: after a drag of the selected object the caret is
  // placed again and the views are laid out anew (the changed page is drawn again); the editing,
  // image, save and header/footer commands are refreshed in every case.
  void AfterEditButtonUp(bool dragEnded);
  // For the tools: runs a command by id (the edit mode after a creation), refreshes commands.
  void RunCommand(int id);
  void RefreshCommands(std::initializer_list<int> ids);
  void NotifyCommands(int group) { NotifyCommandGroup(group); }

  // Tools.
  int SetTool(int tool);
  void SetAnnotationTool(bool enable, int tool);
  int GetTool() const { return tool_; }
  int GetPreviousTool() const { return previousTool_; }
  void InvalidateAnnotations(bool drop);
  bool AreCommentsHidden() const { return commentsHidden_; }
  void SetCommentsHidden(bool hidden);
  void SetInputEnabled(bool enabled) { inputEnabled_ = enabled; }
  bool IsInputEnabled() const { return inputEnabled_; }
  bool IsFullscreen() const;
  void SetMissingFontWarning(bool warning);
  bool HasMissingFontWarning() const { return missingFontWarning_; }
  Math::IntegerPoint GetLastRightClickPoint() const { return lastRightClick_; }
  void UpdateCaret();
  CCaret_View& GetCaret() { return caret_; }
  // The hover tip or the view's tool tip shows, or the tool tip waits for its delay.
  bool IsToolTipVisible() const;
  // The tool tip with a bold title over the text at the view point after `delay` ms, while the
  // pointer stays in `area` (view pixels); nothing when the point lies outside the area.
  void ShowToolTip(const Math::Rectangle& area, const Math::Point& point, const std::wstring& text,
                   const std::wstring& title, unsigned delay = 500);
  ToolTip* GetToolTip() { return toolTip_.get(); }
  // The hover tip with `text` just below the client point.
  void ShowHoverTip(const std::wstring& text, const Math::Point& point);
  // Colours (0x00BBGGRR) of new markups: kind 2 underline, 4 strike-out, any other highlight.
  void SetMarkupColor(std::uint32_t color, int kind);
  std::uint32_t GetHighlightColor() const { return highlightColor_; }
  std::uint32_t GetUnderlineColor() const { return underlineColor_; }
  std::uint32_t GetStrikeOutColor() const { return strikeOutColor_; }
  std::shared_ptr<PageRenderingCallback> GetRenderCallback() const { return renderCallback_; }
  // The page-flip view while the layout is 4, else null.
  FlipperView* GetFlipperView() const { return flipper_.get(); }

  // The navigation bar of the full-screen book: there while the view is in full screen, shows the
  // book and no page is being turned; created centred 40 pixels above the view's bottom edge, and
  // hidden and released once any of these ends.
  void UpdateFullscreenNavigation();
  // Writes the book's open pages into the bar, when there is one.
  void RefreshFullscreenNavigation();
  View::FullscreenNavigationDialog* GetFullscreenNavigation() const { return navigation_.get(); }

  // Scrolling and zoom.
  bool OnMouseWheel(unsigned modifiers, int notches, const Math::IntegerPoint& clientPoint);
  bool ScrollByArrowKey(int key);
  void SetFitting(int fitting, bool relayout);
  float GetHorizontalLineStep() const;
  float GetVerticalLineStep() const;

  // Mouse and keys, in client coordinates.
  void OnLButtonDown(unsigned modifiers, const Math::IntegerPoint& point);
  void OnLButtonUp(unsigned modifiers, const Math::IntegerPoint& point);
  void OnMouseMove(unsigned modifiers, bool leftDown, const Math::IntegerPoint& point);
  void OnRButtonDown(unsigned modifiers, const Math::IntegerPoint& point);
  void OnLButtonDblClk(unsigned modifiers, const Math::IntegerPoint& point);
  void OnKeyDown(int key, unsigned modifiers);
  void OnKeyUp(int key, unsigned modifiers);
  void OnMouseLeave();
  void SetViewCursor(const Math::Point& point, int shape);
  void ToggleFullScreen();

  // The shift in whole pixels that snaps an object dragged over the pages (its rectangle in view
  // pixels) to the rulers' guides; (0, 0) when no guide is in reach.
  Math::Point SnapOffset(const Math::Rectangle& dragged);

  // The snapshot's picture: the pages, form fields and (unless hidden) comments inside the band
  // (client pixels) drawn onto the target with the band's top-left at its origin.
  void PaintSnapshot(Graphics::RenderTarget& target, const Math::Rectangle& band);

  // The pixel rectangles of a page's sheet and frame: the sheet widened to whole pixels, the
  // frame half a pixel outside it, so that the one-pixel frame lies just outside the sheet.
  static Math::Rectangle SheetRect(const Math::Rectangle& page);
  static Math::Rectangle FrameRect(const Math::Rectangle& page);

 protected:
  void NotifyCommandGroup(int group) override;
  void RefreshCommand(int id) override;

 private:
  void AfterScroll();
  // The on-screen annotations built for the pages placed now, and placed where those pages are.
  void RebuildAnnotations();
  void HorizontalScroll(int code, int track);
  void VerticalScroll(int code, int track);
  void PaintPages(Graphics::RenderTarget& target);
  void HandleKey(int key, unsigned modifiers);
  int HandDown(const Math::Point& point);
  int HandMove(const Math::Point& point, bool leftDown);
  int HandUp(const Math::Point& point);
  int WidgetDown(const Math::Point& point);
  int WidgetUp(const Math::Point& point);
  int WidgetMove(const Math::Point& point, bool leftDown);
  // The placed page under a client point, or null.
  std::shared_ptr<PageInfo> PageAt(const Math::Point& point);
  GUIAnnotationsManager& Manager(GUIAnnotationsManager::Kind kind) { return *parts_.managers[kind]; }
  bool HasLoadedDocument();
  // The rulers are drawn and hit: not in hidden mode, not while pages flip.
  bool HasRulers() const;
  // The layout keeps the ruler bands free while the rulers are shown.
  void SyncRulerBands();
  void LeaveTool(int oldTool, int newTool);
  void SetFullScreen(bool on);
  // Opens the book on the current page; false, with the user told, when it cannot be made.
  bool EnterFlipper();
  void LeaveFlipper();
  // The mouse in the book with the hand or text tool: true when the book took the event.
  bool FlipperMouse(int kind, const Math::Point& point);
  void PlaceFullscreenNavigation();
  void ReleaseFullscreenNavigation();

  DocumentViewParts parts_;
  std::uint32_t highlightColor_ = 0x0000FFFF;
  std::uint32_t underlineColor_ = 0;
  std::uint32_t strikeOutColor_ = 0;
  std::unique_ptr<Platform::Ui::ScrollViewWindow> window_;
  std::shared_ptr<PaintSurfaceWindow> surfaceWindow_;
  std::shared_ptr<Graphics::WindowRenderTarget> renderTarget_;
  std::unique_ptr<Platform::Ui::TipWindow> tip_;
  std::unique_ptr<ToolTip> toolTip_;
  std::unique_ptr<Platform::Ui::LeaveWatch> leaveWatch_;
  std::shared_ptr<PageRenderingCallback> renderCallback_;
  CCaret_View caret_;
  bool inputEnabled_ = true;
  int tool_ = kHand;
  int previousTool_ = kHand;
  Math::IntegerPoint lastRightClick_;
  Math::IntegerPoint lastMove_{-1, -1};
  bool commentsHidden_ = false;
  bool painting_ = false;
  bool missingFontWarning_ = false;
  bool horizontalShown_ = true;
  bool verticalShown_ = true;
  bool dragging_ = false;
  bool textLinkPress_ = false;
  // The hand tool's press landed on page text: the drag selects it.
  bool handSelecting_ = false;
  bool leftDown_ = false;
  int layoutBeforeFlip_ = 4;
  std::unique_ptr<FlipperView> flipper_;
  class NavigationLink;
  std::shared_ptr<NavigationLink> navigationLink_;
  std::unique_ptr<View::FullscreenNavigationDialog> navigation_;
  // Closed bars, released on the next turn of the event loop: a bar's own button may have closed it.
  std::vector<std::unique_ptr<View::FullscreenNavigationDialog>> closedNavigation_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace View
