// The add-in context's rules, checked by its own Python tests against a client that records its
// calls: no office suite and no service needed.

#include <gtest/gtest.h>

#include "platform/child_process.h"

namespace add_in_context_test {
namespace {

TEST(OfficeAddInContextTest, OptionsLoadOncePerModuleConversionsUseThemAndShutdownStoresThem) {
  const auto python = Platform::FindProgram("python3");
  if (!python) GTEST_SKIP() << "python3 is not installed on this machine";
  const Platform::ProgramResult run =
      Platform::RunProgram(*python, {"-B", KELO_OFFICE_CONTEXT_CHECK, KELO_OFFICE_PYTHONPATH});
  EXPECT_EQ(run.error, Platform::Error::Success);
  EXPECT_EQ(run.exitStatus, 0) << run.output << run.errors;
}

}  // namespace
}  // namespace add_in_context_test
