/*
 * Shows a document's links as a tree of pages, links, and each link's actions and destination.
 * Relayout makes a ReportRecordPage per page, which makes a ReportRecordLink per live link, and
 * Populate flattens the visible and expanded ones into rows_ and the report. The records listen to
 * their own part of the document, refresh their children and call the populate callback handed
 * down by the view, so a change in one page leaves the other pages' records alone. Clicks go from
 * the row number through rows_ back to the records, whose expanded flags outlive a Populate but
 * not a Relayout.
 */
#include "main/panes/lists/links_view.h"

#include "common/localization/localization_manager.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/link_annotation.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_link_annotation.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/panes/lists/pane_document_access.h"
#include "main/view/window/document_view.h"

namespace Panes {

namespace {

constexpr wchar_t kIndent[] = L"    ";

Core::AnnotationsManager* AnnotationsOf(Core::Page* page) {
  return page ? dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations()) : nullptr;
}

}  // namespace

// The slot captures this, so the record must stay at its address; ReportRecordPage holds it by
// unique_ptr, which keeps it there while the vector grows. A link without an action tree gets no
// connection.
ReportRecordLink::ReportRecordLink(const std::shared_ptr<Core::LinkAnnotation>& link, int pageIndex,
                                   std::function<void()> populate)
    : link_(link), pageIndex_(pageIndex), populate_(std::move(populate)) {
  if (link && link->GetActions()) actions_ = link->GetActions()->ConnectChanged([this] { OnActionsChanged(); });
  AddActionRecords();
  AddDestinationRecord();
}

// The kind is an index into the table: 2 gives "Destination : FitH", while -1 or 8 is out of range
// and gives plain "Destination".
std::wstring ReportRecordLink::DestinationText(int kind) {
  static const wchar_t* const kinds[] = {L" : XYZ",  L" : Fit",  L" : FitH",  L" : FitV",
                                         L" : FitR", L" : FitB", L" : FitBH", L" : FitBV"};
  std::wstring text = L"Destination";
  if (kind >= 0 && kind < static_cast<int>(std::size(kinds))) text += kinds[kind];
  return text;
}

// Actions come before the destination in children_, and the position there is what a Row stores as
// its child. A link that no longer exists adds nothing.
void ReportRecordLink::AddActionRecords() {
  const auto link = link_.lock();
  if (!link || !link->GetActions()) return;
  for (const auto& action : link->GetActions()->GetActions())
    if (action) children_.push_back(action->GetDisplayName());
}

void ReportRecordLink::AddDestinationRecord() {
  const auto link = link_.lock();
  if (link && link->GetDestination()) children_.push_back(DestinationText(link->GetDestination()->GetKind()));
}

// The children must be complete before populate_ runs, because Populate reads them. The record
// itself stays, and with it its expanded flag.
void ReportRecordLink::OnActionsChanged() {
  children_.clear();
  AddActionRecords();
  AddDestinationRecord();
  if (populate_) populate_();
}

// Does not call populate_ while it is being built: the view adds all its pages first and then
// shows them in one pass.
ReportRecordPage::ReportRecordPage(Core::Page* page, int pageIndex, std::function<void()> populate)
    : page_(page), pageIndex_(pageIndex), populate_(std::move(populate)) {
  if (Core::AnnotationsManager* annotations = AnnotationsOf(page))
    linksChanged_ = annotations->ConnectLinksChanged([this] { OnLinksChanged(); });
  AddLinkRecords();
}

// Appends to links_, so a second run needs the vector cleared first, as OnLinksChanged does.
void ReportRecordPage::AddLinkRecords() {
  const Core::AnnotationsManager* annotations = AnnotationsOf(page_);
  // Set before the early return, so that a page without an annotations manager counts as not
  // visible.
  visible_ = annotations && annotations->HasLinks();
  if (!annotations) return;
  const auto links = annotations->GetLinks();
  for (const auto& annotation : links) {
    const auto link = std::dynamic_pointer_cast<Core::LinkAnnotation>(annotation);
    if (link && !link->IsDeleted()) links_.push_back(std::make_unique<ReportRecordLink>(link, pageIndex_, populate_));
  }
}

