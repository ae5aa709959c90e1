// The converter step against real Ghostscript and the oracles, and its failures with stand-ins.

#include "services/servitor/ghost_script_wrapper.h"

#include <gtest/gtest.h>

#include <optional>

#include "services/servitor/tests/servitor_fixture.h"
#include "testing/qpdf_check.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace ghost_script_wrapper_test {
namespace {

using Servitor::GhostScriptWrapper;
using namespace ServitorTest;
namespace fs = std::filesystem;

class GhostScriptWrapperOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KELO_REQUIRE_TOOL("gs");
    KELO_REQUIRE_TOOL("pdftotext");
    // A "%" that gs would read as a page-number field, if it were not written "%%".
    fs::create_directory(folder_ / "tmp%d");
    tmp_.emplace("TMPDIR", (folder_ / "tmp%d").string());
  }

  // Converter results left in the temporary folder, at any depth (the core's temporary store,
  // which it empties itself, aside).
  int TemporaryFiles() const {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder_ / "tmp%d")) {
      count += entry.is_regular_file() && entry.path().extension() == ".pdf";
    }
    return count;
  }

  // Members are destroyed in reverse order, so `tmp_` goes before the folder that TMPDIR names.
  KeloTest::ScratchFolder folder_{"kelo_gs_"};
  std::optional<KeloTest::ScopedEnv> tmp_;
  GhostScriptWrapper converter_;
};

TEST_F(GhostScriptWrapperOracleTest, ConvertsStampsAndReplacesTheOutputWithBlanksInThePaths) {
  fs::create_directory(folder_ / "with blanks");
  const fs::path ps = folder_ / "with blanks" / "a job.ps";
  const fs::path pdf = folder_ / "with blanks" / "the result.pdf";
  WriteText(ps, PostScriptOf({"Quarterly figures", "Second page"}));
  // This text is no PDF, so the checks below pass only if Convert has put its own result in place
  // of the existing file.
  WriteText(pdf, "an older file");

  ASSERT_TRUE(converter_.Convert(ps, pdf));
  EXPECT_TRUE(KeloTest::QpdfCheck(pdf));
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Quarterly figures"), std::string::npos) << text;
  EXPECT_NE(text.find("Second page"), std::string::npos) << text;
  EXPECT_EQ(PdfInfoField(pdf, "Creator"), "Kelo PDF 5");
  EXPECT_EQ(PdfInfoField(pdf, "Producer"), "Kelo PDF 5");
  EXPECT_EQ(PdfInfoField(pdf, "Pages"), "2");
  EXPECT_EQ(TemporaryFiles(), 0);
  // The PostScript file is the job's to delete, not the converter's.
  EXPECT_TRUE(fs::exists(ps));
}

// The print job's title becomes the document's where the PostScript gives none; its own stays.
TEST_F(GhostScriptWrapperOracleTest, TheJobsTitleIsTheDocumentsUnlessItHasItsOwn) {
  const fs::path ps = folder_ / "job.ps";
  const fs::path pdf = folder_ / "Café.pdf";
  WriteText(ps, PostScriptOf({"text"}));
  // Parentheses and the backslash are special in PostScript strings, and the Cyrillic letters lie
  // outside ASCII, so the title comes back unchanged only if it was encoded for both.
  ASSERT_TRUE(converter_.Convert(ps, pdf, L"Документы (1) \\ <2>"));
  EXPECT_EQ(PdfInfoField(pdf, "Title"), "Документы (1) \\ <2>");
  // "%!PS-Adobe-3.0\n" is 15 characters long; that many are cut from the generated text, and the
  // new header with its own title stands in their place.
  WriteText(ps, "%!PS-Adobe-3.0\n%%Title: Own title\n%%EndComments\n" + PostScriptOf({"text"}).substr(15));
  ASSERT_TRUE(converter_.Convert(ps, pdf, L"Job title"));
  EXPECT_EQ(PdfInfoField(pdf, "Title"), "Own title");
}

TEST_F(GhostScriptWrapperOracleTest, FailuresKeepTheOutputAndLeaveNoTemporaryFile) {
  const fs::path ps = folder_ / "job.ps";
  WriteText(ps, PostScriptOf({"text"}));
  fs::create_directory(folder_ / "bin");
  const struct {
    const char* name;
    const char* converter;  // the stand-in "gs", or none for a PATH without it
    std::string input;
  } cases[] = {
      {"gs missing from PATH", nullptr, PostScriptOf({"text"})},
      {"a converter that writes nothing", "exit 0\n", PostScriptOf({"text"})},
      {"a converter that writes no PDF", "for a; do :; done\necho junk > \"${6#-sOutputFile=}\"\n",
       PostScriptOf({"text"})},
      {"a hung converter", "exec /bin/sleep 60\n", PostScriptOf({"text"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_ / "bin" / "gs");
    if (c.converter) WriteScript(folder_ / "bin" / "gs", c.converter);
    const fs::path pdf = folder_ / "out.pdf";
    WriteText(pdf, "kept");
    GhostScriptWrapper converter;
    // Lets the hung case end after 300 ms instead of its 60 s sleep; the limit is set for the
    // other cases too.
    converter.SetTimeLimit(std::chrono::milliseconds(300));
    bool converted = true;
    {
      // PATH names nothing but this folder while Convert runs, so an installed gs is not found
      // through it.
      KeloTest::ScopedEnv path("PATH", (folder_ / "bin").string());
      converted = converter.Convert(ps, pdf);
    }
    EXPECT_FALSE(converted);
    EXPECT_EQ(KeloTest::ReadFile(pdf), "kept");
    EXPECT_EQ(TemporaryFiles(), 0);
  }
}

TEST_F(GhostScriptWrapperOracleTest, ATargetThatCannotBeWrittenFails) {
  const fs::path ps = folder_ / "job.ps";
  WriteText(ps, PostScriptOf({"text"}));
  EXPECT_FALSE(converter_.Convert(ps, folder_ / "no such folder" / "out.pdf"));
  // 300 letters and ".pdf" make a 304-byte name, over the 255 bytes that common Linux file systems
  // allow; the target before it fails for its missing folder instead.
  const fs::path tooLong = folder_ / fs::path(std::string(300, 'n')).replace_extension(".pdf");
  EXPECT_FALSE(converter_.Convert(ps, tooLong));
  EXPECT_EQ(TemporaryFiles(), 0);
}

// Compares the argument list itself, so no gs is needed. The input path keeps its blank, quotes
// and "-c" within one argument, and the "-f" before it ends the PostScript begun by the real "-c".
// In the output path "%d" becomes "%%d", since gs would otherwise read it as a page number.
TEST(GhostScriptWrapperTest, EveryPathIsAnArgumentOfItsOwnAfterTheFixedOptions) {
  const auto arguments = GhostScriptWrapper::BuildConverterArguments("/a b/-c \"x\".ps", "/t%d/o.pdf");
  const std::vector<std::string> expected = {"-q",
                                             "-dSAFER",
                                             "-dBATCH",
                                             "-dNOPAUSE",
                                             "-sDEVICE=pdfwrite",
                                             "-sOutputFile=/t%%d/o.pdf",
                                             "-c",
                                             "[/Creator (Kelo PDF 5) /DOCINFO pdfmark",
                                             "-f",
                                             "/a b/-c \"x\".ps"};
  EXPECT_EQ(arguments, expected);
}

}  // namespace
}  // namespace ghost_script_wrapper_test
