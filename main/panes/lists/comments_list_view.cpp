/*
 * Shows a document's comments as a two-level list and carries out what the user does with it.
 * Rebuild makes a record per page and connects to its markup signal, Fill caches the page's live
 * comments with their texts, and Populate flattens the records into rows_ and the report control.
 * Clicks, buttons and lookups turn a row number back into a record and a comment through rows_, so
 * rows_ has to match the report row for row. Rebuild and Populate do not refresh the button states
 * themselves; their callers run UpdateButtons afterwards.
 */
#include "main/panes/lists/comments_list_view.h"

#include <algorithm>

#include "common/localization/localization_manager.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/popup_notes/popup_note_window.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/document/controller/document_controller.h"
#include "main/document/edits/annotation_edits.h"
#include "main/panes/lists/pane_document_access.h"
#include "main/view/window/document_view.h"

namespace Panes {

namespace {

// The rows under a page are indented in the one column.
constexpr wchar_t kIndent[] = L"    ";

// The buttons are 64 units wide at a step of 71, which leaves a gap of 7: the sixth starts at 5 *
// 71 = 355 and ends at 419, inside the width of 423. The list is not in the template; Initialize
// embeds it below the buttons, from 16 to 118 of the 119 units of height.
Platform::Ui::DialogTemplate Template() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 423;
  layout.height = 119;
  layout.controls = {
      {CommentsListView::kExpandAll, ControlKind::PushButton, L"Expand All", 0, 0, 64, 16},
      {CommentsListView::kCollapseAll, ControlKind::PushButton, L"Collapse All", 71, 0, 64, 16},
      {CommentsListView::kNext, ControlKind::PushButton, L"Next", 142, 0, 64, 16},
      {CommentsListView::kPrevious, ControlKind::PushButton, L"Previous", 213, 0, 64, 16},
      {CommentsListView::kReply, ControlKind::PushButton, L"Reply", 284, 0, 64, 16},
      {CommentsListView::kDelete, ControlKind::PushButton, L"Delete", 355, 0, 64, 16},
  };
  return layout;
}

// Gives null for a null page and also when its annotations object is not a
// Core::AnnotationsManager, so callers test the result before they connect or read.
Core::AnnotationsManager* AnnotationsOf(Core::Page* page) {
  return page ? dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations()) : nullptr;
}

}  // namespace

// The report control is built from services_.text, because the parameter has been moved from by
// then. This relies on services_ being declared before report_: members are initialised in
// declaration order.
CommentsListView::CommentsListView(Services services, Platform::Ui::Window* parent)
    : Dialogs::SkinDialog(Template(), parent),
      services_(std::move(services)),
      report_(std::make_unique<Controls::ReportControl>(services_.text)) {
  SetResizable();
  Initialize();
  // Connected after Initialize, so that a language change finds the buttons, the report and the
  // records already set up.
  if (services_.connectLanguageChanged) language_ = services_.connectLanguageChanged([this] { OnLanguageChanged(); });
}

// The connected slots capture this, so they are cut before the members go. Clearing records_ does
// the same for the page signals, as a PageRecord owns its markup connection.
CommentsListView::~CommentsListView() {
  language_.disconnect();
  pages_.disconnect();
  records_.clear();
}

