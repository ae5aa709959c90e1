#pragma once
// The tab order of a page's form fields, which is the order of the page's widget list, set by
// clicks: each clicked widget takes the next position of its page (after the last it starts again
// at the first), and the order a page was given becomes one undo step when the recording ends
// (another page clicked, the tool left, the document saved). Or set at once in reading order:
// the higher widget first, on one height the one further left. GUI thread only.

#include <memory>
#include <vector>

namespace Core {
class Annotation;
class Document;
}  // namespace Core

namespace Tools {

class TabOrderEditor {
 public:
  using List = std::vector<std::shared_ptr<Core::Annotation>>;

  // The widget on the 0-based page takes the next position; a click on another page first commits
  // the page being recorded.
  void Click(Core::Document& document, const std::shared_ptr<Core::Annotation>& widget, int page);
  // The recorded order as one undo step (the page and the document modified); nothing when the
  // order did not change. True when a step was recorded.
  bool Commit(Core::Document& document);
  // Back to idle: no page, nothing recorded.
  void Reset();
  // The page's widgets in reading order as one undo step, also when they are in it already. False
  // when the page has no more than one live widget.
  bool SortPage(Core::Document& document, int page);

  // The 1-based position a widget shows: live widgets before it counted, in the order being
  // recorded when the widget lies on that page, else in its page's list. 0 for a deleted widget
  // and one in neither.
  int GetLabel(Core::Document& document, const Core::Annotation& widget, int page) const;
  int GetPage() const { return page_; }

  // The widget list of the 0-based page, its annotations loaded; empty without that page.
  static List WidgetsOf(Core::Document& document, int page);

 private:
  void Begin(Core::Document& document, int page);
  bool Record(Core::Document& document, int page, const List& newOrder, const List& oldOrder);

  List starting_;
  List order_;
  int page_ = -1;
  int next_ = 0;
};

}  // namespace Tools
