// Links of a real document in the program's view: the cursor over each link, the tip over an
// address, a press and release on a go-to link showing its target page, and an address reaching
// the link opener once (with comments hidden too). The links and their targets come from qpdf's
// report of the file.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "main/annots/managers/view_annotation_managers.h"
#include "main/dialogs/actions/link_opener.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/view/window/cursor.h"
#include "main/view/window/tool_tip.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace link_follow_oracle_test {
namespace {

// LinksOf fills at most one of uri and target. A link with another kind of action, or a go-to
// whose destination is a name instead of an array, keeps both defaults; it still counts as a link
// for the cursor test.
struct FileLink {
  int page = 0;  // 0-based
  // In page space, where y grows upwards, so top is the larger y.
  Math::Rectangle rect;
  std::string uri;  // a URI action's address
  // -1 means no page is known, so a test tells a go-to by target >= 0 and never by the value 0,
  // which is the first page.
  int target = -1;  // a go-to's page, 0-based, for an explicit destination
};

// Follows one indirect reference. qpdf writes a reference as the string "12 0 R" and keeps the
// object under "obj:12 0 R". Any other value, and a reference that the report does not hold, comes
// back as it is. The result refers into `objects` or to `entry`, so both must outlive it.
const KeloTest::Json& Value(const KeloTest::Json& objects, const KeloTest::Json& entry) {
  if (entry.is_string() && entry.get<std::string>().size() > 2 &&
      entry.get<std::string>().substr(entry.get<std::string>().size() - 2) == " R") {
    const auto found = objects.find("obj:" + entry.get<std::string>());
    if (found != objects.end()) return (*found)["value"];
  }
  return entry;
}

// The links of the first pages, with what qpdf says they do.
std::vector<FileLink> LinksOf(const std::filesystem::path& pdf, int pages) {
  // Two reports are joined here: this one holds the objects by reference, the next one gives the
  // order of the pages.
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(pdf);
  KeloTest::ToolResult listed = KeloTest::RunTool("qpdf", {"--json", "--json-key=pages", pdf.string()});
  const KeloTest::Json report = KeloTest::Json::parse(listed.output, nullptr, false);
  std::map<std::string, int> pageNumbers;
  std::vector<std::string> order;
  for (const auto& page : report["pages"]) {
    // Turns qpdf's position, which counts from 1, into the 0-based page used by FileLink: position
    // 1 becomes 0.
    pageNumbers[page["object"].get<std::string>()] = page["pageposfrom1"].get<int>() - 1;
    order.push_back(page["object"].get<std::string>());
  }
  std::vector<FileLink> links;
  // `pages` limits only the pages whose links are read. pageNumbers covers the whole file, so a
  // link on page 3 to page 40 still gets its target when 24 pages are read.
  for (int index = 0; index < pages && index < static_cast<int>(order.size()); ++index) {
    const auto& page = objects["obj:" + order[static_cast<std::size_t>(index)]]["value"];
    if (!page.contains("/Annots")) continue;
    // The /Annots array and each of its entries may be direct or a reference, so both go through
    // Value.
    for (const auto& entry : Value(objects, page["/Annots"])) {
      const auto& annotation = Value(objects, entry);
      if (!annotation.is_object() || annotation.value("/Subtype", "") != "/Link") continue;
      FileLink link;
      link.page = index;
      const auto& r = annotation["/Rect"];
      // /Rect is taken as left, bottom, right, top, while the rectangle is built from left, top,
      // right, bottom. [10 20 110 40] therefore gives top 40 and bottom 20.
      link.rect = Math::Rectangle(r[0].get<float>(), r[3].get<float>(), r[2].get<float>(), r[1].get<float>());
      KeloTest::Json destination;
      if (annotation.contains("/A")) {
        const auto& action = Value(objects, annotation["/A"]);
        // qpdf puts "u:" before a text string; cutting two characters leaves the address itself.
        if (action.value("/S", "") == "/URI") link.uri = action["/URI"].get<std::string>().substr(2);
        if (action.value("/S", "") == "/GoTo") destination = Value(objects, action["/D"]);
      } else if (annotation.contains("/Dest")) {
        // /Dest is read only for a link without /A, so an action takes precedence over it.
        destination = Value(objects, annotation["/Dest"]);
      }
      // An explicit destination is an array that starts with the page's reference, the same string
      // that keys pageNumbers. A name is no array and leaves target at -1.
      if (destination.is_array() && !destination.empty() && destination[0].is_string()) {
        const auto found = pageNumbers.find(destination[0].get<std::string>());
        if (found != pageNumbers.end()) link.target = found->second;
      }
      links.push_back(link);
    }
  }
  return links;
}

// The link's centre as a pixel of the view. It depends on the current scroll position and zoom, so
// Show must have run for the same link first.
Math::IntegerPoint Middle(View::DocumentView& view, const FileLink& link) {
  const Math::Point centre((link.rect.left + link.rect.right) / 2, (link.rect.top + link.rect.bottom) / 2);
  const Math::Point at = view.PageToView(link.page, centre, true);
  // The nearest pixel: cut towards zero, the middle of a link two pixels wide can fall beside it.
  return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
}

// Swaps the program's link opener for one that records, so that following an address starts
// nothing outside the test and the calls can be counted.
class LinkFollowOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installed function captures this fixture, so TearDown has to put the previous one back
    // before the fixture is destroyed.
    previousOpener_ = Message::SetLinkOpener([this](const std::wstring& target) { opened.push_back(target); });
  }
  void TearDown() override { Message::SetLinkOpener(previousOpener_); }

  // Shows the link's page whole.
  void Show(View::DocumentView& view, const FileLink& link) {
    // Fitting the whole page brings the link's middle into the window wherever it lies on the
    // page. GoToPage counts from 1, FileLink from 0. The layout has to be settled before Middle
    // converts a point.
    view.SetFitting(View::PageManager::kFitPage, true);
    view.GoToPage(link.page + 1);
    view.Relayout();
    KeloTest::ProcessEvents();
  }
  static bool InWindow(View::DocumentView& view, const Math::IntegerPoint& at) {
    const Math::Point client = view.GetClientSize();
    return at.x >= 0 && at.y >= 0 && at.x < static_cast<int>(client.x) && at.y < static_cast<int>(client.y);
  }

  // The addresses in the order the opener got them; empty means that no address was followed.
  std::vector<std::wstring> opened;

 private:
  Message::LinkOpener previousOpener_;
};