// The callbacks look up the document, the view and the controller at the time of the call, not
// once here. Without a view goToPage, showPagePoint and select do nothing and commentsHidden
// answers false; without a controller isAllowed answers false.
std::shared_ptr<CommentsListView> CommentsListView::Program(const std::weak_ptr<Documents::DocumentController>& weak) {
  const PaneDocumentAccess access(weak);
  Services services;
  services.document = [access] { return access.Document(); };
  services.managers = [access] { return access.Managers(); };
  services.record = [weak](Core::Document& document, std::unique_ptr<Core::RollableAction> step) {
    if (const auto controller = weak.lock()) {
      controller->GetAnnotationEdits().Record(document, std::move(step));
    } else {
      // The deletion has been made by now, so its step is recorded even when the controller is
      // gone.
      Documents::Edits::AnnotationEdits().Record(document, std::move(step));
    }
  };
  const auto binding = [access] { return access.View(); };
  services.goToPage = [binding](int page) {
    if (Documents::DocumentViewBinding* view = binding()) view->GetView().GoToPage(page);
  };
  services.showPagePoint = [binding](int index, const Math::Point& point) {
    if (Documents::DocumentViewBinding* view = binding()) view->GetView().ShowPagePoint(index, point, true);
  };
  services.select = [binding](const std::shared_ptr<Annots::GUIAnnotation>& annotation, int page) {
    if (Documents::DocumentViewBinding* view = binding()) view->SelectAnnotation(annotation, page);
  };
  services.commentsHidden = [binding] {
    Documents::DocumentViewBinding* view = binding();
    return view && view->GetView().AreCommentsHidden();
  };
  services.isAllowed = [weak](unsigned kind, bool report) {
    const auto controller = weak.lock();
    return controller && controller->GetPermissions().IsAllowed(kind, report);
  };
  services.text = [](const std::wstring& key) { return Common::LocalizationManager::Instance().GetString(key); };
  services.connectLanguageChanged = [](std::function<void()> listener) {
    return Common::LocalizationManager::Instance().ConnectLanguageChanged(std::move(listener));
  };
  return std::make_shared<CommentsListView>(std::move(services), Dialogs::SkinDialog::MainWindow());
}

std::wstring CommentsListView::Text(const std::wstring& key) const {
  return services_.text ? services_.text(key) : key;
}

Core::Document* CommentsListView::GetDocument() const { return services_.document ? services_.document() : nullptr; }

// An id it does not know ends up at the Delete button, so callers must pass one of the six button
// ids; OnCommand checks the range first.
Controls::UnborderButton& CommentsListView::Button(int id) {
  switch (id) {
    case kExpandAll: return expandAll_;
    case kCollapseAll: return collapseAll_;
    case kNext: return next_;
    case kPrevious: return previous_;
    case kReply: return reply_;
    default: return delete_;
  }
}

void CommentsListView::Initialize() {
  Dialogs::SkinDialog::OnInitDialog();
  for (int id : {kExpandAll, kCollapseAll, kNext, kPrevious, kReply, kDelete}) {
    Controls::UnborderButton& button = Button(id);
    button.SetXButtonStyle(ButtonStyle::Flat, false);
    button.Bind(*this, id);
    // The id is captured by value, since the loop variable is gone by the time of a click.
    button.onClick = [this, id] {
      switch (id) {
        case kExpandAll: return ExpandAll(true);
        case kCollapseAll: return ExpandAll(false);
        case kNext: return GoNext();
        case kPrevious: return GoPrevious();
        case kReply: return UpdateButtons();
        default: return DeleteSelected();
      }
    };
  }
  Controls::ReportControl& report = *report_;
  Platform::Ui::ReportColumn column;
  column.width = 200;
  column.sortable = false;
  report.AddColumn(column);
  report.editFilter = {};
  report.SetAutoSize(true);
  report.onClick = [this](int row, int) { OnRowClick(row); };
  report.onDoubleClick = [this](int row) { OnRowDoubleClick(row); };
  report.onSelectionChanged = [this] { UpdateButtons(); };
  EmbedWindow(kList, report, MapDialogRect({0, 16, 422, 16 + 102}));
  UpdateTexts();
  // Inside the constructor this virtual call runs the version of this class, even if a derived
  // class overrides it.
  UpdateDialogFont();
  Rebuild();
  UpdateButtons();
}

void CommentsListView::UpdateTexts() {
  SetItemText(kExpandAll, Text(L"IDS_EXPAND_ALL"));
  SetItemText(kCollapseAll, Text(L"IDS_COLLAPSE_ALL"));
  SetItemText(kNext, Text(L"IDS_NEXT"));
  SetItemText(kPrevious, Text(L"IDS_PREVIOUS"));
  SetItemText(kReply, Text(L"IDS_REPLY"));
  SetItemText(kDelete, Text(L"IDS_DELETE"));
  report_->SetColumnCaption(0, L"");
  report_->SetEmptyText(Text(L"IDS_REPORT_CONTROL_NO_ITEM"));
}

