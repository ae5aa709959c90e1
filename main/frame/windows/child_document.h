#pragma once
// What a child frame asks of the document shown in it; the document template supplies it.

#include <string>

#include "main/command/active_view_ports.h"
#include "main/panes/thumbnails/thumbnail_pane.h"

namespace Frame {

class ChildDocument {
 public:
  virtual ~ChildDocument() = default;
  // The document's title (the stem of its file name).
  virtual std::wstring Title() const = 0;
  virtual bool IsLoaded() const = 0;
  // Its file has an active security handler.
  virtual bool IsSecured() const = 0;
  // The docking panes show this document's pane views.
  virtual void AttachPanes() = 0;
  // Commits the form field being edited and asks to save when modified; false keeps it open.
  virtual bool QueryClose() = 0;
  // The document's view by role, as the commands see it; every role null while it has none.
  virtual Command::ActiveViewPorts ActiveView() { return {}; }
  // The document as the thumbnail pane shows it; none until it is loaded.
  virtual Panes::ThumbnailPane::Document PaneDocument() const { return {}; }
  // The document's properties pane window; none until the document has one.
  virtual Platform::Ui::Window* PropertiesWindow() { return nullptr; }
  virtual Platform::Ui::Window* BookmarksWindow() { return nullptr; }
  virtual Platform::Ui::Window* AttachmentsWindow() { return nullptr; }
  // The window of another of the document's panes, by docking-pane number (comments list, links).
  virtual Platform::Ui::Window* PaneWindow(int id) {
    (void)id;
    return nullptr;
  }
  // The document window became the active one, or stopped being it (its note windows show only
  // while it is).
  virtual void SetActive(bool active) { (void)active; }
  // The view lays its pages out again (the frame moved or changed size).
  virtual void RelayoutView() {}
};

}  // namespace Frame
