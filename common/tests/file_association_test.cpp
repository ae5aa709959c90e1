/*
 * Checks how the program makes itself the default handler for PDF and WWF files, remembers the
 * handlers it replaced and puts them back. Each test works on a private settings store and private
 * XDG folders. MakeDefault writes the user's mimeapps.list and stores the former handlers in the
 * settings; RestorePrevious reads them from there. Results are read through the program's own
 * lookup, through the raw list and, in one test, through xdg-mime. A last test covers the pure
 * name conversions.
 */
#include "common/file_association.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/registry.h"
#include "settings_test_home.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace file_association_test {
namespace {

namespace fs = std::filesystem;
using Common::FileAssociation;
using Common::Registry::RootKey;

constexpr wchar_t SettingsPath[] = L"Software\\Kelo PDF 5\\Settings";

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before anyone
  // reads it.
  std::ofstream(path) << text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A user and a system of their own: settings store, XDG folders with the MIME globs and the
// desktop entries of our program and of another viewer, and no desktop environment, so that
// xdg-mime answers from these folders alone.
class FileAssociationTest : public testing::Test {
 protected:
  // The variables are set before the body writes the files and before association_ is used, so
  // that lookups go to the scratch folders.
  FileAssociationTest()
      : configHome_("XDG_CONFIG_HOME", (root_ / "config").string()),
        dataHome_("XDG_DATA_HOME", (root_ / "data").string()),
        configDirs_("XDG_CONFIG_DIRS", (root_ / "etc").string()),
        dataDirs_("XDG_DATA_DIRS", (root_ / "share").string()),
        desktop_("XDG_CURRENT_DESKTOP", ""),
        session_("DESKTOP_SESSION", "") {
    // Ties the extensions to their MIME types; the lookups by ".pdf" and ".wwf" depend on these
    // lines.
    WriteFile(root_ / "share/mime/globs2",
              "# weight:type:glob\n50:application/pdf:*.pdf\n50:application/x-wwf:*.wwf\n80:text/html:*.htm\n");
    Entry("Kelo-PDF-5.desktop", "true %f");
    Entry("Kelo-PDF-5.WWF.desktop", "true %f");
    // Its command differs from that of our entries, so a test can tell by the name "cat" that this
    // viewer was found.
    Entry("viewer.desktop", "cat %f");
  }