TEST_F(LinkFollowOracleTest, AGoToLinkShowsItsTargetAndAReleaseElsewhereFollowsNothing) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("luatex-v16-outlines.pdf");
  KELO_REQUIRE_FILE(sample);
  const std::vector<FileLink> links = LinksOf(sample, 24);
  ASSERT_FALSE(links.empty());
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);

  // Both point into `links`, which must not change while they are used. The first link of each
  // kind is taken.
  const FileLink* goTo = nullptr;
  const FileLink* other = nullptr;
  for (const FileLink& link : links) {
    if (link.target >= 0 && !goTo) goTo = &link;
    if (!link.uri.empty() && !other) other = &link;
  }
  ASSERT_NE(goTo, nullptr);
  ASSERT_NE(other, nullptr);

  // Press on an address, release beside it: nothing is followed.
  Show(view, *other);
  view.OnLButtonDown(0, Middle(view, *other));
  // The corner pixel lies away from the link, so press and release do not meet on it.
  view.OnLButtonUp(0, {1, 1});
  EXPECT_TRUE(opened.empty());
  // The go-to link shows its target, also from the last page.
  view.GoToPage(view.GetPageCount());
  Show(view, *goTo);
  view.OnLButtonDown(0, Middle(view, *goTo));
  view.OnLButtonUp(0, Middle(view, *goTo));
  // FindCurrentPage counts from 1 and target from 0: a target of 4 expects page 5.
  EXPECT_EQ(view.FindCurrentPage(), goTo->target + 1);
  EXPECT_TRUE(opened.empty());
}

