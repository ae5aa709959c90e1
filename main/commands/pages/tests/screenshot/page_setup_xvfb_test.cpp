// Page numbers, snapshots and page setup as a user gives them, with the program as a separate
// process on the virtual X server driven by xdotool, from a fresh profile whose frame (960 x 768)
// folds the Pages group of Edit & Insert into one button: its menu leads to Page Numbers, Remove
// Page Numbers, Custom Page Size and Custom Margins. pdftotext, pdfinfo and qpdf read the files
// saved. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/paper_sizes.h"
#include "main/app/tests/screenshot/shown_page.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/dialogs/pages/operations/range_dialog_owner.h"
#include "main/dialogs/pages/setup/page_margin_setup_dialog.h"
#include "main/dialogs/pages/setup/page_number_dialog.h"
#include "main/dialogs/pages/setup/page_size_setup_dialog.h"
#include "main/dialogs/pages/setup/remove_page_numbers_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace page_setup_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;
namespace fs = std::filesystem;
using P = Dialogs::PagesRangeDialog;

// From the frame's top left corner: the Edit & Insert tab, the folded Pages group's button, the
// View tab and its Snapshot button.
constexpr int kEditTabX = 260, kEditTabY = 38, kPagesX = 895, kPagesY = 87;
constexpr int kViewTabX = 30, kViewTabY = 38, kSnapshotX = 893, kSnapshotY = 64;
// The rows of the folded Pages menu: Insert, Move, Delete, Extract, Split, Rotate, Background,
// then the Page Size, Margins and Page Numbers menus.
constexpr int kPageSizeRow = 8, kMarginsRow = 9, kPageNumbersRow = 10;

void Click(int x, int y) { Xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }

// Where a page dialog shows "All pages", the other controls asked for and OK, in its client area,
// from the same dialog shown in this process.
struct DialogPlaces {
  Math::RECT allPages{}, ok{};
  std::vector<Math::RECT> items;
};

DialogPlaces PlacesOf(Dialogs::RangeDialogOwner& dialog, const std::vector<int>& items) {
  DialogPlaces places;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    auto& panel = dynamic_cast<Dialogs::RangeDialogOwner&>(d).RangePanel();
    const Math::RECT at = panel.WindowRect();
    const Math::RECT all = panel.ItemRect(P::AllPagesId);
    places.allPages = {all.left + at.left, all.top + at.top, all.right + at.left, all.bottom + at.top};
    places.ok = d.ItemRect(Platform::Ui::DialogResult::Ok);
    for (const int id : items) places.items.push_back(d.ItemRect(id));
    d.Click(Platform::Ui::DialogResult::Cancel);
  });
  dialog.DoModal();
  KeloTest::ProcessEvents();
  return places;
}

// The program on one document, and the roads to its commands.
class Session {
 public:
  Session(const fs::path& document, Platform::ProgramResult& result) : program_(Start(result, {document.string()})) {
    frame = WaitForFrame("^Kelo PDF 5 - ");
    if (frame.empty()) return;
    Focus(frame);
    g = GeometryOf(frame);
    Settled(g);
  }

  // Edit & Insert, the folded Pages button, row `row` of its menu and the first or second entry
  // of that row's menu; the dialog named `dialogName` that opens, focused.
  std::string FromPagesMenu(int row, int entry, const std::string& dialogName) {
    Focus(frame);
    Click(g.x + kEditTabX, g.y + kEditTabY);
    Click(g.x + kPagesX, g.y + kPagesY);
    WaitFor([&] { return Menus() > 0; }, 5s);
    for (int i = 0; i < row; ++i) Xdo({"key", "Down"});
    // Right opens the row's menu with its first entry active.
    Xdo({"key", "Right"});
    for (int i = 1; i < entry; ++i) Xdo({"key", "Down"});
    Xdo({"key", "Return"});
    const std::string dialog = WaitForWindow("^Kelo PDF 5 - " + dialogName + "$");
    if (!dialog.empty()) Focus(dialog);
    return dialog;
  }

