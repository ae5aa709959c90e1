// The rows of the property kinds in a real grid, offscreen: what each shows, what an edit typed,
// picked or chosen through its button hands the setter, and that a cancelled edit hands nothing.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/annots/annotations/border_style.h"
#include "main/controls/properties/property_row.h"
#include "main/controls/tests/fake_propertiable.h"
#include "platform/ui/property_grid_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace property_rows_test {
namespace {

using Platform::Ui::PropertyGridHost;
using PropertyTest::FakeObject;

// Windows virtual-key codes; Key() translates them into toolkit keys before pressing.
constexpr int kEnter = 0x0D, kEscape = 0x1B, kUp = 0x26, kDown = 0x28;

// One row of one property in a shown grid, with the grid's hooks on that row.
struct Bench {
  // Members are destroyed in reverse order, so the row goes before the object it is connected to
  // and the grid it sits in. Keep `row` declared after both.
  Platform::Ui::PropertyGridWindow grid;
  Controls::PropertyRowServices services;
  FakeObject object;
  std::unique_ptr<Controls::PropertyRow> row;
  std::vector<std::wstring> log;

  // The hooks capture `this` and dereference `row` when they fire, so a Bench has to stay where it
  // was built, and Add has to run before any edit, pick or button press.
  Bench() {
    services.text = PropertyTest::Text;
    services.log = [this](const std::wstring& message) { log.push_back(message); };
    grid.Resize(320, 240);
    grid.Show();
    // The row's answer goes back to the grid. The row number is ignored because the bench holds a
    // single row.
    grid.onAfterEdit = [this](int, const std::wstring& text) { return row->AfterEdit(text); };
    grid.onValueChanged = [this](int, const std::wstring& text) { row->ValueChanged(text); };
    grid.onButton = [this](int) { row->Button(); };
  }
  // The services are handed over here, so a test that needs `askFile` sets it before calling Add.
  void Add(const std::shared_ptr<Controls::BaseProperty>& property) {
    row = Controls::CreatePropertyRow(grid, grid.AddCategory(L"Group"), property, services);
    // ASSERT macros compile only in functions returning void. A failure ends Add alone, not the
    // test that called it.
    ASSERT_TRUE(row);
  }
  int Row() const { return row->Handle(); }
  std::wstring Shown() const { return grid.GetValueText(Row()); }
  // Types into the row's in-place edit, over the whole text; the edit stays open.
  std::wstring Type(const std::string& text) {
    // EXPECT instead of ASSERT, since this function returns a value.
    EXPECT_TRUE(grid.BeginEdit(Row()));
    KeloTest::TypeText(grid, text);
    // The editor's text can be shorter than what was typed: "123456789" in an integer row comes
    // back as "1234567".
    return grid.EditorText();
  }
  // A key by its virtual-key code (Enter, Escape, the arrows) in the open editor.
  void Key(int virtualKey) { KeloTest::PressKeyOnFocus(grid, KeloTest::ToolkitKeyOfVirtualKey(virtualKey)); }
  std::vector<std::wstring> EntryTexts() const {
    std::vector<std::wstring> texts;
    for (const PropertyGridHost::Entry& entry : grid.GetEntries(Row())) texts.push_back(entry.text);
    return texts;
  }
};

// What a setter received, one line per call.
std::wstring Describe(int v) { return std::to_wstring(v); }
// std::to_wstring prints six decimals, hence "2.000000" in the expected texts.
std::wstring Describe(float v) { return std::to_wstring(v); }
std::wstring Describe(bool v) { return v ? L"true" : L"false"; }
// Pass a std::wstring: a bare wide literal would pick the bool overload, because pointer to bool
// is a standard conversion and beats the one to std::wstring.
std::wstring Describe(const std::wstring& v) { return v; }
// The item count is part of the text so that "5 items 0" also proves that no items came along with
// the choice.
std::wstring Describe(const Controls::EnumList& v) {
  return std::to_wstring(v.value) + L" items " + std::to_wstring(v.items.size());
}
std::wstring Describe(const Controls::StringList& v) { return v.value + L" items " + std::to_wstring(v.items.size()); }
std::wstring Describe(const Controls::NumberWithAuto& v) { return std::to_wstring(v.value); }
std::wstring Describe(const Controls::Password& v) { return v.text + (v.isMasked ? L" masked" : L" plain"); }
// " (more)" appears when a filter or the open-dialog flag comes along, so an expected bare path
// also proves that both were left at their defaults.
std::wstring Describe(const Controls::FileDialog& v) {
  return v.path + (v.filter.empty() && !v.isOpenDialog ? L"" : L" (more)");
}
std::wstring Describe(const Controls::FontList& v) {
  return v.name + L" id " + std::to_wstring(v.id) + L" fonts " + std::to_wstring(v.fonts.size());
}
std::wstring Describe(const std::shared_ptr<Core::BorderStyle>& v) {
  return v ? L"pattern " + std::to_wstring(v->GetDashPatternId()) : L"none";
}
// Joins the calls in order, so 9999999 and then 0 give "9999999 | 0", and no calls give an empty
// text. An overload for a further kind must stand above this template: the value types live in
// other namespaces, and argument-dependent lookup would not find a later one here.
template <typename T>
std::wstring Describe(const std::vector<T>& calls) {
  std::wstring text;
  // For bool the vector yields temporaries instead of references to elements; the const reference
  // binds to either.
  for (const T& call : calls) text += (text.empty() ? L"" : L" | ") + Describe(call);
  return text;
}

// Plain texts, complete when a case returns, so that comparing them needs neither the row nor the
// bound value any more.
struct Outcome {
  std::wstring shown;
  std::wstring received;
};

struct Case {
  const char* what;
  // Binds its own value to the bench's row, performs the edits and returns what came of them. The
  // value and the received list are locals of this function and end before the bench does, so the
  // row is not used after it returns.
  std::function<Outcome(Bench&)> run;
  std::wstring shown;
  std::wstring received;
};

// Call it after the last step: it reads the cell as it is now, together with the setter calls
// collected so far.
template <typename T>
Outcome Kept(Bench& bench, const std::vector<T>& received) {
  return {bench.Shown(), Describe(received)};
}

TEST(PropertyRowsTest, EachKindShowsItsValueAndHandsTheSetterWhatTheRowHolds) {
  const std::vector<Case> cases = {
      {"an enum list shows the current name and lists by ascending value; a choice hands its key alone",
       [](Bench& bench) {
         // Written out of order on purpose of the check: the map sorts the keys to 1, 3, 5, so the
         // entries read One, Three, Five and the current value 3 shows as Three.
         Controls::EnumList value{3, {{5, L"Five"}, {1, L"One"}, {3, L"Three"}}};
         std::vector<Controls::EnumList> received;
         // The owner keeps its names and takes the choice.
         bench.Add(Controls::MakeProperty<Controls::EnumList>(
             L"Choice",
             [&](Controls::BaseProperty::Callback callback) { return bench.object.changed.connect(callback); },
             [&] { return value; },
             [&](const Controls::EnumList& chosen) {
               received.push_back(chosen);
               // Only the number is taken over. The received record has no items, so assigning it
               // whole would wipe the names, and the row could no longer show "Five".
               value.value = chosen.value;
               // Makes the row read the value again after the setter has stored it.
               bench.object.changed();
             }));
         EXPECT_EQ(bench.Shown(), L"Three");
         EXPECT_EQ(bench.EntryTexts(), (std::vector<std::wstring>{L"One", L"Three", L"Five"}));
         // Entry 2 is Five. The setter gets its key 5, not the position 2.
         bench.grid.PickEntry(bench.Row(), 2);
         return Kept(bench, received);
       },
       L"Five", L"5 items 0"},
      {"a string list shows a value outside its items unchanged; a pick hands the text alone",
       [](Bench& bench) {
         Controls::StringList value{L"Elsewhere", {L"Left", L"Right"}};
         std::vector<Controls::StringList> received;
         bench.Add(bench.object.Bind(L"Side", value, &received));
         EXPECT_EQ(bench.Shown(), L"Elsewhere");
         // -1 means that no entry is current, although the cell does show a text.
         EXPECT_EQ(bench.grid.GetCurrentEntry(bench.Row()), -1);
         bench.grid.PickEntry(bench.Row(), 1);
         return Kept(bench, received);
       },
       L"Right", L"Right items 0"},
      {"a string list that takes typed text hands what was typed, and still picks from its list",
       [](Bench& bench) {
         // The last field allows typed text; without it the row offers only the two items.
         Controls::StringList value{L"Checked", {L"Left", L"Right"}, true};
         std::vector<Controls::StringList> received;
         bench.Add(bench.object.Bind(L"Reason", value, &received));
         EXPECT_EQ(bench.Type("Approved by the board"), L"Approved by the board");
         bench.Key(kEnter);
         // Enter has closed the editor as well as committed, so the pick below starts from a row
         // that is not being edited.
         EXPECT_EQ(bench.grid.EditorWidget(), nullptr);
         bench.grid.PickEntry(bench.Row(), 0);
         return Kept(bench, received);
       },
       L"Left", L"Approved by the board items 0 | Left items 0"},
      {"an empty string list still shows its text",
       [](Bench& bench) {
         Controls::StringList value{L"Only text", {}};
         bench.Add(bench.object.Bind(L"Side", value));
         EXPECT_TRUE(bench.EntryTexts().empty());
         return Outcome{bench.Shown(), L""};
       },
       L"Only text", L""},
      {"a number with auto shows 0 as the automatic text and a negative number as it is",
       [](Bench& bench) {
         Controls::NumberWithAuto value{0};
         bench.Add(bench.object.Bind(L"Size", value));
         // Read before the value changes, so that the result holds both states, "Auto" and "-4".
         const std::wstring automatic = bench.Shown();
         value.value = -4;
         // Assigning to the variable alone tells the row nothing; the signal makes it read -4.
         bench.object.changed();
         return Outcome{automatic + L" " + bench.Shown(), L""};
       },
       L"Auto -4", L""},
      {"a number with auto committed with letters hands 0 and shows the automatic text again",
       [](Bench& bench) {
         Controls::NumberWithAuto value{12};
         std::vector<Controls::NumberWithAuto> received;
         bench.Add(bench.object.Bind(L"Size", value, &received));
         // Letters hold no number and count as 0, which is also the automatic value, so the cell
         // goes from 12 to "Auto".
         bench.Type("abc");
         bench.grid.CommitEdit();
         return Kept(bench, received);
       },
       L"Auto", L"0"},
      {"an integer edit stops at seven characters",
       [](Bench& bench) {
         int value = 5;
         std::vector<int> received;
         bench.Add(bench.object.Bind(L"Count", value, &received));
         // The eighth and ninth digits are dropped while typing, before any commit.
         EXPECT_EQ(bench.Type("123456789"), L"1234567");
         bench.Key(kEnter);
         return Kept(bench, received);
       },
       L"1234567", L"1234567"},
      {"an integer's spin stops at 9999999 and at 0",
       [](Bench& bench) {
         int value = 9999999;
         std::vector<int> received;
         bench.Add(bench.object.Bind(L"Count", value, &received));
         // An edit opened and cancelled first must leave no trace: the expected list holds just
         // the two commits that follow.
         bench.Type("");
         bench.grid.CancelEdit();
         EXPECT_TRUE(bench.grid.BeginEdit(bench.Row()));
         // 9999999 is the largest number of seven digits, so a further step up leaves it as it is.
         // The commit still calls the setter with the unchanged number.
         bench.Key(kUp);
         bench.grid.CommitEdit();
         EXPECT_EQ(bench.Type("0"), L"0");
         // One step down from 0 stays at 0 and does not turn negative.
         bench.Key(kDown);
         bench.grid.CommitEdit();
         return Kept(bench, received);
       },
       L"0", L"9999999 | 0"},
      {"a float shows 2.9 as 2 and hands back 2.0",
       [](Bench& bench) {
         float value = 2.9f;
         std::vector<float> received;
         bench.Add(bench.object.Bind(L"Width", value, &received));
         EXPECT_EQ(bench.Shown(), L"2");
         // Nothing is typed. Committing the opened edit is enough to pass the shown "2" to the
         // setter, so the fraction of 2.9 is lost.
         EXPECT_TRUE(bench.grid.BeginEdit(bench.Row()));
         bench.grid.CommitEdit();
         return Kept(bench, received);
       },
       L"2", L"2.000000"},
      {"a float shows -2.9 as -2 and hands back -2.0",
       [](Bench& bench) {
         // Tells truncation toward zero from rounding down, which would give -3.
         float value = -2.9f;
         std::vector<float> received;
         bench.Add(bench.object.Bind(L"Width", value, &received));
         EXPECT_TRUE(bench.grid.BeginEdit(bench.Row()));
         bench.grid.CommitEdit();
         return Kept(bench, received);
       },
       L"-2", L"-2.000000"},
      {"Escape in an edit hands nothing and keeps the text",
       [](Bench& bench) {
         std::wstring value = L"Before";
         std::vector<std::wstring> received;
         bench.Add(bench.object.Bind(L"Title", value, &received));
         bench.Type("After");
         bench.Key(kEscape);
         EXPECT_EQ(bench.grid.EditorWidget(), nullptr);
         return Kept(bench, received);
       },
       L"Before", L""},
      {"a password edit hands a masked value also from an unmasked row",
       [](Bench& bench) {
         // The bound value is unmasked, so the mask in "new masked" has to come from the edit.
         Controls::Password value{L"old", false};
         std::vector<Controls::Password> received;
         bench.Add(bench.object.Bind(L"Key", value, &received));
         bench.Type("new");
         bench.grid.CommitEdit();
         return Kept(bench, received);
       },
       L"new", L"new masked"},
      {"a bool picks No from its two texts",
       [](Bench& bench) {
         bool value = true;
         std::vector<bool> received;
         bench.Add(bench.object.Bind(L"Flag", value, &received));
         EXPECT_EQ(bench.EntryTexts(), (std::vector<std::wstring>{L"Yes", L"No"}));
         // Yes comes first, so entry 0 stands for true and entry 1 for false, the reverse of the
         // numeric values.
         bench.grid.PickEntry(bench.Row(), 1);
         return Kept(bench, received);
       },
       L"No", L"false"},
      {"a font pick hands no fonts, the name and the entry's id",
       [](Bench& bench) {
         // The ids 4 and 9 differ from the positions 0 and 1, so a row that handed over the
         // position would be noticed.
         Controls::FontList value{{{L"Helvetica", 4}, {L"Courier", 9}}, L"Helvetica", 4};
         std::vector<Controls::FontList> received;
         bench.Add(bench.object.Bind(L"Font", value, &received));
         bench.grid.PickEntry(bench.Row(), 1);
         return Kept(bench, received);
       },
       L"Courier", L"Courier id 9 fonts 0"},
      {"the border style lists seven entries and hands the chosen pattern's style",
       [](Bench& bench) {
         auto value = Core::BorderStyle::CreateForDashPattern(0);
         std::vector<std::shared_ptr<Core::BorderStyle>> received;
         bench.Add(bench.object.Bind(L"Style", value, &received));
         EXPECT_EQ(bench.grid.GetEntries(bench.Row()).size(), 7u);
         // The entry number doubles as the dash pattern id: entry 3 yields pattern 3. The cell's
         // text stays empty because these entries are drawn.
         bench.grid.PickEntry(bench.Row(), 3);
         return Kept(bench, received);
       },
       L"", L"pattern 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new bench for each case keeps rows, signal connections and log lines from carrying over.
    Bench bench;
    const Outcome outcome = c.run(bench);
    EXPECT_EQ(outcome.shown, c.shown);
    EXPECT_EQ(outcome.received, c.received);
    // A setter that throws is reported through the log, so an empty one shows that no case took
    // that path unnoticed.
    EXPECT_TRUE(bench.log.empty());
  }
}

// A chosen digital-ID file keeps ".p12" and ".pfx" (exactly those) and gets ".pfx" otherwise.
TEST(PropertyRowsTest, AChosenFileWithoutTheDigitalIdExtensionGetsPfx) {
  // The comparison is case-sensitive and looks at the end of the file name: "id.PFX" gains a
  // second extension, and the dot in "/keys.d" does not count as one.
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"/keys/id", L"/keys/id.pfx"},     {L"/keys/id.PFX", L"/keys/id.PFX.pfx"},
      {L"/keys/id.p12", L"/keys/id.p12"}, {L"/keys/id.pfx", L"/keys/id.pfx"},
      {L"/keys.d/id", L"/keys.d/id.pfx"}, {L"/keys/id.p12.bak", L"/keys/id.p12.bak.pfx"},
  };
  for (const auto& [chosen, committed] : cases) {
    SCOPED_TRACE(chosen);
    Bench bench;
    // Both the open flag and the filter are set here, so the bare path expected from the setter
    // proves that the row does not send them back.
    Controls::FileDialog value{true, L"/old.pfx", L"Digital ID Files (*.p12,*.pfx)|*.pfx;*.p12||", L"Me", L""};
    std::vector<Controls::FileDialog> received;
    Controls::FileDialog asked;
    // Stands in for the dialog: keeps the record it was asked with and answers with the chosen
    // path, still without an added extension.
    bench.services.askFile = [&](const Controls::FileDialog& dialog) -> std::optional<std::wstring> {
      asked = dialog;
      return chosen;
    };
    bench.Add(bench.object.Bind(L"File", value, &received));
    // The press runs through the grid's button hook into the row, which asks for the file,
    // completes the extension and calls the setter.
    bench.grid.PressButton(bench.Row());
    EXPECT_EQ(asked.fileName, L"Me");
    EXPECT_EQ(bench.Shown(), committed);
    EXPECT_EQ(Describe(received), committed);
  }
}