void CommentsListView::UpdateDialogFont() {
  Dialogs::SkinDialog::UpdateDialogFont();
  const std::wstring face = FontFace();
  report_->SetHeaderFont(face, true);
  report_->SetTextFont(face);
}

// New captions are not enough: the page word and the comment texts are part of the rows, so the
// records are built again too. They start collapsed, with nothing selected.
void CommentsListView::OnLanguageChanged() {
  UpdateTexts();
  UpdateDialogFont();
  Rebuild();
  UpdateButtons();
}

// The list fills the area below the button row, whose height is taken from the Expand All button.
// With a row of 26 and a dialog height of 20 the bottom is held at 26, so the list becomes empty
// and never gets a negative height.
void CommentsListView::OnSize(int width, int height) {
  const Math::RECT button = ItemRect(kExpandAll);
  const int top = button.bottom - button.top;
  MoveItem(kList, {0, top, width, std::max(top, height)});
}

bool CommentsListView::OnCommand(int id) {
  // A pane: Enter and Escape never close it.
  if (id == Platform::Ui::DialogResult::Ok || id == Platform::Ui::DialogResult::Cancel) return true;
  // The button ids run without a gap from 9703 to 9708, so one range test covers them; the list's
  // id, 9702, goes on to the base class.
  if (id >= kExpandAll && id <= kDelete) {
    Button(id).OnButtonUp(true);
    return true;
  }
  return Dialogs::SkinDialog::OnCommand(id);
}

void CommentsListView::Relayout() {
  Rebuild();
  UpdateButtons();
}

// Drops rows_ first, because its entries are indices into records_. If the report signals a
// selection change while it is emptied, SelectedRow already sees no rows and gives -1.
void CommentsListView::Rebuild() {
  rows_.clear();
  report_->RemoveAllRows();
  records_.clear();
  Core::Document* document = GetDocument();
  // Connects only when the document differs from the last one. Rebuild also runs from inside this
  // signal, through Relayout, and then the connection in use stays untouched. A null document only
  // drops the old connection.
  if (document != connected_) {
    pages_.disconnect();
    connected_ = document;
    if (document) pages_ = document->ConnectPagesChanged([this] { Relayout(); });
  }
  if (!document) return;
  for (int i = 0; i < document->GetPageCount(); ++i) {
    auto* page = dynamic_cast<Core::Page*>(document->GetPage(i));
    if (!page) continue;
    page->LoadAnnotations();
    auto record = std::make_unique<PageRecord>();
    record->page = page;
    record->index = i;
    // This is the position in records_, not the page index: if page 1 fails the cast, page 2 gets
    // number 1. The number holds until the next Rebuild, which clears the records together with
    // their connections.
    const int number = static_cast<int>(records_.size());
    if (Core::AnnotationsManager* annotations = AnnotationsOf(page))
      record->markup = annotations->ConnectMarkupsChanged([this, number] { OnMarkupChanged(number); });
    // The record is not in records_ yet. A signal raised meanwhile would carry a number equal to
    // the size, which OnMarkupChanged drops as out of range.
    Fill(*record);
    records_.push_back(std::move(record));
  }
  Populate();
}

// Keeps the two vectors parallel: texts[i] is the row text of comments[i], and Populate relies on
// it. The expanded flag is not touched, so a refilled page stays open or closed as it was.
void CommentsListView::Fill(PageRecord& record) {
  record.comments.clear();
  record.texts.clear();
  const Core::AnnotationsManager* annotations = AnnotationsOf(record.page);
  if (!annotations) return;
  // A snapshot: the list may change under a later call.
  const auto markups = annotations->GetMarkups();
  for (const auto& annotation : markups) {
    auto markup = std::dynamic_pointer_cast<Core::MarkupAnnotation>(annotation);
    if (!markup || markup->IsDeleted()) continue;
    // The text is made first, because the next line moves the pointer out of markup.
    record.texts.push_back(kIndent + CommentText(*markup));
    record.comments.push_back(std::move(markup));
  }
}