  void ClickIn(const std::string& dialog, const Math::RECT& r) {
    const Rect d = GeometryOf(dialog);
    Click(d.x + (r.left + r.right) / 2, d.y + (r.top + r.bottom) / 2);
  }

  // A radio button on its circle: the program's interface font may be narrower than this
  // process's, its caption ending before the middle measured here.
  void ClickRadio(const std::string& dialog, const Math::RECT& r) {
    const Rect d = GeometryOf(dialog);
    Click(d.x + r.left + 6, d.y + (r.top + r.bottom) / 2);
  }

  static bool Closed(const std::string& dialogName) {
    return WaitFor([&] {
      return Xdo({"search", "--onlyvisible", "--name", "^Kelo PDF 5 - " + dialogName + "$"}).empty();
    });
  }

  // The unnamed windows shown besides the frame (menus, message boxes).
  int Menus() const {
    std::istringstream windows(XdoOutput({"search", "--onlyvisible", "--class", "."}));
    int count = 0;
    for (std::string window; std::getline(windows, window);)
      if (window != frame) ++count;
    return count;
  }

  void SaveWithCtrlS() {
    Focus(frame);
    Xdo({"key", "ctrl+s"});
  }

  // Page Numbers on all pages, in the dialog's first format ("1 of n") at the bottom right;
  // false when its dialog did not open or close.
  bool InsertNumbersOnAllPages(const Math::RECT& allPages) {
    const std::string add = FromPagesMenu(kPageNumbersRow, 1, "Insert Page Number");
    if (add.empty()) return false;
    Settled(GeometryOf(add));
    ClickRadio(add, allPages);
    // OK is the default button; the dialog's height follows its font lists, which differ here.
    Xdo({"key", "Return"});
    return Closed("Insert Page Number");
  }

  void End(const Platform::ProgramResult& result) { EndSession(frame, program_, result); }

  std::string frame;
  Rect g;

 private:
  ProgramThread program_;
};

std::string PageText(const fs::path& pdf, int page) {
  const std::string number = std::to_string(page);
  return KeloTest::RunTool("pdftotext", {"-f", number, "-l", number, pdf.string(), "-"}).output;
}

