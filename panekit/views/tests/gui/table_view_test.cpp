// The table view over a model of its own, offscreen: model events against the rows shown, the
// current and checked rows under deletes, clicks and keys, and events raised on a worker thread.

#include "panekit/views/table_view.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>
#include <boost/signals2/signal.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/text_conversion.h"
#include "panekit/storage/file_system_storage.h"
#include "panekit/view/window_creation_strategy_default.h"
#include "panekit/views/table_model_event_base.h"
#include "platform/ui/input_event.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"

namespace table_view_test {
namespace {

using Panekit::TableModelEventBase;
using Rows = std::vector<std::uint32_t>;
namespace Key = Platform::Ui::VirtualKey;
constexpr unsigned kShift = Platform::Ui::Modifier::Shift, kCtrl = Platform::Ui::Modifier::Control;

Panekit::HtmlView::Parameters PageParameters() {
  auto storage = boost::make_shared<Panekit::FileSystemStorage>();
  storage->SetBaseDir(Platform::FromPath(std::filesystem::path(KELO_SOURCE_DIR) / "panekit/views/tests/gui/data"));
  Panekit::HtmlView::Parameters parameters;
  parameters.storage = storage;
  return parameters;
}

// Rows of two columns: the name and its length. The test changes `names` and raises the event.
class NamesModel : public Panekit::ITableModel {
 public:
  std::uint32_t GetColumnCount() override { return 2; }
  std::uint32_t GetRowCount() override { return static_cast<std::uint32_t>(names.size()); }
  void GetRow(std::uint32_t row, boost::shared_ptr<Cells> cells) override {
    ++rowsAsked;
    (*cells)[0] = names.at(row);
    (*cells)[1] = std::to_wstring(names.at(row).size());
  }
  boost::signals2::connection AttachOnEvent(const EventSlot& slot) override { return changed.connect(slot); }

  void Raise(boost::shared_ptr<TableModelEventBase> event) { changed(event); }
  void InsertAt(std::uint32_t row, const std::wstring& name) {
    names.insert(names.begin() + row, name);
    Raise(TableModelEventBase::CreateInsert({row}));
  }

  std::vector<std::wstring> names;
  int rowsAsked = 0;
  boost::signals2::signal<void(boost::shared_ptr<const Panekit::ITableModelEvent>)> changed;
};

class TestTable : public Panekit::TableView {
 public:
  explicit TestTable(const std::wstring& page)
      : TableView(page, PageParameters(), std::make_shared<Panekit::WindowCreationStrategyDefault>()) {
    GetWindowHandler()->Resize(320, 400);
    InitializeComplete();
    KeloTest::WaitUntil([&] { return GetWindowHandler()->IsVisible(); });
    KeloTest::ProcessEvents();
  }

  // The first cell's text of every data row, in order.
  std::vector<std::wstring> Shown() {
    std::vector<std::wstring> shown;
    const auto table = RowHolder();
    const auto document = PageDocument();
    const auto rows = document->Children(table.get_element_uid());
    for (std::size_t i = GetFixedRows(); i < rows.size(); ++i) {
      shown.push_back(Common::Utf8ToWide(document->Text(document->Child(rows[i], 0))));
    }
    return shown;
  }
  std::wstring CurrentName() {
    const auto row = GetCurrentRow();
    return row == kNoRow ? L"" : Shown().at(row);
  }
  std::vector<std::wstring> CheckedNames() {
    std::vector<std::wstring> names;
    const auto shown = Shown();
    const auto selected = GetSelectedRows();
    for (const auto row : *selected) names.push_back(shown.at(row));
    return names;
  }
  void ClickRow(std::uint32_t row, unsigned modifiers = 0) {
    const auto element = RowHolder().child(row + GetFixedRows()).child(0).first();
    const auto box = element.Document()->Location(element.Id());
    KeloTest::ClickWith(*GetWindowHandler(), box.x + box.width / 2, box.y + box.height / 2, modifiers);
    KeloTest::ProcessEvents();
  }
  void Press(int virtualKey, unsigned modifiers = 0) {
    KeloTest::PressKeyWith(*GetWindowHandler(), KeloTest::ToolkitKeyOfVirtualKey(virtualKey), modifiers);
    KeloTest::ProcessEvents();
  }

