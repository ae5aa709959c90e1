// The rows the properties pane shows for the form fixture's fields: which rows each kind has,
// and what a value set through a row leaves in the saved file as qpdf reads it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/objects/write/save_context.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/tests/form_fixture.h"
#include "main/annots/widgets/widget_property_pages.h"
#include "main/controls/properties/property.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_json.h"
#include "testing/tool_runner.h"

namespace widget_property_pages_oracle_test {
namespace {

using KeloTest::Json;

// The row of page 0 captioned `key` (the test host gives the keys as captions); null when none.
std::shared_ptr<Controls::BaseProperty> Row(const Controls::Properties& properties, const std::wstring& key) {
  for (const auto& list : properties.lists)
    for (const auto& group : list->groups)
      for (const auto& property : group->properties)
        if (property->name == key) return property;
  return nullptr;
}

template <typename T>
void Set(const Controls::Properties& properties, const std::wstring& key, const T& value) {
  const auto row = std::dynamic_pointer_cast<Controls::Property<T>>(Row(properties, key));
  ASSERT_NE(row, nullptr) << testing::PrintToString(key);
  row->Set(value);
}

template <typename T>
T Get(const Controls::Properties& properties, const std::wstring& key) {
  const auto row = std::dynamic_pointer_cast<Controls::Property<T>>(Row(properties, key));
  EXPECT_NE(row, nullptr) << testing::PrintToString(key);
  return row ? row->Get() : T{};
}

struct Pane : WidgetsTest::FormView {
  std::shared_ptr<Controls::Properties> PropertiesAt(const Math::Point& point) {
    auto* widget = static_cast<Annots::GUIWidgetAnnotation*>(Widgets().HitTest(point, 0));
    EXPECT_NE(widget, nullptr);
    return widget ? widget->GetProperties() : std::make_shared<Controls::Properties>();
  }
  // Saves; the dictionary of the field (merged with its widget) whose /T is `name`.
  Json Saved(const std::string& name) {
    const auto path = folder / "saved.pdf";
    Core::SaveContext context;
    EXPECT_EQ(document.Save(path, false, context), 0u);
    const auto check = KeloTest::RunTool("qpdf", {"--check", path.string()});
    EXPECT_TRUE(check.QpdfSucceeded()) << check;
    const Json objects = KeloTest::QpdfObjectsReport(path);
    for (const auto& [key, object] : objects.items())
      if (object.contains("value") && object["value"].is_object() && object["value"].value("/T", "") == "u:" + name)
        return object["value"];
    ADD_FAILURE() << "no field " << name;
    return nullptr;
  }
};

TEST(WidgetPropertyPagesOracleTest, TheRowsOfEachKind) {
  struct Case {
    const char* name;
    Math::Point at;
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
    for (const wchar_t* always : {L"IDS_FORM_PROPERTIES_TYPE", L"IDS_FORM_PROPERTIES_BORDER_WIDTH",
                                  L"IDS_FORM_PROPERTIES_READ_ONLY", L"IDS_FORM_PROPERTIES_NO_EXPORT"})
      EXPECT_NE(Row(*properties, always), nullptr) << testing::PrintToString(always);
    EXPECT_EQ(Row(*properties, L"IDS_FORM_PROPERTIES_REQUIRED") != nullptr, c.required);
    EXPECT_EQ(Row(*properties, L"IDS_VALUE") != nullptr, c.value);
    EXPECT_EQ(Row(*properties, L"ID_FORM_PROPERTIES_VALUE_LIST") != nullptr, c.valueList);
    if (const auto editable = Row(*properties, L"IDS_FORM_PROPERTIES_EDITABLE"))
      EXPECT_EQ(!editable->isHidden(), c.editable);
  }
}

TEST(WidgetPropertyPagesOracleTest, RowsSetWhatTheSavedFileHolds) {
  struct Case {
    const char* name;
    Math::Point at;
    const char* field;
    std::function<void(Pane&, const Controls::Properties&)> set;
    std::function<void(const Json&)> expect;
  };
  const auto numbers = [](const Json& array) {
    std::vector<double> values;
    for (const auto& value : array) values.push_back(value.get<double>());
    return values;
  };
  const Case cases[] = {
      {"a border of 25 is stored as 10", WidgetsTest::kOnAgree, "agree",
       [](Pane&, const Controls::Properties& p) { Set<float>(p, L"IDS_FORM_PROPERTIES_BORDER_WIDTH", 25.0f); },
       [](const Json& field) { EXPECT_EQ(field["/BS"]["/W"].get<double>(), 10) << field; }},
      {"a grey border is one component", WidgetsTest::kOnAgree, "agree",
       [](Pane&, const Controls::Properties& p) {
         Set<unsigned long>(p, L"IDS_FORM_PROPERTIES_BORDER_COLOR", 0x808080ul);
       },
       [&](const Json& field) {
         const auto bc = numbers(field["/MK"]["/BC"]);
         ASSERT_EQ(bc.size(), 1u) << field;
         EXPECT_NEAR(bc[0], 128.0 / 255.0, 1e-3);
       }},
      {"any other colour is red, green and blue", WidgetsTest::kOnAgree, "agree",
       [](Pane&, const Controls::Properties& p) {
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
         Set<unsigned long>(p, L"IDS_FORM_PROPERTIES_BACKGROUND_COLOR", 0x00FF00ul);
         Set<bool>(p, L"IDS_FORM_PROPERTIES_TRANSPARENT_BACKGROUND", true);
         Set<bool>(p, L"IDS_FORM_PROPERTIES_TRANSPARENT_BACKGROUND", false);
       },
       [&](const Json& field) {
         EXPECT_EQ(numbers(field["/MK"]["/BG"]), (std::vector<double>{0, 1, 0})) << field;
       }},
      {"the text's size and colour are the DA's", WidgetsTest::kOnColour, "colour",
       [](Pane&, const Controls::Properties& p) {
         Set<Controls::NumberWithAuto>(p, L"IDS_FORM_PROPERTIES_FONT_SIZE", Controls::NumberWithAuto{14});
         Set<unsigned long>(p, L"IDS_FORM_PROPERTIES_FONT_COLOR", 0x0000FFul);  // red
         EXPECT_EQ(Get<Controls::NumberWithAuto>(p, L"IDS_FORM_PROPERTIES_FONT_SIZE").value, 14);
       },
       [](const Json& field) {
         const std::string da = field.value("/DA", "");
         EXPECT_NE(da.find(" 14 Tf"), std::string::npos) << da;
         EXPECT_NE(da.find("1 0 0 rg"), std::string::npos) << da;
       }},
      {"Read Only and Required are field flags", WidgetsTest::kOnAgree, "agree",
       [](Pane&, const Controls::Properties& p) {
         Set<bool>(p, L"IDS_FORM_PROPERTIES_READ_ONLY", true);
         Set<bool>(p, L"IDS_FORM_PROPERTIES_REQUIRED", true);
       },
       [](const Json& field) { EXPECT_EQ(field["/Ff"].get<int>(), 3) << field; }},
      {"a ticked box renamed through Value stays ticked under the new name", WidgetsTest::kOnAgree, "agree",
       [](Pane& s, const Controls::Properties& p) {
         s.Click(WidgetsTest::kOnAgree);
         Set<std::wstring>(p, L"IDS_VALUE", L"Agreed");
       },
       [](const Json& field) { EXPECT_EQ(field.value("/AS", ""), "/Agreed") << field; }},
      {"a value list replaces every option", WidgetsTest::kOnColour, "colour",
       [](Pane&, const Controls::Properties& p) {
         Controls::StringPairList list;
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

TEST(WidgetPropertyPagesOracleTest, RenamingAField) {
  struct Case {
    const char* name;
    Math::Point at;
    const wchar_t* typed;
    const wchar_t* then;  // the full name the row shows afterwards
    std::size_t warnings;
  };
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
    const boost::signals2::scoped_connection watch = widget->Changed.connect([&] { ++refreshed; });
    Set<std::wstring>(*properties, L"IDS_FORM_PROPERTIES_NAME", c.typed);
    EXPECT_EQ(Get<std::wstring>(*properties, L"IDS_FORM_PROPERTIES_NAME"), c.then);
    EXPECT_EQ(s.host->warnings.size(), c.warnings);
    if (c.warnings) EXPECT_EQ(s.host->warnings.front(), L"IDS_FIELD_ALREADY_EXIST");
    // The row is read again whatever came of it.
    EXPECT_GE(refreshed, 1);
  }
  // Joined, the widget is the combo field's last.
  Pane s;
  ASSERT_TRUE(s.loaded);
  auto* list = static_cast<Annots::GUIWidgetAnnotation*>(s.Widgets().HitTest(WidgetsTest::kOnColour, 0));
  ASSERT_TRUE(Annots::WidgetPropertyPages::Rename(*list, L"city"));
  const auto city = s.Form().FindField(L"city")->GetWidgets();
  ASSERT_EQ(city.size(), 2u);
  EXPECT_EQ(city.back(), list->GetCoreAnnotation());
}

// Two list boxes that calculate, a before b in the form's order.
std::string CalculatingPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R] /CO [10 0 R 11 0 R] "
                "/DA (/Helv 10 Tf 0 g) >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R] >>");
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
  const auto row = std::dynamic_pointer_cast<Controls::Property<Controls::EventDialog>>(
      Row(*properties, L"ID_FORM_PROPERTIES_EVENT_CALCULATE"));
  ASSERT_NE(row, nullptr);
  const Controls::EventDialog shown = row->Get();
  ASSERT_NE(shown.actions, nullptr);
  EXPECT_EQ(shown.actions->size(), 1u);
  row->Set(shown);
  const auto path = s.folder / "saved.pdf";
  Core::SaveContext context;
  ASSERT_EQ(s.document.Save(path, false, context), 0u);
  // The order as the names of the fields it lists.
  const Json objects = KeloTest::QpdfObjectsReport(path);
  std::vector<std::string> order;
  for (const auto& [key, object] : objects.items()) {
    if (!object.contains("value") || !object["value"].is_object() || !object["value"].contains("/CO")) continue;
    for (const auto& entry : object["value"]["/CO"])
      order.push_back(objects["obj:" + entry.get<std::string>()]["value"].value("/T", ""));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"u:b", "u:a"}));
}

}  // namespace
}  // namespace widget_property_pages_oracle_test