// Replaces all link records of the page, which resets their expanded flags; the page's own flag
// stays.
void ReportRecordPage::OnLinksChanged() {
  links_.clear();
  AddLinkRecords();
  if (populate_) populate_();
}

LinksView::LinksView(Services services)
    : services_(std::move(services)), report_(std::make_unique<Controls::ReportControl>(services_.text)) {
  Platform::Ui::ReportColumn column;
  column.caption = L"Links";
  column.width = 200;
  report_->AddColumn(column);
  report_->editFilter = {};
  report_->SetAutoSize(true);
  report_->onClick = [this](int row, int) { OnItemClick(row); };
  report_->onDoubleClick = [this](int row) { OnItemDoubleClick(row); };
  if (services_.connectLanguageChanged) language_ = services_.connectLanguageChanged([this] { OnLanguageChanged(); });
  // This is also the first fill, since it ends in Relayout, so the report and its column have to
  // be set up before it.
  OnLanguageChanged();
}

// The slots capture this, so they are cut first. The entries of rows_ are indices into pages_,
// hence the order of the last two.
LinksView::~LinksView() {
  pagesChanged_.disconnect();
  language_.disconnect();
  rows_.clear();
  pages_.clear();
}

// The document and the view are looked up at each call. Without a view goToPage and select do
// nothing.
std::shared_ptr<LinksView> LinksView::Program(const std::weak_ptr<Documents::DocumentController>& weak) {
  const PaneDocumentAccess access(weak);
  Services services;
  services.document = [access] { return access.Document(); };
  services.managers = [access] { return access.Managers(); };
  const auto binding = [access] { return access.View(); };
  services.goToPage = [binding](int page) {
    if (Documents::DocumentViewBinding* view = binding()) view->GetView().GoToPage(page);
  };
  services.select = [binding](const std::shared_ptr<Annots::GUILinkAnnotation>& link, int page) {
    if (Documents::DocumentViewBinding* view = binding()) view->SelectAnnotation(link, page);
  };
  services.text = [](const std::wstring& key) { return Common::LocalizationManager::Instance().GetString(key); };
  services.connectLanguageChanged = [](std::function<void()> listener) {
    return Common::LocalizationManager::Instance().ConnectLanguageChanged(std::move(listener));
  };
  return std::make_shared<LinksView>(std::move(services));
}

std::wstring LinksView::Text(const std::wstring& key) const { return services_.text ? services_.text(key) : key; }

Core::Document* LinksView::GetDocument() const { return services_.document ? services_.document() : nullptr; }

void LinksView::OnLanguageChanged() {
  report_->SetEmptyText(Text(L"IDS_REPORT_CONTROL_NO_ITEM"));
  Relayout();
}

// The rows go before the page records they index, and Populate runs once after all pages are in.
void LinksView::Relayout() {
  rows_.clear();
  report_->RemoveAllRows();
  pages_.clear();
  AddPageRecords();
  Populate();
}

void LinksView::AddPageRecords() {
  Core::Document* document = GetDocument();
  // This also runs from inside the pages signal, through Relayout. The same document then keeps
  // its connection; only a different one replaces it.
  if (document != connected_) {
    pagesChanged_.disconnect();
    connected_ = document;
    if (document) pagesChanged_ = document->ConnectPagesChanged([this] { Relayout(); });
  }
  if (!document) return;
  for (int i = 0; i < document->GetPageCount(); ++i) {
    auto* page = dynamic_cast<Core::Page*>(document->GetPage(i));
    if (!page) continue;
    page->LoadAnnotations();
    // The page index is handed on because the position in pages_ can differ from it: with page 0
    // skipped, page 1 sits at position 0.
    pages_.push_back(std::make_unique<ReportRecordPage>(page, i, [this] { Populate(); }));
  }
}