TEST_F(LinkFollowOracleTest, EveryLinkGivesTheLinkCursorAndAnAddressItsTip) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("luatex-v16-outlines.pdf");
  KELO_REQUIRE_FILE(sample);
  const std::vector<FileLink> links = LinksOf(sample, 24);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);
  // Counts the links really tested, since the loop skips those that cannot be pointed at.
  int hovered = 0;
  for (const FileLink& link : links) {
    Show(view, link);
    const Math::IntegerPoint at = Middle(view, link);
    // A link whose middle lies off its page's box cannot be pointed at.
    if (!InWindow(view, at) ||
        !view.GetPageManager().FindVisiblePage(Math::Point(static_cast<float>(at.x), static_cast<float>(at.y))))
      continue;
    ++hovered;
    // Off every link first, so that each move is a new one.
    view.OnMouseMove(0, false, {1, 1});
    view.OnMouseMove(0, false, at);
    EXPECT_EQ(View::Cursor::Instance().GetCurrentIndex(), 7)
        << "page " << link.page + 1 << " link " << link.rect.left << " " << link.rect.bottom << " " << link.rect.right
        << " " << link.rect.top;
    if (!link.uri.empty()) {
      View::ToolTip* tip = view.GetToolTip();
      ASSERT_NE(tip, nullptr);
      // The tip may still be waiting to appear when it is asked, so either state passes and the
      // test needs no delay.
      EXPECT_TRUE(tip->IsPending() || tip->IsVisible());
      EXPECT_EQ(tip->GetText(), std::wstring(link.uri.begin(), link.uri.end()));
    }
  }
  // Without this the test would pass if every link were skipped or none were found.
  EXPECT_GT(hovered, 50);
}

TEST_F(LinkFollowOracleTest, WithCommentsHiddenALinkStillShowsItsCursorAndIsFollowed) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("luatex-v16-outlines.pdf");
  KELO_REQUIRE_FILE(sample);
  const std::vector<FileLink> links = LinksOf(sample, 24);
  const FileLink* uri = nullptr;
  for (const FileLink& link : links)
    if (!link.uri.empty()) {
      uri = &link;
      break;
    }
  ASSERT_NE(uri, nullptr);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);
  // Hidden before the page is shown, so both the hover and the click below happen in that state.
  view.SetCommentsHidden(true);
  Show(view, *uri);
  const Math::IntegerPoint at = Middle(view, *uri);
  view.OnMouseMove(0, false, {1, 1});
  view.OnMouseMove(0, false, at);
  EXPECT_EQ(View::Cursor::Instance().GetCurrentIndex(), 7);
  view.OnLButtonDown(0, at);
  view.OnLButtonUp(0, at);
  // Comparing the whole list checks the address and that it arrived exactly once.
  EXPECT_EQ(opened, (std::vector<std::wstring>{std::wstring(uri->uri.begin(), uri->uri.end())}));
}

TEST_F(LinkFollowOracleTest, AnAddressReachesTheLinkOpenerOnce) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("luatex-v16-outlines.pdf");
  KELO_REQUIRE_FILE(sample);
  const FileLink* uri = nullptr;
  const std::vector<FileLink> links = LinksOf(sample, 24);
  for (const FileLink& link : links)
    if (!link.uri.empty()) {
      uri = &link;
      break;
    }
  ASSERT_NE(uri, nullptr);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);
  Show(view, *uri);
  const Math::IntegerPoint at = Middle(view, *uri);
  // Pressed without a mouse move before it: following the link must not depend on an earlier
  // hover.
  view.OnLButtonDown(0, at);
  view.OnLButtonUp(0, at);
  EXPECT_EQ(opened, (std::vector<std::wstring>{std::wstring(uri->uri.begin(), uri->uri.end())}));
}

}  // namespace
}  // namespace link_follow_oracle_test
