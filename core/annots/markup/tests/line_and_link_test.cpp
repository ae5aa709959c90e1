// Lines (points, endings, leader length, rectangle, the end-point action), links (actions,
// destinations, highlighting, border) and running Hide and Named actions.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/annots/annotations/border_style.h"
#include "core/annots/markup/field_widget_lookup.h"
#include "core/annots/markup/hide_action_step.h"
#include "core/annots/markup/line_annotation.h"
#include "core/annots/markup/link_annotation.h"
#include "core/annots/markup/move_point_of_line_annotation_action.h"
#include "core/annots/markup/named_action_step.h"
#include "core/annots/markup/tests/markup_test_document.h"
#include "core/content/elements/pe_subpath.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/actions/pdf_action_hide.h"
#include "core/document/actions/pdf_action_named.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/names/destination.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace line_and_link_test {
namespace {

using KeloTest::MarkupPdf;

// Loads small PDFs built as text and checks either the objects in memory or the dictionary that a
// save has written. The cases of a test share one document_, so each case opens its own PDF before
// it looks at the manager.
class LineAndLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { PDFCore::Initialize({}, "", L""); }

  AnnotationsManager& Open(const std::string& annots, const std::vector<std::string>& bodies,
                           const std::string& catalogExtra = {}) {
    std::string pdf = MarkupPdf(annots, bodies);
    if (!catalogExtra.empty()) {
      const std::string catalog = "<< /Type /Catalog /Pages 2 0 R";
      // Built by hand to get more entries into the catalog. Objects 1 to 4 are the catalog, the
      // page tree, the page and its Annots array, so the first of `bodies` is object 5, the number
      // the helpers below ask for.
      pdf = KeloTest::BuildPdf([&] {
        std::vector<std::string> all = {
            catalog + " " + catalogExtra + " >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots 4 0 R >>", "[" + annots + "]"};
        all.insert(all.end(), bodies.begin(), bodies.end());
        return all;
      }());
    }
    // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
    EXPECT_TRUE(document_.OpenText(folder_ / "in.pdf", pdf));
    return document_.Manager();
  }
  // Null when the entry did not become a markup or is not a line, so callers assert on the result
  // before using it.
  std::shared_ptr<LineAnnotation> LoadLine(const std::string& entries) {
    AnnotationsManager& manager = Open("5 0 R", {"<< /Type /Annot /Subtype /Line " + entries + " >>"});
    return manager.GetMarkups().empty() ? nullptr : std::dynamic_pointer_cast<LineAnnotation>(manager.GetMarkups()[0]);
  }
  // The link is object 5 and `more` follows from object 6 on, which is how `entries` can refer to
  // those bodies by number.
  std::shared_ptr<LinkAnnotation> LoadLink(const std::string& entries, const std::vector<std::string>& more = {},
                                           const std::string& catalogExtra = {}) {
    std::vector<std::string> bodies = {"<< /Type /Annot /Subtype /Link /Rect [10 10 50 30] " + entries + " >>"};
    bodies.insert(bodies.end(), more.begin(), more.end());
    AnnotationsManager& manager = Open("5 0 R", bodies, catalogExtra);
    return manager.GetLinks().empty() ? nullptr : std::dynamic_pointer_cast<LinkAnnotation>(manager.GetLinks()[0]);
  }
  // Saves, reopens and looks an object up by number with generation 0, so a check sees what
  // reached the file and not the state in memory. Null when saving fails or the object is no
  // dictionary.
  const PDFObjectDictionary* Saved(int number) {
    // The counter gives each save within a test its own file name.
    if (!document_.SaveAndReopen(folder_ / ("saved-" + std::to_string(++saves_) + ".pdf"))) return nullptr;
    const PDFObject* object = document_.Get().GetPDFFile().LoadObjByRef(PDFObjectReference(number, 0));
    return object && object->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(object) : nullptr;
  }
  // The points of the line's drawn path, in order.
  static std::vector<Math::Point> PathPoints(const LineAnnotation& line) {
    std::vector<Math::Point> points;
    if (!line.GetAppearance()) return points;
    auto form = std::dynamic_pointer_cast<XObjectForm>(line.GetAppearance()->GetXObject());
    if (!form) return points;
    // Children that are not vector paths are passed over, so an appearance without paths gives an
    // empty list just as a line without an appearance does.
    for (std::size_t i = 0; i < form->GetContent()->GetCount(); ++i) {
      const auto* path = dynamic_cast<const VectorImage*>(form->GetContent()->GetChild(i));
      if (path && path->GetPath()) path->GetPath()->CollectPoints(points);
    }
    return points;
  }

