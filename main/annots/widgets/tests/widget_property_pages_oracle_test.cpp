// The rows the properties pane shows for the form fixture's fields: which rows each kind has,
// and what a value set through a row leaves in the saved file as qpdf reads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/objects/write/save_context.h"
#include "main/annots/widgets/gui_button_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/tests/form_fixture.h"
#include "main/annots/widgets/view_widget_manager_services.h"
#include "main/annots/widgets/widget_property_pages.h"
#include "main/controls/properties/property.h"
#include "main/tools/clipboard/annotation_clipboard_record.h"
#include "main/tools/transform/transformer.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_json.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace widget_property_pages_oracle_test {
namespace {

using KeloTest::Json;

// The row of page 0 captioned `key` (the test host gives the keys as captions); null when none.
std::shared_ptr<Controls::BaseProperty> Row(const Controls::Properties& properties, const std::wstring& key) {
  // Lists hold groups and groups hold properties, and the first row with that caption wins. The
  // tests use the null answer themselves, to prove that a kind of field lacks a row.
  for (const auto& list : properties.lists)
    for (const auto& group : list->groups)
      for (const auto& property : group->properties)
        if (property->name == key) return property;
  return nullptr;
}

// T has to be the row's own value type: the cast gives null for a row of another type just as for
// a missing one. The ASSERT leaves only this helper, so the calling lambda goes on with its next
// statement.
template <typename T>
void Set(const Controls::Properties& properties, const std::wstring& key, const T& value) {
  const auto row = std::dynamic_pointer_cast<Controls::Property<T>>(Row(properties, key));
  ASSERT_NE(row, nullptr) << testing::PrintToString(key);
  row->Set(value);
}

// An ASSERT cannot stand in a function that returns a value, so a missing row is recorded as a
// failure and a default T is handed back, which the caller can compare without a crash.
template <typename T>
T Get(const Controls::Properties& properties, const std::wstring& key) {
  const auto row = std::dynamic_pointer_cast<Controls::Property<T>>(Row(properties, key));
  EXPECT_NE(row, nullptr) << testing::PrintToString(key);
  return row ? row->Get() : T{};
}

// The form fixture's view with two ways in: the rows of the widget at a point, and the saved file
// as qpdf describes it. Saved must run before Object or BaseFontOfDa, since both read the report
// it leaves in `objects`.
struct Pane : WidgetsTest::FormView {
  std::shared_ptr<Controls::Properties> PropertiesAt(const Math::Point& point) {
    auto* widget = static_cast<Annots::GUIWidgetAnnotation*>(Widgets().HitTest(point, 0));
    EXPECT_NE(widget, nullptr);
    // A miss has already failed the test; the empty Properties lets callers dereference the result
    // all the same, and Row then finds nothing in it.
    return widget ? widget->GetProperties() : std::make_shared<Controls::Properties>();
  }
  // Saves; the dictionary of the field (merged with its widget) whose /T is `name`.
  Json Saved(const std::string& name) {
    // The name is fixed, so a second save in the same view replaces the first. InkInside and pdftk
    // are later given this same path to read.
    const auto path = folder / "saved.pdf";
    Core::SaveContext context;
    EXPECT_EQ(document.Save(path, false, context), 0u);
    // A reader other than the engine that wrote the file has to accept its structure before single
    // entries are looked at.
    const auto check = KeloTest::RunTool("qpdf", {"--check", path.string()});
    EXPECT_TRUE(check.QpdfSucceeded()) << check;
    objects = KeloTest::QpdfObjectsReport(path);
    // In qpdf's JSON a plain object sits under "value" and a stream under "stream", so streams are
    // passed over here. Text strings carry the prefix "u:", so the field agree is found as
    // "u:agree"; names keep their slash instead, as in "/Agreed".
    for (const auto& [key, object] : objects.items())
      if (object.contains("value") && object["value"].is_object() && object["value"].value("/T", "") == "u:" + name)
        return object["value"];
    ADD_FAILURE() << "no field " << name;
    return nullptr;
  }
  // The object a reference of the last saved file names ("12 0 R").
  Json Object(const Json& reference) const {
    // The report keys objects as "obj:12 0 R" while a reference to one reads "12 0 R". Anything
    // that is not a string leaves the key empty, which matches no object, and the answer is a null
    // Json.
    const std::string key = reference.is_string() ? "obj:" + reference.get<std::string>() : std::string();
    return objects.contains(key) ? objects[key] : Json();
  }

