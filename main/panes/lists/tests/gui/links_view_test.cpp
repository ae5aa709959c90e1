// The links pane over a window-less view: a real document's links by page against qpdf and
// mutool, a click selecting a link, rows hidden and shown again as links go and come back, the
// children of a link (actions before the destination) and page moves renumbering the rows.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/annots/markup/link_annotation.h"
#include "core/document/history/action_history.h"
#include "main/annots/kinds/gui_link_annotation.h"
#include "main/annots/tests/annots_fixture.h"
#include "main/panes/lists/links_view.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace links_view_test {
namespace {

std::wstring English(const std::wstring& key) {
  if (key == L"IDS_PAGE_") return L"Page ";
  if (key == L"IDS_LINK") return L"Link";
  return key;
}

struct Bench : AnnotsTest::AnnotatedView {
  explicit Bench(const std::string& bytes) : AnnotatedView(bytes) {
    Build();
    Panes::LinksView::Services services;
    services.document = [this]() -> Core::Document* { return loaded ? &document : nullptr; };
    services.managers = [this] { return &managers; };
    services.goToPage = [this](int page) { shownPages.push_back(page); };
    services.select = [this](const std::shared_ptr<Annots::GUILinkAnnotation>& link, int) {
      selected.push_back(link.get());
    };
    services.text = English;
    pane = std::make_shared<Panes::LinksView>(std::move(services));
  }

  std::shared_ptr<Panes::LinksView> pane;
  std::vector<int> shownPages;
  std::vector<Annots::GUIAnnotation*> selected;
};

// The number of link annotations on each page (1-based), as mutool lists /Annots and qpdf
// reports their subtypes.
std::vector<int> LinksPerPage(const std::filesystem::path& pdf, int pages) {
  const KeloTest::Json report = KeloTest::QpdfObjectsReport(pdf);
  const std::regex reference("([0-9]+) 0 R");
  std::vector<int> counts;
  for (int page = 1; page <= pages; ++page) {
    const auto listed =
        KeloTest::RunTool("mutool", {"show", pdf.string(), "pages/" + std::to_string(page) + "/Annots"});
    int links = 0;
    for (auto it = std::sregex_iterator(listed.output.begin(), listed.output.end(), reference);
         it != std::sregex_iterator(); ++it) {
      const KeloTest::Json& value = report["obj:" + (*it)[1].str() + " 0 R"]["value"];
      if (value.contains("/Subtype") && value["/Subtype"] == "/Link") ++links;
    }
    counts.push_back(links);
  }
  return counts;
}

TEST(LinksViewOracleTest, TheSamplesLinksAreListedByPageAndAClickSelectsOne) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("mutool");
  const auto sample = KeloTest::SamplePath("luatex-v16-outlines.pdf");
  KELO_REQUIRE_FILE(sample);
  Bench s(KeloTest::ReadFile(sample));
  ASSERT_TRUE(s.loaded);
  const std::vector<int> expected = LinksPerPage(sample, s.document.GetPageCount());
  std::vector<std::wstring> pageRows, shownPageRows;
  for (int page = 0; page < static_cast<int>(expected.size()); ++page)
    if (expected[page] > 0) pageRows.push_back(L"Page " + std::to_wstring(page + 1));
  // Every row open at first: one "Link" row per link of the page, each with what it does.
  std::vector<int> counted(expected.size(), 0), done(expected.size(), 0);
  int page = -1;
  for (const std::wstring& row : s.pane->ShownTexts()) {
    if (row.rfind(L"Page ", 0) == 0) {
      shownPageRows.push_back(row);
      page = std::stoi(row.substr(5)) - 1;
    } else if (row == L"    Link" && page >= 0) {
      ++counted[page];
    } else if (row.rfind(L"        ", 0) == 0 && page >= 0) {
      ++done[page];
    }
  }
  EXPECT_EQ(shownPageRows, pageRows);
  EXPECT_EQ(counted, expected);
  for (std::size_t p = 0; p < expected.size(); ++p) EXPECT_GE(done[p], expected[p]) << "page " << p + 1;

