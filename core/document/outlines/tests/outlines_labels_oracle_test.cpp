// Outlines and page labels of real files as qpdf and mutool read them, before and after a save
// through the document, and an edited outline saved after each edit and after its undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/actions/pdf_action_go_to.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/document/info/file_info.h"
#include "core/document/labels/pdf_page_labels.h"
#include "core/document/outlines/pdf_outline_hierarchy.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace outlines_labels_oracle_test {
namespace {

namespace fs = std::filesystem;
using Item = PDFOutlineHierarchy::Item;
using KeloTest::Json;
using KeloTest::OpenDocument;

// One line per outline item: depth, title, destination page (from 1; 0 for none) and whether
// the item is open (shows its children).
using Outline = std::vector<std::string>;

// Both readers' items are brought to this one form, so whole outlines compare with == and a
// failure prints them readably. Item C at depth 1, leading to page 3 and closed, becomes
// "1|C|3|closed".
std::string Line(int depth, const std::string& title, int page, bool open) {
  return std::to_string(depth) + "|" + title + "|" + std::to_string(page) + "|" + (open ? "open" : "closed");
}

// Gives page numbers from 1. A destination by index counts from 0, so index 2 becomes page 3. A
// page object the document does not know, or no destination at all, gives 0, the same value
// TheirItems starts from.
int PageOf(Document& document, const CPDF_Destination* destination) {
  if (!destination) return 0;
  if (destination->IsByIndex()) return destination->GetPageIndex() + 1;
  const PDFObjectReference* page = destination->GetPageObject();
  return page ? std::max(document.GetPageNumberByObject(*page), 0) : 0;
}

// Lists each item before its children and those before its next sibling, the same order as
// TheirItems, since the two lists are compared entry by entry.
void OurItems(Document& document, PDFOutlineHierarchy& outline, Item* node, int depth, Outline& lines) {
  for (Item* item = node->GetFirstChild(); item; item = item->GetNext()) {
    std::shared_ptr<CPDF_Destination> destination = outline.GetDestination(item);
    int page = PageOf(document, destination.get());
    // GetDestination reads Dest alone, so an item that jumps through A needs this second look.
    // Just the first action of the list counts: a go-to followed by a URI gives the go-to's page,
    // and a lone URI leaves 0.
    if (!destination) {
      const auto action = outline.GetAction(item)->GetRootAction();
      if (action && action->GetKind() == PDFAction::kGoTo)
        page = PageOf(document, &static_cast<PDFActionGoTo&>(*action).GetDestination());
    }
    // IsOpen would not do here, as it is false for an item without children. Such an item has a
    // count of 0 and qpdf reports it as open, so 0 must count as open.
    lines.push_back(Line(depth, Common::WideToUtf8(outline.GetTitle(item)), page, outline.GetCount(item) >= 0));
    OurItems(document, outline, item, depth + 1, lines);
  }
}

// Asks the document for the outline at each call, because a save makes it read the outline anew
// and a pointer kept from before would not show that one.
Outline Ours(Document& document) {
  Outline lines;
  OurItems(document, *document.GetOutlines(), document.GetOutlines()->GetRoot(), 0, lines);
  return lines;
}

// A page whose label is empty is listed by its number. TheirLabels does the same, so the two lists
// stay comparable for pages outside every range.
std::vector<std::string> OurLabels(const Document& document) {
  std::vector<std::string> labels;
  for (int page = 1; page <= document.GetPageCount(); ++page) {
    const std::wstring label = document.GetPageLabels()->GetLabel(page);
    labels.push_back(Common::WideToUtf8(label.empty() ? std::to_wstring(page) : label));
  }
  return labels;
}

// Parses without exceptions: output that is not JSON gives a discarded value, which the caller can
// test for. The check on the tool's result is an EXPECT because an ASSERT cannot be used in a
// function that returns a value.
Json Qpdf(const fs::path& pdf) {
  const auto result = KeloTest::RunTool(
      "qpdf", {"--json=2", "--json-key=outlines", "--json-key=pagelabels", "--json-key=pages", pdf.string()});
  EXPECT_TRUE(result.QpdfSucceeded()) << result;
  return Json::parse(result.output, nullptr, false);
}

void TheirItems(const Json& items, const std::map<std::string, int>& pages, int depth, Outline& lines) {
  for (const Json& item : items) {
    Json dest = item["dest"];
    // A destination may be a dictionary that holds the array under D, so it is unwrapped before
    // the first element is read.
    if (dest.is_object() && dest.contains("/D")) dest = dest["/D"];
    int page = 0;
    if (dest.is_array() && !dest.empty()) {
      // The array's first element is either a page index from 0 or a page reference. A reference
      // missing from the map leaves the page at 0, as PageOf does for an unknown page object.
      if (dest[0].is_number_integer()) page = dest[0].get<int>() + 1;
      if (dest[0].is_string() && pages.count(dest[0].get<std::string>())) page = pages.at(dest[0].get<std::string>());
    }
    lines.push_back(Line(depth, item["title"].get<std::string>(), page, item["open"].get<bool>()));
    TheirItems(item["kids"], pages, depth + 1, lines);
  }
}

// The map turns a page's reference into its number by its place in qpdf's page list. If the first
// page is object 3, "3 0 R" maps to 1.
Outline Theirs(const Json& report) {
  std::map<std::string, int> pages;
  for (std::size_t i = 0; i < report["pages"].size(); ++i)
    pages[report["pages"][i]["object"].get<std::string>()] = static_cast<int>(i) + 1;
  Outline lines;
  TheirItems(report["outlines"], pages, 0, lines);
  return lines;
}

// The numbers the samples use, written out by hand.
std::string Styled(const std::string& style, int number) {
  // Indexed by the number itself. The empty entry at 0 keeps "i" at 1, and the range check below
  // keeps 0 and numbers above 10 out.
  static const char* const roman[] = {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x"};
  if (style == "/D") return std::to_string(number);
  if ((style == "/r" || style == "/R") && number >= 1 && number <= 10) {
    std::string text = roman[number];
    if (style == "/R")
      for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
    return text;
  }
  // Covers one letter only, so 1 gives "a" and 26 gives "z". Numbers past 26 use repeated letters
  // in PDF and fall through to the failure below.
  if (style == "/a" && number >= 1 && number <= 26) return std::string(1, static_cast<char>('a' + number - 1));
  if (style == "/A" && number >= 1 && number <= 26) return std::string(1, static_cast<char>('A' + number - 1));
  // A style or number outside the tables fails the test here, so a sample that needs more is
  // noticed and not compared with a made-up label.
  ADD_FAILURE() << "no expected text for " << style << " " << number;
  return "?";
}

// Works out each page's label from the ranges qpdf lists, apart from the program's own label code,
// so that the comparison has an independent side.
std::vector<std::string> TheirLabels(const Json& report) {
  const int count = static_cast<int>(report["pages"].size());
  std::vector<std::string> labels;
  const Json& ranges = report["pagelabels"];
  for (int page = 0; page < count; ++page) {
    // The last range that starts at or before the page wins. The loop overwrites earlier matches,
    // so it relies on the ranges being listed in ascending order of index.
    const Json* range = nullptr;
    for (const Json& candidate : ranges)
      if (candidate["index"].get<int>() <= page) range = &candidate;
    // Pages before the first range have no label and are listed by their number.
    if (!range) {
      labels.push_back(std::to_string(page + 1));
      continue;
    }
    const Json& label = (*range)["label"];
    std::string text;
    if (label.contains("/P")) text = label["/P"].get<std::string>().substr(2);  // "u:" text
    // Numbering starts at 1 without St. With St 3 in a range that begins at index 4, the page at
    // index 6 gets 3 + 6 - 4 = 5, which is "v" in style /r.
    const int start = label.contains("/St") ? label["/St"].get<int>() : 1;
    // Without S a label is its prefix alone, and with neither it is empty and the page number
    // stands in for it.
    if (label.contains("/S"))
      text += Styled(label["/S"].get<std::string>(), start + page - (*range)["index"].get<int>());
    labels.push_back(text.empty() ? std::to_string(page + 1) : text);
  }
  return labels;
}

class OutlinesAndLabelsOracleTest : public ::testing::TestWithParam<const char*> {};

// What qpdf reads from the original is the one yardstick. Our reading, qpdf's reading of the saved
// file, the document after the save and a fresh load are each held against it, so an error shared
// by our reader and writer still shows.
TEST_P(OutlinesAndLabelsOracleTest, OutlineAndLabelsMatchQpdfBeforeAndAfterASave) {
  const fs::path sample = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("qpdf");
  const Json original = Qpdf(sample);
  ASSERT_FALSE(original.is_discarded());
  const Outline expected = Theirs(original);
  const std::vector<std::string> expectedLabels = TheirLabels(original);
  // Without items the outline comparisons below would pass by matching empty lists.
  ASSERT_FALSE(expected.empty());

  OpenDocument document;
  ASSERT_TRUE(document.Load(sample));
  EXPECT_EQ(Ours(document), expected);
  EXPECT_TRUE(document.GetPageLabels()->HasLabels());
  EXPECT_EQ(OurLabels(document), expectedLabels);

  KeloTest::ScratchFolder folder;
  const fs::path saved = folder / "saved.pdf";
  SaveContext context;
  ASSERT_EQ(document.Save(saved, false, context), Document::kSaved) << document.GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const Json written = Qpdf(saved);
  EXPECT_EQ(Theirs(written), expected);
  EXPECT_EQ(TheirLabels(written), expectedLabels);
  // The document goes on with the written file and its outline read anew.
  EXPECT_EQ(Ours(document), expected);
  // The saved file is also loaded by a second document, which has no state left from the first and
  // shows what the file alone holds.
  OpenDocument reopened;
  ASSERT_TRUE(reopened.Load(saved));
  EXPECT_EQ(Ours(reopened), expected);
  EXPECT_EQ(OurLabels(reopened), expectedLabels);
}

// A sample added here needs outline items and page labels, as the test asserts both, and labels
// within the tables of Styled.
INSTANTIATE_TEST_SUITE_P(Samples, OutlinesAndLabelsOracleTest,
                         ::testing::Values("pdftex-outlines-labels.pdf", "pagelabels-pdftex.pdf",
                                           "luatex-v16-outlines.pdf", "linearized-xrefstm-xetex.pdf"));

// Three pages and an outline whose objects 10 to 15 are given; the pages are 3, 4 and 5.
std::string ThreePagesWithOutline(const std::vector<std::string>& outline) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 10 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 200 200] >>");
  for (int page = 3; page <= 5; ++page) pdf.AddObject(page, "<< /Type /Page /Parent 2 0 R >>");
  // The first entry becomes object 10, the Outlines dictionary, and the rest follow as items from
  // 11. Numbers 6 to 9 stay unused.
  for (std::size_t i = 0; i < outline.size(); ++i) pdf.AddObject(10 + static_cast<int>(i), outline[i]);
  // Size is one more than the highest object number: five entries fill 10 to 14 and give 15.
  pdf.AddXrefSection("/Size " + std::to_string(10 + outline.size()) + " /Root 1 0 R /Info << /Title (Old) >>");
  return pdf.Bytes();
}

