#include <gtest/gtest.h>

#include <stdexcept>

#include "panekit/dom/find_all_elements.h"
#include "panekit/dom/jquery_host.h"
#include "panekit/dom/tests/fixture_page.h"
#include "panekit/engine/element_state.h"

namespace jquery_object_test {
namespace {

using Panekit::Engine::HtmlValue;

struct Page {
  PanekitTest::FixturePage fixture;
  jquery::host host{fixture.document};
  int Height(const std::string& selector) const {
    fixture.document->Layout(400);
    return fixture.document->Location(fixture.One(selector)).height;
  }
  std::vector<std::wstring> FirstCells() const {
    std::vector<std::wstring> out;
    const auto cells = host.query("#files tbody tr > td:first-child");
    for (unsigned i = 0; i < cells.size(); ++i) out.push_back(cells.get(i).text());
    return out;
  }
};

TEST(JqueryObjectTest, AnEmptySelectionAnswersFixedValuesOrTheRangeError) {
  jquery::object none;
  EXPECT_EQ(none.size(), 0u);
  EXPECT_TRUE(none.is_null());
  EXPECT_FALSE(none.visible());
  EXPECT_EQ(none.get_element_uid(), 0u);
  EXPECT_TRUE(Panekit::Engine::IsUndefined(none.json_val()));
  EXPECT_TRUE(Panekit::Engine::IsUndefined(none.xcall("anything", 1)));
  EXPECT_FALSE(none.get_state(Panekit::Engine::kStateChecked));
  EXPECT_TRUE(none.query("td").is_null());
  EXPECT_TRUE(none.filter("td").is_null());
  EXPECT_TRUE(none.next_sibling().is_null());
  EXPECT_TRUE(none.prev_sibling().is_null());
  EXPECT_TRUE(none.first().IsNull());
  // All-element operations do nothing.
  none.attr("id", L"x").removeAttr("id").css("color", L"red").hide().html(L"<b>x</b>").remove().empty();
  EXPECT_TRUE(none.is_null());

  auto throwsRange = [](auto&& call) {
    try {
      call();
    } catch (const std::out_of_range& error) {
      return std::string(error.what()) == "invalid vector<T> subscript";
    }
    return false;
  };
  EXPECT_TRUE(throwsRange([&] { none.text(); }));
  EXPECT_TRUE(throwsRange([&] { none.html(true); }));
  EXPECT_TRUE(throwsRange([&] { none.attr("id"); }));
  EXPECT_TRUE(throwsRange([&] { none.css("color"); }));
  EXPECT_TRUE(throwsRange([&] { none.test("td"); }));
  EXPECT_TRUE(throwsRange([&] { none.get(0); }));
  EXPECT_TRUE(throwsRange([&] { none.child(0); }));
  EXPECT_TRUE(throwsRange([&] { none.children_count(); }));
  EXPECT_TRUE(throwsRange([&] { none.parent(); }));
  EXPECT_TRUE(throwsRange([&] { none.index(); }));
  EXPECT_TRUE(throwsRange([&] { none.json_int(); }));
  EXPECT_TRUE(throwsRange([&] { none.json_float(1.5f); }));
  EXPECT_TRUE(throwsRange([&] { none.json_date_time(); }));

  Page page;
  auto rows = page.host.query("#files tbody tr");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(throwsRange([&] { rows.get(3); }));
  // Appending an empty selection to an empty one is nothing; a non-empty one is the range error.
  EXPECT_NO_THROW(none.append(none));
  EXPECT_TRUE(throwsRange([&] { none.append(rows); }));
}

TEST(JqueryObjectTest, NavigationWalksElementChildren) {
  Page page;
  auto body = page.host.query("tbody");
  EXPECT_EQ(body.children_count(), 3u);
  EXPECT_EQ(body.child(1).attr("id"), L"row-2");
  EXPECT_TRUE(body.child(3).is_null());
  std::vector<std::wstring> ids;
  for (auto it = body.childs_begin(); it != body.childs_end(); ++it) ids.push_back((*it).attr("id").value_or(L""));
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"row-1", L"row-2", L"row-3"}));

  auto first = page.host.query("#row-1");
  auto last = page.host.query("#row-3");
  EXPECT_EQ(first.next_sibling().attr("id"), L"row-2");
  EXPECT_EQ(last.prev_sibling().attr("id"), L"row-2");
  EXPECT_TRUE(last.next_sibling().is_null());
  EXPECT_TRUE(first.prev_sibling().is_null());
  EXPECT_EQ(last.index(), 2u);
  EXPECT_EQ(last.parent().get_element_uid(), body.get_element_uid());
  EXPECT_TRUE(page.host.query("html").parent().is_null());
  EXPECT_EQ(page.host.query(body.get_element_uid()).children_count(), 3u);
}

