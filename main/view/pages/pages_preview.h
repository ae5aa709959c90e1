#pragma once
// The page thumbnails of one document, shown by the thumbnail pane: a scrolling view that lays
// the pages out in the thumbnail grid and paints the thumbnail renderer's pictures. Its zoom
// (50 to 400 per cent, Ctrl+wheel in steps of 2) sets the cell size. A click takes the document
// view to the page; a right click offers the page commands for it. Each cell's band below its
// thumbnail holds the page number, and the document view's current page has its cell marked.
// GUI thread only; the document controller creates and owns it.

#include <functional>
#include <memory>
#include <string>

#include "main/command/actions/action_params.h"
#include "main/command/command_ids.h"
#include "main/view/window/base_document_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/scroll_view_window.h"

namespace Core {
class FreeTypeFace;
}

namespace Graphics {
class RenderTarget;
class WindowRenderTarget;
}  // namespace Graphics

namespace View {

class PageRenderingCallback;
class PaintSurfaceWindow;
class ViewPageSource;

class PagesPreview : public BaseDocumentView, public Platform::Ui::ScrollViewHandler {
 public:
  static constexpr float kMinPreviewZoom = 50;
  static constexpr float kMaxPreviewZoom = 400;
  static constexpr float kWheelZoomStep = 2;
  static constexpr int kWheelNotch = 120;

  // The program around the view; every empty part does nothing.
  struct Services {
    // Runs a command with its parameter.
    std::function<void(int command, const Command::ActionParams& params)> runCommand;
    // Shows a menu at a screen point; the chosen command, 0 for none.
    std::function<int(const Platform::Ui::Menu& menu, int x, int y)> popupMenu;
    // The long form of a numeric text, and a text by key.
    std::function<std::wstring(int id)> text;
    std::function<std::wstring(const std::string& key)> keyText;
    // Client to screen coordinates.
    std::function<void(int& x, int& y)> toScreen;
    // The 1-based page the document's view shows as current; 0 (or empty) marks no cell.
    std::function<int()> currentPage;
    bool hiddenMode = false;
  };
  // The page commands of the right-click menu, with their captions (a text id, or a key).
  struct PageCommand {
    int command;
    int textId;
    const char* key;
    bool beginsGroup;
  };
  static const std::vector<PageCommand>& PageCommands();

  PagesPreview(std::weak_ptr<ViewDocumentController> controller, Services services,
               std::shared_ptr<ViewPageSource> thumbnails = nullptr);
  ~PagesPreview() override;

  // The window, made on first use (hidden; the pane shows it).
  Platform::Ui::ScrollViewWindow& Window();

  // Input, in client coordinates; the wheel's result is whether it was handled.
  bool OnMouseWheel(int delta, bool control);
  void OnVerticalScroll(int code, int trackPosition);
  void OnHorizontalScroll(int code, int trackPosition);
  void OnLeftButtonDown(const Math::Point& point);
  // The command chosen from the page menu (and run), 0 when none was.
  int OnRightButtonDown(const Math::Point& point);
  // The menu for the page of 0-based `index`.
  Platform::Ui::Menu BuildPageMenu() const;

  // BaseDocumentView
  Math::Point GetClientSize() const override { return client_; }
  Math::Point GetTrueClientSize() const override { return client_; }
  Math::Rectangle GetClientRect() const override { return Math::Rectangle(0.0f, 0.0f, client_.x, client_.y); }
  ScrollBarState CheckScrollBars() const override { return {false, true, 0}; }
  void Invalidate() override;
  void Paint() override {}
  void GetLayoutAnchor(int& page, Math::Point& offset) override {
    page = -1;
    offset = {};
  }
  void OnLayoutChanged() override {}
  void SetScrollPosition(int bar, int position) override;
  void SetScrollRanges(const Math::Point& extent) override;
  void SetScrollSizes(const Math::Point&) override {}
  void ShowHorzScrollBar(bool) override {}
  void ShowVertScrollBar(bool) override {}
  Math::Point GetCursorPosition() const override { return {-1, -1}; }
  bool IsEditTool() const override { return false; }

  // ScrollViewHandler
  void OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) override;
  void OnInput(const Platform::Ui::InputEvent& event) override;
  void OnScroll(Platform::Ui::ScrollBar bar, int code, int position) override;
  void OnSize(int width, int height) override;

 private:
  // The last placed page whose thumbnail holds the point; -1 for none.
  int PageAt(const Math::Point& point);
  void PaintThumbnails(Graphics::RenderTarget& target, ViewDocument& document);
  // The page number centred in the band below the thumbnail's square area.
  void PaintPageNumber(Graphics::RenderTarget& target, const Math::Rectangle& area, int number);

  Services services_;
  std::shared_ptr<ViewPageSource> thumbnails_;
  std::unique_ptr<Platform::Ui::ScrollViewWindow> window_;
  std::shared_ptr<PaintSurfaceWindow> surfaceWindow_;
  std::shared_ptr<Graphics::WindowRenderTarget> renderTarget_;
  std::shared_ptr<PageRenderingCallback> renderCallback_;
  // The interface face of the page numbers, looked up at the first paint.
  std::shared_ptr<Core::FreeTypeFace> numberFace_;
  Math::Point client_;
  Math::Point extent_;
};

}  // namespace View