// Outlines whose First/Next chains are sound while Prev, Last, Parent or Count are not: other
// readers list every item, and so must we, and a save must keep them all.
TEST(RepairedOutlineOracleTest, EveryItemTheChainReachesIsReadAndSaved) {
  KELO_REQUIRE_TOOL("qpdf");
  struct Case {
    const char* name;
    std::vector<std::string> objects;
    Outline items;
  };
  // In the first case the chain runs 11, 12, 13 with 14 below 11. By the tree, A's Parent should
  // be 10, its Last 14, and it should have no Prev, while the root's Count should be 4 and not 9.
  // In the second case the links to mend are Prev entries. A's Count of -2 agrees with its two
  // hidden children, so A must stay closed.
  const Case cases[] = {
      {"Prev, Last and Parent crossed, counts wrong",
       {"<< /Type /Outlines /First 11 0 R /Last 11 0 R /Count 9 >>",
        "<< /Title (A) /Parent 13 0 R /Prev 13 0 R /Next 12 0 R /First 14 0 R /Last 12 0 R /Count 1 "
        "/Dest [3 0 R /Fit] >>",
        "<< /Title (B) /Parent 10 0 R /Prev 13 0 R /Next 13 0 R /Dest [4 0 R /Fit] >>",
        "<< /Title (C) /Parent 11 0 R /Prev 11 0 R /A << /S /GoTo /D [5 0 R /Fit] >> >>",
        "<< /Title (E) /Parent 10 0 R /Dest [5 0 R /XYZ 0 0 0] >>"},
       {"0|A|1|open", "1|E|3|open", "0|B|2|open", "0|C|3|open"}},
      {"every Prev names the first item of its level",
       {"<< /Type /Outlines /First 11 0 R /Last 13 0 R /Count 3 >>",
        "<< /Title (A) /Parent 10 0 R /Prev 11 0 R /Next 12 0 R /First 14 0 R /Last 15 0 R /Count -2 "
        "/Dest [3 0 R /Fit] >>",
        "<< /Title (B) /Parent 10 0 R /Prev 11 0 R /Next 13 0 R /Dest [4 0 R /Fit] >>",
        "<< /Title (C) /Parent 10 0 R /Prev 11 0 R /Dest [5 0 R /Fit] >>",
        "<< /Title (A1) /Parent 11 0 R /Prev 14 0 R /Next 15 0 R /Dest [4 0 R /Fit] >>",
        "<< /Title (A2) /Parent 11 0 R /Prev 14 0 R /Dest [5 0 R /Fit] >>"},
       {"0|A|1|closed", "1|A1|2|open", "1|A2|3|open", "0|B|2|open", "0|C|3|open"}},
  };
  KeloTest::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::WriteFile(folder / "in.pdf", ThreePagesWithOutline(c.objects));
    // Confirms the hand-written list against qpdf on the broken file, so that a later mismatch is
    // down to our reading or writing.
    ASSERT_EQ(Theirs(Qpdf(folder / "in.pdf")), c.items);

    OpenDocument document;
    ASSERT_TRUE(document.Load(folder / "in.pdf"));
    // This first use of the outline loads it and makes the mends, so the repairs have to be
    // fetched after it.
    EXPECT_EQ(Ours(document), c.items);
    // The mends are listed among the file's repairs, each naming the entry it set.
    const auto isOutlineMend = [](const FileRepair& repair) {
      return repair.kind == FileRepair::Kind::OutlineRepaired;
    };
    const std::vector<FileRepair> repairs = document.GetPDFFile().GetRepairs();
    EXPECT_TRUE(std::any_of(repairs.begin(), repairs.end(), [&](const FileRepair& repair) {
      return isOutlineMend(repair) && repair.text.find("/Prev") != std::string::npos;
    }));

    // Edited elsewhere, then saved: every bookmark stays, and its links now agree.
    document.GetFileInfo()->SetTitle(L"Edited");
    SaveContext context;
    ASSERT_EQ(document.Save(folder / "out.pdf", false, context), Document::kSaved) << document.GetLastSaveError();
    EXPECT_TRUE(KeloTest::QpdfCheck(folder / "out.pdf"));
    EXPECT_EQ(Theirs(Qpdf(folder / "out.pdf")), c.items);
    OpenDocument reopened;
    ASSERT_TRUE(reopened.Load(folder / "out.pdf"));
    // Has to come before the count below: it loads the outline, and without that the count of
    // mends would be 0 whatever the file held.
    EXPECT_EQ(Ours(reopened), c.items);
    EXPECT_EQ(reopened.GetPDFFile().CountRepairs(FileRepair::Kind::OutlineRepaired), 0u);
  }
}

