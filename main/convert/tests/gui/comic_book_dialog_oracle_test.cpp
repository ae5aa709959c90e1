// A comic book turned into a PDF file under the real progress dialog.

#include <gtest/gtest.h>

#include <filesystem>

#include "main/convert/import/convert_file_to_pdf.h"
#include "platform/child_process.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace comic_book_dialog_test {
namespace {

TEST(ComicBookDialogOracleTest, TheDialogRunsTheImportAndClosesWithItsResult) {
  KeloTest::ScratchFolder folder;
  const auto generator = KeloTest::SourcePath("main/convert/import/tests/data/make_comic_books.py");
  if (Platform::RunProgram("/usr/bin/python3", {generator.string(), folder.Path().string()}).exitStatus != 0)
    GTEST_SKIP() << "the archives were not made: /usr/bin/python3 with python3-pil is missing";

  ASSERT_TRUE(Converter::Import::ConvertFileToPdf(folder / "book.cbr", folder / "book.pdf"));
  EXPECT_TRUE(KeloTest::QpdfCheck(folder / "book.pdf"));
  const auto info = KeloTest::RunTool("pdfinfo", {(folder / "book.pdf").string()});
  EXPECT_NE(info.output.find("Pages:           4\n"), std::string::npos) << info.output;

  // A damaged archive closes the dialog with false and writes nothing.
  EXPECT_FALSE(Converter::Import::ConvertFileToPdf(folder / "truncated.cbz", folder / "truncated.pdf"));
  EXPECT_FALSE(std::filesystem::exists(folder / "truncated.pdf"));
}

}  // namespace
}  // namespace comic_book_dialog_test
