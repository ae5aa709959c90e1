// The bookmarks pane over real outlines: each edit saved and read back by qpdf, undone and redone;
// what a click runs; the samples' rows against qpdf's outline.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/text_conversion.h"
#include "core/document/actions/pdf_action_go_to.h"
#include "core/document/names/destination.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "main/controls/properties/property.h"
#include "main/panes/bookmarks/tests/bookmarks_fixture.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/temp_store_home.h"

namespace bookmarks_pane_test {
namespace {

using BookmarksTest::Bench;
using BookmarksTest::Shape;
using Item = Panes::BookmarkController::Item;

// The Outlines dictionary's Count in the saved file; -1 when the catalog has no outline.
int RootCount(const std::filesystem::path& path) {
  // The report keys each object as "obj:" plus its reference text, so a reference such as "1 0 R"
  // found in one dictionary is followed by adding the prefix. This works only while Root and
  // Outlines are indirect references, which the PDF format asks for.
  const KeloTest::Json report = KeloTest::QpdfObjectsReport(path);
  const std::string root = report["trailer"]["value"]["/Root"];
  const auto& catalog = report["obj:" + root]["value"];
  if (!catalog.contains("/Outlines")) return -1;
  const auto& outlines = report["obj:" + catalog["/Outlines"].get<std::string>()]["value"];
  // An outline dictionary without Count gives 0, so callers can tell an outline that is there but
  // empty from a catalog without one, which gave -1 above.
  return outlines.contains("/Count") ? outlines["/Count"].get<int>() : 0;
}

// The saved file's outline as qpdf reads it, after qpdf's check.
std::string SavedShape(Bench& bench, const std::string& name) {
  // Saving starts a new undo history, so a test has to do its undoing and redoing before it calls
  // this.
  const auto path = bench.Save(name);
  EXPECT_TRUE(KeloTest::QpdfCheck(path));
  // In the shape, commas part siblings and parentheses hold children; "+" marks an open parent and
  // "-" a closed one, while a leaf has no sign. "A,B-(B1,B2),C" is three top-level items with B
  // closed over two children.
  return Shape(BookmarksTest::QpdfOutlines(path)["outlines"]);
}

// Runs each edit through the controller and checks three things: the row selected afterwards, the
// selection after undo and redo, and the outline qpdf finds in the saved file.
TEST(BookmarksPaneOracleTest, EditsAreSavedUndoneAndRedone) {
  KELO_REQUIRE_TOOL("qpdf");
  struct Case {
    const char* name;
    std::function<void(Bench&)> edit;
    std::string after;  // qpdf's shape of the saved outline
    const wchar_t* selectedAfter;  // path of the selection after the edit, "" none
    const wchar_t* selectedOnUndo;
  };
  // The cases start from "A,B+(B1,B2),C". MoveTo takes the target first and the dragged item
  // second: target B, dragged A, After gives "B+(B1,B2),A,C".
  const Case cases[] = {
      {"Add Child on a leaf", [](Bench& b) { b.Controller().AddChild(b.Find(L"C")); }, "A,B+(B1,B2),C+(Untitled)", L"A",
       L"A"},
      {"Add Child on a parent", [](Bench& b) { b.Controller().AddChild(b.Find(L"B")); }, "A,B+(B1,B2,Untitled),C", L"A",
       L"A"},
      {"Add Before the first", [](Bench& b) { b.Controller().AddBefore(b.Find(L"A")); }, "Untitled,A,B+(B1,B2),C", L"A",
       L"A"},
      {"Add After a child", [](Bench& b) { b.Controller().AddAfter(b.Find(L"B/B1")); }, "A,B+(B1,Untitled,B2),C", L"A",
       L"A"},
      {"Remove a subtree selects the previous sibling",
       [](Bench& b) {
         // The row is selected before it is removed so that the selection has to move. B hands it
         // to its previous sibling A; B1 has none and hands it to its parent B; A has neither, so
         // the next item B takes it. Undo selects the removed row again.
         b.pane->View().SelectItem(b.Find(L"B"));
         b.Controller().Remove(b.Find(L"B"));
       },
       "A,C", L"A", L"B"},
      {"Remove of a first child selects its parent",
       [](Bench& b) {
         // B1 is the first child, so there is no earlier sibling to take the selection although B2
         // follows it; the parent comes before the next sibling.
         b.pane->View().SelectItem(b.Find(L"B/B1"));
         b.Controller().Remove(b.Find(L"B/B1"));
       },
       "A,B+(B2),C", L"B", L"B/B1"},
      {"Remove of the first item selects the next", [](Bench& b) { b.Controller().Remove(b.Find(L"A")); },
       "B+(B1,B2),C", L"B", L"A"},
      {"Remove All", [](Bench& b) { b.Controller().RemoveAll(); }, "", L"", L"A"},
      {"Drop after the next sibling swaps",
       [](Bench& b) { b.Controller().MoveTo(b.Find(L"B"), b.Find(L"A"), TreeMove::After); }, "B+(B1,B2),A,C", L"A",
       L"A"},
      {"Drop into a closed leaf", [](Bench& b) { b.Controller().MoveTo(b.Find(L"C"), b.Find(L"A"), TreeMove::Into); },
       "B+(B1,B2),C+(A)", L"C/A", L"A"},
      {"Drop a child before a top-level item",
       [](Bench& b) { b.Controller().MoveTo(b.Find(L"A"), b.Find(L"B/B2"), TreeMove::Before); }, "B2,A,B+(B1),C", L"A",
       L"A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own bench, so the modified count starts from zero and exactly 1 proves
    // that the edit was reported once.
    Bench bench(BookmarksTest::SmallOutline());
    Core::ActionHistory& history = bench.document->GetActionHistory();
    c.edit(bench);
    EXPECT_EQ(bench.modified, 1);
    EXPECT_TRUE(history.CanUndo());
    // Paths are looked up at the time of each check, because an edit moves rows: after the drop
    // into C, the selected row is found at "C/A", and after undo at "A" again. An empty path
    // stands for no selection.
    const auto selected = [&](const wchar_t* path) { return *path ? bench.Find(path) : nullptr; };
    EXPECT_EQ(bench.pane->View().GetSelectedItem(), selected(c.selectedAfter));
    // Undone, redone, undone: each time the file written is the one expected.
    history.Undo(bench.document.get());
    EXPECT_EQ(bench.pane->View().GetSelectedItem(), selected(c.selectedOnUndo));
    // Redo must bring back the selection the edit itself left, not just the tree.
    history.Redo(bench.document.get());
    EXPECT_EQ(bench.pane->View().GetSelectedItem(), selected(c.selectedAfter));
    // The file is written in the redone state, so its outline shows what redo rebuilt and not only
    // what the first run of the edit did.
    const auto path = bench.Save("after.pdf");
    ASSERT_TRUE(KeloTest::QpdfCheck(path));
    EXPECT_EQ(Shape(BookmarksTest::QpdfOutlines(path)["outlines"]), c.after);
    // An empty shape alone would also fit an outline dictionary without items; RootCount tells the
    // two apart.
    if (c.after.empty()) {
      EXPECT_EQ(RootCount(path), -1) << "an outline without items is left out";
    }
    // The save starts a new history over the outline read anew.
    EXPECT_FALSE(history.CanUndo());
  }
}

// Three steps of different kinds build on each other: the child makes "A,B+(B1,B2),C+(Untitled)",
// the removal "A,C+(Untitled)", the move "C+(Untitled),A". Undo has to unwind them in reverse
// order, each step finding the tree just as it left it.
TEST(BookmarksPaneOracleTest, EachStepUndoesToTheFileBeforeIt) {
  KELO_REQUIRE_TOOL("qpdf");
  Bench bench(BookmarksTest::SmallOutline());
  Core::ActionHistory& history = bench.document->GetActionHistory();
  bench.Controller().AddChild(bench.Find(L"C"));
  bench.Controller().Remove(bench.Find(L"B"));
  bench.Controller().MoveTo(bench.Find(L"C"), bench.Find(L"A"), TreeMove::After);
  history.Undo(bench.document.get());
  history.Undo(bench.document.get());
  history.Undo(bench.document.get());
  EXPECT_EQ(SavedShape(bench, "undone.pdf"), "A,B+(B1,B2),C");
  // With B open, all five items are visible, and Count adds up the visible items on every level:
  // A, B, B1, B2 and C.
  EXPECT_EQ(RootCount(bench.folder / "undone.pdf"), 5);
}

TEST(BookmarksPaneOracleTest, AddBookmarkInAnEmptyPane) {
  KELO_REQUIRE_TOOL("qpdf");
  Bench bench(BookmarksTest::NoOutline());
  EXPECT_TRUE(bench.Controller().IsEmpty());
  // A null parent means the top level, the only place a first bookmark can go.
  bench.Controller().AddChild(nullptr);
  EXPECT_FALSE(bench.Controller().IsEmpty());
  EXPECT_EQ(SavedShape(bench, "one.pdf"), "Untitled");
  EXPECT_EQ(RootCount(bench.folder / "one.pdf"), 1);
}

// The document view's menu: a bookmark before the top row that goes to the clicked point, one
// undo step with its target; the only one of an empty outline; no target off the pages.
TEST(BookmarksPaneOracleTest, ABookmarkAtAPointGoesThereInOneStep) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto saved = [](Bench& bench, const std::string& name) {
    bench.Save(name);
    EXPECT_TRUE(KeloTest::QpdfCheck(bench.folder / name));
    return BookmarksTest::QpdfOutlines(bench.folder / name);
  };
  {
    // The undo is checked in a bench of its own, because saving ends the history and the redo
    // below needs one that is still whole.
    Bench bench(BookmarksTest::SmallOutline());
    Core::ActionHistory& history = bench.document->GetActionHistory();
    // The target holds a page index from zero, the point on the page and the zoom. Index 1 is the
    // second page, which qpdf reports further down as position 2, counting from one.
    bench.Controller().AddBookmarkAtPoint(Controls::BookmarksPanePort::Target{1, {50, 60}, 1.5f});
    EXPECT_EQ(bench.modified, 1);
    history.Undo(bench.document.get());
    EXPECT_EQ(Shape(saved(bench, "undone.pdf")["outlines"]), "A,B+(B1,B2),C");
  }
  Bench bench(BookmarksTest::SmallOutline());
  Core::ActionHistory& history = bench.document->GetActionHistory();
  bench.Controller().AddBookmarkAtPoint(Controls::BookmarksPanePort::Target{1, {50, 60}, 1.5f});
  // Undo followed by redo shows that the redone step brings back the target along with the
  // bookmark.
  history.Undo(bench.document.get());
  history.Redo(bench.document.get());
  const KeloTest::Json outlines = saved(bench, "redone.pdf");
  EXPECT_EQ(Shape(outlines["outlines"]), "Untitled,A,B+(B1,B2),C");
  const KeloTest::Json& added = outlines["outlines"][0];
  EXPECT_EQ(added["destpageposfrom1"], 2);
  const KeloTest::Json& d = added["dest"];
  ASSERT_TRUE(d.is_array()) << added.dump();
  // An XYZ destination is the array page, "/XYZ", left, top, zoom, so the point and the zoom sit
  // at indexes 2 to 4. They are compared with a tolerance because they have been written to the
  // file as decimal text and read back.
  EXPECT_EQ(d[1], "/XYZ");
  EXPECT_NEAR(d[2].get<double>(), 50, 0.01);
  EXPECT_NEAR(d[3].get<double>(), 60, 0.01);
  EXPECT_NEAR(d[4].get<double>(), 1.5, 0.01);

  Bench empty(BookmarksTest::NoOutline());
  // Neither a missing target nor page index 5 stops the bookmark from being added; both only leave
  // it without a destination. Hence two untitled items, each with a null dest.
  empty.Controller().AddBookmarkAtPoint(std::nullopt);
  empty.Controller().AddBookmarkAtPoint(Controls::BookmarksPanePort::Target{5, {50, 60}, 1});
  const KeloTest::Json none = saved(empty, "none.pdf");
  EXPECT_EQ(Shape(none["outlines"]), "Untitled,Untitled");
  for (const auto& item : none["outlines"]) EXPECT_TRUE(item["dest"].is_null()) << item.dump();
}

// A drop is refused when it would leave the order as it is or put an item inside itself. One bench
// serves every case, since a refused drop must leave the outline as the next case expects it.
TEST(BookmarksPaneOracleTest, RefusedDropsChangeNothing) {
  Bench bench(BookmarksTest::SmallOutline());
  Panes::BookmarkController& controller = bench.Controller();
  struct Case {
    const char* name;
    const wchar_t* target;
    const wchar_t* dragged;
    int position;
  };
  // A already stands right before B, and B2 is already B's last child, where Into would append it,
  // so these drops would only add an empty undo step. Moving B into B1 would cut the subtree off
  // from the root.
  const Case cases[] = {
      {"before its own next sibling", L"B", L"A", TreeMove::Before},
      {"after its own previous sibling", L"A", L"B", TreeMove::After},
      {"into its parent as the last child already", L"B", L"B/B2", TreeMove::Into},
      {"onto itself", L"B", L"B", TreeMove::Before},
      {"into its own child", L"B/B1", L"B", TreeMove::Into},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(controller.CanMoveTo(bench.Find(c.target), bench.Find(c.dragged), c.position)) << c.name;
    // MoveTo is called in spite of the refusal: it has to check for itself and not rely on the
    // caller having asked CanMoveTo.
    controller.MoveTo(bench.Find(c.target), bench.Find(c.dragged), c.position);
  }
  EXPECT_FALSE(bench.document->GetActionHistory().CanUndo());
  EXPECT_EQ(bench.modified, 0);
}

TEST(BookmarksPaneOracleTest, StyleColourAndTitleProperties) {
  KELO_REQUIRE_TOOL("qpdf");
  Bench bench(BookmarksTest::SmallOutline());
  Panes::BookmarkController& controller = bench.Controller();
  // In a bookmark's F entry, bit 1 is italic and bit 2 is bold. A value of 4 sets neither of them,
  // so C gets the normal weight of 400.
  EXPECT_EQ(controller.GetFont(bench.Find(L"A"))->weight, 700);
  EXPECT_TRUE(controller.GetFont(bench.Find(L"A"))->italic);
  EXPECT_EQ(controller.GetFont(bench.Find(L"C"))->weight, 400) << "F 4 is neither bold nor italic";
  EXPECT_FALSE(controller.GetFont(bench.Find(L"C"))->italic);
  // The text colour is in ARGB order, while the colour property below has red in the lowest byte.
  // The same red is therefore 0xFFFF0000 here and 0x000000FF there.
  EXPECT_EQ(controller.GetTextColor(bench.Find(L"C")), 0xFFFF0000u);

  // Group 0 holds the title, the style and the colour at indexes 0, 1 and 2. The static casts that
  // follow rely on this order, as nothing checks the type at run time.
  const auto property = [&](int group, int index) {
    return controller.GetProperties()->lists.at(0)->groups.at(group)->properties.at(index);
  };
  bench.pane->View().SelectItem(bench.Find(L"C"));
  const auto style = std::static_pointer_cast<Controls::Property<Controls::EnumList>>(property(0, 1));
  EXPECT_EQ(style->Get().value, 4) << "a stored F outside 0 to 3 matches no item";
  const auto colour = std::static_pointer_cast<Controls::Property<unsigned long>>(property(0, 2));
  EXPECT_EQ(colour->Get(), 0x000000FFul);
  // With red in the lowest byte, 0x00FF0000 is pure blue, which the saved file must show as C [0,
  // 0, 1].
  colour->Set(0x00FF0000ul);
  bench.pane->View().SelectItem(bench.Find(L"A"));
  // The property was fetched while C was selected, yet it now writes to A: properties act on the
  // bookmark selected at the time of the call.
  style->Set(Controls::EnumList{0, {}});
  const auto title = std::static_pointer_cast<Controls::Property<std::wstring>>(property(0, 0));
  // The colour and style edits have already raised the count, so the title check compares with a
  // snapshot and not with a fixed number.
  const int steps = bench.modified;
  title->Set(L"A");
  EXPECT_EQ(bench.modified, steps) << "an unchanged title records nothing";
  // With nothing selected, the properties read as neutral values, an empty title and style -1, and
  // not as those of the last bookmark.
  bench.pane->View().SelectItem(nullptr);
  EXPECT_EQ(title->Get(), L"");
  EXPECT_EQ(style->Get().value, -1);

  const auto path = bench.Save();
  ASSERT_TRUE(KeloTest::QpdfCheck(path));
  const KeloTest::Json report = KeloTest::QpdfObjectsReport(path);
  // Object 8 is C and object 6 is A; the save keeps the object numbers of the source outline, so
  // the dictionaries can be addressed directly.
  EXPECT_EQ(report["obj:8 0 R"]["value"]["/C"], KeloTest::Json::parse("[0, 0, 1]"));
  EXPECT_EQ(report["obj:6 0 R"]["value"]["/F"], 0);
}

// The Action row: the editor changes a copy of the bookmark's actions, which the row's commit
// writes back as one undo step; without a bookmark the row has no actions to edit.
TEST(BookmarksPaneOracleTest, TheActionRowsEditsAreOneStep) {
  KELO_REQUIRE_TOOL("qpdf");
  Bench bench(BookmarksTest::SmallOutline());
  Panes::BookmarkController& controller = bench.Controller();
  const auto row = std::static_pointer_cast<Controls::Property<Controls::EventDialog>>(
      controller.GetProperties()->lists.at(0)->groups.at(1)->properties.at(0));
  // Reads the action kinds from the outline itself on each call, so the same helper shows the
  // state before the commit, after it, after undo and after redo.
  const auto kinds = [&] {
    std::vector<int> found;
    for (const auto& action : bench.Outline().GetAction(bench.Find(L"B/B2"))->GetActions())
      found.push_back(action->GetKind());
    return found;
  };
  bench.pane->View().SelectItem(nullptr);
  EXPECT_EQ(row->Get().tree, nullptr) << "nothing selected";
  bench.pane->View().SelectItem(bench.Find(L"B/B2"));
  const Controls::EventDialog dialog = row->Get();
  ASSERT_NE(dialog.tree, nullptr);
  EXPECT_EQ(*dialog.actions, std::vector<std::wstring>{dialog.tree->GetActions().at(0)->GetDisplayName()});
  // As the editor does: the address removed, a script and a second address added.
  dialog.tree->Remove(dialog.tree->GetFirst());
  dialog.tree->AddJavaScript(L"app.alert(\"Ä\");");
  dialog.tree->AddURI("https://example.org/b");
  EXPECT_EQ(kinds(), std::vector<int>{Core::PDFAction::kURI}) << "the bookmark is untouched while editing";
  EXPECT_EQ(bench.modified, 0);
  // Only this call reaches the document. One removal and two additions on the copy become a single
  // modification, in the order the editor left them.
  row->Set(dialog);
  EXPECT_EQ(bench.modified, 1);
  EXPECT_EQ(kinds(), (std::vector<int>{Core::PDFAction::kJavaScript, Core::PDFAction::kURI}));

  // One undo takes the whole edit back; redone, it is saved.
  bench.document->GetActionHistory().Undo(bench.document.get());
  EXPECT_EQ(kinds(), std::vector<int>{Core::PDFAction::kURI});
  EXPECT_FALSE(bench.document->GetActionHistory().CanUndo());
  bench.document->GetActionHistory().Redo(bench.document.get());

  const auto path = bench.Save("edited.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(path));
  KeloTest::Json report = KeloTest::QpdfObjectsReport(path);
  // An entry may be written in place or as a reference. Text ending in " R" is looked up in the
  // report and anything else is returned as it is, so the checks don't depend on how the writer
  // stored it.
  const auto value = [&](const KeloTest::Json& entry) -> const KeloTest::Json& {
    return entry.is_string() && entry.get<std::string>().ends_with(" R")
               ? report["obj:" + entry.get<std::string>()]["value"]
               : entry;
  };
  const KeloTest::Json& first = value(report["obj:10 0 R"]["value"]["/A"]);
  EXPECT_EQ(first["/S"], "/JavaScript");
  // Actions after the first hang off one another through Next: the script leads to the address,
  // and the address ends the chain.
  const KeloTest::Json& next = value(first["/Next"]);
  EXPECT_EQ(next["/S"], "/URI");
  // qpdf's JSON puts "u:" before text strings, which sets them apart from names and references.
  EXPECT_EQ(next["/URI"], "u:https://example.org/b");
  EXPECT_FALSE(next.contains("/Next"));
}

// "Set Destination": the bookmark's action becomes the one GoTo the click in the view adds (B2's
// address goes); a pick given up, or one whose bookmark is no longer selected, changes nothing;
// undo takes the action back.
TEST(BookmarksPaneOracleTest, SetDestinationTakesTheTargetPickedInTheView) {
  KELO_REQUIRE_TOOL("qpdf");
  Bench bench(BookmarksTest::SmallOutline());
  Panes::BookmarkController& controller = bench.Controller();
  const Core::PDFObjectReference page2 = bench.document->GetPage(1)->GetLeaf().GetOwnReference();
  // Plays one round: select the bookmark, start the pick, add the GoTo if `added`, select
  // `selectedAtEnd`, then report the end. Changing the selection before the end imitates a user
  // who clicks another row while the pick is still open.
  const auto pick = [&](const std::wstring& bookmark, bool added, const std::wstring& selectedAtEnd) {
    bench.pane->View().SelectItem(bench.Find(bookmark));
    controller.SetDestination(bench.Find(bookmark));
    EXPECT_EQ(bench.picks.size(), 1u);
    // The expectation above doesn't stop the test, and back() on an empty vector is undefined, so
    // the round ends here.
    if (bench.picks.empty()) return;
    // The entry is copied out before the list is cleared; a reference into the vector would dangle
    // when `ended` is called.
    auto [actions, ended] = bench.picks.back();
    bench.picks.clear();
    EXPECT_TRUE(actions->IsEmpty()) << "the click's GoTo is the only action";
    if (added) actions->AddGoTo(Core::CPDF_Destination(page2, 50, 60, 1.5f));
    bench.pane->View().SelectItem(selectedAtEnd.empty() ? nullptr : bench.Find(selectedAtEnd));
    ended(added);
  };
  // The first round ends without a target. The second adds one, but A is selected instead of B1 by
  // then. Only the third, with B2 still selected, may change the document.
  pick(L"C", false, L"C");
  pick(L"B/B1", true, L"A");
  EXPECT_EQ(bench.modified, 0);
  EXPECT_FALSE(bench.document->GetActionHistory().CanUndo());
  pick(L"B/B2", true, L"B/B2");
  EXPECT_EQ(bench.modified, 1);

  // Undone, the address is back; redone, the GoTo is saved.
  const auto kinds = [&] {
    std::vector<int> found;
    for (const auto& action : bench.Outline().GetAction(bench.Find(L"B/B2"))->GetActions())
      found.push_back(action->GetKind());
    return found;
  };
  EXPECT_EQ(kinds(), std::vector<int>{Core::PDFAction::kGoTo});
  bench.document->GetActionHistory().Undo(bench.document.get());
  EXPECT_EQ(kinds(), std::vector<int>{Core::PDFAction::kURI});
  bench.document->GetActionHistory().Redo(bench.document.get());
  EXPECT_EQ(kinds(), std::vector<int>{Core::PDFAction::kGoTo});
  const auto path = bench.Save("picked.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(path));
  KeloTest::Json report = KeloTest::QpdfObjectsReport(path);
  const auto value = [&](const KeloTest::Json& entry) -> const KeloTest::Json& {
    return entry.is_string() && entry.get<std::string>().ends_with(" R")
               ? report["obj:" + entry.get<std::string>()]["value"]
               : entry;
  };
  // Objects 8 and 9 are C and B1, the bookmarks of the two dropped rounds; neither may have gained
  // an action.
  for (const char* untouched : {"obj:8 0 R", "obj:9 0 R"}) EXPECT_FALSE(report[untouched]["value"].contains("/A"));
  const KeloTest::Json& b2 = report["obj:10 0 R"]["value"];
  ASSERT_TRUE(b2.contains("/A"));
  const KeloTest::Json& action = value(b2["/A"]);
  EXPECT_EQ(action["/S"], "/GoTo");
  // No Next entry means that the GoTo replaced the address and was not chained in front of it.
  EXPECT_FALSE(action.contains("/Next"));
  const KeloTest::Json& d = value(action["/D"]);
  EXPECT_EQ(d[0], "4 0 R");
  EXPECT_EQ(d[1], "/XYZ");
  EXPECT_NEAR(d[2].get<double>(), 50, 0.01);
  EXPECT_NEAR(d[3].get<double>(), 60, 0.01);
  EXPECT_NEAR(d[4].get<double>(), 1.5, 0.01);
}

TEST(BookmarksPaneOracleTest, ExpandingWritesCountOutsideTheHistory) {
  KELO_REQUIRE_TOOL("qpdf");
  Bench bench(BookmarksTest::SmallOutline());
  // Collapsing is neither an undo step nor a modification, yet the open state is saved. With B
  // closed its two children no longer count, so the root's Count falls from 5 to 3.
  bench.Controller().Collapse(bench.Find(L"B"));
  EXPECT_FALSE(bench.document->GetActionHistory().CanUndo());
  EXPECT_EQ(bench.modified, 0);
  EXPECT_EQ(SavedShape(bench, "closed.pdf"), "A,B-(B1,B2),C");
  EXPECT_EQ(RootCount(bench.folder / "closed.pdf"), 3);
}

TEST(BookmarksPaneOracleTest, AClickGoesToTheDestinationBeforeTheAction) {
  Bench bench(BookmarksTest::SmallOutline());
  bench.pane->View().SelectItem(bench.Find(L"B/B2"));
  bench.Controller().Activate();
  ASSERT_EQ(bench.ran.size(), 1u);
  ASSERT_EQ(bench.ran[0].size(), 1u);
  const auto* goTo = dynamic_cast<const Core::PDFActionGoTo*>(bench.ran[0][0].get());
  ASSERT_NE(goTo, nullptr) << "B2 has Dest and A: the destination wins";
  // Object 4 is the document's second page, the one B2's Dest names.
  EXPECT_EQ(goTo->GetDestination().GetPageObject()->GetNumber(), 4);
  bench.pane->View().SelectItem(bench.Find(L"B/B1"));
  bench.Controller().Activate();
  // The count is still the 1 from B2's click, as the list wasn't cleared in between.
  EXPECT_EQ(bench.ran.size(), 1u) << "no destination and no action: nothing runs";
}

TEST(BookmarksPaneOracleTest, SampleRowsMatchQpdf) {
  KELO_REQUIRE_TOOL("qpdf");
  for (const char* name : {"pdftex-outlines-labels.pdf", "luatex-v16-outlines.pdf", "form-checkbox.pdf"}) {
    SCOPED_TRACE(name);
    const auto path = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(path);
    const nlohmann::json oracle = BookmarksTest::QpdfOutlines(path);
    ASSERT_TRUE(oracle.is_object());
    Bench bench(path, std::make_shared<TreeTest::FixedTextPainter>());
    Panes::BookmarkController& controller = bench.Controller();
    // The rows in order, each with its open state, against qpdf's tree walked the same way.
    std::vector<std::string> ours, theirs;
    // GetNextVisible steps into open rows only, so children of a closed row are missing here, and
    // the walk over qpdf's tree must skip them too.
    for (Controls::TreeItem item = controller.GetFirst(); item; item = controller.GetNextVisible(item)) {
      const std::wstring title = controller.GetText(item);
      ours.push_back(Common::WideToUtf8(title) + (controller.IsExpanded(item) ? " +" : ""));
    }
    std::vector<const nlohmann::json*> stack;
    // Items are pushed last to first so that they are popped in document order. An open item's
    // children go on top of the stack and come out before its next sibling, which gives the same
    // depth-first order as the rows.
    for (auto it = oracle["outlines"].rbegin(); it != oracle["outlines"].rend(); ++it) stack.push_back(&*it);
    while (!stack.empty()) {
      const nlohmann::json& item = *stack.back();
      stack.pop_back();
      std::string title = item.value("title", std::string());
      // Control characters in a stored title are compared as spaces. The cast matters where char
      // is signed: the bytes of a UTF-8 letter such as "Ä" would be negative, count as below 32
      // and be blanked.
      for (char& c : title)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
      // qpdf calls a leaf open; the pane opens only what has children.
      const bool open = item.value("open", false) && !item["kids"].empty();
      theirs.push_back(title + (open ? " +" : ""));
      if (open)
        for (auto it = item["kids"].rbegin(); it != item["kids"].rend(); ++it) stack.push_back(&*it);
    }
    EXPECT_EQ(ours, theirs);
    // A click on each top-level row goes to the page its destination names: the same place in
    // qpdf's page list.
    std::vector<std::string> pages;
    for (const auto& page : oracle["pages"]) pages.push_back(page["object"]);
    std::size_t index = 0;
    for (Controls::TreeItem item = controller.GetFirst(); item; item = controller.GetNextSibling(item), ++index) {
      nlohmann::json dest = oracle["outlines"][index]["dest"];
      // A destination can also be a dictionary that holds the array under D; both forms are
      // brought down to the array, whose first element is the page.
      if (dest.is_object()) dest = dest["/D"];
      ASSERT_TRUE(dest.is_array() && !dest.empty()) << index;
      const auto expected = std::find(pages.begin(), pages.end(), dest[0].get<std::string>());
      ASSERT_NE(expected, pages.end()) << index;
      // Emptied for each row, so that a size of 1 means that this click ran something.
      bench.ran.clear();
      bench.pane->View().SelectItem(item);
      controller.Activate();
      ASSERT_EQ(bench.ran.size(), 1u) << index;
      const auto* goTo = dynamic_cast<const Core::PDFActionGoTo*>(bench.ran[0].at(0).get());
      ASSERT_NE(goTo, nullptr) << index;
      ASSERT_NE(goTo->GetDestination().GetPageObject(), nullptr) << index;
      const std::string object = std::to_string(goTo->GetDestination().GetPageObject()->GetNumber()) + " 0 R";
      // Positions in the page list are compared. An object that isn't in the list gives the list's
      // size, which can't equal the expected position, as that was found above.
      EXPECT_EQ(std::find(pages.begin(), pages.end(), object) - pages.begin(), expected - pages.begin()) << index;
    }
  }
}

// Switches the interface language; English again at the end, also after a failed assertion.
struct InterfaceLanguage {
  // The language belongs to a shared instance, so one left switched would carry over into later
  // tests in the same process.
  ~InterfaceLanguage() { Common::LocalizationManager::Instance().SetLanguage(0); }
  void Set(int language) { Common::LocalizationManager::Instance().SetLanguage(language); }
};

// The rows follow the interface language's face, their own styles kept; neither face is installed
// here, so the rows paint in the default face rather than vanish.
TEST(BookmarksPaneTest, ALanguageChangeGivesTheRowsTheLanguagesFace) {
  // Declared first and so destroyed last: the bench goes, then the language is set back, and only
  // then does the temporary store disappear.
  KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  ASSERT_TRUE(texts.Initialize(Platform::Registry::RootKey::CurrentUser)) << texts.InitializeError();
  InterfaceLanguage language;
  Bench bench(BookmarksTest::SmallOutline(), Controls::TreeTextPainter::Program());
  Panes::BookmarksPaneView& view = bench.pane->View();
  EXPECT_EQ(view.GetFont()->face, L"Tahoma");
  view.UpdateFont(Controls::TreeTextPainter::kDefaultFace);
  // The picture to compare with: the same rows painted in the default face on purpose.
  const KeloTest::PageImage inDefaultFace = KeloTest::Grab(view.GetWindow());

  language.Set(Dialogs::UIFontProvider::Japanese);
  EXPECT_EQ(view.GetFont()->face, L"Meiryo UI");
  const auto a = bench.Controller().GetFont(bench.Find(L"A"));
  EXPECT_EQ(a->face, L"Meiryo UI");
  EXPECT_EQ(a->weight, 700);
  EXPECT_TRUE(a->italic);
  const KeloTest::PageImage inMeiryo = KeloTest::Grab(view.GetWindow());
  // No difference at all shows that the missing face fell back to the default one, with bold and
  // italic painted alike.
  EXPECT_EQ(KeloTest::MaxChannelDifference(inMeiryo, inDefaultFace), 0);
  // Two blank pictures would match as well, so pixels with a low byte under 0x80 are counted to
  // prove that text was painted.
  std::size_t dark = 0;
  for (const std::uint32_t pixel : inMeiryo.pixels) dark += (pixel & 0xFF) < 0x80;
  EXPECT_GT(dark, 50u) << "the titles are drawn";

  language.Set(0);
  EXPECT_EQ(view.GetFont()->face, L"Tahoma");
  EXPECT_EQ(bench.Controller().GetText(bench.Find(L"A")), L"A") << "stored titles stay as they are";
}

}  // namespace
}  // namespace bookmarks_pane_test
