/*
 * Drives an HTML document through its public calls and checks the layout, styles, tree and events
 * that result. Many tests start from the shared fixture page, whose One helper turns a selector
 * into an element id; the others create a document with MakeHtmlDocument and load a small page of
 * their own. After a change of style, state or content, Layout runs before positions are compared.
 * Recorder and InputLog write what a handler sees into a vector of the test, so that the order of
 * delivery can be compared as text.
 */
#include "panekit/engine/html_document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "panekit/dom/tests/fixture_page.h"
#include "panekit/engine/element.h"
#include "panekit/engine/element_state.h"

namespace html_document_test {
namespace {

using Panekit::Engine::ElementId;
using Panekit::Engine::HtmlEvent;
using Panekit::Engine::HtmlPlace;
using Panekit::Engine::kNoElement;

TEST(HtmlDocumentTest, LocaleRulesApplyOnlyOnceTheVariableIsSet) {
  PanekitTest::FixturePage page;
  auto& document = *page.document;
  const ElementId note = page.One("p.lang-note");
  const ElementId caption = page.One("#caption");
  // The values before any variable is set; the later steps are measured against them.
  EXPECT_EQ(document.Location(note).height, 18);
  EXPECT_EQ(document.Style(caption, "background-color"), "#2d5b8c");
  const int height = document.Layout(400);

  // No rule that changes the height answers to this value, so setting a variable alone must not
  // move anything.
  document.SetMediaVariable("locale", "de");
  EXPECT_EQ(document.Layout(400), height);
  document.SetMediaVariable("locale", "fr");
  EXPECT_EQ(document.MediaVariable("locale"), "fr");
  // The note grows from 18 to 36 and the page by the same 18, so nothing else on it changed its
  // height.
  EXPECT_EQ(document.Layout(400), height + 18);
  EXPECT_EQ(document.Location(note).height, 36);
  EXPECT_EQ(document.Style(caption, "background-color"), "#8c2d2d");
  // Leaving "fr" has to take the rule's effect back, not only stop adding to it.
  document.SetMediaVariable("locale", "en");
  EXPECT_EQ(document.Layout(400), height);
}

TEST(HtmlDocumentTest, ElementsOutOfTheTreeLiveWhileUsed) {
  PanekitTest::FixturePage page;
  auto& document = *page.document;
  // The second argument is plain text, not markup, which is why `<here>` comes back escaped.
  const ElementId created = document.Create("div", "made <here>");
  ASSERT_NE(created, kNoElement);
  EXPECT_EQ(document.Parent(created), kNoElement);
  EXPECT_EQ(document.Html(created, true), "<div>made &lt;here&gt;</div>");
  {
    // The element has no parent, so this holder is its only user; the end of the block gives that
    // use up.
    const Panekit::Engine::Element held(page.document, created);
    EXPECT_EQ(held.Id(), created);
  }
  // The last use released it: the id is stale and every call on it answers nothing.
  EXPECT_FALSE(document.Exists(created));
  EXPECT_EQ(document.Text(created), "");
  // Inserting a stale id must do nothing: the root keeps its 2 children.
  document.Insert(created, document.Root(), 0);
  EXPECT_EQ(document.ChildCount(document.Root()), 2);

  // A detached element held by someone stays whole and can go back.
  const ElementId row = page.One("#row-2");
  // Taken before Detach, so that the row already has a user when it leaves the tree.
  Panekit::Engine::Element held(page.document, row);
  document.Detach(row);
  EXPECT_EQ(document.Select(document.Root(), "#row-2").size(), 0u);
  EXPECT_EQ(document.Text(row), "beta.pdf3");
  document.Insert(row, page.One("tbody"), 0);
  EXPECT_EQ(document.Index(row), 0);
  // An element cannot go inside itself, nor inside an element that holds only text.
  document.Insert(page.One("tbody"), row, 0);
  // The refused insert leaves the tree as it was, with the row still in the table body.
  EXPECT_EQ(document.Parent(row), page.One("tbody"));
  const ElementId style = document.Create("style", "");
  document.Insert(row, style, 0);
  // Unlike the refused insert above, this one takes the row out of its old place without giving it
  // a new one. `held` keeps it alive, so the next call can put it back.
  EXPECT_EQ(document.Parent(row), kNoElement);
  EXPECT_EQ(document.ChildCount(style), 0);
  document.Insert(row, page.One("tbody"), 0);

  // Reloading makes every id of the old page stale, and held references empty.
  document.Load("<html><body><p id=a>x</p></body></html>", "", {});
  EXPECT_TRUE(held.IsNull());
  EXPECT_FALSE(document.Exists(row));
  EXPECT_EQ(document.Select(row, "td").size(), 0u);
  // The old id must not come to name an element of the new page, or a caller with a stale id would
  // change the wrong one.
  EXPECT_NE(page.One("#a"), row);
}

TEST(HtmlDocumentTest, HtmlGoesWhereThePlaceSays) {
  PanekitTest::FixturePage page;
  auto& document = *page.document;
  const ElementId holder = page.One("#frame-holder-1");
  document.SetHtml(holder, "<b>2</b>", HtmlPlace::ReplaceContent);
  // Serves as the fixed point for the calls below: two of them add at the ends of the holder, two
  // directly beside this element.
  const ElementId two = page.One("#frame-holder-1 b");
  document.SetHtml(holder, "<b>3</b>", HtmlPlace::AppendAtEnd);
  document.SetHtml(holder, "<b>1</b>", HtmlPlace::InsertAtStart);
  document.SetHtml(two, "<i>a</i>", HtmlPlace::InsertBefore);
  document.SetHtml(two, "<i>b</i>", HtmlPlace::InsertAfter);
  // Appending gives 2 3, inserting at the start 1 2 3, and the two calls beside the 2 put a before
  // it and b after it.
  EXPECT_EQ(document.Html(holder, false), "<b>1</b><i>a</i><b>2</b><i>b</i><b>3</b>");
  document.SetHtml(two, "<u>two</u>", HtmlPlace::ReplaceElement);
  EXPECT_EQ(document.Html(holder, false), "<b>1</b><i>a</i><u>two</u><i>b</i><b>3</b>");
  // The replaced element is out of the tree, so its old id no longer leads to a parent.
  EXPECT_EQ(document.Parent(two), kNoElement);
  document.SetText(holder, "a < b");
  EXPECT_EQ(document.Html(holder, false), "a &lt; b");
  // Rows parsed for a table body stay rows.
  document.SetHtml(page.One("tbody"), "<tr><td>only</td></tr>", HtmlPlace::ReplaceContent);
  // The child selectors check the structure and not just the text: a parser that took the markup
  // outside a table context would drop the row and cell tags.
  EXPECT_EQ(document.Select(document.Root(), "#files tbody > tr > td").size(), 1u);
}

TEST(HtmlDocumentTest, AttributesAndOwnStyle) {
  PanekitTest::FixturePage page;
  auto& document = *page.document;
  const ElementId row = page.One("#row-1");
  // Written with a capital and removed below in lower case: both spellings name the same
  // attribute.
  document.SetAttribute(row, "Class", std::string("odd extra"));
  EXPECT_EQ(document.Select(document.Root(), "tr.extra").size(), 1u);
  // nullopt removes the attribute instead of emptying it, so only the id is left in the list
  // below.
  document.SetAttribute(row, "class", std::nullopt);
  EXPECT_EQ(document.Select(document.Root(), "tr.extra").size(), 0u);
  EXPECT_EQ(document.Attributes(row), (std::vector<std::pair<std::string, std::string>>{{"id", "row-1"}}));

  const ElementId frame = page.One("#frame-holder-1");
  const int height = document.Location(frame).height;
  // An own style wins over the sheet: with 50px the frame is 20 taller than before.
  document.SetStyle(frame, "height", "50px");
  document.SetStyle(frame, "color", "red");
  document.Layout(400);
  EXPECT_EQ(document.Location(frame).height, height + 20);
  // An empty value removes the property, which gives the sheet's height back and leaves only the
  // colour in the style attribute.
  document.SetStyle(frame, "height", "");
  document.Layout(400);
  EXPECT_EQ(document.Location(frame).height, height);
  EXPECT_EQ(document.Attribute(frame, "style"), "color:red;");
}

// Records the elements an event passes, and consumes it at one element in one phase.
class Recorder final : public Panekit::Engine::EventHandler {
 public:
  Recorder(std::vector<std::string>& log, std::string name, bool consume = false)
      : log_(log), name_(std::move(name)), consume_(consume) {}
  bool OnEvent(ElementId, const HtmlEvent& event) override {
    // Logged before the throw below, so a failing handler still shows up in the order of calls.
    log_.push_back(name_ + (event.phase == Panekit::Engine::EventPhase::Sinking ? " down " : " up ") +
                   std::to_string(event.code));
    // Thrown in both phases, to show that one failing handler neither stops the event nor reaches
    // the sender.
    if (name_ == "broken") throw std::runtime_error("handler failed");
    // Consumes only on the way up, so the event has reached its target by then.
    return consume_ && event.phase == Panekit::Engine::EventPhase::Bubbling;
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  bool consume_;
};

TEST(HtmlDocumentTest, EventsSinkToTheTargetAndBubbleBack) {
  PanekitTest::FixturePage page;
  auto& document = *page.document;
  std::vector<std::string> log;
  const ElementId table = page.One("#files");
  const ElementId row = page.One("#row-2");
  const ElementId cell = page.One("#row-2 td");
  document.AttachHandler(table, std::make_shared<Recorder>(log, "table"));
  document.AttachHandler(row, std::make_shared<Recorder>(log, "broken"));
  document.AttachHandler(cell, std::make_shared<Recorder>(log, "cell"));
  EXPECT_FALSE(document.SendEvent(cell, 7, 0, kNoElement));
  // The event goes from the table down to the cell and back up the same way; the cell, as the
  // target, sees both phases. The handlers after the broken one are still called.
  EXPECT_EQ(log, (std::vector<std::string>{"table down 7", "broken down 7", "cell down 7", "cell up 7", "broken up 7",
                                           "table up 7"}));

  log.clear();
  // Kept in a variable because DetachHandler needs the same pointer again. It joins the broken
  // handler on the row and does not replace it.
  const auto consumer = std::make_shared<Recorder>(log, "row", true);
  document.AttachHandler(row, consumer);
  document.PostEvent(cell, 8, 0, kNoElement);
  // A posted event waits in a queue: no handler has run until DispatchPosted.
  EXPECT_TRUE(log.empty());
  document.DispatchPosted();
  // Consumed at the row while bubbling, the event ends there, so the table sees it only on the way
  // down.
  EXPECT_EQ(log.back(), "row up 8");
  EXPECT_EQ(std::count(log.begin(), log.end(), "table up 8"), 0);
  document.DetachHandler(row, consumer);
  log.clear();
  EXPECT_FALSE(document.SendEvent(cell, 9, 0, kNoElement));
  // With the consumer gone, the three remaining handlers log two phases each, which makes 6
  // entries.
  EXPECT_EQ(log.size(), 6u);
}

TEST(HtmlDocumentTest, DrawsThroughThePainter) {
  PanekitTest::FixturePage page;
  // Calls recorded while the page was set up are dropped, so the checks below see this drawing
  // alone.
  page.painter.calls.clear();
  page.document->Draw(page.painter, 0, 0, {0, 0, 400, 600});
  const auto& calls = page.painter.calls;
  auto has = [&](const std::string& piece) {
    // Looks for the piece in any call, so neither the order of drawing nor exact positions matter
    // here.
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.find(piece) != std::string::npos; });
  };
  EXPECT_TRUE(has(" ff2d5b8c")) << "the caption's background";
  EXPECT_TRUE(has("text ")) << "text runs";
  EXPECT_TRUE(has(" alpha.pdf")) << "a cell's text";
  EXPECT_TRUE(has("ellipse ")) << "list bullets";
  EXPECT_TRUE(has("borders ")) << "the frames' borders";
  // The point lies 2 pixels inside the cell's corner, clear of the edge it shares with its
  // neighbours.
  const ElementId hit = page.document->ElementAt(page.document->Location(page.One("#row-3 td")).x + 2,
                                                 page.document->Location(page.One("#row-3 td")).y + 2);
  EXPECT_EQ(hit, page.One("#row-3 td"));
  EXPECT_GT(page.document->MinWidth(page.One("#frame-holder-1")), 0);

