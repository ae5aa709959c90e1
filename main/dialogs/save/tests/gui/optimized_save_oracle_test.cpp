// The Minimum level chosen in the reduce-file-size dialog, then an optimised save of samples:
// checked by qpdf, their images counted by pdfimages.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page_support.h"
#include "main/dialogs/save/optimized_save_dialog.h"
#include "platform/child_process.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/drawing_services.h"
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

// The Minimum level chosen in the dialog (its settings file in `folder`), then `sample` loaded
// into `document` and saved optimised as `saved`.
void SaveAtMinimum(Core::Document& document, const fs::path& sample, const fs::path& saved, const fs::path& folder) {
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) {
      for (int i = 0; i < 4; ++i) d.StepItem(Dialogs::OptimizedSaveDialog::kSlider, -1);
      d.Click(Platform::Ui::DialogResult::Ok);
    });
    Dialogs::OptimizedSaveDialog dialog(nullptr, false, folder / "DialogSettings.xml");
    ASSERT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
  }
  ASSERT_TRUE(document.Load(sample));
  Core::SaveContext context;
  ASSERT_EQ(document.Save(saved, false, context), Core::Document::kSaved) << document.GetLastSaveError();
}

Core::DocumentServices PageServices() { return KeloTest::DrawingServices(); }

// pdfimages' rows: each use of an image (and of its soft mask) with its pixels per inch there.
struct ListedUse {
  std::string type;
  int width = 0;
  int xPpi = 0;
  int yPpi = 0;
};
std::vector<ListedUse> ListUses(const fs::path& pdf) {
  const KeloTest::ToolResult list = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
  EXPECT_TRUE(list.Succeeded()) << list;
  std::istringstream rows(list.output);
  std::vector<ListedUse> uses;
  int line = 0;
  for (std::string row; std::getline(rows, row);) {
    if (++line <= 2) continue;  // the two heading lines
    std::istringstream cells(row);
    std::vector<std::string> cell{std::istream_iterator<std::string>(cells), std::istream_iterator<std::string>()};
    if (cell.size() < 14) continue;
    uses.push_back({cell[2], std::stoi(cell[3]), std::stoi(cell[12]), std::stoi(cell[13])});
  }
  return uses;
}

TEST(OptimizedSaveOracleTest, TheMinimumLevelDropsMetadataAndKeepsEveryImage) {
  for (const char* name : {"fpdf-images-smask.pdf", "linearized-groff-gs.pdf"}) {
    SCOPED_TRACE(name);
    const fs::path sample = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(sample);
    KeloTest::ScratchFolder folder("kelo-reduce-oracle-");
    OptimizedSaveScope scope;
    const fs::path saved = folder.Path() / "smaller.pdf";
    KeloTest::OpenDocument document;
    SaveAtMinimum(document, sample, saved, folder.Path());
    if (HasFatalFailure()) return;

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

TEST(OptimizedSaveOracleTest, AtMinimumTheLargestUseOfAnImageIsDrawnAt72Ppi) {
  // An image drawn twice is resampled for its larger use; the smaller one keeps twice the detail.
  struct Row {
    const char* name;
    bool sample;  // else made by a script
    std::vector<int> ppi;  // each use's, in pdfimages' order
    int width;  // of the first use's image
  };
  const Row rows[] = {
      // Resampled to 72 ppi, four of its pictures would take more bytes than they do: they stay as
      // stored.
      {"fpdf-images-smask.pdf", true, {88, 88, 72, 88, 72, 88, 72}, 104},
      {"make_image_twice.py", false, {72, 144}, 216},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::ScratchFolder folder("kelo-minimum-ppi-");
    fs::path source = folder.Path() / "twice.pdf";
    if (row.sample) {
      source = KeloTest::SamplePath(row.name);
      KELO_REQUIRE_FILE(source);
    } else {
      const auto made = Platform::RunProgram(
          "/usr/bin/python3",
          {KeloTest::SourcePath(std::string("main/dialogs/save/tests/") + row.name).string(), source.string()});
      ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pil write the fixture)";
    }
    OptimizedSaveScope scope;
    const fs::path saved = folder.Path() / "smaller.pdf";
    // The pages' content is read, as the program reads it, so the images' uses are known.
    KeloTest::OpenDocument document(PageServices());
    SaveAtMinimum(document, source, saved, folder.Path());
    if (HasFatalFailure()) return;
    const std::vector<ListedUse> uses = ListUses(saved);
    ASSERT_EQ(uses.size(), row.ppi.size());
    EXPECT_EQ(uses.front().width, row.width);
    for (std::size_t i = 0; i < uses.size(); ++i) {
      EXPECT_EQ(uses[i].xPpi, row.ppi[i]) << "use " << i << " (" << uses[i].type << ")";
      EXPECT_EQ(uses[i].yPpi, row.ppi[i]) << "use " << i << " (" << uses[i].type << ")";
    }
    const KeloTest::ToolResult json = KeloTest::RunTool("qpdf", {"--json", saved.string()});
    ASSERT_TRUE(json.QpdfSucceeded()) << json.output;
    EXPECT_EQ(json.output.find("\"/Metadata\""), std::string::npos);
  }
}

}  // namespace
}  // namespace optimized_save_oracle_test
