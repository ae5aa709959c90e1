// Each content action saved into a whole file: done, undone and done again, every save passes
// qpdf --check, and under pdftoppm -r 72 the undone page renders like the page saved before the
// action and the redone page like the page saved after the first do (RMS at most 2).

#include <gtest/gtest.h>

#include "core/objects/write/save_context.h"
#include "core/page/actions/tests/content_action_cases.h"
#include "testing/page_comparison.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace content_actions_oracle_test {
namespace {

namespace fs = std::filesystem;

// Saves a copy, checks it with qpdf and answers its page as pdftoppm renders it.
KeloTest::PageImage SaveAndRender(Document& document, const fs::path& path) {
  SaveContext context;
  EXPECT_EQ(document.SaveTo(path, false, context), Document::kSaved) << document.GetLastSaveError();
  const KeloTest::ToolResult check = KeloTest::RunTool("qpdf", {"--check", path.string()});
  EXPECT_TRUE(check.QpdfSucceeded()) << path.filename() << check << check.output;
  const fs::path prefix = fs::path(path).replace_extension();
  const KeloTest::ToolResult render =
      KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", path.string(), prefix.string()});
  EXPECT_TRUE(render.Succeeded()) << render;
  return KeloTest::LoadPageImage(prefix.string() + ".png");
}

void ExpectAlike(const KeloTest::PageImage& expected, const KeloTest::PageImage& actual) {
  ASSERT_GT(expected.width, 0);
  const KeloTest::PageComparison comparison = KeloTest::ComparePages(expected, actual);
  EXPECT_TRUE(comparison.sizesMatch && comparison.rms <= 2) << comparison.Describe();
}

TEST(ContentActionsOracleTest, SavedPagesAreSoundAndUndoAndRedoRenderAsBeforeAndAfter) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder scratch;
  const fs::path original = scratch / "content.pdf";
  KeloTest::WriteFile(original, ContentPage::Bytes());
  int number = 0;
  for (const ContentPage::Case& c : ContentPage::Cases()) {
    SCOPED_TRACE(c.name);
    ++number;
    // A save ends what the actions hold (the pages are unloaded): each state is saved from a
    // document of its own, after `steps` of apply, revert, apply; with none, the page is written
    // from its parsed content as every changed page is.
    auto saved = [&](int steps) {
      auto document = ContentPage::Open(original);
      ContentPage::PageOf(*document).SetModified(true);
      std::unique_ptr<RollableAction> action = steps > 0 ? c.build(*document) : nullptr;
      for (int step = 0; step < steps; ++step) {
        if (step % 2 == 0)
          action->Apply(document.get());
        else
          action->Revert(document.get());
      }
      return SaveAndRender(*document,
                           scratch / ("case" + std::to_string(number) + "-" + std::to_string(steps) + ".pdf"));
    };
    const KeloTest::PageImage before = saved(0);
    const KeloTest::PageImage done = saved(1);
    const KeloTest::PageComparison change = KeloTest::ComparePages(before, done);
    EXPECT_TRUE(change.differing > 0 || change.referenceInkMissing > 0 || change.candidateInkMissing > 0 ||
                change.rms > 1)
        << "the action does not show: " << change.Describe();
    ExpectAlike(before, saved(2));
    ExpectAlike(done, saved(3));
  }
}

}  // namespace
}  // namespace content_actions_oracle_test
}  // namespace Core
