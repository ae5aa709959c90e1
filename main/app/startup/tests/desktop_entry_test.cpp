// The desktop entry as the desktop's own checker reads it: it opens PDF and WWF files, hands them
// over as a list (%F), and names the program's icon.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace desktop_entry_test {
namespace {

TEST(DesktopEntryOracleTest, TheEntryPassesTheDesktopsCheckAndHandsFilesOverAsAList) {
  KELO_REQUIRE_TOOL("desktop-file-validate");
  std::ifstream in(std::string(KELO_SOURCE_DIR) + "/main/app/desktop/Kelo-PDF-5.desktop.in");
  std::stringstream text;
  text << in.rdbuf();
  std::string entry = text.str();
  ASSERT_FALSE(entry.empty());
  for (std::size_t at; (at = entry.find("@KELO_PROGRAM@")) != std::string::npos;)
    entry.replace(at, 14, "/usr/bin/kelo-pdf-5");
  for (std::size_t at; (at = entry.find("@KELO_PRODUCT_NAME@")) != std::string::npos;)
    entry.replace(at, 19, "Kelo PDF 5");
  KeloTest::ScratchFolder scratch;
  const auto path = scratch / "Kelo-PDF-5.desktop";
  std::ofstream(path) << entry;
  const auto check = KeloTest::RunTool("desktop-file-validate", {path.string()});
  EXPECT_TRUE(check.Succeeded()) << check;
  EXPECT_TRUE(check.output.empty()) << check.output;
  EXPECT_NE(entry.find("\nExec=/usr/bin/kelo-pdf-5 %F\n"), std::string::npos);
  EXPECT_NE(entry.find("\nMimeType=application/pdf;application/x-kelo-wwf;\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=kelo-pdf-5\n"), std::string::npos);
}

}  // namespace
}  // namespace desktop_entry_test