  // Scrolling an element into a view 100 pixels high.
  const auto frame = page.document->Location(page.One("#frame-holder-2"));
  // The cases below need a frame that starts beneath a view from 0 to 100.
  ASSERT_GT(frame.y, 100);
  // The arguments are the element, the view's present top and its height; the result is the new
  // top. An element below the view is brought up to its lower edge: at y 300 and height 40 the new
  // top is 240.
  EXPECT_EQ(page.document->ScrollToView(page.One("#frame-holder-2"), 0, 100), frame.y + frame.height - 100);
  // Already in view as a whole, so the top stays where it is.
  EXPECT_EQ(page.document->ScrollToView(page.One("#frame-holder-2"), frame.y - 10, 100), frame.y - 10);
  // The upper 5 pixels are cut off, so the view moves back to the element's top.
  EXPECT_EQ(page.document->ScrollToView(page.One("#frame-holder-2"), frame.y + 5, 100), frame.y);
  // A view lower than the element stays at the element's top; going by the lower edge would hide
  // its start.
  EXPECT_EQ(page.document->ScrollToView(page.One("#frame-holder-2"), frame.y, 10), frame.y);
  // Without an element the present top, 42, comes back unchanged.
  EXPECT_EQ(page.document->ScrollToView(kNoElement, 42, 100), 42);
  EXPECT_LE(page.document->MinWidth(page.One("p.lang-note")), page.document->Location(page.One("p.lang-note")).width);
}

TEST(HtmlDocumentTest, ResourcesComeThroughTheDataRequest) {
  PanekitTest::RecordingPainter painter;
  const auto document = Panekit::Engine::MakeHtmlDocument(painter);
  std::vector<std::string> asked;
  const bool loaded = document->Load(
      "<html><head><link rel=stylesheet href=\"look.css\"></head><body><p>x</p><img src=\"../pic.png\"></body></html>",
      "zip://pages/start.html", [&](const std::string& url) -> std::optional<std::vector<unsigned char>> {
        asked.push_back(url);
        // Sheets that import each other, and themselves, are read once each.
        std::string css;
        // The two sheets import each other, and this one itself as well, so a loader that followed
        // every import would never finish.
        if (url == "zip://pages/look.css") css = "@import \"more.css\"; @import \"look.css\"; p { height: 77px; }";
        if (url == "zip://pages/more.css") css = "@import url(look.css); p { width: 55px; }";
        // The picture has no data here. Load must still succeed without it.
        if (css.empty()) return std::nullopt;
        return std::vector<unsigned char>(css.begin(), css.end());
      });
  ASSERT_TRUE(loaded);
  document->Layout(300);
  const auto paragraph = document->Select(document->Root(), "p");
  ASSERT_EQ(paragraph.size(), 1u);
  // The height comes from look.css and the width from more.css, so this pair shows that the
  // imported sheet is applied too.
  EXPECT_EQ(document->Location(paragraph[0]).height, 77);
  EXPECT_EQ(document->Location(paragraph[0]).width, 55);
  // Sorted because the order of the requests is not what the test is about; their number is, so
  // duplicates stay in the list.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"zip://pages/look.css", "zip://pages/look.css", "zip://pages/more.css",
                                             "zip://pages/pic.png"}));
}