  // Every object of the last saved file, as qpdf reports them.
  Json objects;
};

// A row can be missing or merely hidden, and the two are checked differently: Required, Value and
// the value list must be absent where a kind has no use for them, while Editable may be present as
// long as it is hidden.
TEST(WidgetPropertyPagesOracleTest, TheRowsOfEachKind) {
  struct Case {
    const char* name;
    Math::Point at;
    // The cases fill these by position. The combo box's true, false, true, true reads as a
    // Required row, no Value row, a visible Editable row and a value list.
    bool required, value, editable, valueList;
  };
  const Case cases[] = {
      {"a push button has no Required and no Value row", WidgetsTest::kOnRun, false, false, false, false},
      {"a check box has both", WidgetsTest::kOnAgree, true, true, false, false},
      {"a radio button has both", WidgetsTest::kOnSize[0], true, true, false, false},
      {"a list box has its value list", WidgetsTest::kOnColour, true, false, false, true},
      {"a combo box may be editable", WidgetsTest::kOnCity, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pane s;
    ASSERT_TRUE(s.loaded);
    const auto properties = s.PropertiesAt(c.at);
    // These four belong to all five kinds, so they have no column in the table.
    for (const wchar_t* always : {L"IDS_FORM_PROPERTIES_TYPE", L"IDS_FORM_PROPERTIES_BORDER_WIDTH",
                                  L"IDS_FORM_PROPERTIES_READ_ONLY", L"IDS_FORM_PROPERTIES_NO_EXPORT"})
      EXPECT_NE(Row(*properties, always), nullptr) << testing::PrintToString(always);
    EXPECT_EQ(Row(*properties, L"IDS_FORM_PROPERTIES_REQUIRED") != nullptr, c.required);
    EXPECT_EQ(Row(*properties, L"IDS_VALUE") != nullptr, c.value);
    EXPECT_EQ(Row(*properties, L"ID_FORM_PROPERTIES_VALUE_LIST") != nullptr, c.valueList);
    if (const auto editable = Row(*properties, L"IDS_FORM_PROPERTIES_EDITABLE")) {
      EXPECT_EQ(!editable->isHidden(), c.editable);
    }
  }
}

// Each case sets rows in a view of its own, saves, and looks at the field's dictionary in the
// file. The check is on what was written rather than on what the row reads back, and no case can
// lean on the changes of another.
TEST(WidgetPropertyPagesOracleTest, RowsSetWhatTheSavedFileHolds) {
  struct Case {
    const char* name;
    Math::Point at;
    const char* field;
    std::function<void(Pane&, const Controls::Properties&)> set;
    std::function<void(const Json&)> expect;
  };
  // Reading every entry as a double lets an array compare equal whether the file has 1 or 1.0.
  const auto numbers = [](const Json& array) {
    std::vector<double> values;
    for (const auto& value : array) values.push_back(value.get<double>());
    return values;
  };
  // Some of these lambdas hold `numbers` by reference, so the table has to stay in the scope where
  // it is declared.
  const Case cases[] = {
      {"a border of 25 is stored as 10", WidgetsTest::kOnAgree, "agree",
       [](Pane&, const Controls::Properties& p) { Set<float>(p, L"IDS_FORM_PROPERTIES_BORDER_WIDTH", 25.0f); },
       [](const Json& field) { EXPECT_EQ(field["/BS"]["/W"].get<double>(), 10) << field; }},
      {"a grey border is one component", WidgetsTest::kOnAgree, "agree",
       [](Pane&, const Controls::Properties& p) {
         // All three bytes are equal, 0x80 or 128, so the colour is written as one grey component:
         // 128 / 255 is about 0.502. The tolerance below leaves room for the decimals the file is
         // written with.
         Set<unsigned long>(p, L"IDS_FORM_PROPERTIES_BORDER_COLOR", 0x808080ul);
       },
       [&](const Json& field) {
         const auto bc = numbers(field["/MK"]["/BC"]);
         ASSERT_EQ(bc.size(), 1u) << field;
         EXPECT_NEAR(bc[0], 128.0 / 255.0, 1e-3);
       }},
      {"any other colour is red, green and blue", WidgetsTest::kOnAgree, "agree",
       [](Pane&, const Controls::Properties& p) {
         // The colour rows keep red in the lowest byte and blue in the highest, so 0x0000FF must
         // come out as [1 0 0]. Taken as 0xRRGGBB it would be blue, [0 0 1], and this check would
         // catch the swap.
         Set<unsigned long>(p, L"IDS_FORM_PROPERTIES_BORDER_COLOR", 0x0000FFul);  // red
       },
       [&](const Json& field) {
         EXPECT_EQ(numbers(field["/MK"]["/BC"]), (std::vector<double>{1, 0, 0})) << field;
       }},
      {"a transparent background has none", WidgetsTest::kOnColour, "colour",
       [](Pane&, const Controls::Properties& p) {
         Set<bool>(p, L"IDS_FORM_PROPERTIES_TRANSPARENT_BACKGROUND", true);
         // The colour row shows what turning it off gives back, and takes nothing meanwhile.
         EXPECT_TRUE(Row(p, L"IDS_FORM_PROPERTIES_BACKGROUND_COLOR")->isReadOnly());
         EXPECT_EQ(Get<unsigned long>(p, L"IDS_FORM_PROPERTIES_BACKGROUND_COLOR"), 0xFFFFFFul);
       },
       [](const Json& field) { EXPECT_FALSE(field["/MK"].contains("/BG")) << field; }},
      {"turned off again it gives the saved colour back", WidgetsTest::kOnColour, "colour",
       [](Pane&, const Controls::Properties& p) {
         // The colour has to be set first, because the row takes nothing while the background is
         // transparent. Turning transparency on removes /BG, so the green that comes back, [0 1
         // 0], must have been remembered outside that entry.
         Set<unsigned long>(p, L"IDS_FORM_PROPERTIES_BACKGROUND_COLOR", 0x00FF00ul);
         Set<bool>(p, L"IDS_FORM_PROPERTIES_TRANSPARENT_BACKGROUND", true);
         Set<bool>(p, L"IDS_FORM_PROPERTIES_TRANSPARENT_BACKGROUND", false);
       },
       [&](const Json& field) {
         EXPECT_EQ(numbers(field["/MK"]["/BG"]), (std::vector<double>{0, 1, 0})) << field;
       }},
      {"the text's size and colour are the DA's", WidgetsTest::kOnColour, "colour",
       [](Pane&, const Controls::Properties& p) {
         // Size and colour share one /DA string, so setting the second must keep the first. Both
         // are looked for in the same string after the save.
         Set<Controls::NumberWithAuto>(p, L"IDS_FORM_PROPERTIES_FONT_SIZE", Controls::NumberWithAuto{14});
         Set<unsigned long>(p, L"IDS_FORM_PROPERTIES_FONT_COLOR", 0x0000FFul);  // red
         EXPECT_EQ(Get<Controls::NumberWithAuto>(p, L"IDS_FORM_PROPERTIES_FONT_SIZE").value, 14);
       },
       [](const Json& field) {
         const std::string da = field.value("/DA", "");
         // The leading space makes the match a whole number: a size of 114 would not pass for 14.
         EXPECT_NE(da.find(" 14 Tf"), std::string::npos) << da;
         EXPECT_NE(da.find("1 0 0 rg"), std::string::npos) << da;
       }},
      {"Read Only and Required are field flags", WidgetsTest::kOnAgree, "agree",
       [](Pane&, const Controls::Properties& p) {
         // Read Only is bit 1 of the field flags and Required bit 2, worth 1 and 2, so both
         // together are 3. The comparison is exact, which also shows that neither row disturbs
         // another flag.
         Set<bool>(p, L"IDS_FORM_PROPERTIES_READ_ONLY", true);
         Set<bool>(p, L"IDS_FORM_PROPERTIES_REQUIRED", true);
       },
       [](const Json& field) { EXPECT_EQ(field["/Ff"].get<int>(), 3) << field; }},
      {"a ticked box renamed through Value stays ticked under the new name", WidgetsTest::kOnAgree, "agree",
       [](Pane& s, const Controls::Properties& p) {
         // The click comes first so that the box is on when its Value changes. Renaming then has
         // to move /AS along with the name of the on state; left at the old name, /AS would select
         // an appearance that no longer exists.
         s.Click(WidgetsTest::kOnAgree);
         Set<std::wstring>(p, L"IDS_VALUE", L"Agreed");
       },
       [](const Json& field) { EXPECT_EQ(field.value("/AS", ""), "/Agreed") << field; }},
      {"a value list replaces every option", WidgetsTest::kOnColour, "colour",
       [](Pane&, const Controls::Properties& p) {
         Controls::StringPairList list;
         // The row's pairs put the shown text first and the export value second, while /Opt is
         // written the other way round: {Cyan, c} becomes [c, Cyan].
         list.items = {{L"Cyan", L"c"}, {L"Magenta", L"m"}};
         Set<Controls::StringPairList>(p, L"ID_FORM_PROPERTIES_VALUE_LIST", list);
       },
       [](const Json& field) {
         EXPECT_EQ(field["/Opt"], Json::parse(R"([["u:c", "u:Cyan"], ["u:m", "u:Magenta"]])")) << field;
       }},
  };
  KELO_REQUIRE_TOOL("qpdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pane s;
    ASSERT_TRUE(s.loaded);
    const auto properties = s.PropertiesAt(c.at);
    c.set(s, *properties);
    c.expect(s.Saved(c.field));
    // Setting a row is no undo step; a click is.
    EXPECT_LE(s.Steps(), 1);
  }
}

// The box around the dark pixels of pdftoppm's drawing of the page at 72 dpi inside `rect` (page
// space, a pixel per unit), its edges left out; empty when there are none.
struct InkBox {
  // Both ends are inclusive, hence the + 1 in the sizes, and the defaults 0 and -1 give a width of
  // 0. InkInside starts from wider bounds, so when it finds nothing the sizes are negative and
  // `count` is what tells an empty box.
  int left = 0, top = 0, right = -1, bottom = -1;
  std::size_t count = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};
InkBox InkInside(const std::filesystem::path& pdf, const Math::Rectangle& rect, const std::filesystem::path& folder) {
  // -singlefile keeps pdftoppm from adding a page number, so the picture is drawn.png whatever the
  // page count.
  const auto out = folder / "drawn";
  const auto tool = KeloTest::RunTool(
      "pdftoppm", {"-f", "1", "-l", "1", "-singlefile", "-png", "-r", "72", pdf.string(), out.string()});
  EXPECT_TRUE(tool.Succeeded()) << tool;
  const KeloTest::PageImage image = KeloTest::LoadPageImage(out.string() + ".png");
  // The bounds start crossed over, left and top past the far edge and right and bottom at -1, so
  // the first dark pixel sets all four.
  InkBox box{image.width, image.height, -1, -1, 0};
  // Three pixels are cut from each side so that the widget's border is not taken for ink. Page
  // space counts y upwards and the image downwards: on a page 792 high, a box from 724 down to 700
  // covers rows 71 to 89.
  const int x0 = static_cast<int>(rect.left) + 3, x1 = static_cast<int>(rect.right) - 3;
  const int y0 = image.height - static_cast<int>(rect.top) + 3, y1 = image.height - static_cast<int>(rect.bottom) - 3;
  // The limits are clamped to the image, so a rectangle that reaches past the page never indexes
  // outside the pixels.
  for (int y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(image.width - 1, x1); ++x) {
      const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      // The weights for red, green and blue add up to 1000, which keeps the result between 0 and
      // 255. Black gives 0 and counts as ink; a mid grey of 128 is over the limit of 100 and does
      // not.
      const int grey = (((pixel >> 16) & 0xFF) * 299 + ((pixel >> 8) & 0xFF) * 587 + (pixel & 0xFF) * 114) / 1000;
      if (grey >= 100) continue;
      ++box.count;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  return box;
}

// A one-page PDF of a black square filling its 20 x 20 page.
std::string SquarePdf() {
  // The MediaBox is exactly the square, so there is no white margin around it, and any distortion
  // in scaling would show as unequal width and height.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 20 20] /Contents 4 0 R >>");
  pdf.AddStream(4, "", "0 g 0 0 20 20 re f");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

// The base font of the font the field's DA names in the form's default resources.
std::string BaseFontOfDa(const Pane& s, const Json& field) {
  // For a /DA of "/F1 10 Tf 0 g" this cuts out "/F1", from the slash up to the next space. The
  // slash stays because qpdf's JSON keeps it in the keys of the font dictionary.
  const std::string da = field.value("/DA", "");
  const auto slash = da.find('/');
  const std::string name = slash == std::string::npos ? "" : da.substr(slash, da.find(' ', slash) - slash);
  // The object wanted is one that holds /DR itself, as an AcroForm dictionary does when it is an
  // object of its own. One whose fonts lack the name is passed over and the search goes on.
  for (const auto& [key, object] : s.objects.items()) {
    if (!object.contains("value") || !object["value"].is_object() || !object["value"].contains("/DR")) continue;
    Json dr = object["value"]["/DR"];
    // The resources, the font dictionary and the font may each be written in place or as a
    // reference. A reference shows as a string in the JSON, so each level is followed through
    // Object only when it is one.
    if (dr.is_string()) dr = s.Object(dr)["value"];
    Json fonts = dr.contains("/Font") ? dr["/Font"] : Json();
    if (fonts.is_string()) fonts = s.Object(fonts)["value"];
    if (!fonts.is_object() || !fonts.contains(name)) continue;
    Json font = fonts[name];
    if (font.is_string()) font = s.Object(font)["value"];
    return font.value("/BaseFont", "");
  }
  // No base font has such a name, so the caller's check fails and its message says which font was
  // looked for.
  return "(no font " + name + ")";
}

TEST(WidgetPropertyPagesOracleTest, FontRotationAndIconRows) {
  using Faces = std::vector<int>;
  // The keys of the faces on offer for the current family, in the order the row lists them.
  const auto faces = [](const Controls::Properties& p) {
    Faces keys;
    for (const auto& [key, caption] : Get<Controls::EnumList>(p, L"IDS_FORM_PROPERTIES_FONT_MODIFIER").items)
      keys.push_back(key);
    return keys;
  };
  // The current list is read, changed and set back. The id must go with the family as it does in
  // the listed pairs, where Liberation Sans is listed with 1.
  const auto choose = [](const Controls::Properties& p, const wchar_t* family, int kind) {
    Controls::FontList fonts = Get<Controls::FontList>(p, L"IDS_FORM_PROPERTIES_FONT");
    fonts.name = family;
    fonts.id = kind;
    Set<Controls::FontList>(p, L"IDS_FORM_PROPERTIES_FONT", fonts);
  };
  // The row needs only the number, so the list of items is left empty. In the cases below 1 gives
  // a bold base font, and 0 one without Bold in its name.
  const auto face = [](const Controls::Properties& p, int style) {
    Set<Controls::EnumList>(p, L"IDS_FORM_PROPERTIES_FONT_MODIFIER", Controls::EnumList{style, {}});
  };
  // The push button's box in page space, given as left, top, right, bottom: 80 wide and 24 high.
  const Math::Rectangle run(300, 724, 380, 700);
  struct Case {
    const char* name;
    Math::Point at;
    const char* field;
    std::function<void(Pane&, const Controls::Properties&)> set;
    std::function<void(Pane&, const Json&)> expect;
  };
  const Case cases[] = {
      {"check boxes hide the font rows, push buttons show them", WidgetsTest::kOnAgree, "agree",
       [](Pane& s, const Controls::Properties& p) {
         // A check box still has the font rows, only hidden, but it has no icon row at all. The
         // push button of the same view is then read for contrast.
         EXPECT_TRUE(Row(p, L"IDS_FORM_PROPERTIES_FONT")->isHidden());
         EXPECT_TRUE(Row(p, L"IDS_FORM_PROPERTIES_FONT_MODIFIER")->isHidden());
         EXPECT_EQ(Row(p, L"ID_FORM_PROPERTIES_ICON"), nullptr);
         const auto button = s.PropertiesAt(WidgetsTest::kOnRun);
         EXPECT_FALSE(Row(*button, L"IDS_FORM_PROPERTIES_FONT")->isHidden());
         EXPECT_NE(Row(*button, L"ID_FORM_PROPERTIES_ICON"), nullptr);
       },
       [](Pane&, const Json&) {}},
      {"an installed family chosen is the DA's font", WidgetsTest::kOnColour, "colour",
       [&](Pane&, const Controls::Properties& p) {
         // This case and the next two need Liberation Sans, DejaVu Sans and DejaVu Math TeX Gyre
         // installed on the machine that runs them; without the families they fail here or at the
         // saved font.
         const Controls::FontList listed = Get<Controls::FontList>(p, L"IDS_FORM_PROPERTIES_FONT");
         EXPECT_NE(
             std::find(listed.fonts.begin(), listed.fonts.end(), std::pair<std::wstring, int>(L"Liberation Sans", 1)),
             listed.fonts.end());
         choose(p, L"Liberation Sans", 1);
         EXPECT_EQ(Get<Controls::FontList>(p, L"IDS_FORM_PROPERTIES_FONT").name, L"Liberation Sans");
         EXPECT_EQ(faces(p), (Faces{0, 1, 2, 3}));
       },
       [](Pane& s, const Json& field) {
         const std::string base = BaseFontOfDa(s, field);
         EXPECT_NE(base.find("LiberationSans"), std::string::npos) << base;
         // Only the family was chosen, so the face must still be the plain one.
         EXPECT_EQ(base.find("Bold"), std::string::npos) << base;
       }},
      {"a family with the current face keeps it", WidgetsTest::kOnColour, "colour",
       [&](Pane&, const Controls::Properties& p) {
         // The face is set between the two families: the second choice must carry face 1 over,
         // because DejaVu Sans has it too. The saved name DejaVuSans-Bold shows that the font
         // followed and not just the row.
         choose(p, L"Liberation Sans", 1);
         face(p, 1);
         choose(p, L"DejaVu Sans", 1);
         EXPECT_EQ(Get<Controls::EnumList>(p, L"IDS_FORM_PROPERTIES_FONT_MODIFIER").value, 1);
       },
       [](Pane& s, const Json& field) {
         const std::string base = BaseFontOfDa(s, field);
         EXPECT_NE(base.find("DejaVuSans-Bold"), std::string::npos) << base;
       }},
      {"a family without it falls back to its first face", WidgetsTest::kOnColour, "colour",
       [&](Pane&, const Controls::Properties& p) {
         // Face 3 exists in the first family but not in the second, whose only face is 0. The row
         // has to drop to 0 then, or it would show a face that its own list does not offer.
         choose(p, L"Liberation Sans", 1);
         face(p, 3);
         choose(p, L"DejaVu Math TeX Gyre", 1);
         EXPECT_EQ(Get<Controls::EnumList>(p, L"IDS_FORM_PROPERTIES_FONT_MODIFIER").value, 0);
         EXPECT_EQ(faces(p), (Faces{0}));
       },
       [](Pane& s, const Json& field) {
         const std::string base = BaseFontOfDa(s, field);
         EXPECT_NE(base.find("DejaVuMathTeXGyre"), std::string::npos) << base;
       }},
      {"unturned, the caption is wider than high", WidgetsTest::kOnRun, "run",
       [](Pane&, const Controls::Properties& p) {
         EXPECT_EQ(Get<Controls::EnumList>(p, L"IDS_ROTATE").value, 0);
         // The items are keyed by the angle itself, and the caption is the same number as text.
         EXPECT_EQ(Get<Controls::EnumList>(p, L"IDS_ROTATE").items.at(270), L"270");
       },
       [&](Pane& s, const Json& field) {
         // An angle of 0 is the default of /R, so the entry is left out. This case is the
         // yardstick for the next one: the same caption, measured before it is turned.
         EXPECT_FALSE(field["/MK"].contains("/R")) << field;
         // The file is there already: Saved is evaluated as an argument of this lambda's call,
         // before its body runs.
         const InkBox ink = InkInside(s.folder / "saved.pdf", run, s.folder.Path());
         ASSERT_GT(ink.count, 0u);
         EXPECT_GT(ink.Width(), ink.Height());
       }},
      {"turned by 90 the caption reads upwards", WidgetsTest::kOnRun, "run",
       [](Pane&, const Controls::Properties& p) {
         Set<Controls::EnumList>(p, L"IDS_ROTATE", Controls::EnumList{90, {}});
         EXPECT_EQ(Get<Controls::EnumList>(p, L"IDS_ROTATE").value, 90);
       },
       [&](Pane& s, const Json& field) {
         EXPECT_EQ(field["/MK"]["/R"], 90) << field;
         // The appearance is drawn 24 wide and 80 high, then turned into the 80 x 24 box.
         const Json normal = s.Object(field["/AP"]["/N"])["stream"]["dict"];
         EXPECT_EQ(normal["/BBox"], Json::parse("[0, 0, 24, 80]")) << normal;
         // The matrix takes (x, y) to (24 - y, x), so the 24 x 80 box becomes one 80 wide and 24
         // high, reaching from -56 to 24 across. A viewer fits that box onto the widget's /Rect,
         // which takes up the offset.
         EXPECT_EQ(normal["/Matrix"], Json::parse("[0, 1, -1, 0, 24, 0]")) << normal;
         const InkBox ink = InkInside(s.folder / "saved.pdf", run, s.folder.Path());
         ASSERT_GT(ink.count, 0u);
         EXPECT_GT(ink.Height(), ink.Width());
       }},
      {"an icon is the button's three looks", WidgetsTest::kOnRun, "run",
       [](Pane& s, const Controls::Properties& p) {
         // The square is written, opened as a second document and made into a form of the view's
         // document. That second document is closed when this lambda ends, before the save, so the
         // form must be able to do without it.
         const auto path = s.folder / "square.pdf";
         KeloTest::WriteFile(path, SquarePdf());
         KeloTest::OpenDocument square(Core::EngineServices());
         ASSERT_TRUE(square.Load(path));
         Controls::IconDialog icon = Get<Controls::IconDialog>(p, L"ID_FORM_PROPERTIES_ICON");
         // Before anything is chosen the row has no icon but does name the view's document, the
         // one in which the new form has to be made.
         EXPECT_EQ(icon.document, &s.document);
         EXPECT_EQ(icon.icon, nullptr);
         icon.icon = s.document.CreateFormXObjectFromPage(square, 0);
         icon.layout = 1;  // the icon alone
         Set<Controls::IconDialog>(p, L"ID_FORM_PROPERTIES_ICON", icon);
         const Controls::IconDialog shown = Get<Controls::IconDialog>(p, L"ID_FORM_PROPERTIES_ICON");
         // The row must give back the very form that was set, so pointers are compared.
         EXPECT_EQ(shown.icon, icon.icon);
         EXPECT_EQ(shown.layout, 1);
       },
       [&](Pane& s, const Json& field) {
         const Json mk = field["/MK"];
         ASSERT_TRUE(mk.contains("/I")) << field;
         // The three looks are compared as references: all must name the same object, so that the
         // form is stored once. /TP 1 is the layout with the icon and no caption.
         EXPECT_EQ(mk["/RI"], mk["/I"]);
         EXPECT_EQ(mk["/IX"], mk["/I"]);
         EXPECT_EQ(mk["/TP"], 1);
         EXPECT_EQ(s.Object(mk["/I"])["stream"]["dict"]["/Subtype"], "/Form");
         // Scaled to the button's height, the square is a dark block of about 24 x 24 in its middle.
         const InkBox ink = InkInside(s.folder / "saved.pdf", run, s.folder.Path());
         // With three pixels cut at the top and bottom, 19 of the button's 24 rows are measured,
         // so a solid block only 14 wide already counts 266.
         EXPECT_GT(ink.count, 250u);
         EXPECT_NEAR(ink.Width(), ink.Height(), 3);
       }},
  };
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pane s;
    ASSERT_TRUE(s.loaded);
    const auto properties = s.PropertiesAt(c.at);
    c.set(s, *properties);
    c.expect(s, s.Saved(c.field));
    // No case here clicks, so the number of undo steps is exact, where the test of the other rows
    // allows one.
    EXPECT_EQ(s.Steps(), 0);
  }
}

// Follows a copy and paste by hand: FillRecord reads the list box, CreateField makes a new one,
// and the font is handed on through the setters. The original's name must survive beside the new
// one.
TEST(WidgetPropertyPagesOracleTest, APastedFieldKeepsTheFontFamilyAndFace) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftk");
  Pane s;
  ASSERT_TRUE(s.loaded);
  const auto properties = s.PropertiesAt(WidgetsTest::kOnColour);
  Controls::FontList fonts = Get<Controls::FontList>(*properties, L"IDS_FORM_PROPERTIES_FONT");
  fonts.name = L"Liberation Sans";
  fonts.id = 1;
  Set<Controls::FontList>(*properties, L"IDS_FORM_PROPERTIES_FONT", fonts);
  // The family is chosen before the face, since the faces on offer are those of the current
  // family.
  Set<Controls::EnumList>(*properties, L"IDS_FORM_PROPERTIES_FONT_MODIFIER", Controls::EnumList{1, {}});
  // Copied from the field the edit tool selected, pasted as a new list box where the page is empty.
  Annots::ViewWidgetManagerServices services(s.Widgets());
  // BuildTransformer frames whatever widget is current and gives null when there is none, so the
  // selection has to be made first.
  s.Widgets().SetCurrent(s.Widgets().HitTest(WidgetsTest::kOnColour, 0));
  const auto frame = services.BuildTransformer();
  ASSERT_NE(frame, nullptr);
  Tools::AnnotationClipboardRecord record;
  ASSERT_TRUE(services.FillRecord(*frame, record));
  EXPECT_EQ(record.fontFamily, L"Liberation Sans");
  EXPECT_EQ(record.fontFace, 1);
  // The point is the top left corner of the new box: at a height of 56 it reaches from y 300 down
  // to 244.
  const auto pasted = services.CreateField(record.kind, 0, {300, 300}, 150, 56);
  ASSERT_NE(pasted, nullptr);
  // The same order as in the pane, family and then face, with the entry that belongs to the family
  // name in the record.
  pasted->SetFontFamily(record.fontFamily, record.fontEntry);
  pasted->SetFontModifier(record.fontFace);
  const auto& fields = s.Form().GetFields();
  // The pasted field is the sixth and was added at the end, which is why the last of the list is
  // taken to be it.
  ASSERT_EQ(fields.size(), 6u);
  const std::string name = Common::WideToUtf8(fields.back()->GetFullName());
  EXPECT_NE(name, "colour") << "a name of its own";
  const std::string base = BaseFontOfDa(s, s.Saved(name));
  EXPECT_NE(base.find("LiberationSans-Bold"), std::string::npos) << base;
  // A second reader confirms that both fields are in the file. The line break in the searched text
  // makes the names match to their end, so a longer name beginning with colour does not count.
  const auto dumped = KeloTest::RunTool("pdftk", {(s.folder / "saved.pdf").string(), "dump_data_fields_utf8"});
  EXPECT_NE(dumped.output.find("FieldName: " + name + "\n"), std::string::npos) << dumped.output;
  EXPECT_NE(dumped.output.find("FieldName: colour\n"), std::string::npos) << dumped.output;
}

// A list box whose font's family is named in two scripts.
std::string UnicodeFamilyPdf() {
  // The list box and the form's defaults both use /F1, and that font is described by its names and
  // widths only, with no font program embedded.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R] /DA (/F1 10 Tf 0 g) "
                "/DR << /Font << /F1 11 0 R >> >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R] >>");
  pdf.AddObject(10,
                "<< /Type /Annot /Subtype /Widget /FT /Ch /P 3 0 R /F 4 /Opt [(x)] /T (a) "
                "/Rect [100 700 200 720] /DA (/F1 10 Tf 0 g) >>");
  pdf.AddObject(11,
                "<< /Type /Font /Subtype /TrueType /BaseFont /GrunMincho /FirstChar 32 /LastChar 32 "
                "/Widths [250] /FontDescriptor 12 0 R >>");
  // The family is stored as raw UTF-8: \303\274 is one letter with an umlaut and the two groups of
  // three bytes are one Chinese character each. No single legacy code page holds both scripts, so
  // a conversion through one would lose a part.
  pdf.AddObject(12,
                "<< /Type /FontDescriptor /FontName /GrunMincho /FontFamily (Gr\303\274n \346\230\216\346\234\235) "
                "/Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 "
                "/StemV 80 >>");
  pdf.AddXrefSection("/Size 13 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(WidgetPropertyPagesOracleTest, AFamilyNamedOutsideOneCodePageIsFoundWhole) {
  // This document is not the form fixture, so the plain annotated view is used and its widgets are
  // built by hand; HitTest looks for them afterwards. The point (150, 710) is the middle of the
  // list box.
  AnnotsTest::AnnotatedView s(UnicodeFamilyPdf());
  ASSERT_TRUE(s.loaded);
  s.managers.widget->Rebuild(s.view);
  auto* widget = static_cast<Annots::GUIWidgetAnnotation*>(s.managers.widget->HitTest({150, 710}, 0));
  ASSERT_NE(widget, nullptr);
  const auto properties = widget->GetProperties();
  const Controls::FontList shown = Get<Controls::FontList>(*properties, L"IDS_FORM_PROPERTIES_FONT");
  EXPECT_EQ(shown.name, L"Gr\u00FCn \u660E\u671D");
  // Chosen again, the family is the document's own font: the DA keeps naming it.
  Set<Controls::FontList>(*properties, L"IDS_FORM_PROPERTIES_FONT", shown);
  EXPECT_EQ(widget->GetWidget()->GetFontName(), "F1");
  EXPECT_EQ(Get<Controls::FontList>(*properties, L"IDS_FORM_PROPERTIES_FONT").name, shown.name);
}

// A refused name leaves the field as it was and warns once; an empty one is ignored without a
// warning. A name in use can be accepted too, and the widget then joins the field that has it.
TEST(WidgetPropertyPagesOracleTest, RenamingAField) {
  struct Case {
    const char* name;
    Math::Point at;
    const wchar_t* typed;
    const wchar_t* then;  // the full name the row shows afterwards
    std::size_t warnings;
  };
  // Joining depends on the kinds. A list box and a combo box are both choice fields and may share
  // a name, while a check box and a radio button may not, although both are button fields.
  const Case cases[] = {
      {"a new name", WidgetsTest::kOnAgree, L"consent", L"consent", 0},
      {"a name with a dot is refused", WidgetsTest::kOnAgree, L"a.b", L"agree", 1},
      {"a list box's name is refused for a check box", WidgetsTest::kOnAgree, L"colour", L"agree", 1},
      {"a check box's name is refused for a radio button", WidgetsTest::kOnSize[0], L"agree", L"size", 1},
      {"an empty name changes nothing", WidgetsTest::kOnAgree, L"", L"agree", 0},
      {"a combo box's name makes the list's widget one of its", WidgetsTest::kOnColour, L"city", L"city", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pane s;
    ASSERT_TRUE(s.loaded);
    auto* widget = static_cast<Annots::GUIWidgetAnnotation*>(s.Widgets().HitTest(c.at, 0));
    ASSERT_NE(widget, nullptr);
    const auto properties = widget->GetProperties();
    int refreshed = 0;
    // Declared after the counter and the view, the connection is cut before either goes away, so
    // no late signal can reach a dead counter.
    const boost::signals2::scoped_connection watch = widget->Changed.connect([&] { ++refreshed; });
    Set<std::wstring>(*properties, L"IDS_FORM_PROPERTIES_NAME", c.typed);
    EXPECT_EQ(Get<std::wstring>(*properties, L"IDS_FORM_PROPERTIES_NAME"), c.then);
    EXPECT_EQ(s.host->warnings.size(), c.warnings);
    if (c.warnings) {
      // The dot and the name already in use are refused with the same message.
      EXPECT_EQ(s.host->warnings.front(), L"IDS_FIELD_ALREADY_EXIST");
    }
    // The row is read again whatever came of it.
    EXPECT_GE(refreshed, 1);
  }
  // Joined, the widget is the combo field's last.
  Pane s;
  ASSERT_TRUE(s.loaded);
  // A new view is needed, because the loop's views are gone with their changes. Rename is called
  // directly here for its result, and the combo field then has two widgets instead of one.
  auto* list = static_cast<Annots::GUIWidgetAnnotation*>(s.Widgets().HitTest(WidgetsTest::kOnColour, 0));
  ASSERT_TRUE(Annots::WidgetPropertyPages::Rename(*list, L"city"));
  const auto city = s.Form().FindField(L"city")->GetWidgets();
  ASSERT_EQ(city.size(), 2u);
  EXPECT_EQ(city.back(), list->GetCoreAnnotation());
}

// Two list boxes that calculate, a before b in the form's order.
std::string CalculatingPdf() {
  // Both fields need a calculate action of their own besides their place in /CO, since the row
  // under test shows the actions of field a.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R] /CO [10 0 R 11 0 R] "
                "/DA (/Helv 10 Tf 0 g) >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R] >>");
  // An opening piece shared by both fields: it is left unclosed, and the last >> in each AddObject
  // closes it after the name, the box and the action have been added.
  const std::string list = "<< /Type /Annot /Subtype /Widget /FT /Ch /P 3 0 R /F 4 /Opt [(x)] ";
  const std::string calculates = "/AA << /C << /S /JavaScript /JS (1) >> >> ";
  pdf.AddObject(10, list + "/T (a) /Rect [100 700 200 720] " + calculates + ">>");
  pdf.AddObject(11, list + "/T (b) /Rect [100 600 200 620] " + calculates + ">>");
  pdf.AddXrefSection("/Size 12 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(WidgetPropertyPagesOracleTest, TheCalculateRowPutsTheFieldLastInTheOrder) {
  KELO_REQUIRE_TOOL("qpdf");
  AnnotsTest::AnnotatedView s(CalculatingPdf());
  ASSERT_TRUE(s.loaded);
  s.managers.widget->Rebuild(s.view);
  auto* a = static_cast<Annots::GUIWidgetAnnotation*>(s.managers.widget->HitTest({150, 710}, 0));
  ASSERT_NE(a, nullptr);
  const auto properties = a->GetProperties();
  const auto events = properties->GetList(Controls::PropertyList::kEvents);
  ASSERT_NE(events, nullptr);
  ASSERT_EQ(events->groups.size(), 2u);
  EXPECT_EQ(events->groups[0]->properties.size(), 6u);
  // The typed row is kept, instead of using Get and Set, because its value is read, checked and
  // put back unchanged.
  const auto row = std::dynamic_pointer_cast<Controls::Property<Controls::EventDialog>>(
      Row(*properties, L"ID_FORM_PROPERTIES_EVENT_CALCULATE"));
  ASSERT_NE(row, nullptr);
  const Controls::EventDialog shown = row->Get();
  ASSERT_NE(shown.actions, nullptr);
  EXPECT_EQ(shown.actions->size(), 1u);
  // Setting the row is enough, even with the same actions: the order goes from a, b to b, a. The
  // two entries expected below also show that a is moved and not listed twice.
  row->Set(shown);
  const auto path = s.folder / "saved.pdf";
  Core::SaveContext context;
  ASSERT_EQ(s.document.Save(path, false, context), 0u);
  // The order as the names of the fields it lists.
  const Json objects = KeloTest::QpdfObjectsReport(path);
  std::vector<std::string> order;
  // Object numbers may change in a save, so the order is compared by field names. An entry such as
  // "10 0 R" is looked up as "obj:10 0 R" and gives its /T, "u:a" for the first field.
  for (const auto& [key, object] : objects.items()) {
    if (!object.contains("value") || !object["value"].is_object() || !object["value"].contains("/CO")) continue;
    for (const auto& entry : object["value"]["/CO"])
      order.push_back(objects["obj:" + entry.get<std::string>()]["value"].value("/T", ""));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"u:b", "u:a"}));
}

}  // namespace
}  // namespace widget_property_pages_oracle_test