void CommentsListView::OnMarkupChanged(int record) {
  if (record < 0 || record >= static_cast<int>(records_.size())) return;
  Fill(*records_[record]);
  // A delete of many comments shows the list once, at its end.
  if (deleting_) return;
  Populate();
  UpdateButtons();
}

// Joins the comment's own display name with the contents of its thread's root: a reply "Done"
// under a root "Check this" is listed with "Check this". Without a root the comment's own contents
// are used. The cast is there because ThreadRoot is given a non-const pointer; the root is only
// read here.
std::wstring CommentsListView::CommentText(const Core::MarkupAnnotation& comment) const {
  auto* root = Annots::PopupWindow::ThreadRoot(const_cast<Core::MarkupAnnotation*>(&comment));
  return comment.GetDisplayName() + L": " + (root ? root->GetContents() : comment.GetContents());
}

// rows_ and shown grow together, so rows_[n] describes report row n. An expanded record 0 with two
// comments, an empty record 1 and a collapsed record 2 give four rows: {0, -1}, {0, 0}, {0, 1} and
// {2, -1}.
void CommentsListView::Populate() {
  // The selection follows its record, not its row number.
  Row selected;
  if (const int row = SelectedRow(); row >= 0) selected = rows_[row];
  const Core::MarkupAnnotation* selectedComment =
      selected.comment >= 0 ? records_[selected.record]->comments[selected.comment].get() : nullptr;
  rows_.clear();
  report_->RemoveAllRows();
  std::vector<std::vector<Platform::Ui::ReportItem>> shown;
  const std::wstring pageText = Text(L"IDI_CONTENT_TREE_PAGE") + L" ";
  int keep = -1;
  for (int r = 0; r < static_cast<int>(records_.size()); ++r) {
    const PageRecord& record = *records_[r];
    // A page without live comments has no row.
    if (record.comments.empty()) continue;
    // The size of rows_ is the number the next added row will get. If the selected comment is
    // under a page that is now collapsed, keep stays -1 and nothing is selected again.
    if (selected.record == r && selected.comment < 0) keep = static_cast<int>(rows_.size());
    rows_.push_back(Row{r, -1});
    shown.push_back({Controls::ReportControl::TextItem(pageText + std::to_wstring(record.index + 1))});
    if (!record.expanded) continue;
    for (int c = 0; c < static_cast<int>(record.comments.size()); ++c) {
      if (record.comments[c].get() == selectedComment) keep = static_cast<int>(rows_.size());
      rows_.push_back(Row{r, c});
      shown.push_back({Controls::ReportControl::TextItem(record.texts[c])});
    }
  }
  report_->AddRows(shown);
  if (keep >= 0) report_->SelectRows({keep});
}

std::vector<std::wstring> CommentsListView::ShownTexts() const {
  std::vector<std::wstring> texts;
  for (int row : report_->ShownRows()) texts.push_back(report_->GetItem(row, 0).text);
  return texts;
}

// Takes the document's page index, which differs from the position in records_ once a page was
// skipped.
int CommentsListView::RowOfPage(int page) const {
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row)
    if (rows_[row].comment < 0 && records_[rows_[row].record]->index == page) return row;
  return -1;
}

// Compares addresses among the shown rows only, so a comment under a collapsed page gives -1.
int CommentsListView::RowOf(const Core::MarkupAnnotation* comment) const {
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row)
    if (rows_[row].comment >= 0 && records_[rows_[row].record]->comments[rows_[row].comment].get() == comment)
      return row;
  return -1;
}

void CommentsListView::SelectRow(int row) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) report_->SelectRows({row});
  UpdateButtons();
}

