// The commands of the ribbon's text group over a fake view: what the size box sends for what was
// typed, how bold and italic follow the faces a family has, what select all does with each tool,
// and when the type-text, grow, colour and message-bar commands show and act.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/text/quick_find_state.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/cstring.h"
#include "main/command/command_ids.h"
#include "main/command/controls/xtp_action_combo.h"
#include "main/command/tool.h"
#include "main/commands/navigation/quick_find_action.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/commands/text/text_size_action.h"
#include "testing/temp_store_home.h"

namespace text_commands_test {
namespace {

using Faces = std::array<bool, 4>;  // regular, bold, italic, bold italic

// Compares whole strings, not prefixes: "SelectText 0 6" does not match a call recorded as
// "SelectText 0 6 report", so a match also tells that the selection was made without the report
// flag.
bool Has(const std::vector<std::string>& calls, const std::string& call) {
  for (const auto& c : calls)
    if (c == call) return true;
  return false;
}

TEST(TextCommandsTest, TheSizeBoxSendsWhatWasTyped) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  const auto action =
      std::dynamic_pointer_cast<Commands::TextSizeAction>(Command::ActionRegistry::Get(CommandId::kTextSize));
  ASSERT_NE(action, nullptr);
  struct Row {
    const wchar_t* typed;
    float sent;  // -1: refused, nothing sent
  };
  // The box as the ribbon shows it: a refused text gives way to the size shown before.
  Command::XTPActionCombo box(action, CommandId::kTextSize);
  // A size below the smallest is raised, 0.2 to 0.5, but a negative one is refused. Blanks around
  // a number are dropped, while trailing letters, infinity, not-a-number and 1e40, which is too
  // large for a float, send nothing.
  const Row rows[] = {{L"abc", -1},   {L"0.2", 0.5f}, {L"-3", -1},  {L"18.5", 18.5f}, {L"", -1},    {L"  ", -1},
                      {L"12abc", -1}, {L" 16 ", 16},  {L"inf", -1}, {L"nan", -1},     {L"1e40", -1}};
  for (const Row& row : rows) {
    // Puts 12 back before each row. Otherwise a size accepted earlier, such as 18.5, would be the
    // one a later refusal falls back to, and the checks for 12 would depend on the order of the
    // rows.
    Command::ActionRegistry::RefreshWith(CommandId::kTextSize,
                                         Command::Params<Command::CString>(Command::CString(L"12")));
    workspace.view.applied.clear();
    box.SetText(row.typed);
    box.Execute();
    if (row.sent < 0) {
      EXPECT_TRUE(workspace.view.applied.empty()) << row.typed;
      EXPECT_EQ(box.GetText(), L"12") << row.typed;
      // The box's text and the command's own value are checked apart, since a refusal must leave
      // both at 12. The start value 0 shows that GetValue really filled the record.
      Command::Params<float> kept(0);
      action->GetValue(kept);
      EXPECT_FLOAT_EQ(kept.value, 12) << row.typed;
    } else {
      ASSERT_EQ(workspace.view.applied.size(), 1u) << row.typed;
      EXPECT_FLOAT_EQ(workspace.view.applied[0].size, row.sent) << row.typed;
    }
  }
  // A refusal while no size was known leaves the box empty.
  Command::ActionRegistry::RefreshWith(CommandId::kTextSize, Command::Params<Command::CString>(Command::CString(L"")));
  workspace.view.applied.clear();
  box.SetText(L"abc");
  box.Execute();
  EXPECT_TRUE(workspace.view.applied.empty());
  EXPECT_EQ(box.GetText(), L"");
  // The size the caret's text shows comes back to the box as text.
  Command::ActionRegistry::RefreshWith(CommandId::kTextSize,
                                       Command::Params<Command::CString>(Command::CString(L"12")));
  Command::Params<float> shown(0);
  action->GetValue(shown);
  EXPECT_FLOAT_EQ(shown.value, 12);
  EXPECT_EQ(Commands::TextSizeAction::FormatSize(12.0f), L"12");
  // 10.125 is exact in binary and lies halfway between two results with two decimals; the expected
  // text is the lower one. The line before shows that a whole size gets no decimal point.
  EXPECT_EQ(Commands::TextSizeAction::FormatSize(10.125f), L"10.12");
  // Offered with the edit and type-text tools.
  for (const auto& [tool, enabled] : {std::pair{3, true}, {28, true}, {0, false}, {2, false}}) {
    workspace.view.tool = tool;
    Command::ActionRegistry::Refresh(CommandId::kTextSize);
    EXPECT_EQ(action->IsEnabled(), enabled) << tool;
  }
}

// Bold and italic by the faces of the family the font-face command shows (no text selected).
TEST(TextCommandsTest, BoldAndItalicFollowTheFacesTheFamilyHas) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  workspace.document.loaded = true;
  const auto bold = Command::ActionRegistry::Get(CommandId::kBold),
             italic = Command::ActionRegistry::Get(CommandId::kItalicize);
  ASSERT_NE(bold, nullptr);
  ASSERT_NE(italic, nullptr);
  // With no text selected the faces are looked up by the family this command shows. Without a name
  // here VariantStyles would return four false flags, and the faces set in the rows would not be
  // reached.
  Command::ActionRegistry::RefreshWith(CommandId::kFontFace,
                                       Command::Params<Core::FontFamily>(Core::FontFamily{"Family", 1}));
  struct Row {
    const char* what;
    Faces faces;
    bool boldEnabled, italicEnabled, boldChecked, italicChecked;
  };
  // With bold and bold italic, italic has no face of its own, but bold italic counts for it; the
  // missing regular face then checks both buttons. With regular and bold, no face is italic, so
  // italic goes off while bold keeps two faces to switch between.
  const Row updates[] = {
      {"every face", {true, true, true, true}, true, true, false, false},
      {"regular and bold: no italic", {true, true, false, false}, true, false, false, false},
      {"one face: neither", {true, false, false, false}, false, false, false, false},
      {"bold and bold italic: both checked", {false, true, false, true}, true, true, true, true},
      // Without a regular face the text is in a styled one: both show checked, neither offered.
      {"bold and italic alone: neither", {false, true, true, false}, false, false, true, true},
  };
  for (const Row& row : updates) {
    workspace.view.familyStyles = row.faces;
    // An update can set the check but never clears it, so both are cleared by hand; a check left
    // by the row before would otherwise pass for a result of this one.
    bold->SetChecked(false);
    italic->SetChecked(false);
    Command::ActionRegistry::Refresh(CommandId::kBold);
    Command::ActionRegistry::Refresh(CommandId::kItalicize);
    EXPECT_EQ(bold->IsEnabled(), row.boldEnabled) << row.what;
    EXPECT_EQ(italic->IsEnabled(), row.italicEnabled) << row.what;
    EXPECT_EQ(bold->IsChecked(), row.boldChecked) << row.what;
    EXPECT_EQ(italic->IsChecked(), row.italicChecked) << row.what;
  }
  struct Press {
    const char* what;
    Faces faces;
    int command;
    bool boldBefore, italicBefore;
    int style;
    bool boldAfter, italicAfter;
  };
  // The before columns give the checks ahead of the press, which toggles its own button first. In
  // the last row italic goes on over bold, giving bold italic; that face is missing, so bold gives
  // way and style 2 is sent. In the third row bold alone is missing, so italic joins it and style
  // 3 is sent.
  const Press presses[] = {
      {"bold on", {true, true, true, true}, CommandId::kBold, false, false, 1, true, false},
      {"bold off", {true, true, false, false}, CommandId::kBold, true, false, 0, false, false},
      {"no bold face: italic comes on too", {true, false, true, true}, CommandId::kBold, false, false, 3, true, true},
      {"italic on over bold", {true, true, true, true}, CommandId::kItalicize, true, false, 3, true, true},
      {"italic without the combination", {true, true, true, false}, CommandId::kItalicize, true, false, 2, false, true},
  };
  for (const Press& press : presses) {
    workspace.view.familyStyles = press.faces;
    bold->SetChecked(press.boldBefore);
    italic->SetChecked(press.italicBefore);
    // The last update row leaves both commands disabled, so the one to be pressed is enabled by
    // hand instead of through an update.
    Command::ActionRegistry::Get(press.command)->SetEnabled(true);
    workspace.view.applied.clear();
    Command::ActionRegistry::Run(press.command);
    // Stops the test when nothing was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(workspace.view.applied.empty()) << press.what;
    EXPECT_EQ(workspace.view.applied.back().style, press.style) << press.what;
    EXPECT_EQ(workspace.view.applied.back().family.name, "Family") << press.what;
    EXPECT_EQ(bold->IsChecked(), press.boldAfter) << press.what;
    EXPECT_EQ(italic->IsChecked(), press.italicAfter) << press.what;
  }
  // The selected text's own faces come first, and without the family's name.
  workspace.view.familyStyles = Faces{true, true, true, true};
  // Differs from the family's faces set just above, yet a bold press gives style 1 with either
  // set. The empty family name checked at the end is what shows that the selection's faces were
  // used.
  workspace.view.selectionStyles = Faces{true, true, false, false};
  bold->SetChecked(false);
  italic->SetChecked(false);
  bold->SetEnabled(true);
  workspace.view.applied.clear();
  Command::ActionRegistry::Run(CommandId::kBold);
  ASSERT_FALSE(workspace.view.applied.empty());
  EXPECT_EQ(workspace.view.applied.back().style, 1);
  EXPECT_TRUE(workspace.view.applied.back().family.name.empty());
}

