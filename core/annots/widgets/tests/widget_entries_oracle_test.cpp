// The widget entries of a text field merged with its widget, read and written back once the
// widget changes (filled): H, MK and the entries the widget does not model survive as qpdf reads
// them, and the rebuilt appearance is a transparency group of the widget's size with the text in
// a "Tx" section. Untouched widgets keep their objects.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/annots/widgets/tests/widget_documents.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/forms/fields/text_form_field.h"
#include "testing/oracle_stream_data.h"
#include "testing/oracle_suite.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace widget_entries_oracle_test {
namespace {

using KeloTest::Json;

// A text field "a" merged with its widget (object 5), the form's Helvetica as /Helv (object 6).
std::string File(const std::string& entries) {
  return FormTest::FormFile("/Fields [5 0 R] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 6 0 R >> >>", "5 0 R",
                            {{5, FormTest::Widget("/FT /Tx /T (a) " + entries)},
                             {6, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"}});
}

struct Filled {
  Json widget;
  Json appearance;
  std::string content;
};

// Opens the file, lets `change` act on the widget, fills the field, saves and reads object 5 and
// its normal appearance back with qpdf.
template <typename Change>
Filled FillAndRead(const std::string& entries, Change change) {
  KeloTest::ScratchFolder folder;
  const auto saved = folder / "saved.pdf";
  {
    auto document = WidgetTest::OpenBytes(folder / "in.pdf", File(entries));
    EXPECT_TRUE(document);
    if (!document) return {};
    FormTest::LoadAllAnnotations(*document);
    auto field = FormTest::FormOf(*document).FindField(L"a");
    auto widget = std::dynamic_pointer_cast<TextWidgetAnnotation>(field ? field->GetFirstWidget() : nullptr);
    EXPECT_TRUE(widget);
    if (!widget) return {};
    change(*widget);
    field->SetValue(L"Hello", nullptr);
    EXPECT_TRUE(AnnotationTest::Save(*document, saved));
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  Json objects = KeloTest::QpdfObjectsReport(saved);
  Filled filled;
  filled.widget = objects["obj:5 0 R"]["value"];
  const Json& ap = filled.widget["/AP"]["/N"];
  if (ap.is_string()) {
    const std::string reference = ap.get<std::string>();
    filled.appearance = objects["obj:" + reference]["stream"]["dict"];
    const int number = std::stoi(reference);
    if (auto data = KeloTest::QpdfDecodedStream(saved, number)) filled.content.assign(data->begin(), data->end());
  }
  return filled;
}

TEST(WidgetEntriesOracleTest, EntriesSurviveTheRewrite) {
  KELO_REQUIRE_TOOL("qpdf");
  struct Case {
    const char* what;
    std::string entries;
    const char* key;
    Json expected;  // null: the key is absent
  };
  const Case cases[] = {
      {"no H stays without H", "", "/H", Json()},
      {"H N is written back", "/H /N", "/H", "/N"},
      {"no MK gives an empty MK", "", "/MK", Json::object()},
      {"icon fit and colours stay", "/MK << /IF << /SW /A >> /BC [1 0 0] >>", "/MK",
       Json::parse(R"({"/BC": [1.0, 0.0, 0.0], "/IF": {"/SW": "/A"}})")},
      {"the field's own entries stay", "/TU (tip)", "/TU", "u:tip"},
      {"actions stay as read", "/AA << /K << /S /JavaScript /JS (1) >> >>", "/AA",
       Json::parse(R"({"/K": {"/JS": "u:1", "/S": "/JavaScript"}})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Filled filled = FillAndRead(c.entries, [](TextWidgetAnnotation&) {});
    if (c.expected.is_null()) {
      EXPECT_FALSE(filled.widget.contains(c.key)) << filled.widget;
    } else {
      ASSERT_TRUE(filled.widget.contains(c.key)) << filled.widget;
      Json value = filled.widget[c.key];
      if (std::string(c.key) == "/MK" && c.expected.contains("/BC")) {
        EXPECT_EQ(value["/IF"], c.expected["/IF"]);
        ASSERT_EQ(value["/BC"].size(), 3u);
        EXPECT_DOUBLE_EQ(value["/BC"][0].get<double>(), 1.0);
      } else {
        EXPECT_EQ(value, c.expected);
      }
    }
    EXPECT_EQ(filled.widget["/V"], "u:Hello");
  }
}

TEST(WidgetEntriesOracleTest, TheAppearanceIsBuiltAnewAsAGroupOfTheWidgetsSize) {
  KELO_REQUIRE_TOOL("qpdf");
  // Rotated by 90 degrees: the box is the rectangle turned, the matrix turns it back.
  Filled filled = FillAndRead("/MK << /R 90 /BG [1 1 0] >>", [](TextWidgetAnnotation&) {});
  ASSERT_TRUE(filled.appearance.is_object()) << filled.widget;
  EXPECT_EQ(filled.appearance["/Group"]["/S"], "/Transparency");
  EXPECT_EQ(filled.appearance["/Group"]["/I"], true);
  const Json& box = filled.appearance["/BBox"];
  ASSERT_EQ(box.size(), 4u);
  EXPECT_DOUBLE_EQ(box[2].get<double>(), 20.0);
  EXPECT_DOUBLE_EQ(box[3].get<double>(), 40.0);
  const Json& matrix = filled.appearance["/Matrix"];
  ASSERT_EQ(matrix.size(), 6u);
  EXPECT_NEAR(matrix[1].get<double>(), 1.0, 1e-6);
  EXPECT_NEAR(matrix[2].get<double>(), -1.0, 1e-6);
  EXPECT_NE(filled.content.find("/Tx BMC"), std::string::npos) << filled.content;
  EXPECT_NE(filled.content.find("(Hello)"), std::string::npos) << filled.content;
  EXPECT_NE(filled.appearance["/Resources"]["/Font"].size(), 0u) << filled.appearance;
}

TEST(WidgetEntriesOracleTest, BordersFollowTheirColourAndWidth) {
  KELO_REQUIRE_TOOL("qpdf");
  // A Border width without any border colour draws no border; a width set without a colour
  // brings a black one.
  {
    KeloTest::ScratchFolder folder;
    auto document = WidgetTest::OpenBytes(folder / "in.pdf", File("/Border [0 0 3]"));
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    auto widget = FormTest::FormOf(*document).FindField(L"a")->GetFirstWidget();
    EXPECT_FALSE(widget->HasVisibleBorder());
    EXPECT_EQ(widget->GetEffectiveBorderWidth(), 0.0f);
  }
  Filled filled = FillAndRead("", [](TextWidgetAnnotation& widget) { widget.SetBorderWidth(2); });
  EXPECT_EQ(filled.widget["/MK"]["/BC"], Json::parse("[0.0]"));
  EXPECT_NE(filled.content.find("2.0 w"), std::string::npos) << filled.content;
}

TEST(WidgetRectTest, SmallRectangleChangesKeepTheAppearance) {
  struct Case {
    float grow;
    bool rebuilt;
  };
  for (const Case c : {Case{0.04f, false}, Case{0.05f, true}}) {
    SCOPED_TRACE(c.grow);
    KeloTest::ScratchFolder folder;
    auto document = WidgetTest::OpenBytes(folder / "in.pdf", File(""));
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    auto widget = FormTest::FormOf(*document).FindField(L"a")->GetFirstWidget();
    const auto before = widget->GetAppearance();
    ASSERT_TRUE(before);
    Math::Rectangle rect = widget->GetRect();
    rect.right += c.grow;
    rect.top += c.grow;
    widget->SetRect(rect);
    EXPECT_EQ(widget->GetAppearance() != before, c.rebuilt);
  }
}

}  // namespace
}  // namespace widget_entries_oracle_test
}  // namespace Core