TEST(PropertyRowsTest, TheProgramsFileDialogGetsTheRecordsNameKindAndFilter) {
  KeloTest::ScriptedResponder script;
  Platform::Ui::FileDialogRequest asked;
  // Scripted answers are used in the order they are queued: this one serves the first press, the
  // empty one below the second.
  script.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
    asked = request;
    return Platform::Ui::FileDialogResult{true, {"/keys/mine"}, 0, false};
  });
  script.FileDialog({});
  Bench bench;
  // The program's own function, so the translation of the record into a dialog request is under
  // test too.
  bench.services.askFile = Controls::PropertyRowServices::AskFile;
  Controls::FileDialog value{false, L"", L"Digital ID Files (*.p12,*.pfx)|*.pfx;*.p12||", L"Me", L""};
  std::vector<Controls::FileDialog> received;
  bench.Add(bench.object.Bind(L"File", value, &received));
  bench.grid.PressButton(bench.Row());
  // The record's open flag is false, which makes the request one for saving.
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.fileName, L"Me");
  // The closing "||" ends the last pattern and then the list, so the filter splits into a single
  // pair with no empty pair after it.
  EXPECT_EQ(asked.filters,
            (std::vector<std::pair<std::wstring, std::wstring>>{{L"Digital ID Files (*.p12,*.pfx)", L"*.pfx;*.p12"}}));
  EXPECT_EQ(Describe(received), L"/keys/mine.pfx");
  // Cancelled: nothing more.
  bench.grid.PressButton(bench.Row());
  EXPECT_EQ(received.size(), 1u);
  // Both answers were used, so the second press did open a dialog and its cancellation is what
  // left the list at one entry.
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST(PropertyRowsTest, ButtonsOfDialogsNotYetThereStayDisabledAndCancelChangesNothing) {
  Bench bench;
  Controls::FileDialog value{true, L"/old.pfx", L"", L"", L""};
  std::vector<Controls::FileDialog> received;
  bench.Add(bench.object.Bind(L"File", value, &received));
  // No `askFile` was set on this bench, so the press has nothing to ask and the setter is not
  // called.
  bench.grid.PressButton(bench.Row());
  EXPECT_TRUE(received.empty());

  Bench cancelled;
  // An empty optional is how the service reports a cancelled dialog; it differs from an empty
  // path.
  cancelled.services.askFile = [](const Controls::FileDialog&) { return std::optional<std::wstring>(); };
  cancelled.Add(cancelled.object.Bind(L"File", value, &received));
  cancelled.grid.PressButton(cancelled.Row());
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(cancelled.Shown(), L"/old.pfx");
  EXPECT_FALSE(cancelled.grid.IsChanged(cancelled.Row()));
}