// An outline whose Next chain comes round cannot be shown; it is kept as it was through a save.
TEST(RepairedOutlineOracleTest, AnOutlineThatComesRoundIsSavedAsRead) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "in.pdf",
                      ThreePagesWithOutline({"<< /Type /Outlines /First 11 0 R /Last 12 0 R /Count 2 >>",
                                             "<< /Title (A) /Parent 10 0 R /Next 12 0 R /Dest [3 0 R /Fit] >>",
                                             "<< /Title (B) /Parent 10 0 R /Prev 11 0 R /Next 11 0 R >>"}));
  // The object as qpdf prints it from the given file. Using one tool on both files makes the texts
  // comparable.
  const auto shown = [](const fs::path& pdf, int number) {
    return KeloTest::RunTool("qpdf", {"--show-object=" + std::to_string(number), pdf.string()}).output;
  };
  OpenDocument document;
  ASSERT_TRUE(document.Load(folder / "in.pdf"));
  // Asking for the outline is what loads it. Item 12's Next leads back to 11, which was already
  // seen, so the load is given up and the outline is set aside.
  ASSERT_FALSE(document.GetOutlines()->HasItems());
  EXPECT_EQ(document.GetPDFFile().CountRepairs(FileRepair::Kind::OutlineSetAside), 1u);
  document.GetFileInfo()->SetTitle(L"Edited");
  SaveContext context;
  ASSERT_EQ(document.SaveTo(folder / "out.pdf", false, context), Document::kSaved) << document.GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(folder / "out.pdf"));
  for (const int number : {10, 11, 12}) EXPECT_EQ(shown(folder / "out.pdf", number), shown(folder / "in.pdf", number));
  const Json objects = KeloTest::QpdfObjectsReport(folder / "out.pdf");
  // The catalog is found through the trailer, so the check does not depend on its number. The
  // Outlines reference must still be 10 0 R, or the three objects compared above would be kept but
  // not used.
  const std::string root = "obj:" + objects["trailer"]["value"]["/Root"].get<std::string>();
  EXPECT_EQ(objects[root]["value"]["/Outlines"], "10 0 R") << objects[root].dump();
}