// Stores match names exactly: a picture named through "styles/../images" is asked for as
// "images/...", and a page or sheet saved with the UTF-8 byte-order mark lays out as without it.
TEST(HtmlDocumentTest, DotSegmentsAreFoldedAndTheByteOrderMarkIsSkipped) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string page =
      "<html><head><link rel=stylesheet href=\"styles/look.css\"></head><body>"
      "<p>x</p><img src=\"./styles/./../images/a.png\"><img src=\"/images/sub/../c.png\"></body></html>";
  for (const bool withMark : {false, true}) {
    SCOPED_TRACE(withMark ? "with the mark" : "without the mark");
    PanekitTest::RecordingPainter painter;
    const auto document = Panekit::Engine::MakeHtmlDocument(painter);
    std::vector<std::string> asked;
    ASSERT_TRUE(document->Load((withMark ? mark : "") + page, "/start.html",
                               [&](const std::string& url) -> std::optional<std::vector<unsigned char>> {
                                 asked.push_back(url);
                                 // Pictures are refused on purpose: the test needs only the names
                                 // they are asked for by.
                                 if (url != "/styles/look.css") return std::nullopt;
                                 const std::string css = (withMark ? mark : "") +
                                                         "html, body, p { margin: 0; } p { height: 77px; }"
                                                         " body { background-image: url(../images/b.png); }";
                                 return std::vector<unsigned char>(css.begin(), css.end());
                               }));
    document->Layout(300);
    const auto paragraph = document->Select(document->Root(), "p");
    ASSERT_EQ(paragraph.size(), 1u);
    // A mark kept as page text would take a line of its own and push the paragraph down from 0.
    EXPECT_EQ(document->Location(paragraph[0]).y, 0);
    EXPECT_EQ(document->Location(paragraph[0]).height, 77);
    std::sort(asked.begin(), asked.end());
    // `./styles/./../images/a.png` loses its dot segments and then `styles` with the `..` after
    // it, which leaves `/images/a.png`. The sheet's picture starts from `/styles/` and folds the
    // same way.
    EXPECT_EQ(asked, (std::vector<std::string>{"/images/a.png", "/images/b.png", "/images/c.png", "/styles/look.css"}));
  }
}