// Records the filled strips of a drawing.
class StripCanvas : public Platform::Ui::DialogCanvas {
 public:
  // The same size as the cell used below, so a line across the whole cell runs from 0 to 100.
  int Width() const override { return 100; }
  int Height() const override { return 16; }
  // Only rectangles are kept. The other drawing calls do nothing, so a line drawn by any other
  // means would leave `fills` empty.
  void Fill(const Math::RECT& rect, std::uint32_t) override { fills.push_back(rect); }
  void FillEllipse(const Math::RECT&, std::uint32_t) override {}
  void FillPolygon(const std::vector<Math::IntegerPoint>&, std::uint32_t) override {}
  void Frame(const Math::RECT&, std::uint32_t) override {}
  void DrawText(int, int, const std::wstring&, std::uint32_t, unsigned) override {}
  Platform::Ui::TextSize Measure(const std::wstring&, unsigned) const override { return {}; }
  std::vector<Math::RECT> fills;
};

TEST(PropertyRowsTest, TheBorderStyleEntriesDrawOneSolidAndSixDashedLines) {
  Bench bench;
  auto value = Core::BorderStyle::CreateForDashPattern(0);
  bench.Add(bench.object.Bind(L"Style", value));
  const Math::RECT cell{0, 0, 100, 16};
  for (int entry = 0; entry < 7; ++entry) {
    SCOPED_TRACE(entry);
    StripCanvas canvas;
    bench.row->DrawEntry(entry, canvas, cell);
    // Without this check an entry that draws nothing would pass the loop below, which would have
    // no strips to look at.
    ASSERT_FALSE(canvas.fills.empty());
    // Half of the cell's height of 16: solid or dashed, the line sits in the middle.
    for (const Math::RECT& strip : canvas.fills) EXPECT_EQ(strip.top, 8);
    if (entry == 0) {
      ASSERT_EQ(canvas.fills.size(), 1u);
      // Left, top, right, bottom: one unbroken strip over the full width and one pixel high.
      EXPECT_EQ(canvas.fills[0], (Math::RECT{0, 8, 100, 9}));
    } else {
      EXPECT_GT(canvas.fills.size(), 1u);
    }
  }
}

