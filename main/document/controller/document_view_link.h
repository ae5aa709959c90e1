#pragma once
// What a document's controller uses of each view that shows the document. The program binds it
// to the document view; tests record the calls.

#include <functional>
#include <memory>
#include <vector>

#include "common/math/point.h"

namespace Core {
class PDFAction;
class PDFActionTree;
}  // namespace Core

namespace Documents {

class DocumentViewLink {
 public:
  virtual ~DocumentViewLink() = default;
  virtual int GetLayout() const = 0;
  virtual void SetLayout(int layout) = 0;
  virtual void SetFitting(int fitting, bool relayout) = 0;
  // Shows the point of page `index` (page space) at the window's corner.
  virtual void ShowPagePoint(int index, const Math::Point& point) = 0;
  // 1-based.
  virtual int GetCurrentPage() const = 0;
  // The view's own rotation in degrees; a turned view counts as an unsaved change.
  virtual int GetRotation() const = 0;
  // Drops every selection, so that no pending edit is left half done.
  virtual void ClearSelection() = 0;
  // Turns the pencil strokes still waiting for their pause into their annotation, so that a save
  // writes them.
  virtual void FinishPencil() {}
  virtual void Relayout() = 0;
  // Runs the actions of an open action in their order.
  virtual void RunActions(const std::vector<std::shared_ptr<Core::PDFAction>>& actions) = 0;
  // What document scripts use of the first view: a page to show (1-based), the zoom in percent
  // (the view keeps to its own limits), and the annotation overlays rebuilt after pages changed.
  // The names are those of the view's port, so that the view's binding answers both at once.
  virtual void GoToPage(int page) { (void)page; }
  virtual float GetZoom() const { return 100.0f; }
  virtual void SetZoomFactor(float zoom) { (void)zoom; }
  virtual void InvalidateAnnotations() {}
  // Before a save: a view shown turned offers to write its rotation into the pages; true when it
  // did (one undo step).
  virtual bool AskSaveRotation() { return false; }
  // A target picked in the view with the program's destination picker, added to `actions`;
  // `ended` runs when the pick ends, told whether one was added. Without a picker it ends at once.
  virtual void PickDestination(std::shared_ptr<Core::PDFActionTree> actions, std::function<void(bool added)> ended) {
    (void)actions;
    if (ended) ended(false);
  }
};

}  // namespace Documents
