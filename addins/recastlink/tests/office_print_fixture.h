#pragma once
// The whole print route of an office document in one test: a private print server with the
// virtual printer's queue, the user's folders, and beside the engine a stand-in for the workspace
// program, which re-saves each PDF. Tests start the private bus over Services(); a SetUp that
// extends this one returns when IsSkipped().

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addins/recastlink/office_suite_manager.h"
#include "addins/recastlink/service_connection.h"
#include "platform/child_process.h"
#include "testing/private_bus.h"
#include "testing/private_cups.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace office_print_fixture {

class OfficePrintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    if (auto missing = KeloTest::PrivateCups::Missing()) GTEST_SKIP() << *missing;
    if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
    KELO_REQUIRE_TOOL("gs");
    KELO_REQUIRE_TOOL("pdftotext");
    KELO_REQUIRE_TOOL("lpadmin");
    fs::permissions(spool_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    fs::create_directories(folder_ / "home" / "Documents");
    fs::create_directories(folder_ / "engine");
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("XDG_RUNTIME_DIR", (folder_ / "runtime").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_PDF_SPOOL", spool_.Path().string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_PDF_HOME", (folder_ / "store").string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("INVOCATION_ID", "kelo-office-print-test"));
    // One print server for the whole test: the print library keeps the first server it reached.
    cups_.emplace(
        std::vector<KeloTest::PrivateCups::Backend>{{"kelo-pdf", KELO_PDF_BACKEND}},
        std::vector<KeloTest::PrivateCups::Queue>{{RecasterLib::kVirtualPrinterQueue, "Kelo PDF 5", "kelo-pdf:/"}},
        std::map<std::string, std::string>{{"KELO_PDF_SPOOL", spool_.Path().string()}});
    homeEnv_.push_back(std::make_unique<KeloTest::ScopedEnv>("HOME", (folder_ / "home").string()));
    homeEnv_.push_back(
        std::make_unique<KeloTest::ScopedEnv>("XDG_CONFIG_HOME", (folder_ / "home" / ".config").string()));
    fs::copy_file(KELO_SERVITOR, folder_ / "engine" / "kelo-pdf-5-servitor");
    KeloTest::WriteFile(folder_ / "engine" / "kelo-pdf-5", "#!/bin/sh\nexit 0\n");
    fs::permissions(folder_ / "engine" / "kelo-pdf-5", fs::perms::owner_all);
  }

  std::vector<KeloTest::PrivateBus::Service> Services() const {
    return {{RecasterLib::kServiceName, KELO_RECASTER},
            {"org.kelo.Pdf5.Servitor", folder_ / "engine" / "kelo-pdf-5-servitor"}};
  }

  KeloTest::ScratchFolder folder_{"kelo_office_"};
  KeloTest::ScratchFolder spool_{"kelo_spool_"};
  std::vector<std::unique_ptr<KeloTest::ScopedEnv>> env_;
  std::optional<KeloTest::PrivateCups> cups_;
  std::vector<std::unique_ptr<KeloTest::ScopedEnv>> homeEnv_;
};

}  // namespace office_print_fixture
