#pragma once
// What pages need of the document's header/footer manager: to hear that a page was loaded (its
// stored headers and footers are recognised then), to draw and hit-test a page's items and to
// write them into its content. The header/footer subsystem implements it as the document's
// manager (Document::GetColontitleManager); a document without one has no items.

#include "common/math/point.h"
#include "core/document/document/document_services.h"

namespace Core {

class DrawContext;
class OutputBuffer;
class Page;
class PageElement;

class IPageColontitles : public IDocumentColontitles {
 public:
  // On the thread that loaded the page, after its load lock is released: recognition may load
  // other pages, and a lock taken under a page's load lock could wait for a thread that holds
  // another page's load lock and waits for recognition. Also on any thread that finds the page
  // loaded before this was heard: the manager takes the load with Page::TakeLoadNotice, under
  // the lock it hears loads under, and hears nothing when that answers false (so a thread that
  // finds the load taken returns once it has been heard).
  virtual void OnPageLoaded(Page& page) = 0;
  // Appends the page's header and footer artifacts after its own content.
  virtual void WriteToPageContent(Page& page, OutputBuffer& out) = 0;
  // Draws the page's items over its content, in the context's PDF space.
  virtual void Draw(Page& page, const DrawContext& context, const bool& cancel) {
    (void)page, (void)context, (void)cancel;
  }
  // Draws the highlights of the page's items.
  virtual void DrawHighlights(Page& page, const DrawContext& context) { (void)page, (void)context; }
  // Whether an item of the page lies under the page point; `hit` receives the element hit.
  virtual bool HitTest(Page& page, const Math::Point& point, PageElement** hit) {
    (void)page, (void)point, (void)hit;
    return false;
  }

  // What the document asks; a manager that keeps no items has nothing to do.
  void SetRecogniseOnLoad(bool) override {}
  void SetStripKnownOnLoad(bool) override {}
  void PrepareForSave() override {}
  void Clear() override {}
  void FinishSave(bool) override {}
};

}  // namespace Core
