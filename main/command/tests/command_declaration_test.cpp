// A command added as one row of a declaration: its id, its rows of the command table, its factory
// and its image all come from that row, expanded as main/command/commands.def is.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "main/command/action_factory.h"
#include "main/command/actions/action.h"
#include "main/command/actions/action_table.h"
#include "main/command/command_table_services.h"

namespace command_declaration_test {
namespace {

class FixtureAction : public Command::Action {
 public:
  void Execute(const Command::ActionParams&) override {}
  void Update(const Command::ActionParams&) override {}
};

class FixtureGroupAction : public FixtureAction {};

namespace FixtureIds {
#define KELO_COMMAND_DECLARATION "main/command/tests/fixture_commands.def"
#include "main/command/command_id_rows.inc"
}  // namespace FixtureIds

constexpr Command::CommandTableEntry kFixtureGroups[] = {
#define KELO_COMMAND_DECLARATION "main/command/tests/fixture_commands.def"
#include "main/command/command_group_rows.inc"
};

constexpr Command::CommandTableEntry kFixtureCommands[] = {
#define KELO_COMMAND_DECLARATION "main/command/tests/fixture_commands.def"
#define KELO_COMMAND_NAMES FixtureIds
#include "main/command/command_rows.inc"
};

constexpr Command::ActionFactory kFixtureFactories[] = {
#define KELO_COMMAND_DECLARATION "main/command/tests/fixture_commands.def"
#include "main/command/command_factory_rows.inc"
};

struct Icon {
  int id;
  const char* shapes;
};

constexpr Icon kFixtureIcons[] = {
#define KELO_COMMAND_DECLARATION "main/command/tests/fixture_commands.def"
#include "main/command/command_icon_rows.inc"
};

std::shared_ptr<Command::Action> CreateFixture(std::string_view classKey) {
  for (const Command::ActionFactory& factory : kFixtureFactories) {
    if (factory.classKey == classKey) return factory.create();
  }
  return nullptr;
}

struct Row {
  int id;
  int group;
  std::string_view classKey;
  bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(std::span<const Command::CommandTableEntry> entries) {
  std::vector<Row> rows;
  for (const Command::CommandTableEntry& entry : entries) rows.push_back({entry.id, entry.group, entry.classKey});
  return rows;
}

TEST(CommandDeclarationTest, ARowGivesTheIdTheTableRowsTheFactoryAndTheImage) {
  static_assert(FixtureIds::kFixtureGroup == 9100 && FixtureIds::kFixtureBareGroup == 9101 &&
                FixtureIds::kFixtureCommand == 9102 && FixtureIds::kFixturePopup == 9103 &&
                FixtureIds::kFixtureGallery == 9104);
  // The ribbon control has its id alone: no row of the table, no factory, no image.
  EXPECT_EQ(Rows(kFixtureGroups), (std::vector<Row>{{9100, 9100, "FixtureGroupAction"}}));
  EXPECT_EQ(Rows(kFixtureCommands), (std::vector<Row>{{9102, 9100, "FixtureAction"}, {9103, 9101, "FixtureAction"}}));

  EXPECT_EQ(std::size(kFixtureFactories), 3u);
  ASSERT_EQ(std::size(kFixtureIcons), 3u);
  const std::vector<std::pair<int, const char*>> icons = {
      {9100, "rect 1 1 14 14 blue"}, {9102, "line 2 2 14 14 ink"}, {9103, nullptr}};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    SCOPED_TRACE(icons[i].first);
    EXPECT_EQ(kFixtureIcons[i].id, icons[i].first);
    if (icons[i].second) {
      ASSERT_NE(kFixtureIcons[i].shapes, nullptr);
      EXPECT_STREQ(kFixtureIcons[i].shapes, icons[i].second);
    } else {
      EXPECT_EQ(kFixtureIcons[i].shapes, nullptr);
    }
  }

  // The registry's table builds from the rows: each entry an action of its declared class.
  const Command::CommandTable source{kFixtureGroups, kFixtureCommands, &CreateFixture};
  Command::ActionTable table(source);
  EXPECT_EQ(table.GroupCount(), 1u);
  EXPECT_EQ(table.CommandCount(), 2u);
  EXPECT_NE(dynamic_cast<FixtureGroupAction*>(table.Get(FixtureIds::kFixtureGroup).get()), nullptr);
  EXPECT_NE(dynamic_cast<FixtureAction*>(table.Get(FixtureIds::kFixtureCommand).get()), nullptr);
  EXPECT_EQ(dynamic_cast<FixtureGroupAction*>(table.Get(FixtureIds::kFixtureCommand).get()), nullptr);
  EXPECT_NE(table.Get(FixtureIds::kFixtureCommand), table.Get(FixtureIds::kFixturePopup));
}

}  // namespace
}  // namespace command_declaration_test