// Three pages; outline A (open, red, bold) over B and C (closed over E), then D with a URI action.
std::string ThreeLevelFile() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 10 0 R /PageLabels << /Nums [0 << /S /r >>] >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 200 200] >>");
  for (int page = 3; page <= 5; ++page) pdf.AddObject(page, "<< /Type /Page /Parent 2 0 R >>");
  // Count 4 stands for A, B, C and D. E is left out because C is closed, and C's own Count of -1
  // says that opening it would show one more.
  pdf.AddObject(10, "<< /Type /Outlines /First 11 0 R /Last 14 0 R /Count 4 >>");
  pdf.AddObject(11,
                "<< /Title (A) /Parent 10 0 R /Next 14 0 R /First 12 0 R /Last 13 0 R /Count 2 /C [1 0 0] /F 2 "
                "/Dest [3 0 R /Fit] >>");
  pdf.AddObject(12, "<< /Title (B) /Parent 11 0 R /Next 13 0 R /Dest [4 0 R /XYZ 0 100 0] >>");
  // The go-to comes first and the URI hangs from its Next, so this item has page 3 in our listing
  // although its action list does not end there.
  pdf.AddObject(13,
                "<< /Title (C) /Parent 11 0 R /Prev 12 0 R /First 15 0 R /Last 15 0 R /Count -1 "
                "/A << /S /GoTo /D [5 0 R /Fit] /Next << /S /URI /URI (https://example.org/) >> >> >>");
  pdf.AddObject(14, "<< /Title (D) /Parent 10 0 R /Prev 11 0 R /A << /S /URI /URI (https://example.org/d) >> >>");
  pdf.AddObject(15, "<< /Title (E) /Parent 13 0 R /Dest [5 0 R /Fit] >>");
  pdf.AddXrefSection("/Size 16 /Root 1 0 R /Info << /Title (Old) /Trapped /True >>");
  return pdf.Bytes();
}

