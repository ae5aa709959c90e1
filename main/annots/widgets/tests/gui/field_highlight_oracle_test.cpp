// The field highlight command of the program (Highlight form fields): off at first, the fields
// show as pdftoppm draws the file; on, the command is checked and a fillable field shows the
// translucent highlight over the same picture; off again, the picture is the file's once more.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "core/page/page/page.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/form_oracle.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/samples.h"

namespace field_highlight_oracle_test {
namespace {

using namespace std::chrono_literals;

// Check box A of form-checkbox.pdf (page space).
const Math::Rectangle kBoxA(319.779f, 463.655f, 331.734f, 451.7f);

// The view's pixel at the middle of the page rectangle, as 0xRRGGBB.
std::uint32_t MiddlePixel(View::DocumentView& view, const Math::Rectangle& rect) {
  view.Paint();
  KeloTest::ProcessEvents();
  const KeloTest::PageImage shown = KeloTest::Grab(view.GetWindow());
  const Math::IntegerPoint at = FormOracle::Middle(view, rect);
  return shown.pixels[static_cast<std::size_t>(at.y) * static_cast<std::size_t>(shown.width) +
                      static_cast<std::size_t>(at.x)] &
         0xFFFFFFu;
}

TEST(FieldHighlightOracleTest, TheCommandTogglesTheHighlightOverTheFields) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto sample = KeloTest::SamplePath("form-checkbox.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  View::DocumentView& view = program.binding->GetView();
  view.SetFitting(View::PageManager::kFitWidth, true);
  view.Relayout();
  KeloTest::ProcessEvents();
  auto& page = dynamic_cast<Core::Page&>(*program.document->GetPage(0));
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return page.IsRendered(); }, 20s));
  const auto command = Command::ActionRegistry::Get(CommandId::kFieldHighlight);
  ASSERT_NE(command, nullptr);
  auto& widgets = *program.binding->GetAnnotationManagers().widget;

  command->Update(Command::EmptyParams);
  EXPECT_TRUE(command->IsEnabled());
  EXPECT_FALSE(command->IsChecked());
  FormOracle::ExpectRectLikePdftoppm(view, sample, kBoxA, program.scratch.Path());
  const std::uint32_t plain = MiddlePixel(view, kBoxA);

  command->Execute(Command::EmptyParams);
  command->Update(Command::EmptyParams);
  EXPECT_TRUE(widgets.IsHighlightingFields());
  EXPECT_TRUE(command->IsChecked());
  // 0x64 of 0xFF of (0x96, 0x96, 0xC8) over the field's own colour.
  const auto blend = [](std::uint32_t under, int shift, int over) {
    const int below = static_cast<int>((under >> shift) & 0xFFu);
    return below + (over - below) * 0x64 / 0xFF;
  };
  const std::uint32_t lit = MiddlePixel(view, kBoxA);
  EXPECT_NEAR(static_cast<int>((lit >> 16) & 0xFFu), blend(plain, 16, 0x96), 2);
  EXPECT_NEAR(static_cast<int>((lit >> 8) & 0xFFu), blend(plain, 8, 0x96), 2);
  EXPECT_NEAR(static_cast<int>(lit & 0xFFu), blend(plain, 0, 0xC8), 2);

  command->Execute(Command::EmptyParams);
  command->Update(Command::EmptyParams);
  EXPECT_FALSE(command->IsChecked());
  EXPECT_EQ(MiddlePixel(view, kBoxA), plain);
}

}  // namespace
}  // namespace field_highlight_oracle_test