// The report's row number is checked against rows_, because the two are out of step for a moment
// while Populate and Rebuild refill them. Only the first selected row counts.
int CommentsListView::SelectedRow() const {
  const auto selected = report_->SelectedRows();
  if (selected.empty() || selected.front() < 0 || selected.front() >= static_cast<int>(rows_.size())) return -1;
  return selected.front();
}

bool CommentsListView::IsComment(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) && rows_[row].comment >= 0;
}

// Starts next to from and skips page rows. With page, comment, comment, page as rows 0 to 3, a
// step of 1 from row 0 gives 1, and a step of -1 from row 1 gives -1. The step must not be 0,
// which would never leave the starting row.
int CommentsListView::FindMarkupRow(int from, int step) const {
  for (int row = from + step; row >= 0 && row < static_cast<int>(rows_.size()); row += step)
    if (IsComment(row)) return row;
  return -1;
}

void CommentsListView::UpdateButtons() {
  const bool any = !rows_.empty();
  EnableItem(kExpandAll, any);
  EnableItem(kCollapseAll, any);
  const int selected = SelectedRow();
  // The buttons need a comment row as the start, while GoNext and GoPrevious, when called
  // directly, also accept a page row.
  EnableItem(kNext, IsComment(selected) && FindMarkupRow(selected, 1) >= 0);
  EnableItem(kPrevious, IsComment(selected) && FindMarkupRow(selected, -1) >= 0);
  EnableItem(kReply, false);
  EnableItem(kDelete,
             GetDocument() && selected >= 0 && services_.isAllowed && services_.isAllowed(kModifyContents, false));
}

// Marks records without comments as well: such a page appears already expanded if it gets a
// comment before the next Rebuild.
void CommentsListView::ExpandAll(bool expanded) {
  for (auto& record : records_) record->expanded = expanded;
  Populate();
  UpdateButtons();
}

// The row must be valid, since it goes to the report unchecked; the callers pass one that
// FindMarkupRow or SelectedRow has found.
void CommentsListView::FocusRow(int row) {
  report_->SetFocus();
  report_->SelectRows({row});
  if (IsComment(row)) ShowAnnotation(rows_[row]);
}

void CommentsListView::GoNext() {
  const int selected = SelectedRow();
  if (selected < 0) return;
  if (const int found = FindMarkupRow(selected, 1); found >= 0) FocusRow(found);
  UpdateButtons();
}

void CommentsListView::GoPrevious() {
  const int selected = SelectedRow();
  if (selected < 0) return;
  if (const int found = FindMarkupRow(selected, -1); found >= 0) FocusRow(found);
  UpdateButtons();
}

void CommentsListView::OnRowClick(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || !GetDocument()) return;
  if (!IsComment(row)) {
    if (services_.goToPage) services_.goToPage(records_[rows_[row].record]->index + 1);
  } else {
    ShowAnnotation(rows_[row]);
  }
  UpdateButtons();
}

// The flag lives in the record, which Populate leaves alone, so it survives the new layout. On a
// comment row nothing is toggled and the rows are only laid out again.
void CommentsListView::OnRowDoubleClick(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  PageRecord& record = *records_[rows_[row].record];
  if (rows_[row].comment < 0) record.expanded = !record.expanded;
  Populate();
  UpdateButtons();
}

std::shared_ptr<Annots::GUIAnnotation> CommentsListView::FindGUIAnnotation(
    const Core::MarkupAnnotation* comment) const {
  Annots::ViewAnnotationManagers* managers = services_.managers ? services_.managers() : nullptr;
  return managers ? managers->Find(comment) : nullptr;
}

