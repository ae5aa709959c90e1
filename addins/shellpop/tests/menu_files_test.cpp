// The menu files as the desktops read them: both desktop entries offer the two commands, the
// launchers' entry passing desktop-file-validate and Dolphin's in the form KDE documents for a
// service menu (a type of KDE's own, which desktop-file-validate refuses), the Nautilus scripts
// hand every selected path on unchanged, and the icons are drawn at the menu's 11 x 11 pixels.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace menu_files_test {
namespace {

namespace fs = std::filesystem;

const fs::path kMenus = KELO_SHELLPOP_MENUS;

TEST(ShellpopMenuFilesOracleTest, TheDesktopEntriesAreValidAndOfferBothCommands) {
  KELO_REQUIRE_TOOL("desktop-file-validate");
  const struct {
    const char* file;
    bool freedesktopEntry;
    const char* ownLine;  // what makes it the entry of its desktop
  } files[] = {{"kelo-pdf-5-convert.desktop", true, "Type=Application\n"},
               {"kelo-pdf-5-convert-service-menu.desktop", false, "Type=Service\n"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    if (f.freedesktopEntry) {
      const auto checked = KeloTest::RunTool("desktop-file-validate", {(kMenus / f.file).string()});
      EXPECT_TRUE(checked.Succeeded()) << checked;
      // desktop-file-validate reports hints and warnings with a zero status as well.
      EXPECT_EQ(checked.output.find(": error:"), std::string::npos) << checked.output;
    }
    const std::string text = KeloTest::ReadFile(kMenus / f.file);
    EXPECT_NE(text.find(f.ownLine), std::string::npos) << f.ownLine;
    for (const char* line :
         {"Actions=convertToPdf;convertToPdfAndEmail;\n", "Name=Convert to PDF\n", "Name=Convert to PDF and Email\n",
          "Exec=kelo-pdf-5-shellpop --convert -- %F\n", "Exec=kelo-pdf-5-shellpop --convert-and-mail -- %F\n",
          "Icon=kelo-pdf-5-convert\n", "Icon=kelo-pdf-5-convert-mail\n"}) {
      EXPECT_NE(text.find(line), std::string::npos) << line;
    }
  }
  // Dolphin shows a service menu's items for the types it names.
  EXPECT_NE(KeloTest::ReadFile(kMenus / "kelo-pdf-5-convert-service-menu.desktop")
                .find("MimeType=application/octet-stream;\n"),
            std::string::npos);
}

TEST(ShellpopMenuFilesOracleTest, TheNautilusScriptsPassEverySelectedPathOn) {
  KeloTest::ScratchFolder folder{"kelo_shellpop_scripts_"};
  // A stand-in program first in the search path that writes what it got, one argument a line.
  fs::create_directory(folder / "bin");
  KeloTest::WriteFile(folder / "bin" / "kelo-pdf-5-shellpop",
                      "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\n");
  fs::permissions(folder / "bin" / "kelo-pdf-5-shellpop", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  KeloTest::ScopedEnv searchPath("PATH", (folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
  const std::vector<std::string> selected = {"a.docx", "two words.odt", "-dash $(id) 'q'.txt"};
  const struct {
    const char* script;
    const char* command;
  } scripts[] = {{"convert-to-pdf.sh", "--convert"}, {"convert-to-pdf-and-email.sh", "--convert-and-mail"}};
  for (const auto& s : scripts) {
    SCOPED_TRACE(s.script);
    const fs::path script = kMenus / s.script;
    EXPECT_NE(fs::status(script).permissions() & fs::perms::owner_exec, fs::perms::none);
    const Platform::ProgramResult run = Platform::RunProgram(script, selected, folder.Path());
    ASSERT_EQ(run.error, Platform::Error::Success);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.output, std::string(s.command) + "\n--\na.docx\ntwo words.odt\n-dash $(id) 'q'.txt\n");
  }
}

TEST(ShellpopMenuFilesOracleTest, TheIconsAreElevenPixelsSquareAsPngAndSvg) {
  const fs::path icons = KELO_SHELLPOP_ICONS;
  for (const char* name : {"kelo-pdf-5-convert", "kelo-pdf-5-convert-mail"}) {
    SCOPED_TRACE(name);
    const std::string png = KeloTest::ReadFile(icons / (std::string(name) + ".png"));
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The header chunk's width and height, big-endian, after the signature and the chunk's head.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x0b\0\0\0\x0b", 8));
    const std::string svg = KeloTest::ReadFile(icons / (std::string(name) + ".svg"));
    EXPECT_NE(svg.find("viewBox=\"0 0 11 11\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#C8202A\""), std::string::npos);  // the red mark
  }
  // The envelope makes the difference.
  EXPECT_NE(KeloTest::ReadFile(icons / "kelo-pdf-5-convert.png"),
            KeloTest::ReadFile(icons / "kelo-pdf-5-convert-mail.png"));
}

}  // namespace
}  // namespace menu_files_test
