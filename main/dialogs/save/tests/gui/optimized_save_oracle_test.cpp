// The Minimum level chosen in the reduce-file-size dialog, then an optimised save of samples:
// checked by qpdf, their images counted by pdfimages.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "core/document/save/optimized_save_manager.h"
#include "core/objects/write/save_context.h"
#include "main/dialogs/save/optimized_save_dialog.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/open_document.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace optimized_save_oracle_test {
namespace {

namespace fs = std::filesystem;

// The optimisation on for a scope; the settings as they were at its end.
class OptimizedSaveScope {
 public:
  OptimizedSaveScope() : saved_(Manager()), active_(Manager().Active) { Manager().EnableAll(); }
  ~OptimizedSaveScope() {
    Manager().DisableAll();
    Manager().Active = active_;
    Manager().ImageSettings = saved_.ImageSettings;
    Manager().MetadataSettings = saved_.MetadataSettings;
  }
  OptimizedSaveScope(const OptimizedSaveScope&) = delete;
  OptimizedSaveScope& operator=(const OptimizedSaveScope&) = delete;

 private:
  static Core::OptimizedSaveManager& Manager() { return Core::OptimizedSaveManager::Instance(); }
  Core::OptimizedSaveSettings saved_;
  bool active_;
};

// pdfimages' count of the images a file draws; -1 when it cannot read the file.
int ImageCount(const fs::path& pdf) {
  const KeloTest::ToolResult list = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
  if (!list.Succeeded()) return -1;
  std::istringstream rows(list.output);
  int lines = 0;
  for (std::string line; std::getline(rows, line);) ++lines;
  return lines - 2;  // below the two heading lines
}

TEST(OptimizedSaveOracleTest, TheMinimumLevelDropsMetadataAndKeepsEveryImage) {
  for (const char* name : {"fpdf-images-smask.pdf", "linearized-groff-gs.pdf"}) {
    SCOPED_TRACE(name);
    const fs::path sample = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(sample);
    KeloTest::ScratchFolder folder("kelo-reduce-oracle-");
    OptimizedSaveScope scope;
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog([](Platform::Ui::Dialog& d) {
        for (int i = 0; i < 4; ++i) d.StepItem(Dialogs::OptimizedSaveDialog::kSlider, -1);
        d.Click(Platform::Ui::DialogResult::Ok);
      });
      Dialogs::OptimizedSaveDialog dialog(nullptr, false, folder.Path() / "DialogSettings.xml");
      ASSERT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
    }
    KeloTest::OpenDocument document;
    ASSERT_TRUE(document.Load(sample));
    const fs::path saved = folder.Path() / "smaller.pdf";
    Core::SaveContext context;
    ASSERT_EQ(document.Save(saved, false, context), Core::Document::kSaved) << document.GetLastSaveError();

    EXPECT_TRUE(KeloTest::QpdfCheck(saved));
    EXPECT_LT(fs::file_size(saved), fs::file_size(sample));
    const int images = ImageCount(sample);
    if (images < 0) GTEST_SKIP() << "pdfimages is not installed";
    EXPECT_EQ(ImageCount(saved), images);
    const KeloTest::ToolResult json = KeloTest::RunTool("qpdf", {"--json", saved.string()});
    ASSERT_TRUE(json.QpdfSucceeded()) << json.output;
    EXPECT_EQ(json.output.find("\"/Metadata\""), std::string::npos);
  }
}

}  // namespace
}  // namespace optimized_save_oracle_test
