// Where the previewers look for the product: without an installer's record, beside themselves.

#include "previewers/core/install_location.h"

#include <gtest/gtest.h>

#include "platform/module_path.h"
#include "platform/wide_path.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace install_location_test {
namespace {

TEST(InstallLocationTest, WithoutARecordTheFolderIsTheProgramsOwnAndTheTempFolderEndsInASeparator) {
  const auto program = Platform::ExecutablePath();
  ASSERT_TRUE(program);
  EXPECT_EQ(Previewer::GetInstallLocation(Previewer::kProductName), program->parent_path());
  KeloTest::ScratchFolder folder("kelo_temp_");
  KeloTest::ScopedEnv temp("TMPDIR", folder.Path().string());
  EXPECT_EQ(Previewer::GetTempFolder(), Platform::FromPath(folder.Path()) + L"/");
}

}  // namespace
}  // namespace install_location_test
