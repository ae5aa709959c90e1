// The comments list over a window-less view of a real document and of the annotation fixture:
// rows by page with their thread's text, the buttons' states, Next and Previous, a page row's
// Delete as one undo step (the saved file read back with mutool), undo, page moves and typing
// in a note followed at once.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/document/history/action_history.h"
#include "core/objects/write/save_context.h"
#include "main/annots/tests/annots_fixture.h"
#include "main/panes/lists/comments_list_view.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace comments_list_view_test {
namespace {

std::wstring English(const std::wstring& key) {
  if (key == L"IDI_CONTENT_TREE_PAGE") return L"Page";
  if (key == L"IDS_REPORT_CONTROL_NO_ITEM") return L"There are no items to show.";
  return key;
}

// A view of a document with the comments list over it; `allowed` answers the permissions.
struct Bench : AnnotsTest::AnnotatedView {
  explicit Bench(const std::string& bytes = AnnotsTest::FixturePdf()) : AnnotatedView(bytes) {
    Build();
    Panes::CommentsListView::Services services;
    services.document = [this]() -> Core::Document* { return loaded ? &document : nullptr; };
    services.managers = [this] { return &managers; };
    services.goToPage = [this](int page) { shownPages.push_back(page); };
    services.showPagePoint = [this](int index, const Math::Point&) { shownPoints.push_back(index); };
    services.select = [this](const std::shared_ptr<Annots::GUIAnnotation>& object, int) {
      selected.push_back(object.get());
    };
    services.isAllowed = [this](unsigned, bool) { return allowed; };
    services.text = English;
    pane = std::make_shared<Panes::CommentsListView>(std::move(services));
  }
  std::vector<std::wstring> Shown() { return pane->ShownTexts(); }
  bool Enabled(int id) { return pane->IsItemEnabled(id); }
  int Steps() { return document.GetActionHistory().GetLast() + 1; }

  std::shared_ptr<Panes::CommentsListView> pane;
  std::vector<int> shownPages, shownPoints;
  std::vector<Annots::GUIAnnotation*> selected;
  bool allowed = true;
};

// The /Contents of a page's annotations as qpdf reports them, in the page's order.
std::vector<std::wstring> QpdfContents(const std::filesystem::path& pdf, int page) {
  const auto listed = KeloTest::RunTool("mutool", {"show", pdf.string(), "pages/" + std::to_string(page) + "/Annots"});
  const KeloTest::Json report = KeloTest::QpdfObjectsReport(pdf);
  std::vector<std::wstring> contents;
  const std::regex reference("([0-9]+) 0 R");
  for (auto it = std::sregex_iterator(listed.output.begin(), listed.output.end(), reference);
       it != std::sregex_iterator(); ++it) {
    const KeloTest::Json& value = report["obj:" + (*it)[1].str() + " 0 R"]["value"];
    std::string text = value.contains("/Contents") ? value["/Contents"].get<std::string>() : "u:";
    contents.push_back(Common::Utf8ToWide(text.substr(2)));
  }
  return contents;
}

int CountAnnots(const std::filesystem::path& pdf, int page) {
  const auto listed = KeloTest::RunTool("mutool", {"show", pdf.string(), "pages/" + std::to_string(page) + "/Annots"});
  const std::regex reference("([0-9]+) 0 R");
  return static_cast<int>(std::distance(std::sregex_iterator(listed.output.begin(), listed.output.end(), reference),
                                        std::sregex_iterator()));
}

// What follows the kind's name in a comment row.
std::wstring ContentsOf(const std::wstring& row) {
  const auto colon = row.find(L": ");
  return colon == std::wstring::npos ? row : row.substr(colon + 2);
}

TEST(CommentsListOracleTest, TheSamplesNotesAreListedUnderTheirPagesAndDeletedAsOneStepAPage) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("mutool");
  const auto sample = KeloTest::SamplePath("text-notes-pdftex.pdf");
  KELO_REQUIRE_FILE(sample);
  Bench s(KeloTest::ReadFile(sample));
  ASSERT_TRUE(s.loaded);
  // Rows start collapsed: one per page.
  EXPECT_EQ(s.Shown(), (std::vector<std::wstring>{L"Page 1", L"Page 2"}));
  s.pane->ExpandAll(true);
  const auto shown = s.Shown();
  ASSERT_EQ(shown.size(), 10u);
  std::vector<std::wstring> expected, listed;
  for (int page : {1, 2}) {
    expected.push_back(L"Page " + std::to_wstring(page));
    for (const std::wstring& text : QpdfContents(sample, page)) expected.push_back(text);
  }
  for (const std::wstring& row : shown) listed.push_back(row.rfind(L"Page ", 0) == 0 ? row : ContentsOf(row));
  EXPECT_EQ(listed, expected);