// Takes one input group and logs what reaches it, with the page point it sees.
class InputLog final : public Panekit::Engine::EventHandler {
 public:
  InputLog(std::vector<std::string>& log, std::string name, unsigned groups)
      : log_(log), name_(std::move(name)), groups_(groups) {}
  // The groups decide which input the handler is given; HandlerGroups reports them for the
  // element.
  unsigned Groups() const override { return groups_; }
  bool OnEvent(ElementId, const HtmlEvent&) override { return false; }
  bool OnMouse(Panekit::Engine::HtmlDocument&, ElementId, const Panekit::Engine::MouseEvent& event) override {
    log_.push_back(name_ + " mouse " + std::to_string(event.command) + Phase(event.phase));
    return false;
  }
  bool OnKey(Panekit::Engine::HtmlDocument&, ElementId, const Panekit::Engine::KeyEvent& event) override {
    log_.push_back(name_ + " key " + std::to_string(event.keyCode) + Phase(event.phase));
    // Only the handler named "row" consumes, and only keys on the way up, so SendKey answers true
    // and SendMouse false.
    return name_ == "row" && event.phase == Panekit::Engine::EventPhase::Bubbling;
  }
  void OnAttached(Panekit::Engine::HtmlDocument&, ElementId) override { log_.push_back(name_ + " attached"); }
  void OnDetached(Panekit::Engine::HtmlDocument&, ElementId) override { log_.push_back(name_ + " detached"); }

