// List and combo box widgets: the selection clamped to the options and scrolled into view, the
// rows a list shows and its automatic size, undoable selections and clicks on rows, and the
// choice field passing its value to its widgets.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/annots/widgets/choice_widget_annotation.h"
#include "core/annots/widgets/tests/widget_probe.h"
#include "core/content/elements/draw_context.h"
#include "core/forms/fields/choice_form_field.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace choice_widget_test {
namespace {

std::string Options(int count, const std::string& stem = "Option ") {
  std::string options = "/Opt [";
  for (int i = 0; i < count; ++i) options += " (" + stem + std::to_string(i) + ")";
  return options + " ]";
}

// A list (or combo, with `flags`) field "c" with a black border 1 wide: its rows start 2 units
// inside the rectangle.
std::string ChoiceFile(int options, const std::string& rect, const std::string& extra = "",
                       const std::string& stem = "Option ") {
  return WidgetTest::MergedFieldFile(
      "/FT /Ch /T (c) /MK << /BC [0] >> /BS << /W 1 >> " + Options(options, stem) + " " + extra, rect);
}

struct Opened {
  KeloTest::ScratchFolder folder;
  std::unique_ptr<KeloTest::OpenDocument> document;
  std::shared_ptr<ChoiceFormField> field;
  std::shared_ptr<ChoiceWidgetAnnotation> widget;
};

std::unique_ptr<Opened> Open(const std::string& file) {
  auto opened = std::make_unique<Opened>();
  opened->document = WidgetTest::OpenBytes(opened->folder / "in.pdf", file);
  if (!opened->document) return nullptr;
  FormTest::LoadAllAnnotations(*opened->document);
  opened->field = std::dynamic_pointer_cast<ChoiceFormField>(FormTest::FormOf(*opened->document).FindField(L"c"));
  if (!opened->field || opened->field->GetWidgets().empty()) return nullptr;
  opened->widget = std::dynamic_pointer_cast<ChoiceWidgetAnnotation>(opened->field->GetFirstWidget());
  return opened->widget ? std::move(opened) : nullptr;
}

TEST(ChoiceWidgetTest, SelectionIsClampedAndScrolledIntoView) {
  struct Case {
    const char* what;
    int options;
    const char* rect;
    int select;
    int selected;
    int top;
  };
  // 44 units high: 40 inside the border and padding, four rows of the automatic size 10.
  const Case cases[] = {
      {"past the last option", 3, "[10 10 110 90]", 7, 2, 0},
      {"negative: none", 3, "[10 10 110 90]", -5, -1, 0},
      {"below the rows shown", 10, "[10 10 110 54]", 6, 6, 3},
      {"the last option", 10, "[10 10 110 54]", 9, 9, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto opened = Open(ChoiceFile(c.options, c.rect));
    ASSERT_TRUE(opened);
    ChoiceWidgetAnnotation& widget = *opened->widget;
    EXPECT_FALSE(widget.IsComboBox());
    widget.SetSelection(c.select);
    EXPECT_EQ(widget.GetSelectedIndex(), c.selected);
    EXPECT_EQ(widget.GetTopIndex(), c.top);
    EXPECT_TRUE(widget.IsModified());
    if (c.options == 10) {
      EXPECT_EQ(widget.GetVisibleRows(), 4);
      EXPECT_TRUE(widget.HasScrollBar());
    } else {
      EXPECT_EQ(widget.GetVisibleRows(), c.options);
      EXPECT_FALSE(widget.HasScrollBar());
    }
    // The rows drawn: those shown, from the top index.
    const auto phrases = WidgetTest::PhrasesOf(widget.GetAppearance());
    ASSERT_FALSE(phrases.empty());
    EXPECT_EQ(phrases.front()->GetText(), L"Option " + std::to_wstring(c.top));
  }
}

TEST(ChoiceWidgetTest, AComboWithoutSelectionShowsTheFieldsValue) {
  auto opened = Open(ChoiceFile(3, "[10 10 110 30]", "/Ff 393216 /V (typed)"));
  ASSERT_TRUE(opened);
  ChoiceWidgetAnnotation& widget = *opened->widget;
  ASSERT_TRUE(widget.IsComboBox());
  EXPECT_TRUE(widget.IsEditable());
  widget.SetSelection(1);
  EXPECT_EQ(widget.GetText(), L"Option 1");
  widget.SetSelection(-5);
  EXPECT_EQ(widget.GetSelectedIndex(), -1);
  EXPECT_EQ(widget.GetText(), L"typed");
  const auto phrases = WidgetTest::PhrasesOf(widget.GetAppearance());
  ASSERT_EQ(phrases.size(), 1u);
  EXPECT_EQ(phrases.front()->GetText(), L"typed");
  // Automatic size: 0.7058823 of the text area's height (20 less 2 × 2).
  EXPECT_NEAR(phrases.front()->GetTextState().font.GetSize(), 16 * 0.7058823f, 1e-3f);
}

TEST(ChoiceWidgetTest, AListOfAutomaticSizeShrinksToItsWidestRow) {
  // 100 units inside; fifteen W and a digit of Helvetica at size 10 are 147.16 wide.
  auto opened = Open(ChoiceFile(2, "[10 10 114 100]", "", "WWWWWWWWWWWWWWW"));
  ASSERT_TRUE(opened);
  const auto phrases = WidgetTest::PhrasesOf(opened->widget->GetAppearance());
  ASSERT_EQ(phrases.size(), 2u);
  EXPECT_NEAR(phrases.front()->GetTextState().font.GetSize(), 10 * 100 / 147.16f, 0.01f);
  EXPECT_EQ(opened->widget->GetVisibleRows(), 2);
}

TEST(ChoiceWidgetTest, SelectionsAreUndoneByTheirOldText) {
  auto opened = Open(ChoiceFile(3, "[10 10 110 30]", "/Ff 393216 /V (typed)"));
  ASSERT_TRUE(opened);
  ChoiceWidgetAnnotation& widget = *opened->widget;
  EXPECT_EQ(widget.GetCurrentText(), L"typed");
  widget.SelectWithUndo(2);
  EXPECT_EQ(widget.GetCurrentText(), L"Option 2");
  widget.Undo();
  // The old text is no option: it comes back as the combo's text, nothing selected.
  EXPECT_EQ(widget.GetSelectedIndex(), -1);
  EXPECT_EQ(widget.GetCurrentText(), L"typed");
  widget.Redo();
  EXPECT_EQ(widget.GetSelectedIndex(), 2);
}

TEST(ChoiceWidgetTest, AClickSelectsTheRowUnderIt) {
  // Rows of 10 from 2 units below the top (y = 52 on the page): the second row spans 32 to 42.
  auto opened = Open(ChoiceFile(3, "[10 10 110 54]"));
  ASSERT_TRUE(opened);
  ChoiceWidgetAnnotation& widget = *opened->widget;
  widget.ClickAt(Math::Point(50, 37));
  EXPECT_EQ(widget.GetSelectedIndex(), 1);
  EXPECT_TRUE(widget.CanUndo());
  // Below the last row: nothing.
  widget.ClickAt(Math::Point(50, 15));
  EXPECT_EQ(widget.GetSelectedIndex(), 1);
  widget.Undo();
  EXPECT_EQ(widget.GetSelectedIndex(), -1);
}

TEST(ChoiceWidgetTest, TheFieldsValueReachesItsWidgets) {
  auto opened = Open(ChoiceFile(10, "[10 10 110 54]"));
  ASSERT_TRUE(opened);
  opened->field->SetValue(L"Option 7", nullptr);
  EXPECT_EQ(opened->widget->GetSelectedIndex(), 7);
  EXPECT_EQ(opened->widget->GetTopIndex(), 4);
  // The widget the value came from keeps its top index in the field.
  opened->widget->SetTopIndex(5);
  opened->field->SetValue(L"Option 6", opened->widget);
  EXPECT_EQ(opened->field->GetTopIndex(), 5);
}

TEST(ChoiceWidgetTest, TheDropButtonStripAndPagePointsFollowTheRotation) {
  struct Case {
    const char* what;
    const char* entries;
    const char* rect;
    Math::Point point;
    bool onButton;
  };
  // 150 units across the text: the strip lies strictly between 137 and 149 from the box's start.
  const Case cases[] = {
      {"inside the strip", "", "[100 100 250 124]", {243, 112}, true},
      {"left of it", "", "[100 100 250 124]", {236, 112}, false},
      {"on the border", "", "[100 100 250 124]", {249.5f, 112}, false},
      {"at any height", "", "[100 100 250 124]", {243, 500}, true},
      {"turned a quarter: along the height", "/MK << /BC [0] /R 90 >>", "[100 100 124 250]", {112, 243}, true},
      {"turned a quarter: not across it", "/MK << /BC [0] /R 90 >>", "[100 100 124 250]", {243 - 130, 112}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto opened = Open(ChoiceFile(3, c.rect, std::string("/Ff 131072 /V (Option 1) ") + c.entries));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->widget->IsOnDropButton(c.point), c.onButton);
  }

  // The combo's text in page space: a click left of the text puts the caret first, one right of
  // it last, and the caret's line stands inside the rectangle at the caret.
  auto opened = Open(ChoiceFile(3, "[100 100 250 124]", "/Ff 131072 /V (Option 1)"));
  ASSERT_TRUE(opened);
  ChoiceWidgetAnnotation& widget = *opened->widget;
  widget.SetCaretAtPagePoint(Math::Point(101, 112));
  EXPECT_EQ(widget.GetCaretPosition(), 0u);
  widget.SetCaretAtPagePoint(Math::Point(230, 112));
  EXPECT_EQ(widget.GetCaretPosition(), 8u);
  const Math::Rectangle caret = widget.GetCaretPageRect();
  EXPECT_GT(caret.left, 102);
  EXPECT_LT(caret.right, 230);
  EXPECT_GE(std::min(caret.bottom, caret.top), 100);
  EXPECT_LE(std::max(caret.bottom, caret.top), 124);
  widget.ExtendSelectionToPagePoint(Math::Point(101, 112));
  EXPECT_EQ(widget.GetSelectedText(), L"Option 1");
  EXPECT_TRUE(widget.IsInSelectionAtPagePoint(Math::Point(110, 112)));
  EXPECT_FALSE(widget.IsInSelectionAtPagePoint(Math::Point(200, 112)));
}

TEST(ChoiceWidgetTest, TheDropButtonIsShadedWithADownwardArrowOnlyWhenShown) {
  // Page space is device space: the button covers x 237 to 249, y 101 to 123.
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(300, 200), Graphics::PixelFormat::ARGB32, 96.0f, 96.0f);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  const auto draw = [&](ChoiceWidgetAnnotation& widget, bool pressed, bool forced) {
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    target.BeginPaint();
    widget.DrawDropButton(target, pressed, forced);
    target.EndPaint();
    return KeloTest::ToPageImage(bitmap);
  };
  const auto at = [](const KeloTest::PageImage& image, int x, int y) { return image.pixels[y * 300 + x] & 0xFFFFFFu; };
  auto shown = Open(ChoiceFile(3, "[100 100 250 124]", "/Ff 131072"));
  ASSERT_TRUE(shown);
  const auto normal = draw(*shown->widget, false, false);
  EXPECT_EQ(at(normal, 230, 112), 0xFFFFFFu);  // left of the button
  EXPECT_NE(at(normal, 239, 104), 0xFFFFFFu);  // its shading
  // The arrow, darker than the shading, points down: wide above the centre, narrow below.
  EXPECT_LT(at(normal, 243, 111) & 0xFF, at(normal, 239, 104) & 0xFF);
  EXPECT_LT(at(normal, 240, 112) & 0xFF, at(normal, 240, 110) & 0xFF);
  const auto pressed = draw(*shown->widget, true, false);
  EXPECT_NE(at(pressed, 247, 104), at(normal, 247, 104));

  auto hidden = Open(ChoiceFile(3, "[100 100 250 124]", "/Ff 131072 /F 2"));
  ASSERT_TRUE(hidden);
  EXPECT_EQ(at(draw(*hidden->widget, false, false), 239, 104), 0xFFFFFFu);
  EXPECT_NE(at(draw(*hidden->widget, false, true), 239, 104), 0xFFFFFFu);
}

TEST(ChoiceWidgetTest, TheSelectedTextIsShadedOnScreenOnly) {
  auto opened = Open(ChoiceFile(3, "[100 100 250 124]", "/Ff 131072 /V (Option 1)"));
  ASSERT_TRUE(opened);
  ChoiceWidgetAnnotation& widget = *opened->widget;
  widget.UpdateAppearance();
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(300, 200), Graphics::PixelFormat::ARGB32, 96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  const auto draw = [&](bool screen, bool force) {
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    DrawContext context(target);
    context.SetScreen(screen);
    target->BeginPaint();
    widget.Draw(context, force);
    target->EndPaint();
    return KeloTest::ToPageImage(bitmap).pixels;
  };
  const auto plain = draw(true, false);
  static_cast<VariableText&>(widget).SetSelection(0, 8);  // the text, not an option
  const auto differing = [&](const std::vector<std::uint32_t>& pixels) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) count += pixels[i] != plain[i] ? 1 : 0;
    return count;
  };
  EXPECT_GT(differing(draw(true, false)), 500u);
  EXPECT_EQ(differing(draw(true, true)), 0u);
  EXPECT_EQ(differing(draw(false, false)), 0u);
}