TEST(JqueryObjectTest, QueriesConcatenateTheMatchesUnderEachElement) {
  Page page;
  // "ul" finds the outline and its two nested lists: the nested items are found once per list
  // that holds them.
  const auto lists = page.host.query("#outline, #outline ul");
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists.query("li").size(), 6u + 4u + 2u);
  auto cells = page.host.query("td");
  EXPECT_EQ(cells.filter(".odd td").size(), 2u);
  EXPECT_TRUE(page.host.query("#row-2").test("tr.odd"));
  EXPECT_FALSE(page.host.query("#row-1").test("tr.odd"));

  // A selector is used up to its first 4095 bytes: what follows is never read.
  const std::string prefix = "#outline > li";
  const std::string longSelector = prefix + std::string(4095 - prefix.size(), ' ') + ", p" + std::string(900, ' ');
  EXPECT_EQ(page.host.query(longSelector).size(), 2u);
  std::vector<Panekit::Engine::Element> found;
  jquery::find_all_elements(page.host.query("#outline").first(), found, longSelector.c_str());
  EXPECT_EQ(found.size(), 2u);
  // Nesting deeper than the engine parses selects nothing instead of recursing without bound.
  EXPECT_TRUE(page.host.query(std::string(200, '(') + "li" + std::string(200, ')')).is_null());
  EXPECT_TRUE(page.host.query(":not(:not(:not(:not(:not(:not(:not(:not(:not(li)))))))))").is_null());
}

TEST(JqueryObjectTest, AttributesStylesAndStates) {
  Page page;
  auto caption = page.host.query("#caption");
  EXPECT_EQ(caption.attr("caption-area"), L"");
  EXPECT_EQ(caption.attr("missing"), std::nullopt);
  caption.attr("title", L"Größe \u00e9t\u00e9").removeAttr("caption-area");
  EXPECT_EQ(caption.attr("title"), L"Größe \u00e9t\u00e9");
  EXPECT_EQ(caption.attr("caption-area"), std::nullopt);
  EXPECT_EQ(page.host.query("[caption-area]").size(), 1u);

  // Properties litehtml does not know are read from the same property map.
  auto tree = page.host.query("widget");
  EXPECT_EQ(tree.css("behavior"), L"tree");
  EXPECT_EQ(tree.css("--indent"), L"12px");

  auto row = page.host.query("#row-2");
  row.hide();
  EXPECT_EQ(row.css("visibility"), L"collapse");
  EXPECT_FALSE(row.visible());
  row.show(true);
  EXPECT_TRUE(row.visible());
  auto other = page.host.query("#row-3");
  other.show(false);
  EXPECT_EQ(other.css("visibility"), row.hide().css("visibility"));

  auto options = page.host.query("option");
  EXPECT_TRUE(options.get(0).test(":expanded") == false);
  options.get(0).set_state(Panekit::Engine::kStateExpanded, 0, true);
  EXPECT_TRUE(options.get(0).get_state(Panekit::Engine::kStateExpanded));
  EXPECT_TRUE(options.get(0).test("option:expanded"));
  EXPECT_EQ(options.get(0).css("color"), L"#0000c0");
  options.get(0).set_state_by_reason(Panekit::Engine::kStateExpanded, false, true);
  EXPECT_FALSE(options.get(0).test("option:expanded"));
  EXPECT_TRUE(options.get(2).get_state(Panekit::Engine::kStateDisabled));
  EXPECT_TRUE(page.host.query("#show-again").test(":checked"));
}