 private:
  static std::string Phase(Panekit::Engine::EventPhase phase) {
    return phase == Panekit::Engine::EventPhase::Sinking ? " down" : " up";
  }
  std::vector<std::string>& log_;
  std::string name_;
  unsigned groups_;
};

TEST(HtmlDocumentTest, InputReachesTheHandlersOfItsGroupAndBehavioursFollowTheStyle) {
  PanekitTest::FixturePage page;
  auto& document = *page.document;
  std::vector<std::string> log;
  const ElementId table = page.One("#files");
  const ElementId row = page.One("#row-2");
  const ElementId cell = page.One("#row-2 td");
  document.AttachHandler(table, std::make_shared<InputLog>(log, "table", Panekit::Engine::kGroupMouse));
  document.AttachHandler(row, std::make_shared<InputLog>(log, "row", Panekit::Engine::kGroupKey));
  EXPECT_EQ(document.HandlerGroups(table), Panekit::Engine::kGroupMouse);
  // A handler on an ancestor does not count for the element itself.
  EXPECT_EQ(document.HandlerGroups(cell), 0u);
  EXPECT_FALSE(document.SendMouse({4, cell, 1, 2, 1, 0}));
  EXPECT_TRUE(document.SendKey({0, cell, 40, 0}));
  // Both events aim at the cell, yet each handler logs only its own group. There is no "attached"
  // entry either: a handler given to AttachHandler directly is not told, unlike the behaviours
  // below.
  EXPECT_EQ(log,
            (std::vector<std::string>{"table mouse 4 down", "table mouse 4 up", "row key 40 down", "row key 40 up"}));

  // The capture names an element while it exists.
  document.SetCapture(row);
  EXPECT_EQ(document.Capture(), row);
  document.SetCapture(kNoElement);
  EXPECT_EQ(document.Capture(), kNoElement);

  // An element whose style comes to name a behaviour gets it; one that leaves the page loses it.
  log.clear();
  std::vector<std::string> asked;
  document.SetBehaviorRequest(
      [&](ElementId, const std::string& name) -> std::shared_ptr<Panekit::Engine::EventHandler> {
        asked.push_back(name);
        // For an unknown name the request answers null, and the element simply stays without a
        // behaviour.
        return name == "known" ? std::make_shared<InputLog>(log, "known", Panekit::Engine::kGroupMouse) : nullptr;
      });
  document.SetStyle(row, "behavior", "known");
  document.SetStyle(cell, "behavior", "unknown");
  document.Layout(400);
  // Each name the page's styles give is asked for once (the fixture's own sheet names one too).
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "known"), 1);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "unknown"), 1);
  EXPECT_EQ(log, std::vector<std::string>{"known attached"});
  // The row's own key handler stays beside the behaviour, and the groups of both are joined.
  EXPECT_EQ(document.HandlerGroups(row), Panekit::Engine::kGroupMouse | Panekit::Engine::kGroupKey);
  document.Detach(row);
  document.Layout(400);
  // Only the behaviour hears of the detaching; the row's directly attached handler logs nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"known attached", "known detached"}));

  // Content that replaces an element with a behaviour takes the behaviour away too.
  log.clear();
  const ElementId holder = page.One("#row-3 td");
  // Here the behaviour comes with the markup's own style attribute, not from a SetStyle call.
  document.SetHtml(holder, "<span id=\"served\" style=\"behavior: known\">x</span>",
                   Panekit::Engine::HtmlPlace::ReplaceContent);
  document.Layout(400);
  EXPECT_EQ(log, std::vector<std::string>{"known attached"});
  document.SetText(holder, "plain");
  document.Layout(400);
  EXPECT_EQ(log, (std::vector<std::string>{"known attached", "known detached"}));
}