  void Entry(const std::string& id, const std::string& exec) {
    WriteFile(root_ / "data/applications" / id,
              "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + exec + "\n");
  }

  fs::path UserList() const { return root_ / "config/mimeapps.list"; }

  // What xdg-mime names as the default of a type, without the line break.
  static std::string XdgDefault(const std::string& type) {
    // The answer ends with a line break, which is trimmed below so that "no default" compares
    // equal to an empty text.
    KeloTest::ToolResult result = KeloTest::RunTool("xdg-mime", {"query", "default", type});
    EXPECT_TRUE(result.Succeeded()) << result;
    std::string out = result.output;
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

  // Keeps two cases apart: a stored empty text means there was no handler before, while
  // "<missing>" means nothing was stored.
  static std::wstring Previous(const wchar_t* name) {
    try {
      return Common::Registry::ReadString(RootKey::CurrentUser, SettingsPath, name);
    } catch (const Common::WinEx&) {
      return L"<missing>";
    }
  }

  KeloTest::TempStoreHome store_;
  // Has to be declared before the variables below, whose values are built from its path.
  KeloTest::ScratchFolder root_{"kelo-assoc-"};
  KeloTest::ScopedEnv configHome_, dataHome_, configDirs_, dataDirs_, desktop_, session_;
  FileAssociation association_{L"Kelo PDF 5", L"Kelo PDF 5", SettingsPath};
};

// xdg-mime, the desktop's own tool, reads what the association wrote.
class FileAssociationOracleTest : public FileAssociationTest {};

TEST_F(FileAssociationOracleTest, XdgMimeSeesTheProgramOnlyAfterMakeDefaultAndThePreviousAfterRestore) {
  KELO_REQUIRE_TOOL("xdg-mime");
  // The added association and the text/plain line do not concern the program; they are there to
  // show that later writes preserve them.
  WriteFile(UserList(),
            "[Added Associations]\napplication/pdf=viewer.desktop;\n\n[Default Applications]\n"
            "application/pdf=viewer.desktop;\ntext/plain=viewer.desktop;\n");
  EXPECT_EQ("viewer.desktop", XdgDefault("application/pdf"));
  EXPECT_FALSE(association_.IsCurrentHandler());

  association_.MakeDefault();
  EXPECT_EQ("Kelo-PDF-5.desktop", XdgDefault("application/pdf"));
  EXPECT_EQ("Kelo-PDF-5.WWF.desktop", XdgDefault("application/x-wwf"));
  EXPECT_TRUE(association_.IsCurrentHandler());
  EXPECT_EQ(L"viewer.desktop", Previous(L"previous association"));
  // WWF files had no handler, and that is remembered as an empty text rather than left out.
  EXPECT_EQ(L"", Previous(L"previous association wwf"));

  // Again while already the handler: the remembered handlers stay.
  association_.MakeDefault();
  // Had the second call remembered the current handler, our own entry would stand here and the
  // viewer would be lost.
  EXPECT_EQ(L"viewer.desktop", Previous(L"previous association"));

  association_.RestorePrevious();
  EXPECT_EQ("viewer.desktop", XdgDefault("application/pdf"));
  // An empty remembered handler is restored by taking the choice away, so no default is left.
  EXPECT_EQ("", XdgDefault("application/x-wwf"));
  EXPECT_FALSE(association_.IsCurrentHandler());
  // The remembered values stay, and the rest of the user's list is untouched.
  EXPECT_EQ(L"viewer.desktop", Previous(L"previous association"));
  const std::string list = ReadFile(UserList());
  EXPECT_NE(std::string::npos, list.find("[Added Associations]\napplication/pdf=viewer.desktop;"));
  EXPECT_NE(std::string::npos, list.find("text/plain=viewer.desktop;"));
}

TEST_F(FileAssociationTest, NoHandlerAnywhereIsRememberedAsEmptyAndRestoredByDeletion) {
  EXPECT_EQ(L"", Common::GetProgIdOfExtension(L".pdf"));
  association_.MakeDefault();
  EXPECT_EQ(L"", Previous(L"previous association"));
  EXPECT_TRUE(association_.IsCurrentHandler());
  association_.RestorePrevious();
  EXPECT_EQ(L"", Common::GetProgIdOfExtension(L".pdf"));
  // The line itself has to be gone, not merely left with an empty value.
  EXPECT_EQ(std::string::npos, ReadFile(UserList()).find("application/pdf="));
}

TEST_F(FileAssociationTest, TheSystemDefaultCountsWhenTheUserChoseNothing) {
  // This is the system-wide list, found through XDG_CONFIG_DIRS; the user's own list does not
  // exist yet.
  WriteFile(root_ / "etc/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop\n");
  // The extension is matched regardless of letter case.
  EXPECT_EQ(L"viewer.desktop", Common::GetProgIdOfExtension(L".PDF"));
  EXPECT_EQ(L"cat", Common::GetHandlerProgramName(L".pdf"));
  association_.MakeDefault();
  EXPECT_EQ(L"viewer.desktop", Previous(L"previous association"));
  association_.RestorePrevious();
  EXPECT_EQ(L"viewer.desktop", Common::GetProgIdOfExtension(L".pdf"));
}

TEST_F(FileAssociationTest, RestoreDoesNothingWhileAnotherProgramHandlesPdf) {
  association_.MakeDefault();
  // Imitates a user who picked another PDF viewer afterwards while WWF files still open with us.
  WriteFile(UserList(),
            "[Default Applications]\napplication/pdf=viewer.desktop;\n"
            "application/x-wwf=Kelo-PDF-5.WWF.desktop;\n");
  association_.RestorePrevious();
  // The PDF handler decides for both types: as it is no longer ours, the WWF choice stays as well.
  EXPECT_EQ(L"Kelo-PDF-5.WWF.desktop", Common::GetProgIdOfExtension(L".wwf"));
}

TEST_F(FileAssociationTest, AProgIdDifferingInLetterCaseIsAnotherHandler) {
  association_.MakeDefault();
  // Only the letter case of the second argument differs from the fixture's object, so the
  // comparison has to stay case-sensitive.
  EXPECT_FALSE(FileAssociation(L"Kelo PDF 5", L"kelo pdf 5", SettingsPath).IsCurrentHandler());
}

TEST_F(FileAssociationTest, RememberedPdfWithoutRememberedWwfDropsTheWwfChoice) {
  association_.MakeDefault();
  Common::Registry::WriteUserString(SettingsPath, L"previous association", L"viewer.desktop");
  // Removes the value altogether, unlike the stored empty text in the other tests; the outcome for
  // WWF is the same.
  Common::Registry::DeleteValue(RootKey::CurrentUser, SettingsPath, L"previous association wwf");
  association_.RestorePrevious();
  EXPECT_EQ(L"viewer.desktop", Common::GetProgIdOfExtension(L".pdf"));
  EXPECT_EQ(L"", Common::GetProgIdOfExtension(L".wwf"));
}

TEST_F(FileAssociationTest, AHostileRememberedValueIsNotWrittenIntoTheList) {
  association_.MakeDefault();
  // Written as it stands, the line break would end the entry and start a second section in the
  // list.
  Common::Registry::WriteUserString(SettingsPath, L"previous association", L"evil.desktop\n[Default Applications]");
  association_.RestorePrevious();
  // The write is refused and skipped: our entry stays, the list keeps its shape.
  EXPECT_EQ(L"Kelo-PDF-5.desktop", Common::GetProgIdOfExtension(L".pdf"));
  EXPECT_EQ(std::string::npos, ReadFile(UserList()).find("evil"));
}

TEST(FileAssociationNames, ProgramNameOfACommandLine) {
  struct Case {
    const wchar_t* command;
    const wchar_t* name;
  };
  // Folder, quotes, arguments and the last extension are dropped. Blanks inside quotes belong to
  // the path, and in "C:viewer.exe" the colon alone ends the drive part.
  const Case cases[] = {
      {L"\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" %1", L"iexplore"},
      {L"/usr/bin/firefox-esr %u", L"firefox-esr"},
      {L"\"/opt/my viewer/bin/view.sh\" %f", L"view"},
      {L"evince", L"evince"},
      {L"C:viewer.exe", L"viewer"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, Common::ProgramNameOfCommand(c.command)) << c.command;
  EXPECT_EQ(L"Kelo-PDF-5.desktop", Common::DesktopEntryOfProgId(L"Kelo PDF 5"));
  EXPECT_EQ(L"Kelo-PDF-5.WWF.desktop", Common::DesktopEntryOfProgId(L"Kelo PDF 5.WWF"));
  // Blanks, slashes and semicolons turn into "-", while the dot in "Kelo PDF 5.WWF" stays.
  EXPECT_EQ(L"a-b-.desktop", Common::DesktopEntryOfProgId(L"a/b;"));
}

}  // namespace
}  // namespace file_association_test