// "marker depth title page" per item of mutool's outline listing: "|" a leaf, "-" open, "+" closed.
std::vector<std::string> Mutool(const fs::path& pdf) {
  const auto result = KeloTest::RunTool("mutool", {"show", pdf.string(), "outline"});
  EXPECT_TRUE(result.Succeeded()) << result;
  std::vector<std::string> lines;
  // The groups are the marker, the tabs, the title and the page. One tab means depth 0, hence the
  // length less one below. An item without a page link, such as one with a URI, leaves the last
  // group unmatched and is listed with page 0.
  const std::regex line("([|+-])(\\t+)\"([^\"]*)\"(?:\\t#page=(\\d+))?");
  for (auto it = std::sregex_iterator(result.output.begin(), result.output.end(), line); it != std::sregex_iterator();
       ++it) {
    lines.push_back((*it)[1].str() + " " + std::to_string((*it)[2].length() - 1) + " " + (*it)[3].str() + " " +
                    ((*it)[4].matched ? (*it)[4].str() : "0"));
  }
  return lines;
}

class EditedOutlineOracleTest : public ::testing::Test {
 protected:
  // Loads the three-level file before each test, so every test starts from the same outline with
  // no edits.
  void SetUp() override {
    KELO_REQUIRE_TOOL("qpdf");
    KELO_REQUIRE_TOOL("mutool");
    source_ = folder_ / "three.pdf";
    KeloTest::WriteFile(source_, ThreeLevelFile());
    ASSERT_TRUE(document_.Load(source_));
  }
  // Saved to a copy: the document keeps its file and its history.
  fs::path SaveCopy(const std::string& name) {
    SaveContext context;
    EXPECT_EQ(document_.SaveTo(folder_ / name, false, context), Document::kSaved) << document_.GetLastSaveError();
    EXPECT_TRUE(KeloTest::QpdfCheck(folder_ / name));
    return folder_ / name;
  }