// Text set on an element lays out as the same text parsed as HTML: words wrap alike in a narrow
// box, whatever the spaces, marks and letters.
TEST(HtmlDocumentTest, TextLaysOutAsTheSameTextParsed) {
  // The box is 30px wide, so even short texts wrap, and the paragraph after it shows a difference
  // in height by its position.
  const std::string page =
      "<html><head><style>div { width: 30px; font-size: 10px; }</style></head>"
      "<body><div id=\"box\">old <b>words</b></div><p>after</p></body></html>";
  const std::string texts[] = {"plain",
                               "two words here",
                               "  lead and trail  ",
                               "a  double   gap",
                               "& <b>not bold</b> &amp;",
                               "tab\there",
                               "line\nbreak",
                               "\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E",
                               "na\xC3\xAFve caf\xC3\xA9 \xC2\xA0nbsp"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::string escaped;
    for (const char c : text) {
      // Escaping & and < makes the parser give back exactly the original text: a written `&amp;`
      // becomes `&amp;amp;` and is parsed to `&amp;` again.
      if (c == '&')
        escaped += "&amp;";
      else if (c == '<')
        escaped += "&lt;";
      else
        escaped += c;
    }
    PanekitTest::RecordingPainter painter;
    // Both documents share one painter, so text is measured alike and only the way it was set can
    // differ.
    const auto set = Panekit::Engine::MakeHtmlDocument(painter);
    const auto parsed = Panekit::Engine::MakeHtmlDocument(painter);
    for (const auto& document : {set, parsed}) {
      document->Load(page, "file:///text.html", {});
      // Laid out once with the old content, so the change has to replace a finished layout and not
      // just fill a new one.
      document->Layout(300);
      const ElementId box = document->Select(document->Root(), "#box").front();
      if (document == set) {
        document->SetText(box, text);
      } else {
        document->SetHtml(box, escaped, Panekit::Engine::HtmlPlace::ReplaceContent);
      }
      document->Layout(300);
    }
    const ElementId setBox = set->Select(set->Root(), "#box").front();
    const ElementId parsedBox = parsed->Select(parsed->Root(), "#box").front();
    EXPECT_EQ(set->Text(setBox), parsed->Text(parsedBox));
    EXPECT_EQ(set->Html(setBox, true), parsed->Html(parsedBox, true));
    EXPECT_EQ(set->Location(setBox), parsed->Location(parsedBox));
    // The paragraph below moves with the box's height, so equal places mean an equal number of
    // lines.
    EXPECT_EQ(set->Location(set->Select(set->Root(), "p").front()),
              parsed->Location(parsed->Select(parsed->Root(), "p").front()));
  }
}

