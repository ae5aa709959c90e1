#pragma once
// The program's one top-level window over the platform's frame window: it registers the running
// instance, keeps its placement in the settings store ("Window Position"), takes dropped files,
// sees keys first (full screen swallows Ctrl+Tab and Ctrl+F4), switches full screen, and follows
// the interface language. GUI thread only; the application creates it once at start-up.

#include <boost/signals2/connection.hpp>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "main/command/frame_port.h"
#include "main/panes/thumbnails/thumbnail_pane.h"
#include "main/ribbon/bar/ribbon_services.h"
#include "platform/ui/frame_window.h"

namespace Documents {
class DocumentController;
class SignatureManager;
}  // namespace Documents
namespace Ribbon {
class HiddenModeToolbar;
}
namespace Ribbon {
class PDFRibbonBar;
}
namespace Panes {
class PaneManager;
}
namespace Controls {
class StampsGalleryManager;
}
namespace Panes {
class RecentDocumentsView;
}
namespace Panes {
class SearchPaneView;
}
namespace Core {
class CCaret;
class Document;
class FormField;
}  // namespace Core
namespace Scanner {
class CreateFromScannerManager;
}
namespace Platform::Ui {
class DockingPaneHost;
}

namespace Frame {

class CChildFrame;

class FrameServices;

class ShapePopup;

class StatusBarCreator;
class XTPMessageBar;

class FrameSearchTarget;
struct FontAttributes;

class MainFrame : public Command::FramePort, public Ribbon::RibbonServices {
 public:
  static constexpr int kMinimumWidth = 650;
  static constexpr int kMinimumHeight = 300;

  // `services` must outlive the frame.
  MainFrame(FrameServices& services, bool hiddenMode);
  ~MainFrame() override;
  MainFrame(const MainFrame&) = delete;
  MainFrame& operator=(const MainFrame&) = delete;

  // Builds the window in its creation order; false when it cannot be built. Not shown yet.
  bool LoadFrame();
  Platform::Ui::FrameWindow& Window() { return *window_; }
  bool IsHiddenMode() const { return hiddenMode_; }

  // Applies the saved placement, when there is one, and shows the window; `showCommand` gets the
  // show command used (1 normal, 3 maximised).
  void RestoreWindowPlacement(int& showCommand);
  void SaveWindowPlacement();

  void ToggleFullScreen();
  bool IsFullScreen() const;
  void RefreshTitle();
  void RefreshForActiveDocument();
  // With no document open this touches nothing.
  void RelayoutActiveView(bool relayout);
  void SaveDocumentStates();
  void CentreStatusBarGroup();
  // Null in hidden mode (no status bar) and before LoadFrame.
  StatusBarCreator* GetStatusBar() { return statusBar_.get(); }
  // The ribbon, null in hidden mode; the hidden mode's toolbar, null otherwise.
  Ribbon::PDFRibbonBar* GetRibbon() { return ribbon_.get(); }
  Ribbon::HiddenModeToolbar* GetToolbar() { return toolbar_.get(); }
  Panes::PaneManager* GetPaneManager() { return panes_.get(); }
  Panes::SearchPaneView* GetSearchPane() { return searchPane_.get(); }
  Panes::ThumbnailPane* GetThumbnailPane() { return thumbnails_.get(); }
  // The stamps gallery's manager; null in hidden mode.
  const std::shared_ptr<Controls::StampsGalleryManager>& GetStampsGalleryManager() const { return stamps_; }
  Panes::RecentDocumentsView* GetRecentDocuments() { return recentDocuments_.get(); }
  // Runs `call` (which opens a document window), then gives the activation back to `child` when a
  // modal window took it meanwhile.
  void RunAndReactivate(const std::function<void()>& call, Platform::Ui::ChildFrame* child);
  void OnLanguageChanged();

  // Shows the selection's family, style, size and colour in the ribbon's font controls.
  void ApplyFontAttributes(const FontAttributes& attributes);
  // The document view's keys for find, quick find and page turning run these commands.
  static void RunFind();
  static void RunQuickFindNext();
  static void RunGoToPrevPage();
  static void RunGoToNextPage();

  // Document windows tell the frame they exist, so that activation reaches them.
  void AttachChild(CChildFrame& child);
  void DetachChild(CChildFrame& child);

  // The frame's handlers, public for the platform's callbacks and for tests.
  bool OnClose();
  void OnDropFiles(const std::vector<std::filesystem::path>& paths);
  bool PreTranslateKey(const Platform::Ui::InputEvent& key);
  bool OnSessionEnd();
  // Web addresses dropped on the frame open from the web, one after the other.
  void OnDropAddresses(const std::vector<std::string>& addresses);
  // A message of another process or of the program's own parts (see FrameMessage), on the GUI
  // thread; its answer.
  std::int32_t OnInstanceMessage(std::uint32_t message, const std::string& payload);
  // A controller's after-open sequence, posted by the document once it has opened; null does
  // nothing. The answer is 0.
  std::int32_t OnAfterOpen(std::shared_ptr<Documents::DocumentController> controller);
  // Back from minimised and to the front, as after a hand-over.
  void RestoreAndRaise();
  // Activates the document window `step` places after (or before) the active one, round the end;
  // false when there are fewer than two.
  bool SwitchDocument(int step);

