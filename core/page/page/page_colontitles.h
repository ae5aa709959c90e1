#pragma once
// What pages need of the document's header and footer items: to hear that a page was loaded (its
// stored headers and footers are recognised then) and to write a page's items into its content.
// The header/footer subsystem implements it; a document without one has no items.

namespace Core {

class DrawContext;
class OutputBuffer;
class Page;

class IPageColontitles {
 public:
  virtual ~IPageColontitles() = default;
  // On the thread that loads the page, under its load lock.
  virtual void OnPageLoaded(Page& page) = 0;
  // Appends the page's header and footer artifacts after its own content.
  virtual void WriteToPageContent(Page& page, OutputBuffer& out) = 0;
  // Draws the page's items over its content, in the context's PDF space; a document whose items
  // are not drawn yet draws none.
  virtual void Draw(Page& page, const DrawContext& context, const bool& cancel) {
    (void)page, (void)context, (void)cancel;
  }
  // Draws the highlights of the page's selected items.
  virtual void DrawHighlights(Page& page, const DrawContext& context) { (void)page, (void)context; }
};

}  // namespace Core