TEST(TextCommandsTest, SelectAllDependsOnTheToolAndTheCaret) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  // Pages are passed counting from 0, so seven pages make the whole range 0 to 6.
  workspace.view.pageCount = 7;
  struct Row {
    const char* what;
    int tool;
    bool caretPlaced;
    std::string call;  // empty: nothing selected
    int toolAfter;
  };
  // The caret matters only together with a text tool: the two edit rows differ in nothing else,
  // and one selects the block, the other every page. The hand row is the one where the tool
  // changes, from 0 to 2.
  const Row rows[] = {
      {"hand: every page with the select-text tool", 0, false, "SelectText 0 6", 2},
      {"select text: every page", 2, false, "SelectText 0 6", 2},
      {"edit with the caret in a block: the block", 3, true, "SelectCaretBlockText", 3},
      {"edit without the caret: every page", 3, false, "SelectText 0 6", 3},
      {"another tool: nothing", 9, false, "", 9},
  };
  for (const Row& row : rows) {
    workspace.view.tool = row.tool;
    workspace.view.caretPlaced = row.caretPlaced;
    workspace.view.calls.clear();
    Command::ActionRegistry::Run(CommandId::kSelectAllText);
    // Both calls are looked for in each row, so a command that selected the block and then all
    // pages as well would fail. An empty expected call makes both comparisons false.
    EXPECT_EQ(Has(workspace.view.calls, "SelectText 0 6"), row.call == "SelectText 0 6") << row.what;
    EXPECT_EQ(Has(workspace.view.calls, "SelectCaretBlockText"), row.call == "SelectCaretBlockText") << row.what;
    EXPECT_EQ(workspace.view.tool, row.toolAfter) << row.what;
  }
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kDeSelectAllText);
  EXPECT_TRUE(Has(workspace.view.calls, "DeselectText"));
  // Without a document both stay offered and do nothing.
  workspace.CloseView();
  for (int id : {CommandId::kSelectAllText, CommandId::kDeSelectAllText}) {
    Command::ActionRegistry::Refresh(id);
    EXPECT_TRUE(Command::ActionRegistry::Get(id)->IsEnabled()) << id;
    // Nothing is expected of the result: the point is that running without a view returns
    // normally.
    Command::ActionRegistry::Run(id);
  }
}