// A change of states, attributes or content restyles the changed elements only; what the page
// shows must not tell it from a restyle of the whole page, with and without rules that select by
// a sibling.
TEST(HtmlDocumentTest, RestylingChangedElementsMatchesRestylingThePage) {
  // The second round adds a rule by which the second row's state changes the cells of the third
  // row, an element that was not itself given the state.
  for (const std::string sibling : {"", "tr:current + tr td { font-size: 20px; }"}) {
    SCOPED_TRACE(sibling);
    const std::string page =
        "<html><head><style>td { font-size: 12px; } tr:current td { font-size: 18px; color: #ff0000; }"
        " .wide td { padding: 6px; } tr:checked { background-color: #00ff00; } td b { font-size: 22px; }" +
        sibling +
        "</style></head><body><table id=\"t\"><tr><td>a</td></tr><tr><td>b</td></tr>"
        "<tr><td>c</td></tr><tr><td>d</td></tr></table><p id=\"after\">after</p></body></html>";
    PanekitTest::RecordingPainter painter;
    const auto changed = Panekit::Engine::MakeHtmlDocument(painter);
    const auto whole = Panekit::Engine::MakeHtmlDocument(painter);
    for (const auto& document : {changed, whole}) {
      document->Load(page, "file:///restyle.html", {});
      document->Layout(300);
      const auto rows = document->Select(document->Root(), "tr");
      ASSERT_EQ(rows.size(), 4u);
      document->SetState(rows[1], Panekit::Engine::kStateCurrent | Panekit::Engine::kStateChecked, 0);
      document->SetAttribute(rows[0], "class", std::string("wide"));
      const auto cells = document->Select(document->Root(), "td");
      // Each row has one cell, so this is the third row's; the new b must pick up the `td b` rule
      // although the page was styled before it existed.
      document->SetHtml(cells[2], "<b>bold</b> text", Panekit::Engine::HtmlPlace::ReplaceContent);
      document->SetText(cells[3], "");
      // Only this document is restyled from the root, which makes it the reference for the other
      // one.
      if (document == whole) document->Update(document->Root(), true);
      document->Layout(300);
    }
    const auto all = changed->Select(changed->Root(), "*");
    const auto same = whole->Select(whole->Root(), "*");
    // The elements are compared by index below, so a differing count has to end the test first.
    ASSERT_EQ(all.size(), same.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(changed->Tag(all[i]) + " " + std::to_string(i));
      EXPECT_EQ(changed->Location(all[i]), whole->Location(same[i]));
      // These are the properties the page's rules set, so a rule missed by the partial restyle
      // shows up here.
      for (const char* property : {"font-size", "color", "background-color", "padding-left"}) {
        EXPECT_EQ(changed->Style(all[i], property), whole->Style(same[i], property)) << property;
      }
    }
  }
}

}  // namespace
}  // namespace html_document_test