  // A click on a link of the second page (the view shows the first two) shows the page and
  // selects that link's on-screen object.
  const auto& second = s.pane->Pages()[1];
  ASSERT_FALSE(second->Links().empty());
  const auto link = second->Links()[3]->GetLinkAnnotation();
  s.pane->OnItemClick(s.pane->RowOfLink(link.get()));
  EXPECT_EQ(s.shownPages, std::vector<int>{2});
  ASSERT_EQ(s.selected.size(), 1u);
  EXPECT_EQ(s.selected[0]->GetCoreAnnotation().get(), static_cast<const Core::Annotation*>(link.get()));

  // The first page (no links) moved behind the second: the rows are numbered anew.
  s.document.MovePage(0, 1);
  EXPECT_EQ(s.pane->ShownTexts().front(), L"Page 1");
  EXPECT_EQ(s.pane->RowOfPage(1), -1);
}

std::string TwoPages() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R] >>");
  pdf.AddObject(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  pdf.AddObject(10,
                "<< /Type /Annot /Subtype /Link /Rect [100 300 300 340] /NM (L) /A << /S /URI /URI "
                "(https://example.org/) /Next << /S /GoTo /D [4 0 R /Fit] >> >> >>");
  pdf.AddXrefSection("/Size 11 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(LinksViewTest, ALinksActionsComeBeforeItsDestinationAndAnEmptiedPageRowHides) {
  Bench s(TwoPages());
  ASSERT_TRUE(s.loaded);
  // A link read with actions has no destination of its own; one given later shows after them.
  auto core = std::dynamic_pointer_cast<Core::LinkAnnotation>(s.CoreOf(0, "L"));
  ASSERT_TRUE(core);
  const auto actions = core->GetActions()->GetActions();
  ASSERT_EQ(actions.size(), 2u);
  const std::vector<std::wstring> read = {L"Page 1", L"    Link", L"        " + actions[0]->GetDisplayName(),
                                          L"        " + actions[1]->GetDisplayName()};
  EXPECT_EQ(s.pane->ShownTexts(), read) << "open at first";
  core->SetDestination(
      std::make_shared<Core::CPDF_Destination>(Core::PDFObjectReference(4, 0), Core::CPDF_Destination::kFitH));
  s.pane->Relayout();
  std::vector<std::wstring> withDestination = read;
  withDestination.push_back(L"        Destination : FitH");
  EXPECT_EQ(s.pane->ShownTexts(), withDestination);
  // A double click closes a link row, then its page row.
  s.pane->OnItemDoubleClick(1);
  EXPECT_EQ(s.pane->ShownTexts(), (std::vector<std::wstring>{L"Page 1", L"    Link"}));
  s.pane->OnItemDoubleClick(0);
  EXPECT_EQ(s.pane->ShownTexts(), std::vector<std::wstring>{L"Page 1"});
  s.pane->Relayout();
  // A click on an action row does nothing.
  s.pane->OnItemClick(2);
  EXPECT_TRUE(s.shownPages.empty());

  // Deleted, the page's last link hides its row; undone, the step asks for the rebuild.
  auto* link = s.Gui(0, "L");
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(s.managers.link->Delete(link));
  EXPECT_TRUE(s.pane->ShownTexts().empty());
  const int refreshes = s.host->linkRefreshes;
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_GT(s.host->linkRefreshes, refreshes);
  s.pane->Relayout();
  EXPECT_EQ(s.pane->ShownTexts(), withDestination);
}

TEST(LinksViewTest, DestinationTexts) {
  const std::vector<std::wstring> expected = {L"Destination : XYZ",   L"Destination : Fit",  L"Destination : FitH",
                                              L"Destination : FitV",  L"Destination : FitR", L"Destination : FitB",
                                              L"Destination : FitBH", L"Destination : FitBV"};
  for (int kind = 0; kind < 8; ++kind) EXPECT_EQ(Panes::ReportRecordLink::DestinationText(kind), expected[kind]);
  EXPECT_EQ(Panes::ReportRecordLink::DestinationText(8), L"Destination");
  EXPECT_EQ(Panes::ReportRecordLink::DestinationText(-1), L"Destination");
}

}  // namespace
}  // namespace links_view_test
