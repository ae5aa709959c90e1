// Default appearance texts read and edited: font name, size and fill colour, the rest kept; and
// the widget setters that write them back (into the field too when it has only this widget),
// with the field-flag setters.

#include <gtest/gtest.h>

#include <string>

#include "core/annots/widgets/default_appearance_text.h"
#include "core/annots/widgets/tests/widget_probe.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/forms/fields/text_form_field.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace default_appearance_text_test {
namespace {

TEST(DefaultAppearanceTextTest, ReadsAndEditsTheFontSizeAndColour) {
  struct Case {
    const char* text;
    const char* name;
    float size;
    TextColor color;
  };
  // One text per fill operator: g is grey, rg RGB, k CMYK. Each component is scaled to 0-255 and
  // rounded, so 0.5 g gives 127.5 and then 0x80, where truncating would give 0x7F; 1 0 0 0 k is
  // full cyan, 0x00FFFF. A text without Tf reads as an empty name and size 0, and one without a
  // colour operator as opaque black.
  const Case reads[] = {
      {"/Helv 12 Tf 0 g", "Helv", 12, TextColor(0xFF000000)},
      {"0 0 1 rg /F1 0 Tf", "F1", 0, TextColor(0xFF0000FF)},
      {"/Cour 9.5 Tf 1 0 0 0 k", "Cour", 9.5f, TextColor(0xFF00FFFF)},
      {"0.5 g", "", 0, TextColor(0xFF808080)},
      {"", "", 0, TextColor(0xFF000000)},
  };
  for (const Case& c : reads) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DefaultAppearanceText::GetFontName(c.text), c.name);
    EXPECT_EQ(DefaultAppearanceText::GetFontSize(c.text), c.size);
    EXPECT_EQ(DefaultAppearanceText::GetColor(c.text), c.color);
  }
  struct Edit {
    std::string result;
    const char* expected;
  };
  // An edit replaces the operator where it stands, so the colour ahead of /F stays ahead of it,
  // and a missing colour is appended. Alpha is dropped: 0x00FF0000 still writes 1 0 0 rg. 0x80 is
  // 128 / 255 = 0.50196, written as 0.502. Without a Tf the two font setters differ: a size alone
  // changes nothing, while a name appends a Tf of size 0.
  const Edit edits[] = {
      {DefaultAppearanceText::WithColor("/Helv 12 Tf 0 g", TextColor(0x00FF0000)), "/Helv 12 Tf 1 0 0 rg"},
      {DefaultAppearanceText::WithColor("/Helv 12 Tf", TextColor(0xFF0000FF)), "/Helv 12 Tf 0 0 1 rg"},
      {DefaultAppearanceText::WithColor("1 0 0 0 k /F 1 Tf", TextColor(0x808080)), "0.502 0.502 0.502 rg /F 1 Tf"},
      {DefaultAppearanceText::WithFontSize("/Helv 0 Tf 0 g", 10.5f), "/Helv 10.5 Tf 0 g"},
      {DefaultAppearanceText::WithFontSize("0 g", 10), "0 g"},
      {DefaultAppearanceText::WithFontName("/Helv 12 Tf 0 g", "Cour"), "/Cour 12 Tf 0 g"},
      {DefaultAppearanceText::WithFontName("0 g", "Cour"), "0 g /Cour 0 Tf"},
  };
  for (const Edit& e : edits) EXPECT_EQ(e.result, e.expected);
}

// Members are destroyed in reverse order, so the document goes before the folder that holds its
// file.
struct Opened {
  KeloTest::ScratchFolder folder;
  std::unique_ptr<KeloTest::OpenDocument> document;
  std::shared_ptr<TextFormField> field;
  std::shared_ptr<TextWidgetAnnotation> widget;
};

// Gives null when the document, the field or the widget can't be had, so each test asserts the
// result before using it.
std::unique_ptr<Opened> Open() {
  auto opened = std::make_unique<Opened>();
  opened->document = WidgetTest::OpenBytes(opened->folder / "in.pdf",
                                           WidgetTest::MergedFieldFile("/FT /Tx /T (t) /DA (/Helv 0 Tf 0 g) /V (x)"));
  if (!opened->document) return nullptr;
  FormTest::LoadAllAnnotations(*opened->document);
  opened->field = std::dynamic_pointer_cast<TextFormField>(FormTest::FormOf(*opened->document).FindField(L"t"));
  if (!opened->field) return nullptr;
  opened->widget = std::dynamic_pointer_cast<TextWidgetAnnotation>(opened->field->GetFirstWidget());
  // The move is required: the conditional would otherwise copy the unique_ptr, which does not
  // compile.
  return opened->widget ? std::move(opened) : nullptr;
}

TEST(WidgetSettersTest, TextSettingsGoBackIntoTheDefaultAppearance) {
  auto opened = Open();
  ASSERT_TRUE(opened);
  TextWidgetAnnotation& widget = *opened->widget;
  widget.SetTextColor(TextColor(0x00FF0000));
  EXPECT_EQ(widget.GetDefaultAppearance(), "/Helv 0 Tf 1 0 0 rg");
  // The field has only this widget: its DA says the same.
  EXPECT_EQ(opened->field->GetDefaultAppearance(), "/Helv 0 Tf 1 0 0 rg");
  // The colour was set with alpha 0 but reads back opaque, since the text it is stored in has no
  // place for alpha.
  EXPECT_EQ(widget.GetTextColor(), TextColor(0xFFFF0000u));
  const auto before = widget.GetAppearance();
  // Replaces the automatic size 0 of the opened file; the appearance must change without a call to
  // UpdateAppearance.
  widget.SetFontSize(9);
  EXPECT_EQ(widget.GetFontSize(), 9.0f);
  EXPECT_NE(widget.GetAppearance(), before);
  const auto phrases = WidgetTest::PhrasesOf(widget.GetAppearance());
  // Stops the test here, because front() on an empty vector is undefined.
  ASSERT_EQ(phrases.size(), 1u);
  EXPECT_EQ(phrases.front()->GetTextState().font.GetSize(), 9.0f);
  EXPECT_EQ(widget.GetFontName(), "Helv");
}

TEST(WidgetSettersTest, FieldFlagSettersGoThroughTheField) {
  auto opened = Open();
  ASSERT_TRUE(opened);
  TextWidgetAnnotation& widget = *opened->widget;
  widget.SetReadOnly(true);
  widget.SetNoExport(true);
  EXPECT_TRUE(widget.IsReadOnly());
  EXPECT_TRUE(widget.IsNoExport());
  EXPECT_FALSE(widget.IsRequired());
  EXPECT_EQ(opened->field->GetFlags(), 0x9u);
  EXPECT_TRUE(opened->field->IsModified());
  widget.SetReadOnly(false);
  EXPECT_EQ(opened->field->GetFlags(), 0x8u);
  // Unbound, the widget reads no flags and sets none.
  opened->field->RemoveWidget(opened->widget);
  // `opened` still shares ownership of the widget, so the reference outlives its removal from the
  // field.
  widget.SetRequired(true);
  EXPECT_FALSE(widget.IsRequired());
  EXPECT_EQ(opened->field->GetFlags(), 0x8u);
}

}  // namespace
}  // namespace default_appearance_text_test
}  // namespace Core