  KeloTest::ScratchFolder folder_;
  KeloTest::MarkupDocument document_;
  int saves_ = 0;
};

TEST_F(LineAndLinkTest, LinesReadTheirPointsEndingsAndLeaderLength) {
  struct Case {
    const char* entries;
    Math::Point start, end;
    const char* first;
    const char* second;
    int leader;
    std::size_t pathPoints;  // 2 for the line, 3 more per open arrow
  };
  // Circle and Square are read as endings but add no points to the path. Without L the line runs
  // across Rect from top left to bottom right, here (20, 90) to (60, 30). An L of three numbers is
  // not used in part: the points become (0, 0) and (20, 20). LL 2.7 is cut to 2.
  const Case cases[] = {
      {"/Rect [0 0 200 200] /L [100 200 300 400] /LE [/OpenArrow /OpenArrow] /LL 10",
       {100, 200},
       {300, 400},
       "OpenArrow",
       "OpenArrow",
       10,
       8},
      {"/Rect [0 0 200 200] /L [10 10 50 50] /LL 5", {10, 10}, {50, 50}, "None", "None", 5, 2},
      {"/Rect [0 0 200 200] /L [10 10 50 50] /LE [/None /OpenArrow] /LL 5",
       {10, 10},
       {50, 50},
       "None",
       "OpenArrow",
       5,
       5},
      {"/Rect [0 0 200 200] /L [10 10 50 50] /LE [/Circle /Square] /LL 5",
       {10, 10},
       {50, 50},
       "Circle",
       "Square",
       5,
       2},
      {"/Rect [20 30 60 90] /LE [/OpenArrow /OpenArrow]", {20, 90}, {60, 30}, "OpenArrow", "OpenArrow", 0, 2},
      {"/Rect [0 0 200 200] /L [1 2 3] /LL 2.7", {0, 0}, {20, 20}, "None", "None", 2, 2},
      {"/Rect [0 0 200 200] /L [5 5 5 5] /LE [/OpenArrow /OpenArrow] /LL 10",
       {5, 5},
       {5, 5},
       "OpenArrow",
       "OpenArrow",
       10,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto line = LoadLine(c.entries);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetStart(), c.start);
    EXPECT_EQ(line->GetEnd(), c.end);
    EXPECT_EQ(line->GetEndings(), (LineAnnotation::Endings{c.first, c.second}));
    EXPECT_EQ(line->GetLeaderLength(), c.leader);
    // Two open arrows give 2 + 3 + 3 = 8 points. Arrows need both a leader length and a line that
    // has a direction: the case without LL and the one with equal end points name two arrows and
    // still give 2.
    EXPECT_EQ(PathPoints(*line).size(), c.pathPoints);
    EXPECT_FALSE(line->IsModified()) << "an appearance built at load is no edit";
  }
}