TEST(TextCommandsTest, TypeTextGrowShrinkColourAndTheMessageBar) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  // Type text switches between its tool and the edit tool.
  workspace.view.tool = Command::Tool::kHand;
  Command::ActionRegistry::Run(CommandId::kTypeText);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kTypeText);
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kTypeText)->IsChecked());
  // The second press ends in the edit tool, not in the hand tool that was current before the first
  // one.
  Command::ActionRegistry::Run(CommandId::kTypeText);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit);
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kTypeText)->IsChecked());

  // Grow and shrink: with the edit tool over selected text or a multi-selection's objects.
  for (const auto& [tool, selected, several, enabled] :
       {std::tuple{3, true, false, true}, std::tuple{3, false, false, false}, std::tuple{28, true, false, false},
        std::tuple{3, false, true, true}, std::tuple{28, false, true, false}}) {
    // Tool 3 is edit and 28 is type text. The two rows with 28 stay disabled although text or
    // several objects are selected, so the tool decides before the selection does.
    workspace.view.tool = tool;
    workspace.view.textSelected = selected;
    workspace.view.multiSelection = several;
    Command::ActionRegistry::Refresh(CommandId::kFontGrow);
    EXPECT_EQ(Command::ActionRegistry::Get(CommandId::kFontGrow)->IsEnabled(), enabled) << tool << selected << several;
  }
  workspace.view.multiSelection = false;
  workspace.view.tool = Command::Tool::kEdit;
  workspace.view.textSelected = true;
  // The loop above ended with the grow command disabled, and shrink has not been refreshed yet in
  // this test; both take up the new tool and selection before they are run.
  Command::ActionRegistry::Refresh(CommandId::kFontGrow);
  Command::ActionRegistry::Refresh(CommandId::kFontShrink);
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kFontGrow);
  Command::ActionRegistry::Run(CommandId::kFontShrink);
  EXPECT_TRUE(Has(workspace.view.calls, "ChangeFontSize grow"));
  EXPECT_TRUE(Has(workspace.view.calls, "ChangeFontSize shrink"));

  // The colour command: controls get the colour with its top byte set, records its components.
  Command::ActionRegistry::Refresh(CommandId::kTextColorGrid);
  workspace.view.applied.clear();
  // The top byte is dropped on the way to the text: 0xFF0000FF becomes 0x0000FF, which is pure
  // red, as a COLORREF keeps red in its lowest byte.
  Command::ActionRegistry::RunWith(CommandId::kTextColorGrid, Command::Params<unsigned long>(0xFF0000FFul));
  ASSERT_EQ(workspace.view.applied.size(), 1u);
  EXPECT_EQ(workspace.view.applied[0].GetColorRef(), 0x0000FFu);
  // One command answers in two forms, chosen by the type of the parameter passed in: the number
  // keeps its top byte, the font record gives the bare colour.
  Command::Params<unsigned long> word(0);
  Command::ActionRegistry::Get(CommandId::kTextColorGrid)->GetValue(word);
  EXPECT_EQ(word.value, 0xFF0000FFul);
  Command::Params<Core::FontAttributes> record{Core::FontAttributes()};
  Command::ActionRegistry::Get(CommandId::kTextColorGrid)->GetValue(record);
  EXPECT_EQ(record.value.GetColorRef(), 0x0000FFu);

  // The message bar shows while the view warns of a missing font, and not without a view.
  const auto bar = Command::ActionRegistry::Get(CommandId::kMessageBar);
  Command::ActionRegistry::Refresh(CommandId::kMessageBar);
  EXPECT_FALSE(bar->IsVisible());
  // The flag alone does not show the bar; the refresh after it does. The flag is still set when
  // the view is closed below, so the bar then hides for want of a view.
  workspace.view.messageBar = true;
  Command::ActionRegistry::Refresh(CommandId::kMessageBar);
  EXPECT_TRUE(bar->IsVisible());
  workspace.CloseView();
  Command::ActionRegistry::Refresh(CommandId::kMessageBar);
  EXPECT_FALSE(bar->IsVisible());
}