  // Next walks every note, over the second page's row; Previous walks back.
  s.pane->SelectRow(1);
  std::vector<int> walked{s.pane->SelectedRow()};
  while (s.Enabled(Panes::CommentsListView::kNext)) {
    s.pane->GoNext();
    walked.push_back(s.pane->SelectedRow());
  }
  EXPECT_EQ(walked, (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9}));
  s.pane->GoPrevious();
  s.pane->GoPrevious();
  EXPECT_EQ(s.pane->SelectedRow(), 7);
  EXPECT_FALSE(s.Enabled(Panes::CommentsListView::kReply));

  // Delete on the first page's row: its five notes in one undo step; the row goes.
  s.pane->SelectRow(s.pane->RowOfPage(0));
  const int steps = s.Steps();
  s.pane->DeleteSelected();
  EXPECT_EQ(s.Steps(), steps + 1);
  EXPECT_EQ(s.Shown().front(), L"Page 2");
  // Undone, every note is back (a save clears the history: the undo comes first). The step asks
  // the view's host for the list's rebuild.
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_GT(s.host->commentRefreshes, 0);
  s.pane->Relayout();
  s.pane->ExpandAll(true);
  EXPECT_EQ(s.Shown().size(), 10u);
  const auto restored = s.folder / "restored.pdf";
  Core::SaveContext context;
  s.document.SaveTo(restored, false, context);
  ASSERT_TRUE(KeloTest::QpdfCheck(restored));
  EXPECT_EQ(QpdfContents(restored, 1), QpdfContents(sample, 1));
  EXPECT_EQ(QpdfContents(restored, 2), QpdfContents(sample, 2));

  // Deleted and saved: none of the first page's notes is left in the file.
  Bench again(KeloTest::ReadFile(sample));
  again.pane->SelectRow(again.pane->RowOfPage(0));
  again.pane->DeleteSelected();
  const auto deleted = again.folder / "deleted.pdf";
  again.document.SaveTo(deleted, false, context);
  ASSERT_TRUE(KeloTest::QpdfCheck(deleted));
  EXPECT_EQ(CountAnnots(deleted, 1), 0);
  EXPECT_EQ(CountAnnots(deleted, 2), 3);
}

