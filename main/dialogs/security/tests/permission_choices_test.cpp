// The permission choices of the security settings and the P flags they stand for, both ways.

#include <gtest/gtest.h>

#include <cstdint>

#include "main/dialogs/security/permission_choices.h"

namespace permission_choices_test {
namespace {

using C = Dialogs::PermissionChoices;

TEST(PermissionChoicesTest, ChoicesGiveTheirFlagsAndTheFlagsShowTheChoicesAgain) {
  struct Row {
    C choices;
    std::uint32_t flags;
  };
  const Row rows[] = {
      {{C::kPrintNone, C::kChangeNone, false, false}, 0xFFFFF0C0},
      {{C::kPrintLow, C::kChangePages, false, false}, 0xFFFFF0C4 | 0x400},
      {{C::kPrintNone, C::kChangeComments, false, false}, 0xFFFFF0C0 | 0x120},
      {{C::kPrintNone, C::kChangeFillForms, false, false}, 0xFFFFF0C0 | 0x100},
      {{C::kPrintHigh, C::kChangeNone, false, true}, 0xFFFFF8C4 | 0x200},
      // Copying includes the screen readers; everything but assembling is the unprotected value.
      {{C::kPrintHigh, C::kChangeAnyButExtract, true, true}, C::kUnrestricted},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.flags);
    EXPECT_EQ(row.choices.ToFlags(), row.flags);
    EXPECT_EQ(C::FromFlags(row.flags), row.choices);
  }
}

TEST(PermissionChoicesTest, FlagsOfOtherProgramsShowTheirNearestChoice) {
  struct Row {
    std::uint32_t flags;
    int printing, changes;
    bool copying, screenReaders;
  };
  const Row rows[] = {
      // High-quality printing without printing at all is no printing.
      {0xFFFFF0C0 | 0x800, C::kPrintNone, C::kChangeNone, false, false},
      // Assembling wins over every other change.
      {0xFFFFFFFF, C::kPrintHigh, C::kChangePages, true, true},
      // Modifying and annotating without form filling: nothing of the list.
      {0xFFFFF0C0 | 0x028, C::kPrintNone, C::kChangeNone, false, false},
      // Copying without accessibility shows neither box ticked.
      {0xFFFFF0C0 | 0x010, C::kPrintNone, C::kChangeNone, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.flags);
    const C shown = C::FromFlags(row.flags);
    EXPECT_EQ(shown.printing, row.printing);
    EXPECT_EQ(shown.changes, row.changes);
    EXPECT_EQ(shown.copying, row.copying);
    EXPECT_EQ(shown.screenReaders, row.screenReaders);
  }
}

}  // namespace
}  // namespace permission_choices_test
