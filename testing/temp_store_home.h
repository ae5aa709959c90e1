#pragma once
// A fresh, empty settings store for one test: KELO_PDF_HOME points at a scratch folder for the
// object's lifetime.

#include <filesystem>

#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace KeloTest {

class TempStoreHome {
 public:
  TempStoreHome() : folder_("kelo-settings-"), home_("KELO_PDF_HOME", folder_.Path().string()) {}

  const std::filesystem::path& Folder() const { return folder_.Path(); }

 private:
  ScratchFolder folder_;
  ScopedEnv home_;
};

}  // namespace KeloTest