 public:
  // Fetched anew at each use, as the document replaces its outline when it loads or saves. Nodes
  // taken from it are good only until then.
  PDFOutlineHierarchy& Tree() { return *document_.GetOutlines(); }
  // Applies the step first, because pushing hands its ownership to the history and leaves this
  // pointer empty. Each later step has to be built after the earlier one was applied, since a
  // group takes its values when it is built.
  void Do(std::unique_ptr<RollableAction> action) {
    action->Apply(&document_);
    document_.GetActionHistory().Push(std::move(action));
  }

 protected:
  KeloTest::ScratchFolder scratch_;
  // A reference into scratch_, which must therefore stay declared above it.
  const fs::path& folder_ = scratch_.Path();
  fs::path source_;

 public:
  // Public, like Tree and Do, because the edits are lambdas outside the class that reach the
  // document through the fixture.
  OpenDocument document_;
};

// Edits on a freshly loaded outline: the groups they push, what qpdf then reads and what mutool
// lists. (A save ends the history, so each run starts from the file.)
struct OutlineEdit {
  const char* name;
  // Takes the fixture and finds its items from the root each time, since one edit runs three
  // times, each on a newly loaded tree.
  std::function<void(EditedOutlineOracleTest&)> edit;
  Outline qpdf;
  std::vector<std::string> mutool;
};

