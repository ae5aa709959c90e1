#pragma once
// A document's links pane: a tree of a row per page that has links ("Page " and its number),
// under it a row per link ("Link"), and under each link a row per action it runs (the action's
// name) and then one for its destination ("Destination : FitH" and the like). Rows start
// collapsed; a double click opens or closes one. A click on a page row shows the page; on a link
// row it shows the page and selects the link there. A page's row follows its links (added,
// deleted) and a link's row its actions; the whole tree is built again when pages are inserted,
// deleted or moved, on language changes and after the undo steps of added or deleted links. A
// page without live links keeps a hidden row that shows again when it gets one. GUI thread only.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/controls/edits/report_control.h"
#include "main/controls/links_pane_port.h"

namespace Core {
class Document;
class LinkAnnotation;
class Page;
}  // namespace Core

namespace Annots {
class GUILinkAnnotation;
class ViewAnnotationManagers;
}  // namespace Annots

namespace Documents {
class DocumentController;
}

// One link of a page and its children (actions, then the destination).
namespace Panes {

class ReportRecordLink {
 public:
  ReportRecordLink(const std::shared_ptr<Core::LinkAnnotation>& link, int pageIndex, std::function<void()> populate);

  int GetPageIndex() const { return pageIndex_; }
  // Empty once the annotation is gone.
  std::shared_ptr<Core::LinkAnnotation> GetLinkAnnotation() const { return link_.lock(); }
  const std::vector<std::wstring>& Children() const { return children_; }
  // Open at first, so the pane shows what each link does; a double click closes it.
  bool expanded = true;

  // "Destination" and the kind's text (" : FitH" ...); "Destination" alone for another kind.
  static std::wstring DestinationText(int kind);

 private:
  void AddActionRecords();
  void AddDestinationRecord();
  void OnActionsChanged();

  std::weak_ptr<Core::LinkAnnotation> link_;
  int pageIndex_;
  std::vector<std::wstring> children_;
  boost::signals2::scoped_connection actions_;
  std::function<void()> populate_;
};

// One page and its live links; hidden while it has none.
class ReportRecordPage {
 public:
  ReportRecordPage(Core::Page* page, int pageIndex, std::function<void()> populate);

  int GetPageIndex() const { return pageIndex_; }
  Core::Page* GetPage() const { return page_; }
  bool IsVisible() const { return visible_; }
  const std::vector<std::unique_ptr<ReportRecordLink>>& Links() const { return links_; }
  // Open at first, so the pane shows what each link does; a double click closes it.
  bool expanded = true;

 private:
  void AddLinkRecords();
  void OnLinksChanged();

  Core::Page* page_;
  int pageIndex_;
  bool visible_ = false;
  std::vector<std::unique_ptr<ReportRecordLink>> links_;
  boost::signals2::scoped_connection linksChanged_;
  std::function<void()> populate_;
};

class LinksView : public Controls::LinksPanePort {
 public:
  struct Services {
    // The loaded document; null while there is none.
    std::function<Core::Document*()> document;
    // The on-screen annotations of the document's view; null without a view.
    std::function<Annots::ViewAnnotationManagers*()> managers;
    // The view shows a page (1-based) and selects a link's on-screen object on a page (0-based).
    std::function<void(int page)> goToPage;
    std::function<void(const std::shared_ptr<Annots::GUILinkAnnotation>&, int page)> select;
    std::function<std::wstring(const std::wstring& key)> text;
    std::function<boost::signals2::connection(std::function<void()>)> connectLanguageChanged;
  };

  explicit LinksView(Services services);
  ~LinksView() override;

  static std::shared_ptr<LinksView> Program(const std::weak_ptr<Documents::DocumentController>& document);

  Platform::Ui::Window* GetWindow() override { return report_.get(); }
  void Relayout() override;
  void OnLanguageChanged();

  void OnItemClick(int row);
  void OnItemDoubleClick(int row);
  // The on-screen object of a link in the view; empty when none is built.
  std::shared_ptr<Annots::GUILinkAnnotation> FindLinkObject(const std::shared_ptr<Core::LinkAnnotation>& link) const;

  Controls::ReportControl& Report() { return *report_; }
  // The texts of the shown rows in order, each indented by four blanks per level.
  std::vector<std::wstring> ShownTexts() const;
  const std::vector<std::unique_ptr<ReportRecordPage>>& Pages() const { return pages_; }
  // The shown row of a page (0-based index) or of a link; -1 when not shown.
  int RowOfPage(int page) const;
  int RowOfLink(const Core::LinkAnnotation* link) const;

 private:
  struct Row {
    int page = -1;
    int link = -1;
    int child = -1;
  };

  void AddPageRecords();
  void Populate();
  std::wstring Text(const std::wstring& key) const;
  Core::Document* GetDocument() const;

  Services services_;
  std::unique_ptr<Controls::ReportControl> report_;
  std::vector<std::unique_ptr<ReportRecordPage>> pages_;
  std::vector<Row> rows_;
  boost::signals2::scoped_connection language_;
  boost::signals2::scoped_connection pagesChanged_;
  Core::Document* connected_ = nullptr;
};

}  // namespace Panes