TEST_F(LineAndLinkTest, ArrowArmsAndRectangleFollowTheLeaderLength) {
  auto line = LoadLine("/Rect [0 0 200 200] /L [0 0 100 0] /LE [/OpenArrow /OpenArrow] /LL 10 /BS << /W 1 >>");
  ASSERT_TRUE(line);
  // The points stay as loaded, but setting them makes the line work out its own rectangle in place
  // of the one from the file.
  line->SetPoints(0, 0, 100, 0);
  // Left, top, right, bottom: margin 10 plus width 1 puts 11 on each side of the points (0, 0) and
  // (100, 0).
  EXPECT_EQ(line->GetRect(), Math::Rectangle(-11, 11, 111, -11));
  const std::vector<Math::Point> points = PathPoints(*line);
  // Points 0 and 1 are the line, 2 to 4 the start arrow and 5 to 7 the end arrow. The tip is the
  // middle point of each arrow, at 3 and 6.
  ASSERT_EQ(points.size(), 8u);
  // Start arms: (10, 0) turned by ±15 degrees about the start.
  const float c = 10.0f * std::cos(15.0f * 3.14159265f / 180.0f);
  // The arms reach about 9.66 along the line and 2.59 across it.
  const float s = 10.0f * std::sin(15.0f * 3.14159265f / 180.0f);
  EXPECT_NEAR(points[2].x, c, 1e-3f);
  // Which arm comes first is left open; the check on point 4 only asks that it lies on the other
  // side of the line.
  EXPECT_NEAR(std::abs(points[2].y), s, 1e-3f);
  EXPECT_EQ(points[3], Math::Point(0, 0));
  EXPECT_NEAR(points[4].x, c, 1e-3f);
  EXPECT_NEAR(points[4].y, -points[2].y, 1e-3f);
  EXPECT_EQ(points[6], Math::Point(100, 0));

  // Margin 10 and width 2; without a border style the width is 1; the order of the points does not matter.
  line->SetBorderStyle(std::make_shared<BorderStyle>(2.0f));
  line->SetLine(100, 100, 50, 150);
  // Now 12 on each side: 50 - 12 = 38, 150 + 12 = 162, 100 + 12 = 112 and 100 - 12 = 88.
  EXPECT_EQ(line->GetRect(), Math::Rectangle(38, 162, 112, 88));
  line->SetLine(50, 150, 100, 100);
  EXPECT_EQ(line->GetRect(), Math::Rectangle(38, 162, 112, 88));
  line->SetBorderStyle(nullptr);
  line->SetLine(100, 100, 50, 150);
  EXPECT_EQ(line->GetRect(), Math::Rectangle(39, 161, 111, 89));

  // The end-point action, built before the change.
  CMove_PointOfLineAnnotation_Action action(0, 0, line, {0, 0}, {40, 0});
  action.Apply(nullptr);
  EXPECT_EQ(line->GetEnd(), Math::Point(40, 0));
  EXPECT_EQ(action.GetApplyLocation().point, Math::Point(20, 0));
  // The action took (100, 100) and (50, 150) as its old points when it was built, so these must
  // come back, not the points set at the start of the test.
  action.Revert(nullptr);
  EXPECT_EQ(line->GetStart(), Math::Point(100, 100));
  EXPECT_EQ(line->GetEnd(), Math::Point(50, 150));
  // (100 + 50) / 2 = 75 and (100 + 150) / 2 = 125.
  EXPECT_EQ(action.GetRevertLocation().point, Math::Point(75, 125));
}