TEST(TextCommandsTest, QuickFindKeepsItsTextAndStartsOverWhenTheDirectionChanges) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  // The search state is one shared instance that outlives a test, so it is reset here and again at
  // the end; text left over from elsewhere would break the first check, that a run without text
  // finds nothing.
  Commands::QuickFindActionBase::Reset();
  Core::QuickFindState& state = Core::QuickFindState::Instance();
  // What reached the view's search; the view's end of a search clears the busy state.
  const auto searches = [&] {
    std::vector<std::string> found;
    for (const auto& call : workspace.view.calls)
      if (call.rfind("QuickFind", 0) == 0 || call == "NewSearch") found.push_back(call);
    workspace.view.calls.clear();
    return found;
  };
  // Plays the part of the view, as the fake one does not end a search itself. The refresh is
  // needed for both commands to take up the cleared state; without this step they would stay
  // disabled from the run before.
  const auto searchEnds = [&] {
    state.ClearRunning();
    state.SetActive(false);
    for (int id : {CommandId::kQuickFind, CommandId::kQuickFindPrev}) Command::ActionRegistry::Refresh(id);
  };
  // No text yet: nothing to find.
  Command::ActionRegistry::Run(CommandId::kQuickFind);
  EXPECT_TRUE(searches().empty());
  Command::ActionRegistry::RunWith(CommandId::kQuickFind, Command::Params<Command::CString>(Command::CString(L"word")));
  EXPECT_EQ(searches(), (std::vector<std::string>{"NewSearch", "QuickFind word"}));
  // Disabled while the search runs.
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kQuickFind)->IsEnabled());
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kQuickFindPrev)->IsEnabled());
  searchEnds();
  // Run without a parameter uses the text kept from the first search. The direction is the same,
  // so the search goes on and no NewSearch comes before it.
  Command::ActionRegistry::Run(CommandId::kQuickFind);
  EXPECT_EQ(searches(), (std::vector<std::string>{"QuickFind word"}));
  searchEnds();
  // Going back with the same word changes the direction, so NewSearch comes first, as it did for
  // the first search, and the call carries "back".
  Command::ActionRegistry::Run(CommandId::kQuickFindPrev);
  EXPECT_EQ(searches(), (std::vector<std::string>{"NewSearch", "QuickFind word back"}));
  searchEnds();
  // Without a loaded document nothing starts and the commands stay offered.
  workspace.document.loaded = false;
  Command::ActionRegistry::Run(CommandId::kQuickFind);
  EXPECT_TRUE(searches().empty());
  Command::ActionRegistry::Refresh(CommandId::kQuickFind);
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kQuickFind)->IsEnabled());
  Commands::QuickFindActionBase::Reset();
}