// The services count pages differently: for index 4 goToPage gets 5, while showPagePoint and
// select get 4. Without an on-screen object only the page is shown. While comments are hidden the
// view still moves to the point, but nothing is selected.
void CommentsListView::ShowAnnotation(const Row& row) {
  if (!GetDocument() || row.comment < 0) return;
  const PageRecord& record = *records_[row.record];
  if (services_.goToPage) services_.goToPage(record.index + 1);
  const auto found = FindGUIAnnotation(record.comments[row.comment].get());
  if (!found) return;
  if (services_.showPagePoint) services_.showPagePoint(record.index, found->GetRect().GetCenter());
  if (!(services_.commentsHidden && services_.commentsHidden()) && services_.select)
    services_.select(found, record.index);
}

void CommentsListView::DeleteSelected() {
  Core::Document* document = GetDocument();
  if (!document) return;
  if (services_.isAllowed && !services_.isAllowed(kModifyContents, true)) return;
  report_->SetFocus();
  const int selected = SelectedRow();
  if (selected < 0) return;
  // A copy, because Populate clears rows_ further down.
  const Row row = rows_[selected];
  const PageRecord& record = *records_[row.record];
  // Copied: deleting refills the record.
  std::vector<std::shared_ptr<Core::MarkupAnnotation>> comments;
  if (row.comment >= 0) {
    comments.push_back(record.comments[row.comment]);
  } else {
    comments = record.comments;
  }
  // The on-screen objects are found before anything is deleted, and the shared pointers keep them
  // alive through the loop.
  std::vector<std::shared_ptr<Annots::GUIAnnotation>> objects;
  for (const auto& comment : comments)
    if (auto object = FindGUIAnnotation(comment.get())) objects.push_back(std::move(object));
  Annots::ViewAnnotationManagers* managers = services_.managers ? services_.managers() : nullptr;
  if (objects.empty() || !managers) return;
  // Kept as a plain number: the record would be destroyed if recording the step led to a Rebuild.
  const int page = record.index;
  // The comments of a page row go as one step.
  auto step = std::make_unique<Core::MultipleAction>();
  // The loop below offers an object to these managers in turn; the one that knows its core
  // annotation deletes it and is handed the common step.
  Annots::GUIAnnotationsManager* const families[] = {managers->text.get(),  managers->textMarkup.get(),
                                                     managers->stamp.get(), managers->ink.get(),
                                                     managers->shape.get(), managers->caret.get()};
  deleting_ = true;
  for (const auto& object : objects) {
    // A reply deleted with its thread's root is gone already.
    if (object->IsDeleted()) continue;
    bool deleted = false;
    for (Annots::GUIAnnotationsManager* family : families) {
      if (family && family->FindByCoreAnnotation(object->GetCoreAnnotation().get()) &&
          family->Delete(object.get(), step.get())) {
        deleted = true;
        break;
      }
    }
    // An object that no manager deletes ends the loop; the step with the earlier deletions is
    // still recorded below.
    if (!deleted) break;
  }
  deleting_ = false;
  Populate();
  // An empty step is neither recorded nor marks the document as modified. The commands are
  // refreshed last, after the step has been handed over.
  if (!step->IsEmpty()) {
    if (services_.record) {
      services_.record(*document, std::move(step));
    } else {
      Documents::Edits::AnnotationEdits().Record(*document, std::move(step));
    }
    document->OnModified();
    Command::ActionRegistry::Refresh(CommandId::kSaveFile);
    Command::ActionRegistry::Refresh(CommandId::kUndo);
    Command::ActionRegistry::Refresh(CommandId::kRedo);
  }
  // The page's markup signal refilled its row; the selection moves to the nearest comment.
  if (row.comment < 0) {
    // Without any comments left the page has no row, so at is -1 and the view just goes to the
    // page. If the row is still there, the search goes down first and then up.
    const int at = RowOfPage(page);
    int next = at >= 0 ? FindMarkupRow(at, 1) : -1;
    if (next < 0 && at >= 0) next = FindMarkupRow(at, -1);
    if (next >= 0) {
      FocusRow(next);
    } else if (services_.goToPage) {
      services_.goToPage(page + 1);
    }
  } else if (const int at = SelectedRow(); at >= 0) {
    FocusRow(at);
  }
  UpdateButtons();
}

}  // namespace Panes