TEST(JqueryObjectTest, RowEditsChangeTheLaidOutHeight) {
  Page page;
  const int table = page.Height("#files");
  const int row = page.Height("#row-1");
  ASSERT_GT(row, 0);
  auto body = page.host.query("#files tbody");
  auto first = page.host.query("#row-1");

  // insertBefore with two targets: the first takes the rows themselves, the second copies.
  auto targets = page.host.query("#row-2, #row-3");
  jquery::object added(page.fixture.document, "tr", L"");
  added.html(L"<td>delta.pdf</td><td>1</td>");
  added.insertBefore(targets);
  EXPECT_EQ(page.FirstCells(),
            (std::vector<std::wstring>{L"alpha.pdf", L"delta.pdf", L"beta.pdf", L"delta.pdf", L"gamma.pdf"}));
  EXPECT_EQ(page.Height("#files"), table + 2 * row);

  page.host.query("#files td:first-child").filter("td").get(1).parent().remove();
  page.host.query("#files tbody tr").get(2).remove();
  EXPECT_EQ(page.Height("#files"), table);
  EXPECT_EQ(page.FirstCells(), (std::vector<std::wstring>{L"alpha.pdf", L"beta.pdf", L"gamma.pdf"}));

  // A clone appended at the end, then moved after the first row.
  jquery::object copy(page.fixture.document, "tr", L"");
  copy.html(first.html(false));
  body.append(copy);
  EXPECT_EQ(page.Height("#files"), table + row);
  auto firstRow = page.host.query("#row-1");
  copy.insertAfter(firstRow);
  EXPECT_EQ(copy.index(), 1u);
  EXPECT_EQ(page.FirstCells(), (std::vector<std::wstring>{L"alpha.pdf", L"alpha.pdf", L"beta.pdf", L"gamma.pdf"}));

  // Sorting keeps the height and reorders the rows.
  auto document = page.fixture.document;
  const auto bodyId = body.get_element_uid();
  document->Sort(bodyId, 0, document->ChildCount(bodyId),
                 [&](auto a, auto b) { return document->Text(a) > document->Text(b); });
  EXPECT_EQ(page.FirstCells(), (std::vector<std::wstring>{L"gamma.pdf", L"beta.pdf", L"alpha.pdf", L"alpha.pdf"}));
  EXPECT_EQ(page.Height("#files"), table + row);
  const auto sorted = page.host.query("#files tbody tr");
  EXPECT_LT(document->Location(sorted.get(0).get_element_uid()).y,
            document->Location(sorted.get(1).get_element_uid()).y);
}

TEST(JqueryObjectTest, HtmlTextsReplaceContentAndRelayout) {
  Page page;
  auto note = page.host.query("p.lang-note");
  EXPECT_EQ(note.text(), L"Welcome to the workspace.");
  EXPECT_EQ(note.html(true), L"<p class=\"lang-note\" localize=\"\" token=\"intro\">Welcome to the workspace.</p>");
  const int before = page.fixture.document->Layout(400);

  // The localised texts are replaced through html; a long one wraps in its fixed-height box, and
  // the page grows once the box may grow.
  auto localized = page.host.query("[localize]");
  localized.html(L"Bienvenue dans l'espace de travail &amp; <b>plus</b>");
  EXPECT_EQ(note.text(), L"Bienvenue dans l'espace de travail & plus");
  EXPECT_EQ(page.host.query("#frame-holder-2 span").text(), L"Bienvenue dans l'espace de travail & plus");
  note.css("height", L"auto");
  auto long_text = std::wstring(40, L'w') + L" " + std::wstring(40, L'w');
  note.html(long_text);
  EXPECT_GT(page.fixture.document->Layout(400), before);
  EXPECT_EQ(note.children_count(), 0u);

  // An empty text clears the content whatever the position code asks.
  auto holder = page.host.query("#frame-holder-2");
  holder.html(L"", static_cast<int>(Panekit::Engine::HtmlPlace::AppendAtEnd));
  EXPECT_EQ(holder.children_count(), 0u);
  EXPECT_EQ(holder.text(), L"");
  holder.html(L"<span>a</span>", 0).html(L"<span>b</span>", static_cast<int>(Panekit::Engine::HtmlPlace::AppendAtEnd));
  holder.html(L"<span>z</span>", static_cast<int>(Panekit::Engine::HtmlPlace::InsertAtStart));
  EXPECT_EQ(holder.text(), L"zab");
  holder.html("<i>x</i>", 0);
  EXPECT_EQ(holder.html(false), L"<i>x</i>");
}