  void OnCurrentRowChanged(jquery::object& row) override {
    currentChanges.push_back(row.is_null() ? L"" : row.child(0).text());
  }
  void OnMouseRowDoubleClick(std::uint32_t row) override { doubleClicked.push_back(row); }

  std::vector<std::wstring> currentChanges;
  std::vector<std::uint32_t> doubleClicked;
};

// A model of `count` names "n0".. shown by a view of the page.
boost::shared_ptr<NamesModel> Fill(TestTable& view, unsigned count) {
  auto model = boost::make_shared<NamesModel>();
  view.SetModel(model);
  Rows all;
  for (unsigned i = 0; i < count; ++i) {
    model->names.push_back(L"n" + std::to_wstring(i));
    all.push_back(i);
  }
  model->Raise(TableModelEventBase::CreateInsert(all));
  return model;
}

TEST(TableViewTest, EventsCopyTheirRowsAndCopiesShareThem) {
  const Rows rows{3, 1};
  auto event = TableModelEventBase::CreateDelete(rows);
  EXPECT_EQ(event->Type(), Panekit::ITableModelEvent::Type::Delete);
  EXPECT_EQ(*event->RowsChanged(), rows);
  const TableModelEventBase copy = *event;
  event->Rows()->push_back(7);
  EXPECT_EQ(copy.RowsChanged()->size(), 3u);
  EXPECT_TRUE(TableModelEventBase::CreateUpdate()->RowsChanged()->empty());
  EXPECT_EQ(TableModelEventBase::CreateInsert()->Type(), Panekit::ITableModelEvent::Type::Insert);
}

// 10,000 rows in a window of 20 below the header: the scroll bar, the scroll keys and the current
// row's moves choose the rows displayed; the bar's position follows.
TEST(TableViewTest, TheScrollBarMovesTheWindowOverTheRows) {
  TestTable view(L"scrolled.html");
  view.GetWindowHandler()->Resize(320, 336);
  KeloTest::ProcessEvents();
  auto model = Fill(view, 10000);
  ASSERT_EQ(view.Shown().size(), 10000u);
  EXPECT_EQ(view.GetShownRowCount(), 20u);
  const auto document = view.PageDocument();
  const auto bar = view.query("widget[type='vscrollbar']");
  const auto barBox = document->Location(bar.get_element_uid());
  ASSERT_GT(barBox.height, 100);
  // The rows displayed are the window's, and the bar stands at its first row.
  const auto expectWindow = [&](std::uint32_t top, const char* name) {
    EXPECT_EQ(view.GetFirstShownRow(), top) << name;
    const auto holder = view.RowHolder();
    for (const std::uint32_t row : {top, top + 19}) {
      EXPECT_TRUE(document->Visible(holder.child(row + 1).get_element_uid())) << name << " row " << row;
    }
    if (top > 0) {
      EXPECT_FALSE(document->Visible(holder.child(top).get_element_uid())) << name;
    }
    if (top + 20 < 10000) {
      EXPECT_FALSE(document->Visible(holder.child(top + 21).get_element_uid())) << name;
    }
    EXPECT_EQ(document->Value(bar.get_element_uid()), Panekit::Engine::HtmlValue(static_cast<int>(top))) << name;
  };
  expectWindow(0, "loaded");
  auto& window = *view.GetWindowHandler();
  const int barX = barBox.x + barBox.width / 2;
  struct Move {
    const char* name;
    std::function<void()> act;
    std::uint32_t top;
    std::wstring current;
  };
  const Move moves[] = {
      {"End", [&] { view.Press(Key::End); }, 9980, L"n0"},
      {"Home", [&] { view.Press(Key::Home); }, 0, L"n0"},
      {"PageDown", [&] { view.Press(Key::Next); }, 20, L"n0"},
      {"PageUp", [&] { view.Press(Key::Prior); }, 0, L"n0"},
      {"Down inside the window",
       [&] {
         for (int i = 0; i < 19; ++i) view.Press(Key::Down);
       },
       0, L"n19"},
      {"Down past its end", [&] { view.Press(Key::Down); }, 1, L"n20"},
      {"the lower arrow",
       [&] {
         KeloTest::Click(window, barX, barBox.y + barBox.height - 3);
         KeloTest::ProcessEvents();
       },
       2, L"n20"},
      {"the track below the thumb",
       [&] {
         KeloTest::Click(window, barX, barBox.y + barBox.height - 30);
         KeloTest::ProcessEvents();
       },
       22, L"n20"},
      {"Up above the window", [&] { view.Press(Key::Up); }, 19, L"n19"},
      {"the thumb dragged to the end",
       [&] {
         KeloTest::Drag(window, barX, barBox.y + 16, barX, barBox.y + barBox.height + 40);
         KeloTest::ProcessEvents();
       },
       9980, L"n19"},
  };
  for (const Move& move : moves) {
    move.act();
    expectWindow(move.top, move.name);
    EXPECT_EQ(view.CurrentName(), move.current) << move.name;
  }
  // Rows deleted at the end pull the window back; an update inside it shows at once.
  Rows last;
  for (std::uint32_t i = 9990; i < 10000; ++i) last.push_back(i);
  model->names.resize(9990);
  model->Raise(TableModelEventBase::CreateDelete(last));
  EXPECT_EQ(view.GetFirstShownRow(), 9970u);
  model->names[9980] = L"changed";
  model->Raise(TableModelEventBase::CreateUpdate({9980}));
  EXPECT_EQ(view.Shown()[9980], L"changed");
  EXPECT_TRUE(document->Visible(view.RowHolder().child(9981).get_element_uid()));
  // A lower window shows fewer rows.
  view.GetWindowHandler()->Resize(320, 176);
  KeloTest::ProcessEvents();
  EXPECT_EQ(view.GetShownRowCount(), 10u);
  EXPECT_FALSE(document->Visible(view.RowHolder().child(view.GetFirstShownRow() + 11).get_element_uid()));
}

TEST(TableViewTest, ReadsTheTableOptionsAndFailsOnBadPages) {
  TestTable view(L"table.html");
  EXPECT_EQ(view.GetFixedRows(), 1u);
  EXPECT_TRUE(view.GetMultiSelect());
  EXPECT_EQ(view.Table().attr("fixedrows").value_or(L""), L"1");
  EXPECT_TRUE(view.IsHeader(view.RowHolder().child(0)));
  EXPECT_EQ(view.GetCurrentRow(), Panekit::TableView::kNoRow);
  EXPECT_TRUE(view.GetSelectedRows()->empty());
  EXPECT_FALSE(view.IsRowExist(0));

  TestTable noselect(L"noselect.html");
  EXPECT_FALSE(noselect.GetMultiSelect());  // "-multiselect" counts only with selection allowed
  EXPECT_THROW(TestTable(L"notable.html"), std::out_of_range);
  EXPECT_THROW(TestTable(L"badfixed.html"), boost::bad_lexical_cast);
}

TEST(TableViewTest, ModelEventsLeaveTheShownRowsEqualToTheModel) {
  using Kind = Panekit::ITableModelEvent::Type::Enum;
  using Names = std::vector<std::wstring>;
  struct Case {
    const char* what;
    Kind kind;
    Rows rows;
    Names expected;  // from n0..n4
    Names model;  // the model after the change, when it is not what is shown
  };
  const Names start{L"n0", L"n1", L"n2", L"n3", L"n4"};
  const std::vector<Case> cases{
      {"insert at the start", Kind::Insert, {0}, {L"new0", L"n0", L"n1", L"n2", L"n3", L"n4"}, {}},
      {"insert in the middle", Kind::Insert, {2}, {L"n0", L"n1", L"new2", L"n2", L"n3", L"n4"}, {}},
      {"insert at the end", Kind::Insert, {5}, {L"n0", L"n1", L"n2", L"n3", L"n4", L"new5"}, {}},
      // Each index names the row that held it before the event.
      {"neighbouring inserts",
       Kind::Insert,
       {0, 1},
       {L"new0", L"n0", L"new1", L"n1", L"n2", L"n3", L"n4"},
       {L"new0", L"new1", L"n2", L"n3", L"n4", L"n5", L"n6"}},
      {"delete at the start", Kind::Delete, {0}, {L"n1", L"n2", L"n3", L"n4"}, {}},
      {"delete in the middle", Kind::Delete, {2}, {L"n0", L"n1", L"n3", L"n4"}, {}},
      {"delete at the end", Kind::Delete, {4}, {L"n0", L"n1", L"n2", L"n3"}, {}},
      {"delete several", Kind::Delete, {4, 0, 2}, {L"n1", L"n3"}, {}},
      {"delete past the end is ignored", Kind::Delete, {9}, start, {}},
      {"update at the start", Kind::Update, {0}, {L"upd0", L"n1", L"n2", L"n3", L"n4"}, {}},
      {"update in the middle", Kind::Update, {2}, {L"n0", L"n1", L"upd2", L"n3", L"n4"}, {}},
      {"update at the end", Kind::Update, {4}, {L"n0", L"n1", L"n2", L"n3", L"upd4"}, {}},
      {"update past the end is ignored", Kind::Update, {5}, start, {L"n0", L"n1", L"n2", L"n3", L"n4", L"x"}},
      {"insert far past the end is ignored", Kind::Insert, {40}, start, Names(41, L"x")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestTable view(L"table.html");
    auto model = Fill(view, 5);
    // The model changes as the event says; the view learns only the indices.
    model->names = c.model.empty() ? c.expected : c.model;
    model->Raise(c.kind == Kind::Insert   ? TableModelEventBase::CreateInsert(c.rows)
                 : c.kind == Kind::Delete ? TableModelEventBase::CreateDelete(c.rows)
                                          : TableModelEventBase::CreateUpdate(c.rows));
    EXPECT_EQ(view.Shown(), c.expected);
    // Every cell is the model's, the second column too.
    const auto table = view.RowHolder();
    for (unsigned i = 1; i < table.children_count(); ++i) {
      EXPECT_EQ(table.child(i).child(1).text(), std::to_wstring(table.child(i).child(0).text().size()));
    }
  }
}

TEST(TableViewTest, TheFirstRowInsertedBecomesCurrentOnce) {
  TestTable view(L"table.html");
  auto model = Fill(view, 3);
  EXPECT_EQ(view.CurrentName(), L"n0");
  EXPECT_EQ(view.CheckedNames(), std::vector<std::wstring>{L"n0"});
  model->InsertAt(0, L"top");
  EXPECT_EQ(view.CurrentName(), L"n0");
  EXPECT_EQ(view.currentChanges, std::vector<std::wstring>{L"n0"});
}

TEST(TableViewTest, CurrentAndCheckedRowsSurviveDeletesAboveThem) {
  TestTable view(L"table.html");
  auto model = Fill(view, 6);
  view.ClickRow(3);
  view.ClickRow(4, kCtrl);  // n4 current, n3 and n4 checked
  EXPECT_EQ(view.CurrentName(), L"n4");
  model->names.erase(model->names.begin());
  model->Raise(TableModelEventBase::CreateDelete({0}));
  EXPECT_EQ(view.GetCurrentRow(), 3u);
  EXPECT_EQ(view.CurrentName(), L"n4");
  EXPECT_EQ(view.CheckedNames(), (std::vector<std::wstring>{L"n3", L"n4"}));
}

TEST(TableViewTest, DeletingTheCurrentRowMovesTheMark) {
  TestTable view(L"table.html");
  auto model = Fill(view, 3);
  view.ClickRow(1);
  model->Raise(TableModelEventBase::CreateDelete({1}));  // the row below takes its place
  EXPECT_EQ(view.CurrentName(), L"n2");
  model->Raise(TableModelEventBase::CreateDelete({1}));  // the last row: the one above
  EXPECT_EQ(view.CurrentName(), L"n0");
  view.currentChanges.clear();
  model->Raise(TableModelEventBase::CreateDelete({0}));  // the only row: none, and the hook says so
  EXPECT_EQ(view.GetCurrentRow(), Panekit::TableView::kNoRow);
  EXPECT_EQ(view.currentChanges, std::vector<std::wstring>{L""});
  EXPECT_TRUE(view.Shown().empty());

  TestTable several(L"table.html");
  auto other = Fill(several, 4);
  other->Raise(TableModelEventBase::CreateDelete({0, 1}));  // several rows with the current one
  EXPECT_EQ(several.GetCurrentRow(), Panekit::TableView::kNoRow);
}

TEST(TableViewTest, ClicksSelectRowsAndSkipTheHeader) {
  TestTable view(L"table.html");
  Fill(view, 8);
  const auto header = view.RowHolder().child(0).child(0).first();
  const auto box = header.Document()->Location(header.Id());
  KeloTest::ClickWith(*view.GetWindowHandler(), box.x + 5, box.y + box.height / 2, 0);
  KeloTest::ProcessEvents();
  EXPECT_EQ(view.CurrentName(), L"n0");
  EXPECT_FALSE(view.RowHolder().child(0).get_state(Panekit::Engine::kStateCurrent));

  view.ClickRow(2);
  view.ClickRow(5, kShift);  // a block from the current row, which stays
  EXPECT_EQ(view.CurrentName(), L"n2");
  EXPECT_EQ(view.CheckedNames(), (std::vector<std::wstring>{L"n2", L"n3", L"n4", L"n5"}));
  view.ClickRow(7, kCtrl);
  EXPECT_EQ(view.CurrentName(), L"n7");
  EXPECT_EQ(view.GetSelectedRows()->size(), 5u);
  view.ClickRow(1);  // a plain click starts over
  EXPECT_EQ(view.CheckedNames(), std::vector<std::wstring>{L"n1"});
  KeloTest::PressKeyWith(*view.GetWindowHandler(), KeloTest::ToolkitKeyOfLetter('A'), kCtrl);
  KeloTest::ProcessEvents();
  EXPECT_EQ(view.GetSelectedRows()->size(), 8u);
  EXPECT_EQ(view.CurrentName(), L"n1");
}

TEST(TableViewTest, ArrowsMoveTheCurrentRow) {
  TestTable view(L"table.html");
  Fill(view, 5);
  view.Press(Key::Down);
  view.Press(Key::Down);
  EXPECT_EQ(view.CurrentName(), L"n2");
  EXPECT_EQ(view.CheckedNames(), std::vector<std::wstring>{L"n2"});
  view.Press(Key::Down, kShift);
  view.Press(Key::Down, kShift);
  EXPECT_EQ(view.CurrentName(), L"n4");
  EXPECT_EQ(view.CheckedNames(), (std::vector<std::wstring>{L"n2", L"n3", L"n4"}));
  view.Press(Key::Down);  // past the last row: nothing moves
  EXPECT_EQ(view.CurrentName(), L"n4");
  view.Press(Key::Up, kCtrl);  // Ctrl keeps the other checked rows
  EXPECT_EQ(view.CurrentName(), L"n3");
  EXPECT_EQ(view.GetSelectedRows()->size(), 3u);
  for (int i = 0; i < 5; ++i) view.Press(Key::Up);  // never onto the header row
  EXPECT_EQ(view.CurrentName(), L"n0");
  EXPECT_EQ(view.CheckedNames(), std::vector<std::wstring>{L"n0"});
  EXPECT_FALSE(view.RowHolder().child(0).get_state(Panekit::Engine::kStateCurrent));
}

TEST(TableViewTest, WithoutSelectionOnlyTheCurrentRowMoves) {
  TestTable view(L"noselect.html");
  Fill(view, 4);
  view.ClickRow(2);
  view.Press(Key::Down, kShift);
  EXPECT_EQ(view.CurrentName(), L"n3");
  EXPECT_TRUE(view.GetSelectedRows()->empty());
}

TEST(TableViewTest, ADoubleClickReportsTheDataRow) {
  TestTable view(L"table.html");
  Fill(view, 4);
  // The toolkit's test input has no double click: the engine's event is handed to the view.
  Panekit::MouseParams params;
  params.command = Panekit::MouseCommand::DoubleClick;
  params.buttons = 1;
  params.target = view.RowHolder().child(3).child(0).first();
  EXPECT_EQ(view.HandleMouse(params.target, params), 0);  // the page's behaviours see it too
  EXPECT_EQ(view.doubleClicked, Rows{2});
  EXPECT_EQ(view.CurrentName(), L"n2");
}

TEST(TableViewTest, EventsFromAWorkerThreadApplyOnTheGuiThread) {
  TestTable view(L"table.html");
  auto model = Fill(view, 2);
  model->names.push_back(L"late");
  std::thread worker([&] { model->Raise(TableModelEventBase::CreateInsert({2})); });
  worker.join();
  EXPECT_EQ(view.Shown().size(), 2u);  // queued, not applied on the worker
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return view.Shown().size() == 3; }));
  EXPECT_EQ(view.Shown().back(), L"late");
}

TEST(TableViewTest, AReplacedModelIsNoLongerHeard) {
  TestTable view(L"table.html");
  auto first = Fill(view, 2);
  auto second = boost::make_shared<NamesModel>();
  view.SetModel(second);
  first->InsertAt(0, L"gone");
  EXPECT_EQ(view.Shown().size(), 2u);
  EXPECT_EQ(view.Model(), second);
}

}  // namespace
}  // namespace table_view_test
