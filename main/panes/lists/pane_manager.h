#pragma once
// The side panes of the main frame: properties, recent documents, attachments, search,
// bookmarks, page thumbnails, signatures, links, comments list and layers. The manager creates
// them with their ids, titles and sides, restores the user's layout, shows the active document's
// views in them and swaps those when another document becomes active. Collapsed panes open on a
// click, never on hover, and close again on a second click or when the focus goes elsewhere. No
// pane is ever closed for good. GUI thread only; the frame owns the manager.

#include <functional>
#include <vector>

#include "platform/ui/pane_host.h"

namespace Platform::Ui {
class Window;
}

namespace Panes {

class PaneManager {
 public:
  static constexpr int kProperties = 1;
  static constexpr int kRecentDocuments = 3;
  static constexpr int kAttachments = 4;
  static constexpr int kSearch = 5;
  static constexpr int kBookmarks = 6;
  static constexpr int kThumbnails = 7;
  static constexpr int kSignatures = 9;
  static constexpr int kLinks = 10;
  static constexpr int kComments = 11;
  static constexpr int kLayers = 12;
  static constexpr int kIconCount = 11;

  struct PaneEntry {
    int id;
    int titleId;
    Platform::Ui::PaneHost::Side side;
    bool inHiddenMode;
    bool collapsed;
  };
  // In creation order.
  static const std::vector<PaneEntry>& Panes();

  // Where the pane views come from: the active document's controller for the document panes,
  // the application for the recent documents and the search pane. Null: no view (the pane stays
  // empty).
  struct Views {
    std::function<Platform::Ui::Window*(int paneId)> documentView;
    std::function<Platform::Ui::Window*(int paneId)> applicationView;
    std::function<std::wstring(int textId)> text;
    std::function<std::wstring()> faceName;
    // The saved layout ("NormalLayout"); the defaults use the settings store.
    std::function<std::vector<std::uint8_t>()> loadBlob;
    std::function<void(const std::vector<std::uint8_t>&)> saveBlob;
  };

  PaneManager(Platform::Ui::PaneHost& host, Views views, bool hiddenMode);
  PaneManager(const PaneManager&) = delete;
  PaneManager& operator=(const PaneManager&) = delete;

  // False when a pane could not be made; the panes after it are not made.
  bool Create();
  void SaveLayout();
  bool LoadLayout();
  void AttachActivePanes();
  // The signatures pane alone, after a signature or a save changed them.
  void AttachSignaturesPane();
  void TogglePane(int id);
  bool ShowPane(int id, bool show);
  // Shows the pane when it is closed (not in full screen); a docked or collapsed pane stays as it is.
  void OpenIfClosed(int id);
  void Refresh();
  // The size pane `id` slides out at (see PaneHost::SetPaneSize); nothing for a pane not made.
  void SetPaneSize(int id, int width, int height);
  void RunDeferredStep();
  bool ForwardMouseWheel(int id, int x, int y, int delta, unsigned modifiers);
  void Recaption();
  // The icons from a strip of `imageCount` images; false, and none set, unless there are 11.
  bool LoadPaneIcons(int imageCount);
  // Full screen puts the panes away and brings them back as they were.
  void EnterFullScreen();
  void LeaveFullScreen();

  // The host's events.
  void OnTabClicked(int id);
  void OnSlidOutFocusLost(int id);
  void OnShowing(int id);

  int GetSlidOut() const { return slidOut_; }
  bool IsHiddenMode() const { return hiddenMode_; }

 private:
  Platform::Ui::Window* ViewFor(int id) const;

  Platform::Ui::PaneHost& host_;
  Views views_;
  const bool hiddenMode_;
  int slidOut_ = 0;
  std::function<void()> deferredStep_;
  std::vector<std::uint8_t> fullScreenLayout_;
  bool fullScreen_ = false;
};

}  // namespace Panes