// Each Row holds as many indices as its level needs. An expanded page 0 with one expanded link
// that has two children gives {0}, {0, 0}, {0, 0, 0} and {0, 0, 1}. The other methods tell the
// levels apart by a negative link or child.
void LinksView::Populate() {
  rows_.clear();
  report_->RemoveAllRows();
  std::vector<std::vector<Platform::Ui::ReportItem>> shown;
  const std::wstring pageText = Text(L"IDS_PAGE_");
  const std::wstring linkText = Text(L"IDS_LINK");
  for (int p = 0; p < static_cast<int>(pages_.size()); ++p) {
    const ReportRecordPage& page = *pages_[p];
    if (!page.IsVisible()) continue;
    rows_.push_back(Row{p});
    shown.push_back({Controls::ReportControl::TextItem(pageText + std::to_wstring(page.GetPageIndex() + 1))});
    if (!page.expanded) continue;
    for (int l = 0; l < static_cast<int>(page.Links().size()); ++l) {
      const ReportRecordLink& link = *page.Links()[l];
      rows_.push_back(Row{p, l});
      shown.push_back({Controls::ReportControl::TextItem(kIndent + linkText)});
      if (!link.expanded) continue;
      for (int c = 0; c < static_cast<int>(link.Children().size()); ++c) {
        rows_.push_back(Row{p, l, c});
        // One operand has to be a std::wstring, as two character arrays cannot be added.
        shown.push_back({Controls::ReportControl::TextItem(std::wstring(kIndent) + kIndent + link.Children()[c])});
      }
    }
  }
  report_->AddRows(shown);
}

std::vector<std::wstring> LinksView::ShownTexts() const {
  std::vector<std::wstring> texts;
  for (int row : report_->ShownRows()) texts.push_back(report_->GetItem(row, 0).text);
  return texts;
}

int LinksView::RowOfPage(int page) const {
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row)
    if (rows_[row].link < 0 && pages_[rows_[row].page]->GetPageIndex() == page) return row;
  return -1;
}

// The test on child matters: the rows of a link's children carry the same link index and would
// match as well.
int LinksView::RowOfLink(const Core::LinkAnnotation* link) const {
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    const Row& at = rows_[row];
    if (at.link >= 0 && at.child < 0 && pages_[at.page]->Links()[at.link]->GetLinkAnnotation().get() == link)
      return row;
  }
  return -1;
}

// Gives null when there is no view, no link manager, no link, or no on-screen object of the link
// kind.
std::shared_ptr<Annots::GUILinkAnnotation> LinksView::FindLinkObject(
    const std::shared_ptr<Core::LinkAnnotation>& link) const {
  Annots::ViewAnnotationManagers* managers = services_.managers ? services_.managers() : nullptr;
  if (!managers || !managers->link || !link) return nullptr;
  return std::dynamic_pointer_cast<Annots::GUILinkAnnotation>(managers->link->FindByCoreAnnotation(link.get()));
}

// A child row does nothing. The page is shown by its 1-based number, so index 2 becomes 3, while
// select gets the 0-based index.
void LinksView::OnItemClick(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || !GetDocument()) return;
  const Row at = rows_[row];
  if (at.child >= 0) return;
  const ReportRecordPage& page = *pages_[at.page];
  if (services_.goToPage) services_.goToPage(page.GetPageIndex() + 1);
  if (at.link < 0) return;
  const ReportRecordLink& link = *page.Links()[at.link];
  // A link whose page was not shown before has no on-screen object yet: only the page is shown.
  if (const auto object = FindLinkObject(link.GetLinkAnnotation()); object && services_.select)
    services_.select(object, link.GetPageIndex());
}

// Flips the flag in the page or link record; Populate only reads the records, so the references
// stay valid and the flag lasts.
void LinksView::OnItemDoubleClick(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const Row at = rows_[row];
  if (at.child >= 0) return;
  ReportRecordPage& page = *pages_[at.page];
  if (at.link < 0) {
    page.expanded = !page.expanded;
  } else {
    page.Links()[at.link]->expanded = !page.Links()[at.link]->expanded;
  }
  Populate();
}

}  // namespace Panes