TEST_F(LineAndLinkTest, ALineIsRewrittenOnlyAfterAnEditAndKeepsItsUnreadEntries) {
  auto line = LoadLine(
      "/Rect [0 0 200 200] /L [10 10 100 100] /LE [/OpenArrow /None] /LL 4 /LLE 3 /Cap true /Measure << /Type "
      "/Measure >> /BS << /W 2 /S /D /D [4 2] >> /IC [1 0 0]");
  ASSERT_TRUE(line);
  auto target =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(50, 50), Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
  auto renderTarget = std::make_shared<Graphics::BitmapRenderTarget>(target, Graphics::RuntimeMode::Software);
  // The pixels are not looked at; drawing matters here for what it might do to the line's modified
  // flag and appearance.
  renderTarget->BeginPaint();
  line->Draw(DrawContext(renderTarget), false);
  renderTarget->EndPaint();
  EXPECT_FALSE(line->IsModified()) << "drawing is no edit";
  {
    // Dashed: the line and its arm alike, one path.
    auto form = std::dynamic_pointer_cast<XObjectForm>(line->GetAppearance()->GetXObject());
    ASSERT_TRUE(form && form->GetContent()->GetCount() == 1u);
    const auto* path = dynamic_cast<const VectorImage*>(form->GetContent()->GetChild(0));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->GetParams().Extras().dashArray, (std::vector<float>{4, 2}));
    EXPECT_EQ(path->GetParams().lineWidth, 2.0f);
    // 2 for the line and 3 for the single open arrow at its start.
    EXPECT_EQ(PathPoints(*line).size(), 5u);
  }
  // Comparing the pointers catches a rebuild even when the new appearance would look the same.
  const auto appearance = line->GetAppearance();
  line->Draw(DrawContext(renderTarget), false);
  EXPECT_EQ(line->GetAppearance(), appearance) << "drawing does not build the appearance again";

  // This edit is what makes the next save rewrite the line.
  line->SetPoints(20, 20, 120, 20);
  const PDFObjectDictionary* written = Saved(5);
  ASSERT_TRUE(written);
  EXPECT_EQ(static_cast<const PDFObjectArray*>(written->Get("L"))->GetFloats(nullptr),
            (std::vector<float>{20, 20, 120, 20}));
  // These would be lost if the dictionary were written from the line's own entries alone instead
  // of over the loaded one.
  for (const char* kept : {"LLE", "Cap", "Measure", "IC"}) EXPECT_TRUE(written->Get(kept)) << kept;
  const PDFObject* style = written->Get("BS");
  ASSERT_TRUE(style && style->GetType() == EPOT_Dictionary);
  EXPECT_EQ(
      static_cast<const PDFObjectArray*>(static_cast<const PDFObjectDictionary*>(style)->Get("D"))->GetFloats(nullptr),
      (std::vector<float>{4, 2}));

  // A new line from the tool.
  auto created = LineAnnotation::CreateLineAnnotation(document_.Repository(), nullptr);
  // Fits the points (0, 0) and (20, 20) widened by margin 10 and width 1: -11 and 31 on both axes.
  EXPECT_EQ(created->GetRect(), Math::Rectangle(-11, 31, 31, -11));
  EXPECT_EQ(created->GetSubject(), L"Line");
  EXPECT_EQ(created->GetEndings(), (LineAnnotation::Endings{"None", "None"}));
  EXPECT_EQ(created->GetMargin(), 10);
}

