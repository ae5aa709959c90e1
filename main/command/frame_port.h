#pragma once
// What the commands use of the main frame and its panes.

#include <memory>

#include "main/command/active_view_ports.h"

namespace Controls {
class StampsGalleryManager;
struct StampInfo;
struct StampInfoCustom;
}  // namespace Controls

namespace Core {
class Document;
class FormField;
}  // namespace Core

namespace Scanner {
class CreateFromScannerManager;
}  // namespace Scanner

namespace Command {

class ShapePopupPort;

class FramePort {
 public:
  virtual ~FramePort() = default;
  // The active document view by role, each null when no view is active.
  virtual ActiveViewPorts GetActiveViewPorts() = 0;
  // The stamp chosen in the review tab's stamp gallery; null when none is.
  virtual std::shared_ptr<Controls::StampInfo> GetChosenStamp() { return nullptr; }
  // The stamps gallery's lists; null without a gallery.
  virtual Controls::StampsGalleryManager* GetStampGallery() { return nullptr; }
  // The custom-stamp dialog over the record, modally; on OK true, and `stamp` is the record the
  // dialog filled.
  virtual bool RunCustomStampDialog(std::shared_ptr<Controls::StampInfoCustom>& /*stamp*/) { return false; }
  // The review tab's shape popup; null without it (hidden mode).
  virtual ShapePopupPort* GetShapePopup() { return nullptr; }
  // Refills the default-layout gallery (commands 2316 to 2320) and the default-fitting gallery.
  virtual void RefillLayoutItems() = 0;
  virtual void RefillZoomItems() = 0;
  // Refills the measurement-unit gallery (units 1 to 4).
  virtual void RefillUnitItems() = 0;
  // Refills the font-face gallery with the families of the active document's fonts and the
  // installed ones; nothing while no loaded document is active.
  virtual void RefillFontFaceItems() {}
  // The active document's caret takes the default typing attributes of the interface language
  // `language`, and the font controls show the attributes at the caret; nothing while no loaded
  // document is active.
  virtual void ResetTypingAttributes(int /*language*/) {}
  // The font controls show the attributes at the active document's caret.
  virtual void ShowCaretTextAttributes() {}
  // A full-text search running in the search pane stops.
  virtual void StopSearch() = 0;
  virtual void AttachSignaturesPane() = 0;
  // Shows the docking pane `id` when it is closed or hidden, closes it otherwise.
  virtual void TogglePane(int /*id*/) {}
  // Shows the docking pane `id` where it was (a collapsed one slides out); nothing when shown.
  virtual void ShowPane(int /*id*/) {}
  // Keeps the look of the signature field among the stored signatures and adds it to the
  // signature gallery; false when nothing was stored.
  virtual bool KeepSignature(Core::Document& /*source*/, Core::FormField& /*field*/) { return false; }
  // The frame's scan-to-document manager; null when the program gives scans no host.
  virtual std::shared_ptr<Scanner::CreateFromScannerManager> GetScannerManager() { return nullptr; }
};

}  // namespace Command