// A behaviour that answers scripted calls by the number of arguments it was given.
class CountingBehavior final : public Panekit::Engine::EventHandler {
 public:
  bool OnEvent(Panekit::Engine::ElementId, const Panekit::Engine::HtmlEvent&) override { return false; }
  bool OnMethod(Panekit::Engine::ElementId, const std::string& name, std::span<const HtmlValue> arguments,
                HtmlValue& result) override {
    if (name == "fail") throw std::runtime_error("behaviour failed");
    if (name != "count") return false;
    result = static_cast<int>(arguments.size());
    return true;
  }
};

TEST(JqueryObjectTest, ScriptCallsAndControlValues) {
  Page page;
  auto tree = page.host.query("widget");
  tree.attach(std::make_shared<CountingBehavior>());
  EXPECT_EQ(tree.xcall("count", 1, HtmlValue{}, 3), HtmlValue(1));
  EXPECT_EQ(tree.xcall("count", 1, 2, 3, 4, 5, 6, 7, 8), HtmlValue(8));
  EXPECT_EQ(tree.xcall("count"), HtmlValue(0));
  EXPECT_TRUE(Panekit::Engine::IsUndefined(tree.xcall_noassert("unknown", 1)));
  EXPECT_TRUE(Panekit::Engine::IsUndefined(tree.xcall_noassert("fail")));

  auto option = page.host.query("option[value=reports]");
  EXPECT_EQ(option.json_val(), HtmlValue(std::wstring(L"reports")));
  option.json_int(42);
  EXPECT_EQ(option.json_int(), 42);
  option.json_float(7.75f);
  EXPECT_EQ(option.json_val(), HtmlValue(7.75));
  EXPECT_EQ(option.json_int(), 7);
  option.json_val(HtmlValue(std::wstring(L"12 items")));
  EXPECT_EQ(option.json_int(), 12);
  EXPECT_EQ(option.json_date_time(), boost::posix_time::ptime(boost::gregorian::date(1601, 1, 1)));
  // 2020-01-02 03:04:05.000006 in ticks of 100 ns since 1601.
  option.json_val(HtmlValue(std::int64_t{132224078450000060}));
  using namespace boost::posix_time;
  EXPECT_EQ(option.json_date_time(),
            ptime(boost::gregorian::date(2020, 1, 2), hours(3) + minutes(4) + seconds(5) + microseconds(6)));
  const ptime later(boost::gregorian::date(2031, 12, 31), hours(23) + microseconds(1));
  EXPECT_EQ(option.json_date_time(later).json_date_time(), later);
}

TEST(JqueryObjectTest, ASelectionOfAGoneElementIsEmptyAndCallsNothing) {
  Page page;
  auto row = page.host.query("#row-3");
  auto copy = row;  // copies share the elements, each with its own count
  ASSERT_EQ(copy.size(), 1u);
  page.fixture.document->Load("<html><body><p>other</p></body></html>", "", {});
  EXPECT_TRUE(row.first().IsNull());
  EXPECT_EQ(row.get_element_uid(), 0u);
  EXPECT_TRUE(row.query("td").is_null());
  EXPECT_TRUE(row.parent().is_null());
  EXPECT_EQ(row.text(), L"");
  EXPECT_EQ(row.attr("id"), std::nullopt);
  EXPECT_FALSE(row.visible());
  row.attr("id", L"x").remove();
  EXPECT_EQ(page.host.query("p").text(), L"other");

  // The selection outlives its document as well.
  jquery::object orphan;
  {
    PanekitTest::FixturePage other;
    orphan = jquery::host(other.document).query("td");
    EXPECT_EQ(orphan.size(), 6u);
  }
  EXPECT_TRUE(orphan.query("*").is_null());
  EXPECT_EQ(orphan.html(true), L"");
}

TEST(JqueryObjectTest, ReturnedTextsBelongToTheCaller) {
  Page page;
  auto cells = page.host.query("td");
  const std::wstring first = cells.get(0).text();
  const std::wstring html = cells.html(true);
  cells.get(1).text();
  cells.html(false);
  EXPECT_EQ(first, L"alpha.pdf");
  EXPECT_EQ(html, L"<td>alpha.pdf</td>");
}

}  // namespace
}  // namespace jquery_object_test