// Runs each edit three times from the source file: saved as edited, saved after undoing
// everything, and saved after undoing and redoing everything.
TEST_F(EditedOutlineOracleTest, EachEditAndItsUndoAreWhatQpdfAndMutoolRead) {
  const Outline original = {"0|A|1|open", "1|B|2|open", "1|C|3|closed", "2|E|3|open", "0|D|0|open"};
  const std::vector<std::string> originalMutool = {"- 0 A 1", "| 1 B 2", "+ 1 C 3", "| 2 E 3", "| 0 D 0"};
  ASSERT_EQ(Ours(document_), original);
  const fs::path loaded = SaveCopy("loaded.pdf");
  EXPECT_EQ(Theirs(Qpdf(loaded)), original);
  EXPECT_EQ(Mutool(loaded), originalMutool);

  const OutlineEdit edits[] = {
      {"a new item after E under the closed C, with title, colour, flags and a go-to chain",
       [](EditedOutlineOracleTest& t) {
         Item* c = t.Tree().GetRoot()->GetFirstChild()->GetFirstChild()->GetNext();
         // E is C's only child, so the new item goes behind it. C is closed: its Count goes from
         // -1 to -2, while A's 2 and the root's 4 stay, because nothing more becomes visible.
         t.Do(t.Tree().InsertItem(c, c->GetFirstChild()));
         // The node is in the tree only once the insert has been applied, so it cannot be fetched
         // earlier.
         Item* added = c->GetLastChild();
         t.Do(t.Tree().SetTitle(added, L"N\u00e9w"));
         t.Do(t.Tree().SetColor(added, 0x0000FF00u));
         t.Do(t.Tree().SetFlags(added, 1));
         PDFActionTree go(t.document_.GetPDFFile(), t.document_.GetRoot().get());
         go.AddGoTo(CPDF_Destination(PDFObjectReference(4, 0), CPDF_Destination::kFit));
         go.AddURI("https://example.org/n");
         // Writes the list's actions as new objects at once. The go-to leads and names object 4,
         // the second page, which is why the item is listed with page 2.
         t.Do(t.Tree().SetAction(added, go));
       },
       {"0|A|1|open", "1|B|2|open", "1|C|3|closed", "2|E|3|open", "2|N\xC3\xA9w|2|open", "0|D|0|open"},
       {"- 0 A 1", "| 1 B 2", "+ 1 C 3", "| 2 E 3", "| 2 N\xC3\xA9w 2", "| 0 D 0"}},
      {"D moved to the front under B, then C removed with its subtree",
       [](EditedOutlineOracleTest& t) {
         Item* a = t.Tree().GetRoot()->GetFirstChild();
         // Without a previous item D goes first under B, which had no children and now shows as
         // open. B's Count becomes 1 and A's goes from 2 to 3. The root's stays 4, as D leaves one
         // visible place and takes another.
         t.Do(t.Tree().MoveItem(a->GetFirstChild(), nullptr, a->GetNext()));
         // After the move B is still A's first child and C the one after it. Removing the closed C
         // takes one visible item away, so A's Count goes from 3 to 2 and the root's from 4 to 3.
         // E was hidden and does not count.
         t.Do(t.Tree().RemoveItem(a->GetFirstChild()->GetNext()));
       },
       {"0|A|1|open", "1|B|2|open", "2|D|0|open"},
       {"- 0 A 1", "- 1 B 2", "| 2 D 0"}},
      {"C opened, then moved to the top after D",
       [](EditedOutlineOracleTest& t) {
         Item* a = t.Tree().GetRoot()->GetFirstChild();
         Item* c = a->GetFirstChild()->GetNext();
         // Takes effect at once: C's Count turns from -1 to 1, A's becomes 3 and the root's 5. The
         // move then carries two visible items, C and E, so A drops to 1 while the root keeps 5.
         t.Tree().Expand(c);
         t.Do(t.Tree().MoveItem(nullptr, a->GetNext(), c));
       },
       {"0|A|1|open", "1|B|2|open", "0|D|0|open", "0|C|3|open", "1|E|3|open"},
       {"- 0 A 1", "| 1 B 2", "| 0 D 0", "- 0 C 3", "| 1 E 3"}},
  };
  // Names the output files and picks out the edit that expands C, so the test for 3 below has to
  // follow any change in the order of the edits.
  int run = 0;
  for (const OutlineEdit& edit : edits) {
    SCOPED_TRACE(edit.name);
    ++run;
    // Loading again gives a new tree and drops the changes of the run before, the expanded C among
    // them.
    ASSERT_TRUE(document_.Load(source_));
    edit.edit(*this);
    const fs::path edited = SaveCopy("edited" + std::to_string(run) + ".pdf");
    EXPECT_EQ(Theirs(Qpdf(edited)), edit.qpdf);
    EXPECT_EQ(Mutool(edited), edit.mutool);
    // The outline is read anew after the save and still shows the edit.
    EXPECT_EQ(Ours(document_), edit.qpdf);

    ASSERT_TRUE(document_.Load(source_));
    // Repeated on the new tree because undoing needs a history with these steps in it.
    edit.edit(*this);
    while (document_.GetActionHistory().CanUndo()) document_.GetActionHistory().Undo(&document_);
    const fs::path undone = SaveCopy("undone" + std::to_string(run) + ".pdf");
    // Expanding is no undoable step: the undone C stays open where it was expanded.
    if (run == 3) {
      // C is open here, in contrast to the original, but its place under A and its child E must be
      // back.
      EXPECT_EQ(Theirs(Qpdf(undone)), (Outline{"0|A|1|open", "1|B|2|open", "1|C|3|open", "2|E|3|open", "0|D|0|open"}));
    } else {
      EXPECT_EQ(Theirs(Qpdf(undone)), original);
      EXPECT_EQ(Mutool(undone), originalMutool);
    }

    ASSERT_TRUE(document_.Load(source_));
    edit.edit(*this);
    while (document_.GetActionHistory().CanUndo()) document_.GetActionHistory().Undo(&document_);
    while (document_.GetActionHistory().CanRedo()) document_.GetActionHistory().Redo(&document_);
    // Redo applies the groups as they were built, with no new calculation, so the result must be
    // the first run's outline, counts included.
    EXPECT_EQ(Theirs(Qpdf(SaveCopy("redone" + std::to_string(run) + ".pdf"))), edit.qpdf);
  }
}

TEST_F(EditedOutlineOracleTest, AnOutlineEmptiedByEditsIsLeftOutOfTheFile) {
  while (Item* top = Tree().GetRoot()->GetFirstChild()) Do(Tree().RemoveItem(top));
  // Two removals empty the tree, as A takes B, C and E with it and D follows. Each round asks for
  // the first child again, because the node just removed is no longer there.
  const fs::path saved = SaveCopy("empty.pdf");
  // Object 1 is the catalog in the source file, so this check relies on the save keeping its
  // number.
  const auto catalog = KeloTest::RunTool("qpdf", {"--show-object=1", saved.string()});
  EXPECT_EQ(catalog.output.find("/Outlines"), std::string::npos) << catalog.output;
  // The document goes on with a new empty outline, written once it has items again.
  ASSERT_FALSE(Tree().HasItems());
  Do(Tree().InsertItem(nullptr, nullptr));
  Do(Tree().SetTitle(Tree().GetRoot()->GetFirstChild(), L"Z"));
  // The new item has a title but neither Dest nor A, so it is listed with page 0, and it counts as
  // open because it has no children.
  EXPECT_EQ(Theirs(Qpdf(SaveCopy("again.pdf"))), (Outline{"0|Z|0|open"}));
}