int PageCount(const fs::path& pdf) {
  const std::string info = KeloTest::RunTool("pdfinfo", {pdf.string()}).output;
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The words of a page as pdftotext -bbox gives them: text, left, top, right, bottom.
struct Word {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::vector<Word> Words(const fs::path& pdf, int page) {
  const std::string number = std::to_string(page);
  const std::string html =
      KeloTest::RunTool("pdftotext", {"-bbox", "-f", number, "-l", number, pdf.string(), "-"}).output;
  const std::regex word(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return words;
}

fs::path WritableCopy(const fs::path& folder, const std::string& sample, const fs::path& name) {
  fs::create_directories(folder);
  const fs::path copy = folder / name;
  fs::copy_file(KeloTest::SamplePath(sample), copy);
  // The samples are read-only; Ctrl+S saves in place only a file that may be written.
  fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
  return copy;
}

TEST(PageSetupXvfbOracleTest, PageNumbersAddedAndRemovedThenASnapshotSavedAsItsOwnDocument) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdfinfo");
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path sample = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(sample);
  ProgramHome home;
  const fs::path document =
      WritableCopy(home.scratch / fs::path(u8"Документы"), "pagelabels-pdftex.pdf", fs::path(u8"Café.pdf"));
  const int pages = PageCount(sample);
  ASSERT_GT(pages, 1);
  // Typed into Save As: xdotool's typing of Cyrillic there comes out as other letters.
  const fs::path snapshot = home.scratch / "snapshot.pdf";

  DialogPlaces numbers, removal;
  {
    Dialogs::PageNumberDialog layout(pages, 1, {});
    numbers = PlacesOf(layout, {});
  }
  {
    Dialogs::RemovePageNumbersDialog layout(pages, 1);
    removal = PlacesOf(layout, {});
  }
  ASSERT_GT(numbers.allPages.right, numbers.allPages.left);

  Platform::ProgramResult result;
  Session session(document, result);
  ASSERT_FALSE(session.frame.empty()) << "no frame named after the document";

  ASSERT_TRUE(session.InsertNumbersOnAllPages(numbers.allPages)) << "Page Numbers did not open or close its dialog";
  session.SaveWithCtrlS();
  const std::string last = std::to_string(pages) + " of " + std::to_string(pages);
  EXPECT_TRUE(WaitFor([&] { return PageText(document, pages).find(last) != std::string::npos; }, 20s))
      << "no number saved on the last page";
  for (int page = 1; page <= pages; ++page) {
    const std::string number = std::to_string(page);
    // One "N of M" phrase a page, within 30 units of the page's bottom (792 units high).
    std::vector<Word> found;
    const std::vector<Word> words = Words(document, page);
    for (std::size_t i = 0; i + 2 < words.size(); ++i)
      if (words[i].text == number && words[i + 1].text == "of" && words[i + 2].text == std::to_string(pages))
        found.push_back(words[i]);
    ASSERT_EQ(found.size(), 1u) << "page " << page << ":\n" << PageText(document, page);
    EXPECT_GT(found[0].yMax, 792 - 30) << "page " << page;
  }

  // Remove Page Numbers on all pages; its report is a message box that Return closes.
  const std::string remove = session.FromPagesMenu(kPageNumbersRow, 2, "Remove Page Numbers");
  ASSERT_FALSE(remove.empty()) << "Remove Page Numbers did not open its dialog";
  Settled(GeometryOf(remove));
  session.ClickRadio(remove, removal.allPages);
  Xdo({"key", "Return"});
  ASSERT_TRUE(Session::Closed("Remove Page Numbers"));
  EXPECT_TRUE(WaitFor([&] { return session.Menus() > 0; })) << "no report of the removal";
  const std::string report = Xdo({"search", "--onlyvisible", "--name", "^Kelo PDF 5$"});
  if (!report.empty()) {
    Focus(report);
    Xdo({"key", "Return"});
  }
  session.SaveWithCtrlS();
  EXPECT_TRUE(WaitFor([&] { return PageText(document, pages) == PageText(sample, pages); }, 20s));
  for (int page = 1; page <= pages; ++page) EXPECT_EQ(PageText(document, page), PageText(sample, page)) << page;

  // Snapshot, a drag over the first page, the PDF answer (the second of Image, PDF and Cancel).
  EXPECT_TRUE(Focus(session.frame));
  Click(session.g.x + kViewTabX, session.g.y + kViewTabY);
  Click(session.g.x + kSnapshotX, session.g.y + kSnapshotY);
  const KeloTest::PageImage shown = Settled(session.g);
  const auto place = ShownPage::FindPage(shown, 612);
  ASSERT_TRUE(place) << "the first page is not in view";
  // From page point (100, 560), over the title and the author's name.
  constexpr int kWidth = 250, kHeight = 200;
  const auto [fromX, fromY] = ShownPage::PixelOf(*place, 792, 100, 560);
  const int x = session.g.x + fromX, y = session.g.y + fromY;
  Xdo({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"});
  for (int step = 1; step <= 4; ++step)
    Xdo({"mousemove", std::to_string(x + kWidth * step / 4), std::to_string(y + kHeight * step / 4)});
  Xdo({"mouseup", "1"});
  const std::string question = WaitForWindow("^Kelo PDF 5$");
  ASSERT_FALSE(question.empty()) << "the snapshot asked nothing";
  Focus(question);
  Xdo({"key", "Tab"});
  Xdo({"key", "space"});
  const std::string made = WaitForFrame("^Kelo PDF 5 - Snapshot 1$");
  ASSERT_FALSE(made.empty()) << "no Snapshot 1 opened";
  session.SaveWithCtrlS();
  const std::string saveAs = WaitForWindow("^Save As$");
  ASSERT_FALSE(saveAs.empty());
  Focus(saveAs);
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "--delay", "20", snapshot.string()});
  Xdo({"key", "Return"});
  EXPECT_TRUE(WaitFor([&] { return PageCount(snapshot) == 1; }, 20s));
  session.End(result);

  // One page of the band's size, in units: pixels over the view's pixels a unit.
  const std::string info = KeloTest::RunTool("pdfinfo", {snapshot.string()}).output;
  std::smatch size;
  ASSERT_TRUE(std::regex_search(info, size, std::regex(R"(Page size: +([\d.]+) x ([\d.]+) pts)"))) << info;
  EXPECT_EQ(PageCount(snapshot), 1);
  EXPECT_NEAR(std::stod(size[1]), kWidth / place->scale, 3.0) << info;
  EXPECT_NEAR(std::stod(size[2]), kHeight / place->scale, 3.0) << info;
  // The title inside the band stays.
  const std::string text = PageText(snapshot, 1);
  EXPECT_NE(text.find("glossaries"), std::string::npos) << text;
}

// The insert undone, redone and undone again, then made anew and saved: each page has its number
// once, the one in view and those the insert wrote back alike (an undo that left a number, or a
// redo that added a second, shows as two).
TEST(PageSetupXvfbOracleTest, PageNumbersUndoneAndRedoneLeaveOneNumberAPage) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdfinfo");
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path sample = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(sample);
  ProgramHome home;
  const fs::path document =
      WritableCopy(home.scratch / fs::path(u8"Документы"), "pagelabels-pdftex.pdf", fs::path(u8"Café.pdf"));
  const int pages = PageCount(sample);
  ASSERT_GT(pages, 1);
  DialogPlaces numbers;
  {
    Dialogs::PageNumberDialog layout(pages, 1, {});
    numbers = PlacesOf(layout, {});
  }

  Platform::ProgramResult result;
  Session session(document, result);
  ASSERT_FALSE(session.frame.empty()) << "no frame named after the document";
  ASSERT_TRUE(session.InsertNumbersOnAllPages(numbers.allPages)) << "Page Numbers did not open or close its dialog";
  for (const char* key : {"ctrl+z", "ctrl+y", "ctrl+z"}) {
    Focus(session.frame);
    Xdo({"key", key});
  }
  ASSERT_TRUE(session.InsertNumbersOnAllPages(numbers.allPages)) << "Page Numbers did not open or close its dialog";
  session.SaveWithCtrlS();
  const std::string last = std::to_string(pages) + " of " + std::to_string(pages);
  EXPECT_TRUE(WaitFor([&] { return PageText(document, pages).find(last) != std::string::npos; }, 20s))
      << "no number saved on the last page";
  session.End(result);
  for (int page = 1; page <= pages; ++page) {
    const std::string text = PageText(document, page);
    const std::string number = std::to_string(page) + " of " + std::to_string(pages);
    const auto first = text.find(number);
    EXPECT_NE(first, std::string::npos) << page << ":\n" << text;
    EXPECT_EQ(text.find(number, first + 1), std::string::npos) << "two numbers on page " << page << ":\n" << text;
  }
}

TEST(PageSetupXvfbOracleTest, CustomPageSizeAndCustomMarginsFromTheRibbonAreSaved) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_FILE(KeloTest::SamplePath("pdftex-outlines-labels.pdf"));
  ProgramHome home;
  const fs::path document =
      WritableCopy(home.scratch / fs::path(u8"Документы"), "pdftex-outlines-labels.pdf", fs::path(u8"Café.pdf"));

  using S = Dialogs::PageSizeSetupDialog;
  using M = Dialogs::PageMarginSetupDialog;
  DialogPlaces sizes, margins;
  {
    S layout(17, 1);
    sizes = PlacesOf(layout, {S::PaperId});
  }
  {
    M layout(17, 1, [](unsigned) { return Math::Point(612, 792); });
    margins = PlacesOf(layout, {M::LeftId, M::RightId, M::TopId, M::BottomId});
  }
  const std::vector<std::wstring> papers = S::PaperNames();
  const auto a4Paper = std::find(papers.begin(), papers.end(), L"A4");
  ASSERT_NE(a4Paper, papers.end());

  Platform::ProgramResult result;
  Session session(document, result);
  ASSERT_FALSE(session.frame.empty()) << "no frame named after the document";

  // Custom Page Size: A4 for the current page, the first.
  const std::string size = session.FromPagesMenu(kPageSizeRow, 2, "Custom Page Size");
  ASSERT_FALSE(size.empty()) << "Custom Page Size did not open its dialog";
  Settled(GeometryOf(size));
  session.ClickIn(size, sizes.items[0]);
  // The list opens on its first paper.
  Xdo({"key", "Home"});
  for (auto i = papers.begin(); i != a4Paper; ++i) Xdo({"key", "Down"});
  Xdo({"key", "Return"});
  session.ClickIn(size, sizes.ok);
  ASSERT_TRUE(Session::Closed("Custom Page Size"));
  // A page with content is resized after a question; Yes is its default button.
  const std::string question = WaitForWindow("^Kelo PDF 5$");
  ASSERT_FALSE(question.empty()) << "no question before resizing a page with content";
  Focus(question);
  Xdo({"key", "Return"});
  EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--name", "^Kelo PDF 5$"}).empty(); }));

  // Custom Margins: one inch on every side of all pages.
  const std::string margin = session.FromPagesMenu(kMarginsRow, 2, "Custom Margins");
  ASSERT_FALSE(margin.empty()) << "Custom Margins did not open its dialog";
  Settled(GeometryOf(margin));
  session.ClickRadio(margin, margins.allPages);
  for (const Math::RECT& field : margins.items) {
    session.ClickIn(margin, field);
    Xdo({"key", "ctrl+a"});
    Xdo({"type", "--delay", "20", "1"});
  }
  session.ClickIn(margin, margins.ok);
  ASSERT_TRUE(Session::Closed("Custom Margins"));
  session.SaveWithCtrlS();

  // A page's media box as qpdf shows its dictionary.
  const auto mediaBox = [&](int page) {
    std::vector<double> box;
    const std::string list = KeloTest::RunTool("qpdf", {"--show-pages", document.string()}).output;
    std::smatch match;
    if (!std::regex_search(list, match, std::regex("page " + std::to_string(page) + R"(: (\d+) (\d+) R)"))) return box;
    const std::string dictionary =
        KeloTest::RunTool("qpdf", {"--show-object=" + match[1].str() + "," + match[2].str(), document.string()}).output;
    std::smatch found;
    if (!std::regex_search(dictionary, found, std::regex(R"(/MediaBox \[ ([^\]]*) \])"))) return box;
    std::istringstream numbers(found[1].str());
    for (double number = 0; numbers >> number;) box.push_back(number);
    return box;
  };
  const auto near = [](const std::vector<double>& box, const std::vector<double>& expected) {
    if (box.size() != expected.size()) return false;
    for (std::size_t i = 0; i < box.size(); ++i)
      if (std::abs(box[i] - expected[i]) > 1e-3) return false;
    return true;
  };
  const std::vector<double> a4{0, 0, 595, 842}, own{0, 0, 609.714, 789.041};
  EXPECT_TRUE(WaitFor([&] { return near(mediaBox(1), a4); }, 20s)) << "page 1 was not saved as A4";
  session.End(result);
  EXPECT_TRUE(near(mediaBox(1), a4));
  EXPECT_TRUE(near(mediaBox(2), own)) << "page 2 changed its size";
  const KeloTest::ToolResult check = KeloTest::RunTool("qpdf", {"--check", document.string()});
  EXPECT_TRUE(check.Succeeded()) << check.output << check.errors;
  // Every word of the second page lies inside its one-inch margins.
  const std::vector<Word> words = Words(document, 2);
  ASSERT_FALSE(words.empty());
  for (const Word& word : words) {
    EXPECT_GE(word.xMin, 72 - 1) << word.text;
    EXPECT_LE(word.xMax, 609.714 - 72 + 1) << word.text;
    EXPECT_GE(word.yMin, 72 - 1) << word.text;
    EXPECT_LE(word.yMax, 789.041 - 72 + 1) << word.text;
  }
}

}  // namespace
}  // namespace page_setup_xvfb_test