TEST(CommentsListViewTest, RowsButtonsAndTheirWalk) {
  Bench s;
  ASSERT_TRUE(s.loaded);
  EXPECT_EQ(s.Shown(), (std::vector<std::wstring>{L"Page 1", L"Page 2"}));
  // No row selected: only the expand buttons.
  EXPECT_TRUE(s.Enabled(Panes::CommentsListView::kExpandAll));
  EXPECT_FALSE(s.Enabled(Panes::CommentsListView::kNext));
  EXPECT_FALSE(s.Enabled(Panes::CommentsListView::kDelete));
  s.pane->ExpandAll(true);
  const auto shown = s.Shown();
  // Replies show their thread's first text; a group member its group's.
  const int reply = s.pane->RowOf(dynamic_cast<Core::MarkupAnnotation*>(s.CoreOf(0, "C").get()));
  ASSERT_GE(reply, 0);
  EXPECT_EQ(ContentsOf(shown[reply]), L"root");
  // A page row selected: Next and Previous stay off even with comments below.
  s.pane->SelectRow(0);
  EXPECT_FALSE(s.Enabled(Panes::CommentsListView::kNext));
  EXPECT_FALSE(s.Enabled(Panes::CommentsListView::kPrevious));
  EXPECT_TRUE(s.Enabled(Panes::CommentsListView::kDelete));
  // The last comment: no Next. Collapsing the second page hides its comment from the walk.
  const int last = static_cast<int>(shown.size()) - 1;
  s.pane->SelectRow(last);
  EXPECT_FALSE(s.Enabled(Panes::CommentsListView::kNext));
  EXPECT_TRUE(s.Enabled(Panes::CommentsListView::kPrevious));
  s.pane->SelectRow(last - 2);
  EXPECT_TRUE(s.Enabled(Panes::CommentsListView::kNext));
  s.pane->OnRowDoubleClick(s.pane->RowOfPage(1));
  s.pane->SelectRow(last - 2);
  EXPECT_FALSE(s.Enabled(Panes::CommentsListView::kNext));
  // A click on a comment shows its page and point and selects it; on a page row only the page.
  s.shownPages.clear();
  s.pane->OnRowClick(s.pane->RowOf(dynamic_cast<Core::MarkupAnnotation*>(s.CoreOf(0, "A").get())));
  EXPECT_EQ(s.shownPages, std::vector<int>{1});
  EXPECT_EQ(s.shownPoints, std::vector<int>{0});
  ASSERT_EQ(s.selected.size(), 1u);
  EXPECT_EQ(s.selected[0], s.Gui(0, "A"));
  s.pane->OnRowClick(s.pane->RowOfPage(1));
  EXPECT_EQ(s.shownPages, (std::vector<int>{1, 2}));
  // Without the permission Delete is off and does nothing.
  s.allowed = false;
  s.pane->SelectRow(0);
  EXPECT_FALSE(s.Enabled(Panes::CommentsListView::kDelete));
  const int steps = s.Steps();
  s.pane->DeleteSelected();
  EXPECT_EQ(s.Steps(), steps);
}

TEST(CommentsListViewTest, TheListFollowsDeletionsUndoTypingAndPageMoves) {
  Bench s;
  s.pane->ExpandAll(true);
  const std::size_t before = s.Shown().size();
  // A deleted comment leaves at once; its undo step asks the list to be built again.
  auto* square = dynamic_cast<Core::MarkupAnnotation*>(s.CoreOf(0, "S").get());
  s.pane->SelectRow(s.pane->RowOf(square));
  s.pane->DeleteSelected();
  EXPECT_EQ(s.pane->RowOf(square), -1);
  EXPECT_EQ(s.Shown().size(), before - 1);
  const int refreshes = s.host->commentRefreshes;
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_GT(s.host->commentRefreshes, refreshes);
  s.pane->Relayout();
  s.pane->ExpandAll(true);
  EXPECT_GE(s.pane->RowOf(square), 0);
  // A text changed and the page's markup signal raised: the row shows it.
  auto* note = dynamic_cast<Core::MarkupAnnotation*>(s.CoreOf(1, "F").get());
  note->SetContents(L"typed");
  dynamic_cast<Core::AnnotationsManager&>(dynamic_cast<Core::Page&>(*s.document.GetPage(1)).GetAnnotations())
      .NotifyMarkupsChanged();
  EXPECT_EQ(ContentsOf(s.Shown()[s.pane->RowOf(note)]), L"typed");
  // A moved page: the list is built again with the new numbers.
  s.document.MovePage(0, 1);
  s.pane->ExpandAll(true);
  const auto shown = s.Shown();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], L"Page 1");
  EXPECT_EQ(ContentsOf(shown[1]), L"typed");
  EXPECT_EQ(shown[2], L"Page 2");
}

TEST(CommentsListViewTest, ADocumentWithoutCommentsShowsTheEmptyText) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  Bench s(pdf.Bytes());
  EXPECT_TRUE(s.Shown().empty());
  EXPECT_EQ(s.pane->Report().GetEmptyText(), L"There are no items to show.");
  for (int id = Panes::CommentsListView::kExpandAll; id <= Panes::CommentsListView::kDelete; ++id)
    EXPECT_FALSE(s.Enabled(id));
}

}  // namespace
}  // namespace comments_list_view_test