 private:
  void CreateCommandBars();
  void CreateStatusBar();
  // The search pane over the active document window; its target for a window, made once.
  void CreateSearchPane();
  std::shared_ptr<FrameSearchTarget> SearchTargetFor(const Platform::Ui::ChildFrame* window);
  // The bar under the ribbon that tells of a missing font (also in hidden mode).
  void CreateMessageBar();
  void CreatePanes();
  // The galleries' shared collections, filled where they never change (palette, papers, margins,
  // units, font sizes); the layout and zoom collections are refilled by their commands.
  void CreateGalleries();

 public:
  // Keys the application takes before the frame (new and open); true consumes the key.
  std::function<bool(const Platform::Ui::InputEvent&)> applicationKeys;

  // The active document window's document as the thumbnail pane shows it; none without one.
  Panes::ThumbnailPane::Document GetActivePaneDocument();
  // The active document window's properties pane; none without one.
  Platform::Ui::Window* GetActivePropertiesWindow();
  // The active document window's bookmarks pane; none without one.
  Platform::Ui::Window* GetActiveBookmarksWindow();
  // The active document window's attachments pane; none without one.
  Platform::Ui::Window* GetActiveAttachmentsWindow();

  // FramePort
  std::shared_ptr<Controls::StampInfo> GetChosenStamp() override;
  Controls::StampsGalleryManager* GetStampGallery() override { return stamps_.get(); }
  Command::ShapePopupPort* GetShapePopup() override;
  bool RunCustomStampDialog(std::shared_ptr<Controls::StampInfoCustom>& stamp) override;
  Command::ActiveViewPorts GetActiveViewPorts() override;
  void RefillLayoutItems() override;
  void RefillZoomItems() override;
  void RefillUnitItems() override;
  void RefillFontFaceItems() override;
  void ResetTypingAttributes(int language) override;
  void ShowCaretTextAttributes() override;
  void StopSearch() override {}
  void AttachSignaturesPane() override;
  void TogglePane(int id) override;
  void ShowPane(int id) override;
  bool KeepSignature(Core::Document& source, Core::FormField& field) override;
  // The user's stored signatures; null before the ribbon's galleries are made.
  const std::shared_ptr<Documents::SignatureManager>& GetSignatureStore() const { return signatures_; }
  // Made on first use, over the services' scan host and the frame's window.
  std::shared_ptr<Scanner::CreateFromScannerManager> GetScannerManager() override;

  // RibbonServices
  std::vector<std::wstring> RecentFiles() override;
  void OpenRecentFile(std::size_t index) override;
  void Exit() override;
  std::shared_ptr<Platform::Ui::GalleryItems> Gallery(int id) override;
  void GalleryItemPicked(int id, const Platform::Ui::GalleryItem& item) override;
  int StoredSignatureCount() override;

 private:
  // The caret of the active document window's loaded document; null without one.
  Core::CCaret* ActiveCaret();

  FrameServices& services_;
  const bool hiddenMode_;
  std::unique_ptr<Platform::Ui::FrameWindow> window_;
  // The bar's controls and the panes go before the frame's windows, the thumbnail views after
  // the panes that show them.
  std::unique_ptr<Panes::ThumbnailPane> thumbnails_;
  std::unique_ptr<Panes::RecentDocumentsView> recentDocuments_;
  // The program's one search pane, and the document windows it has searched.
  std::shared_ptr<Panes::SearchPaneView> searchPane_;
  std::map<const Platform::Ui::ChildFrame*, std::shared_ptr<FrameSearchTarget>> searchTargets_;
  std::unique_ptr<Platform::Ui::DockingPaneHost> paneHost_;
  std::unique_ptr<Panes::PaneManager> panes_;
  std::unique_ptr<StatusBarCreator> statusBar_;
  std::unique_ptr<XTPMessageBar> messageBar_;
  // By gallery id; the ribbon's controls share them.
  std::map<int, std::shared_ptr<Platform::Ui::GalleryItems>> galleries_;
  std::shared_ptr<Controls::StampsGalleryManager> stamps_;
  // The user's stored signatures, shared with the items of their gallery.
  std::shared_ptr<Documents::SignatureManager> signatures_;
  std::unique_ptr<Ribbon::PDFRibbonBar> ribbon_;
  std::unique_ptr<ShapePopup> shapePopup_;
  std::unique_ptr<Ribbon::HiddenModeToolbar> toolbar_;
  // The frame's placement before full screen.
  Platform::Ui::WindowPlacement savedPlacement_;
  std::map<const Platform::Ui::ChildFrame*, CChildFrame*> children_;
  bool instanceRegistered_ = false;
  int clipboardCookie_ = 0;
  boost::signals2::scoped_connection languageListener_;
  std::shared_ptr<Scanner::CreateFromScannerManager> scanner_;
};

}  // namespace Frame