// Four links, each in a PDF of its own: a chain of actions beside a destination, a chain that
// loops, a destination by name, and a border given as an array.
TEST_F(LineAndLinkTest, LinksReadTheirActionOrDestinationHighlightingAndBorder) {
  {
    auto link = LoadLink("/A << /S /URI /URI (https://example.org/) /Next 6 0 R >> /Dest [3 0 R /XYZ 0 200 0]",
                         {"<< /S /Named /N /NextPage /Next 7 0 R >>", "<< /S /Named /N /LastPage >>"});
    ASSERT_TRUE(link);
    // The link's own action, then objects 6 and 7 reached through Next.
    EXPECT_EQ(link->GetActions()->GetActions().size(), 3u);
    EXPECT_FALSE(link->GetDestination()) << "with A, Dest is not read";
    EXPECT_EQ(link->GetHighlightMode(), LinkAnnotation::kNone);
    EXPECT_EQ(link->GetBorderWidth(), 1.0f);
    // The change forces a rewrite; only then does the file show that Dest is gone, that A was kept
    // and that H is written.
    link->SetHighlightMode(LinkAnnotation::kPush);
    const PDFObjectDictionary* written = Saved(5);
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->Get("A"));
    EXPECT_FALSE(written->Get("Dest"));
    EXPECT_EQ(static_cast<const PDFObjectName*>(written->Get("H"))->GetName(), "P");
  }
  {
    // Next leading back to the first action: the link's entry stays as read.
    AnnotationsManager& manager =
        Open("5 0 R", {"<< /Subtype /Link /Rect [0 0 10 10] /A 6 0 R >>", "<< /S /Named /N /NextPage /Next 6 0 R >>"});
    // Object 6 names itself as Next, so no link is listed; the count shows that the entry is still
    // held.
    EXPECT_TRUE(manager.GetLinks().empty());
    EXPECT_EQ(manager.GetKeptEntryCount(), 1u);
  }
  {
    // Object 6 is the PA action, 7 the quad points and 8 the destination that the catalog's name
    // tree lists under Chapter1. That destination points at object 3, the page.
    auto link = LoadLink("/Dest (Chapter1) /H /X /BS << /W 0 >> /PA 6 0 R /QuadPoints 7 0 R",
                         {"<< /S /URI /URI (x) >>", "[10 10 10 30 50 10 50 30]", "[3 0 R /Fit]"},
                         "/Names << /Dests << /Names [(Chapter1) 8 0 R] >> >>");
    ASSERT_TRUE(link);
    ASSERT_TRUE(link->GetDestination());
    EXPECT_EQ(link->GetDestination()->GetPageObject()->GetNumber(), 3);
    // X is no highlighting the link knows, so it reads as none, like an absent H.
    EXPECT_EQ(link->GetHighlightMode(), LinkAnnotation::kNone);
    // A width of 0 has to stay 0 and not turn into the default of 1.
    EXPECT_EQ(link->GetBorderWidth(), 0.0f);
    EXPECT_FALSE(link->GetURIAction()) << "a PA reference is not read";
    ASSERT_TRUE(link->GetQuadPoints());
    EXPECT_EQ(link->GetQuadPoints()->Size(), 8u);
  }
  {
    // The third element is the width and the inner array the dash pattern; with that array present
    // the style reads as dashed.
    auto link = LoadLink("/Border [0 0 2 [3 1]]");
    ASSERT_TRUE(link && link->GetBorderStyle());
    EXPECT_EQ(link->GetBorderStyle()->GetStyle(), BorderStyle::kDashed);
    EXPECT_EQ(link->GetBorderStyle()->GetWidth(), 2.0f);
    EXPECT_EQ(link->GetBorderStyle()->GetDashArray(), (std::vector<float>{3, 1}));
    // Not modified: not rewritten, still listed.
    const PDFObjectDictionary* written = Saved(5);
    // Neither the border read from the array nor the default highlighting may leak into the file
    // as BS or H.
    ASSERT_TRUE(written);
    EXPECT_FALSE(written->Get("BS"));
    EXPECT_FALSE(written->Get("H"));
  }
}

// A form of two fields, each with widgets, and one free annotation by reference.
class FakeForm : public IFieldWidgetLookup {
 public:
  // Two widgets to a field show whether an action reaches both of them and not just the first.
  FakeForm() {
    for (const wchar_t* name : {L"Text1", L"A", L"B"}) {
      fields_[name] = {std::make_shared<Annotation>(nullptr, Annotation::kWidget),
                       std::make_shared<Annotation>(nullptr, Annotation::kWidget)};
    }
    // Hidden from the start, so the case that shows it changes the last digit, and HideAll can
    // leave it out.
    free_->SetVisible(false);
  }
  // An unknown name gives an empty list, which the case with the name Nobody relies on.
  std::vector<std::shared_ptr<Annotation>> FindWidgetsOfField(const std::wstring& fullName) override {
    const auto found = fields_.find(fullName);
    return found == fields_.end() ? std::vector<std::shared_ptr<Annotation>>{} : found->second;
  }
  // Compares the number alone; 9 is where the test below places the free annotation in its PDF.
  std::shared_ptr<Annotation> FindAnnotation(const PDFObjectReference& reference) override {
    return reference.GetNumber() == 9 ? free_ : nullptr;
  }
  // "Text1 A B free" as shown (1) or hidden (0), widget by widget.
  std::string Visibility() const {
    std::string text;
    // The names are listed by hand because walking the map would give the order A, B, Text1.
    for (const wchar_t* name : {L"Text1", L"A", L"B"}) {
      for (const auto& widget : fields_.at(name)) text += widget->IsVisible() ? '1' : '0';
      text += ' ';
    }
    return text + (free_->IsVisible() ? '1' : '0');
  }
  void HideAll() {
    for (auto& [name, widgets] : fields_) {
      for (auto& widget : widgets) widget->SetVisible(false);
    }
  }