TEST(TextCommandsTest, MergeAndSplitAreOfferedWhenTheSelectionAllowsThem) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  struct Row {
    bool canMerge, canSplit, loaded;
    bool mergeEnabled, splitEnabled;
  };
  // The last row allows both operations but has no loaded document, which alone turns both
  // commands off. The first two rows show that merge and split do not follow each other's flag.
  for (const Row& row : {Row{true, false, true, true, false}, Row{false, true, true, false, true},
                         Row{true, true, false, false, false}}) {
    workspace.view.canMerge = row.canMerge;
    workspace.view.canSplit = row.canSplit;
    workspace.document.loaded = row.loaded;
    Command::ActionRegistry::Refresh(CommandId::kMergeTextBlocks);
    Command::ActionRegistry::Refresh(CommandId::kSplitTextBlock);
    EXPECT_EQ(Command::ActionRegistry::Get(CommandId::kMergeTextBlocks)->IsEnabled(), row.mergeEnabled);
    EXPECT_EQ(Command::ActionRegistry::Get(CommandId::kSplitTextBlock)->IsEnabled(), row.splitEnabled);
  }
  // Undoes the last row, which left the document unloaded and both commands disabled; the
  // refreshes that follow offer them again before they are run.
  workspace.document.loaded = true;
  workspace.view.canMerge = workspace.view.canSplit = true;
  Command::ActionRegistry::Refresh(CommandId::kMergeTextBlocks);
  Command::ActionRegistry::Refresh(CommandId::kSplitTextBlock);
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kMergeTextBlocks);
  Command::ActionRegistry::Run(CommandId::kSplitTextBlock);
  EXPECT_TRUE(Has(workspace.view.calls, "MergeTextBlocks"));
  EXPECT_TRUE(Has(workspace.view.calls, "SplitTextBlock"));
}

}  // namespace
}  // namespace text_commands_test
