#pragma once
// A document's comments list: a row per page that has comments ("Page" and its number), and
// under it, while the page row is expanded, a row per comment (its kind's name, ": " and its
// thread's text). Six frameless buttons above the list: Expand All, Collapse All, Next, Previous,
// Reply (never enabled) and Delete. A click on a page row shows the page; on a comment row it
// shows the comment and selects it on the page. Delete removes the selected comment, or every
// comment of the selected page row, as one undo step. A page's rows follow its markup signal
// (added, deleted, typed into); the whole list is built again when pages are inserted, deleted
// or moved, and on every language change. The pane is a modeless dialog: Enter and Escape never
// close it. GUI thread only.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/math/point.h"
#include "main/command/permissions/permission.h"
#include "main/controls/comments_list_pane_port.h"
#include "main/controls/edits/report_control.h"
#include "main/controls/edits/unborder_button.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class Document;
class MarkupAnnotation;
class Page;
class RollableAction;
}  // namespace Core

namespace Annots {
class GUIAnnotation;
class ViewAnnotationManagers;
}  // namespace Annots

namespace Documents {
class DocumentController;
}

namespace Panes {

class CommentsListView : public Dialogs::SkinDialog, public Controls::CommentsListPanePort {
 public:
  static constexpr int kTemplateId = 9700;
  static constexpr int kList = 9702, kExpandAll = 9703, kCollapseAll = 9704, kNext = 9705, kPrevious = 9706,
                       kReply = 9707, kDelete = 9708;
  // Operation kind of the permissions: changing the document's contents.
  static constexpr unsigned kModifyContents = Command::Permission::kModifyContents;

  struct Services {
    // The loaded document; null while there is none (every operation then does nothing).
    std::function<Core::Document*()> document;
    // The on-screen annotations of the document's view; null without a view.
    std::function<Annots::ViewAnnotationManagers*()> managers;
    // Records a deletion of comments, made already, as one undo step of the document; every view of
    // it then hears of it. Without one, the step is only recorded.
    std::function<void(Core::Document&, std::unique_ptr<Core::RollableAction>)> record;
    // The view shows a page (1-based) or a point of a page (0-based index, page space).
    std::function<void(int page)> goToPage;
    std::function<void(int index, const Math::Point& point)> showPagePoint;
    // Selects an on-screen annotation in the view (its transformer, made active when asked).
    std::function<void(const std::shared_ptr<Annots::GUIAnnotation>&, int page)> select;
    std::function<bool()> commentsHidden;
    std::function<bool(unsigned kind, bool report)> isAllowed;
    std::function<std::wstring(const std::wstring& key)> text;
    std::function<boost::signals2::connection(std::function<void()>)> connectLanguageChanged;
  };

  explicit CommentsListView(Services services, Platform::Ui::Window* parent = nullptr);
  ~CommentsListView() override;

  // The program's pane of a document: its pages, its first view, permissions and texts.
  static std::shared_ptr<CommentsListView> Program(const std::weak_ptr<Documents::DocumentController>& document);

  Platform::Ui::Window* GetWindow() override { return this; }
  // Builds the list again (pages changed, or an undo step added or removed comments).
  void Relayout() override;

  void Rebuild();
  void UpdateButtons();
  void ExpandAll(bool expanded);
  void GoNext();
  void GoPrevious();
  void DeleteSelected();
  void OnLanguageChanged();
  void UpdateDialogFont() override;
  // A click on a shown row.
  void OnRowClick(int row);
  void OnRowDoubleClick(int row);

  Controls::ReportControl& Report() { return *report_; }
  Controls::UnborderButton& Button(int id);
  // The texts of the shown rows, in order (comment rows indented by four blanks).
  std::vector<std::wstring> ShownTexts() const;
  // The shown row of a page's row (0-based page index) or of a comment; -1 when not shown.
  int RowOfPage(int page) const;
  int RowOf(const Core::MarkupAnnotation* comment) const;
  void SelectRow(int row);
  int SelectedRow() const;

 protected:
  bool OnCommand(int id) override;
  void OnClose() override {}
  void OnSize(int width, int height) override;

 private:
  struct PageRecord {
    Core::Page* page = nullptr;
    int index = 0;
    bool expanded = false;
    std::vector<std::shared_ptr<Core::MarkupAnnotation>> comments;
    // The comments' row texts, made when the record is filled.
    std::vector<std::wstring> texts;
    boost::signals2::scoped_connection markup;
  };
  struct Row {
    int record = -1;
    // -1 for the page's own row.
    int comment = -1;
  };

  void Initialize();
  void UpdateTexts();
  void Fill(PageRecord& record);
  void OnMarkupChanged(int record);
  // Shows the records as rows, keeping the selected row's record.
  void Populate();
  int FindMarkupRow(int from, int step) const;
  void FocusRow(int row);
  void ShowAnnotation(const Row& row);
  std::shared_ptr<Annots::GUIAnnotation> FindGUIAnnotation(const Core::MarkupAnnotation* comment) const;
  std::wstring Text(const std::wstring& key) const;
  std::wstring CommentText(const Core::MarkupAnnotation& comment) const;
  Core::Document* GetDocument() const;
  bool IsComment(int row) const;

  Services services_;
  std::unique_ptr<Controls::ReportControl> report_;
  Controls::UnborderButton expandAll_, collapseAll_, next_, previous_, reply_, delete_;
  std::vector<std::unique_ptr<PageRecord>> records_;
  std::vector<Row> rows_;
  boost::signals2::scoped_connection language_;
  boost::signals2::scoped_connection pages_;
  Core::Document* connected_ = nullptr;
  // Set while DeleteSelected deletes: the rows are shown again once, after the last.
  bool deleting_ = false;
};

}  // namespace Panes
