#pragma once
// What the main frame and its child frames use of the subsystems that come later (running-instance
// record, file-open manager, documents, panes, ribbon). Each operation does nothing here: the
// application overrides those it has, and tests record them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/product_name.h"
#include "main/panes/thumbnails/thumbnail_pane.h"
#include "platform/ui/window_id.h"

namespace Documents {
class DocumentController;
}

namespace Scanner {
class ScanHost;
}

namespace Frame {

class FrameServices {
 public:
  virtual ~FrameServices() = default;

  virtual std::wstring MainWindowTitle() { return Common::kProductNameW; }

  // What scan jobs use of the program; null: the frame has no scanner manager.
  virtual Scanner::ScanHost* ScanHost() { return nullptr; }

  // The record of this running instance under "RuntimeParams".
  virtual void RegisterInstance(Platform::Ui::WindowId /*mainWindow*/) {}
  virtual void RemoveInstance() {}

  // Opens a file through the file-open manager, which reports its own failures.
  virtual void LoadDocument(const std::filesystem::path& /*path*/) {}
  // The same for a path another process sent; whether a document was obtained.
  virtual bool LoadSentDocument(const std::filesystem::path& path) {
    LoadDocument(path);
    return false;
  }
  // Downloads a web address and opens it as a temporary document.
  virtual void OpenDroppedAddress(const std::wstring& /*address*/) {}
  // Closes every open document without asking.
  virtual void CloseAllDocuments() {}
  // A document controller's after-open sequence (the commands follow the new document).
  virtual void RunAfterOpen(const std::shared_ptr<Documents::DocumentController>& /*controller*/) {}
  // The first registered document's first view; none without one.
  virtual Platform::Ui::WindowId FirstDocumentView() { return {}; }
  // The window of the document whose number is `number`; none when no document has it.
  virtual Platform::Ui::WindowId DocumentWindowByNumber(std::int32_t /*number*/) { return {}; }
  // Asks to save every modified document; false when the user cancels.
  virtual bool QueryCloseDocuments() { return true; }
  // Each document's controller keeps its last viewed page.
  virtual void SaveDocumentStates() {}

  // The active document, whose views the document panes show; none by default.
  virtual Panes::ThumbnailPane::Document ActivePaneDocument() { return {}; }
  // The active document's properties pane window; none by default.
  virtual Platform::Ui::Window* ActivePropertiesWindow() { return nullptr; }
  // The docking panes: layout saved at closing, kept and restored around full screen.
  virtual void SavePaneLayout() {}
  virtual void HidePanesForFullScreen() {}
  virtual void RestorePanesAfterFullScreen() {}
  // The recently opened documents for the application menu, newest first.
  virtual std::vector<std::wstring> RecentFileEntries() { return {}; }
  // Captions of panes and status bar after a change of language.
  virtual void RecaptionFrameParts() {}
};

}  // namespace Frame
