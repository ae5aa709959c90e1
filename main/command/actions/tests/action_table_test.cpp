#include "main/command/actions/action_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/command_table_services.h"

namespace action_table_test {
namespace {

std::vector<const Command::Action*>* g_refreshed = nullptr;

// Writes down every refresh; with the "Namer" key it names command 2 under a wrong group.
class Recorder : public Command::Action {
 public:
  void Execute(const Command::ActionParams&) override {}
  void Update(const Command::ActionParams&) override {
    if (g_refreshed) g_refreshed->push_back(this);
  }
  void Name(int group, int id) { Subscribe(group, id); }
};

class Namer : public Recorder {
 public:
  Namer() { Name(77, 2); }
};

std::shared_ptr<Command::Action> MakeRecorder(std::string_view key) {
  if (key == "Namer") return std::make_shared<Namer>();
  if (key == "Broken") return nullptr;
  return std::make_shared<Recorder>();
}

// The ids in the order their actions were refreshed.
std::vector<int> RefreshedIds(const Command::ActionTable& table, const std::vector<const Command::Action*>& refreshed,
                              const Command::CommandTable& source) {
  std::map<const Command::Action*, int> ids;
  for (const auto* list : {&source.groups, &source.commands}) {
    for (const Command::CommandTableEntry& entry : *list) ids[table.Get(entry.id).get()] = entry.id;
  }
  std::vector<int> order;
  for (const Command::Action* action : refreshed) order.push_back(ids.at(action));
  return order;
}

TEST(ActionTableTest, ASubscriberMeetsTheEntryOfTheTableWithItsGroup) {
  constexpr Command::CommandTableEntry groups[] = {{20, 20, "Recorder"}};
  constexpr Command::CommandTableEntry commands[] = {{1, 10, "Namer"}, {2, 20, "Recorder"}};
  const Command::CommandTable source{groups, commands, &MakeRecorder};
  Command::ActionTable table(source);
  std::vector<const Command::Action*> refreshed;
  g_refreshed = &refreshed;
  table.NotifyWith(20, Command::EmptyParams);
  g_refreshed = nullptr;
  EXPECT_EQ(RefreshedIds(table, refreshed, source), (std::vector<int>{2, 20}));
  // The entry the constructor named is the one the command is stored in.
  const auto& dependents = table.Get(1)->GetDependents();
  ASSERT_EQ(dependents.size(), 1u);
  EXPECT_EQ(dependents[0]->second, table.Get(2));
  EXPECT_EQ(dependents[0]->first.group, 20);
}

TEST(ActionTableTest, ABadTableIsRefused) {
  struct Case {
    const char* name;
    std::vector<Command::CommandTableEntry> groups;
    std::vector<Command::CommandTableEntry> commands;
  };
  const Case cases[] = {
      {"a key without factory", {}, {{1, 10, "Broken"}}},
      {"a command listed twice", {}, {{1, 10, "Recorder"}, {1, 11, "Recorder"}}},
      {"an id in both maps", {{5, 5, "Recorder"}}, {{5, 10, "Recorder"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(Command::ActionTable({c.groups, c.commands, &MakeRecorder}), std::logic_error);
    EXPECT_EQ(Command::ActionTable::Building(), nullptr);
  }
}

// The program's table, each action a recorder.
Command::CommandTable RecordedProgramTable() {
  Command::CommandTable table = Command::WorkspaceCommandTable();
  table.create = &MakeRecorder;
  return table;
}

TEST(ActionTableTest, TheProgramTableHoldsEveryGroupAndCommandOnce) {
  const Command::CommandTable& source = Command::WorkspaceCommandTable();
  EXPECT_EQ(source.groups.size(), 61u);
  EXPECT_EQ(source.commands.size(), 218u);
  Command::ActionTable table(source);  // every class key has a factory
  EXPECT_EQ(table.GroupCount(), 61u);
  EXPECT_EQ(table.CommandCount(), 218u);
  std::set<int> groupIds;
  for (const auto& entry : source.groups) groupIds.insert(entry.id);
  for (const auto& entry : source.commands) EXPECT_EQ(groupIds.count(entry.id), 0u) << entry.id;
  // Three ids of one class are three objects.
  EXPECT_NE(table.Get(CommandId::kTextColor), table.Get(CommandId::kTextColorButton));
}

TEST(ActionTableTest, LookupsOfTheProgramTable) {
  Command::ActionTable table(RecordedProgramTable());
  ASSERT_TRUE(table.Get(CommandId::kCompareDocuments));
  EXPECT_TRUE(table.Contains(CommandId::kCompareDocuments));
  const std::vector<int> listed = table.List();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), CommandId::kCompareDocuments), 0);
  EXPECT_EQ(listed.size(), 217u);
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  EXPECT_TRUE(table.Get(CommandId::kViewTab));
  EXPECT_FALSE(table.Contains(CommandId::kViewTab));
  EXPECT_EQ(table.Get(4242), nullptr);
}

TEST(ActionTableTest, NotifyRefreshesAGroupsCommandsThenItsEntry) {
  const Command::CommandTable source = RecordedProgramTable();
  Command::ActionTable table(source);
  std::vector<const Command::Action*> refreshed;
  g_refreshed = &refreshed;
  table.NotifyWith(CommandId::kNavigationGroup, Command::EmptyParams);
  EXPECT_EQ(RefreshedIds(table, refreshed, source),
            (std::vector<int>{CommandId::kGoToHomePage, CommandId::kGoToEndPage, CommandId::kGoToNextPage,
                              CommandId::kGoToPrevPage, CommandId::kGoToPage, CommandId::kBookmarks,
                              CommandId::kPagePreview, CommandId::kNavigationGroup}));
  refreshed.clear();
  table.NotifyWith(4242, Command::EmptyParams);
  EXPECT_TRUE(refreshed.empty());
  g_refreshed = nullptr;
}

TEST(ActionTableTest, RefreshAllEndsWithTheFittingAndLayoutTails) {
  const Command::CommandTable source = RecordedProgramTable();
  Command::ActionTable table(source);
  std::vector<const Command::Action*> refreshed;
  g_refreshed = &refreshed;
  table.RefreshAll();
  g_refreshed = nullptr;
  const std::vector<int> order = RefreshedIds(table, refreshed, source);
  ASSERT_EQ(order.size(), 61u + 218u + 2u);
  EXPECT_EQ(order[order.size() - 2], CommandId::kFittingMenu);
  EXPECT_EQ(order.back(), CommandId::kPageLayoutMenu);
  EXPECT_EQ(std::count(order.begin(), order.end(), CommandId::kFittingMenu), 2);
  // Commands in ascending id, then the groups.
  EXPECT_EQ(order.front(), CommandId::kQuickFind);
  EXPECT_EQ(order[218], CommandId::kCreateAndConvertTab);
}

TEST(ActionRegistryTest, TheProcessRegistryServesTheTable) {
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kCompareDocuments));
  EXPECT_FALSE(Command::ActionRegistry::Contains(CommandId::kViewTab));
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kViewTab));
  EXPECT_EQ(Command::ActionRegistry::List().size(), 217u);
  // An unknown id runs and refreshes nothing.
  Command::ActionRegistry::Run(4242);
  Command::ActionRegistry::Refresh(4242);
  EXPECT_EQ(Command::ActionRegistry::Get(4242), nullptr);
}

}  // namespace
}  // namespace action_table_test