 private:
  std::map<std::wstring, std::vector<std::shared_ptr<Annotation>>> fields_;
  std::shared_ptr<Annotation> free_ = std::make_shared<Annotation>(nullptr, Annotation::kText);
};

TEST_F(LineAndLinkTest, HideAndNamedRunAgainstAFormAndAView) {
  struct HideCase {
    const char* action;
    bool startHidden;
    const char* visibility;
  };
  // Without H the action hides, with H false it shows. The cases with H false start hidden and the
  // others shown, so a change stands out in the digits. An empty T touches nothing. In the fourth
  // case the direct dictionary, the number and the unknown name are passed over, and B after them
  // is still hidden.
  const HideCase hides[] = {
      {"<< /S /Hide /T (Text1) >>", false, "00 11 11 0"},
      {"<< /S /Hide /T [(A) (B)] /H false >>", true, "00 11 11 0"},
      {"<< /S /Hide /T [] /H false >>", true, "00 00 00 0"},
      {"<< /S /Hide /T [<< /Subtype /Widget >> 12 (Nobody) (B)] >>", false, "11 11 00 0"},
      {"<< /S /Hide /T [9 0 R] /H false >>", true, "00 00 00 1"},
      {"<< /S /Hide /T <FEFF00540065007800740031> /H false >>", true, "11 00 00 0"},
  };
  // The actions are objects 5 on; object 9 is the free annotation, 10 the named action.
  std::vector<std::string> bodies;
  for (const HideCase& c : hides) bodies.push_back(c.action);
  // Indexes 4 and 5 are objects 9 and 10, so these two insertions push the last two Hide actions
  // on to objects 11 and 12. The order matters: the second index counts on the first insertion.
  bodies.insert(bodies.begin() + 4, "<< /Subtype /Square /Rect [0 0 1 1] >>");
  bodies.insert(bodies.begin() + 5, "<< /S /Named /N (NextPage) >>");
  // The page lists no annotations; the objects are reached by their numbers alone.
  Open("", bodies);
  PDFFile& file = document_.Get().GetPDFFile();
  int number = 5;
  for (const HideCase& c : hides) {
    // Steps over objects 9 and 10: the numbers used are 5, 6, 7, 8, 11 and 12.
    if (number == 9) number = 11;
    SCOPED_TRACE(c.action);
    // A new form for each case, so that none sees what the one before it hid or showed.
    FakeForm form;
    if (c.startHidden) form.HideAll();
    const PDFObjectReference reference(number++, 0);
    PDFActionHide action(file, document_.Get().GetRoot().get(), CPDF_Dictionary(reference));
    RunHideAction(action, form, &file);
    EXPECT_EQ(form.Visibility(), c.visibility);
  }

  struct NamedCase {
    const char* name;
    int current;
    std::optional<int> page;
  };
  // Run with five pages, 0 to 4, so the steps stop at 4 and at 0. Names are matched by case:
  // nextpage goes nowhere.
  const NamedCase named[] = {
      {"NextPage", 0, 1},
      {"NextPage", 4, 4},
      {"PrevPage", 2, 1},
      {"PrevPage", 0, 0},
      {"FirstPage", 3, 0},
      {"LastPage", 0, 4},
      {"PrintSelf", 2, std::nullopt},
      {"nextpage", 2, std::nullopt},
      {"", 2, std::nullopt},
  };
  for (const NamedCase& c : named) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NamedActionPage(c.name, c.current, 5), c.page);
  }
  // Without pages even LastPage has no answer; counting back from 0 would give -1.
  EXPECT_EQ(NamedActionPage("LastPage", 0, 0), std::nullopt);
  // N as a string leaves the name empty: the action goes nowhere.
  PDFActionNamed action(file, nullptr, CPDF_Dictionary(PDFObjectReference(10, 0)));
  // Had the string been taken for a name, the answer from page 0 would be page 1.
  EXPECT_EQ(NamedActionPage(action.GetName(), 0, 5), std::nullopt);
}

}  // namespace
}  // namespace line_and_link_test
}  // namespace Core