TEST(ChoiceWidgetTest, TheDesignFrameOutlinesTheRectangleInAHairline) {
  auto opened = Open(ChoiceFile(3, "[100 100 250 124]", "/Ff 131072"));
  ASSERT_TRUE(opened);
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(300, 200), Graphics::PixelFormat::ARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  target.BeginPaint();
  opened->widget->DrawDesignFrame(target);
  target.EndPaint();
  const auto image = KeloTest::ToPageImage(bitmap);
  const auto at = [&](int x, int y) { return image.pixels[y * 300 + x] & 0xFFFFFFu; };
  // Page space is device space: the edges run along x 100 and 250, y 100 and 124.
  for (const auto& [x, y] : {std::pair{100, 110}, std::pair{249, 110}, std::pair{170, 100}, std::pair{170, 123}}) {
    EXPECT_LE(at(x, y) & 0xFF, 0x80u) << x << "," << y;  // half a pixel each side of the edge
  }
  EXPECT_EQ(at(170, 110), 0xFFFFFFu);
  EXPECT_EQ(at(170, 130), 0xFFFFFFu);
}

// The opened list of a combo box: a copy laid out as a list from the top of the combo box down,
// inside its border, as many rows as there are options and at most 100 units.
TEST(ChoiceWidgetTest, TheDropDownCopyOpensTheListBelowTheTopOfTheCombo) {
  struct Case {
    const char* what;
    int options;
    const char* rect;
    const char* extra;
    Math::Rectangle opened;
    int visibleRows;
    bool scrollBar;
    std::size_t rows;  // phrases drawn
  };
  // The border and padding take 2 units on each side.
  const Case cases[] = {
      {"three options", 3, "[10 10 110 40]", "", Math::Rectangle(10, 40, 110, 6), 3, false, 3},
      {"thirty options: 100 units", 30, "[10 10 110 40]", "", Math::Rectangle(10, 40, 110, -64), 10, true, 10},
      {"no option: 5 units", 0, "[10 10 110 40]", "", Math::Rectangle(10, 40, 110, 31), 0, false, 0},
      {"size 20 from the DA", 3, "[10 10 110 40]", "/DA (/Helv 20 Tf 0 g)", Math::Rectangle(10, 40, 110, -24), 3, false,
       3},
      {"turned 90: the list runs right from the left edge", 3, "[10 10 40 110]", "/MK << /BC [0] /R 90 >>",
       Math::Rectangle(10, 110, 44, 10), 3, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto opened = Open(ChoiceFile(c.options, c.rect, std::string("/Ff 131072 ") + c.extra));
    ASSERT_TRUE(opened);
    ChoiceWidgetAnnotation& combo = *opened->widget;
    ASSERT_TRUE(combo.IsComboBox());
    if (c.options > 2) combo.SetSelection(2);
    const Math::Rectangle before = combo.GetRect();

    ChoiceWidgetAnnotation list(combo);
    EXPECT_TRUE(list.IsDropDownCopy());
    EXPECT_FALSE(list.IsComboBox());
    EXPECT_EQ(list.GetField(), combo.GetField());
    EXPECT_EQ(list.GetSelectedIndex(), combo.GetSelectedIndex());
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_EQ(list.GetEffectiveBorderWidth(), 1.0f);
    const Math::Rectangle rect = list.GetRect();
    EXPECT_NEAR(rect.left, c.opened.left, 1e-3f);
    EXPECT_NEAR(rect.top, c.opened.top, 1e-3f);
    EXPECT_NEAR(rect.right, c.opened.right, 1e-3f);
    EXPECT_NEAR(rect.bottom, c.opened.bottom, 1e-3f);
    EXPECT_EQ(list.GetVisibleRows(), c.visibleRows);
    EXPECT_EQ(list.HasScrollBar(), c.scrollBar);
    // Its appearance is the list's rows, the first option at the top.
    const auto phrases = WidgetTest::PhrasesOf(list.GetAppearance());
    ASSERT_EQ(phrases.size(), c.rows);
    if (!phrases.empty()) {
      EXPECT_EQ(phrases.front()->GetText(), L"Option 0");
    }
    // The combo box, its field and its file are untouched: the copy is nobody's widget.
    EXPECT_EQ(opened->field->GetWidgets().size(), 1u);
    EXPECT_EQ(combo.GetRect().bottom, before.bottom);
    EXPECT_TRUE(combo.IsComboBox());
  }
}

}  // namespace
}  // namespace choice_widget_test
}  // namespace Core