TEST_F(EditedOutlineOracleTest, PdfinfoShowsTheInformationWrittenAtASave) {
  KELO_REQUIRE_TOOL("pdfinfo");
  FileInfo& info = *document_.GetFileInfo();
  EXPECT_EQ(info.GetTitle(), L"Old");
  EXPECT_EQ(info.GetTrapped(), L"True");
  // The Chinese characters lie outside PDFDocEncoding, so this title must be written as Unicode
  // text, while the author below is plain ASCII.
  info.SetTitle(L"Caf\u00e9 \u4e2d\u6587");
  info.SetAuthor(L"Ann Author");
  info.SetSubject(L"Outlines");
  // Setting an empty text must leave the field out of the file, which is why Keywords is expected
  // to be absent below.
  info.SetKeywords(L"");
  document_.SetAuthorInfo({L"", L"Kelo PDF 5", L""});
  fs::path saved;
  {
    // A zone with minutes in its offset: the dates must carry it whole.
    KeloTest::ScopedEnv zone("TZ", "IST-5:30");
    // Saved while the zone is in force, because the dates are written during the save. POSIX zone
    // texts count westward, so -5:30 means five and a half hours ahead of UTC and appears as
    // +05'30'.
    saved = SaveCopy("info.pdf");
  }
  const auto shown = KeloTest::RunTool("pdfinfo", {"-isodates", saved.string()});
  ASSERT_TRUE(shown.Succeeded()) << shown;
  // The value pdfinfo shows for a field; "<absent>" without the field.
  const auto field = [&shown](const std::string& name) -> std::string {
    std::smatch match;
    // The name has to stand at the start of a line, so it is not found inside another field's
    // value.
    const std::regex line("(^|\\n)" + name + ":\\s+([^\\n]*)");
    return std::regex_search(shown.output, match, line) ? match[2].str() : "<absent>";
  };
  EXPECT_EQ(field("Title"), "Caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(field("Author"), "Ann Author");
  EXPECT_EQ(field("Subject"), "Outlines");
  EXPECT_EQ(field("Keywords"), "<absent>");
  EXPECT_EQ(field("Creator"), "Kelo PDF 5");
  EXPECT_EQ(field("Producer"), "Kelo PDF 5");
  EXPECT_EQ(field("PDF version"), "1.7");
  // The dates with their zone offsets, as the document wrote them.
  const std::wstring written = info.GetModDate();
  // "D:", fourteen digits and a seven-character offset such as +05'30' make 23. A shorter text
  // would make the substr calls below throw.
  ASSERT_GE(written.size(), 23u);
  const std::string date(written.begin(), written.end());
  // Skips the leading "D:" and cuts year, month, day, hour, minute and second at fixed places, to
  // give the form pdfinfo prints with -isodates.
  const std::string iso = date.substr(2, 4) + "-" + date.substr(6, 2) + "-" + date.substr(8, 2) + "T" +
                          date.substr(10, 2) + ":" + date.substr(12, 2) + ":" + date.substr(14, 2);
  EXPECT_EQ(date.substr(16), "+05'30'");
  EXPECT_EQ(field("ModDate"), iso + "+05:30") << date;
  // The source file has no CreationDate, so the save must fill it in, with the same moment as
  // ModDate.
  EXPECT_EQ(field("CreationDate"), iso + "+05:30") << date;
  // Trapped goes back as the name it was read as.
  const Json objects = KeloTest::QpdfObjectsReport(saved);
  const std::string infoKey = "obj:" + objects["trailer"]["value"]["/Info"].get<std::string>();
  // In this report a name keeps its slash and a text string starts with "u:", so "/True" shows
  // that the entry was not turned into a string.
  EXPECT_EQ(objects[infoKey]["value"]["/Trapped"], "/True") << objects[infoKey].dump();
}

}  // namespace
}  // namespace outlines_labels_oracle_test
}  // namespace Core