TEST(PropertyRowsTest, ASetterThatThrowsLeavesTheOwnersValueAndIsLoggedOnce) {
  Bench bench;
  int value = 5;
  // Built directly because the setter has to throw; the getter keeps returning the untouched 5.
  bench.Add(std::make_shared<Controls::Property<int>>(
      L"Count",
      [&](Controls::BaseProperty::Callback callback) { return bench.object.changed.connect(std::move(callback)); },
      [&] { return value; }, [](const int&) { throw std::runtime_error("refused"); }, [] { return false; },
      [] { return false; }));
  bench.Type("42");
  // The exception must not come out of the commit: the row catches it, reports it and goes back to
  // the owner's value.
  bench.grid.CommitEdit();
  EXPECT_EQ(bench.Shown(), L"5");
  EXPECT_FALSE(bench.grid.IsChanged(bench.Row()));
  // ASSERT, because the next line reads the first log entry.
  ASSERT_EQ(bench.log.size(), 1u);
  EXPECT_NE(bench.log[0].find(L"Count"), std::wstring::npos);
}

TEST(PropertyRowsTest, ANotificationReReadsValueReadOnlyAndHiddenAndRaisesTheRowsSignal) {
  Bench bench;
  std::wstring value = L"One";
  bool hidden = false, readOnly = false;
  // The flags are passed by address, so the changes made further down are visible when the row
  // asks again.
  bench.Add(bench.object.Bind(L"Title", value, nullptr, &hidden, &readOnly));
  int raised = 0;
  // Still in scope when the row is reset below; a signals2 connection may outlive its signal.
  boost::signals2::scoped_connection connection = bench.row->Connect([&] { ++raised; });
  value = L"Two";
  hidden = true;
  readOnly = true;
  // Three variables changed but one notification sent, so the row's own signal is expected exactly
  // once.
  bench.object.changed();
  EXPECT_EQ(bench.Shown(), L"Two");
  // The changed mark also follows a change made by the owner, not just an edit in the grid.
  EXPECT_TRUE(bench.grid.IsChanged(bench.Row()));
  EXPECT_TRUE(bench.grid.IsHidden(bench.Row()));
  EXPECT_TRUE(bench.grid.IsReadOnly(bench.Row()));
  EXPECT_FALSE(bench.grid.BeginEdit(bench.Row()));
  EXPECT_EQ(raised, 1);
  // The row's connection to the object ends with the row.
  bench.row.reset();
  // A slot left behind would be called on a row that no longer exists at the object's next change.
  EXPECT_EQ(bench.object.changed.num_slots(), 0u);
}

}  // namespace
}  // namespace property_rows_test
