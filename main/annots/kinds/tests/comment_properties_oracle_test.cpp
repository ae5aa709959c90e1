// The rows every comment kind shows in the properties pane, on a reportlab and pikepdf fixture
// with one comment of each kind: what each setter stores, which rows hide, where callouts start,
// and what the saved file holds as qpdf reads it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "common/text_conversion.h"
#include "core/annots/annotations/border_style.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/annots/shapes/square_annotation.h"
#include "core/annots/shapes/stamp_annotation.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/objects/write/save_context.h"
#include "core/text/caret.h"
#include "main/annots/kinds/gui_caret_annotation.h"
#include "main/annots/kinds/gui_ink_annotation.h"
#include "main/annots/kinds/gui_line_annotation.h"
#include "main/annots/kinds/gui_polyline_annotation.h"
#include "main/annots/kinds/gui_square_annotation.h"
#include "main/annots/kinds/gui_stamp_annotation.h"
#include "main/annots/kinds/gui_text_markup_annotation.h"
#include "main/annots/kinds/ink_pen_port.h"
#include "main/annots/tests/annots_fixture.h"
#include "main/controls/properties/property.h"
#include "main/controls/stamps/stamp_info.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace comment_properties_oracle_test {
namespace {

using KeloTest::Json;

std::string CommentsFixture(const KeloTest::ScratchFolder& folder, int inkPoints = 40) {
  const auto out = folder / "comments.pdf";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("main/annots/tests/make_comments_fixture.py").string(), out.string(),
                           std::to_string(inkPoints)});
  EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";
  return KeloTest::ReadFile(out);
}

class RecordingPen : public Annots::InkPenPort {
 public:
  void SetColor(unsigned long value) override { color = value; }
  void SetOpacity(int percent) override { opacity = percent; }
  void SetWidth(float value) override { width = value; }
  unsigned long color = 0;
  int opacity = -1;
  float width = -1;
};

class PenHost : public AnnotsTest::RecordingHost {
 public:
  Annots::InkPenPort* GetInkPen() override { return &pen; }
  std::shared_ptr<Controls::CustomStampSource> GetCustomStamps() override { return stamps; }
  RecordingPen pen;
  std::shared_ptr<Controls::CustomStampSource> stamps;
};

class Stamps : public Controls::CustomStampSource {
 public:
  std::map<int, std::shared_ptr<Controls::StampInfoCustom>> GetCustomStampMap() const override { return map; }
  std::map<int, std::shared_ptr<Controls::StampInfoCustom>> map;
};

// The fixture in a view whose host also holds a pen and the custom stamps.
struct Comments {
  Comments() : folder_(), view(CommentsFixture(folder_)) {
    host = std::make_shared<PenHost>();
    host->document = &view.document;
    managers = std::make_unique<Annots::ViewAnnotationManagers>(host);
    host->managers = managers.get();
    const std::vector<Annots::GUIAnnotationsManager*> all{managers->textMarkup.get(), managers->stamp.get(),
                                                          managers->ink.get(), managers->shape.get(),
                                                          managers->caret.get()};
    for (Annots::GUIAnnotationsManager* manager : all) manager->Rebuild(view.view);
  }
  template <typename T>
  T& Gui(const std::string& name) {
    auto object = managers->Find(view.CoreOf(0, name).get());
    EXPECT_NE(object, nullptr) << name;
    auto* typed = dynamic_cast<T*>(object.get());
    EXPECT_NE(typed, nullptr) << name << " has another on-screen class";
    return *typed;
  }
  // Saves and gives qpdf's objects of the file; qpdf --check passes.
  Json Saved() {
    const auto path = folder_ / "saved.pdf";
    Core::SaveContext context;
    EXPECT_EQ(view.document.Save(path, false, context), 0u);
    const auto check = KeloTest::RunTool("qpdf", {"--check", path.string()});
    EXPECT_TRUE(check.QpdfSucceeded()) << check;
    return KeloTest::QpdfObjectsReport(path);
  }

  KeloTest::ScratchFolder folder_;
  AnnotsTest::AnnotatedView view;
  std::shared_ptr<PenHost> host;
  std::unique_ptr<Annots::ViewAnnotationManagers> managers;
};

// The annotation dictionary whose /NM is `name`.
Json Annotation(const Json& objects, const std::string& name) {
  for (const auto& [key, object] : objects.items())
    if (object.contains("value") && object["value"].is_object() && object["value"].value("/NM", "") == "u:" + name)
      return object["value"];
  return nullptr;
}

// An indirect /BS resolved.
Json Entry(const Json& objects, const Json& dictionary, const std::string& key) {
  if (!dictionary.contains(key)) return nullptr;
  Json value = dictionary[key];
  if (value.is_string() && value.get<std::string>().ends_with(" R"))
    return objects["obj:" + value.get<std::string>()]["value"];
  return value;
}

void ExpectNumbers(const Json& array, std::initializer_list<double> expected, const std::string& where) {
  ASSERT_TRUE(array.is_array()) << where << ": " << array;
  ASSERT_EQ(array.size(), expected.size()) << where << ": " << array;
  std::size_t i = 0;
  for (const double value : expected) EXPECT_NEAR(array[i++].get<double>(), value, 1e-3) << where;
}

std::shared_ptr<Controls::BaseProperty> Row(const Controls::Properties& properties, const std::wstring& name) {
  for (const auto& list : properties.lists)
    for (const auto& group : list->groups)
      for (const auto& property : group->properties)
        if (property->name == name) return property;
  return nullptr;
}

template <typename T>
Controls::Property<T>& As(const std::shared_ptr<Controls::BaseProperty>& row) {
  return dynamic_cast<Controls::Property<T>&>(*row);
}

TEST(CommentPropertiesOracleTest, EachKindGetsItsOwnOnScreenClass) {
  Comments s;
  ASSERT_TRUE(s.view.loaded);
  s.Gui<Annots::GUITextMarkupAnnotation>("highlight");
  s.Gui<Annots::GUIStampAnnotation>("stamp");
  s.Gui<Annots::GUIInkAnnotation>("ink");
  s.Gui<Annots::GUISquareAnnotation>("square");
  s.Gui<Annots::GUISquareAnnotation>("circle");
  s.Gui<Annots::GUICaretAnnotation>("caret");
  s.Gui<Annots::GUILineAnnotation>("line");
  s.Gui<Annots::GUIPolylineAnnotation>("polyline");
  // Highlights and carets show nothing in the pane.
  EXPECT_TRUE(s.Gui<Annots::GUITextMarkupAnnotation>("highlight").GetProperties()->lists.empty());
  EXPECT_TRUE(s.Gui<Annots::GUICaretAnnotation>("caret").GetProperties()->lists.empty());
}

// Each shape edit, what the rows then show, and what the saved file holds.
TEST(CommentPropertiesOracleTest, ShapeEditsReachTheRowsAndTheSavedFile) {
  Comments s;
  ASSERT_TRUE(s.view.loaded);
  using Shape = Annots::GUIShapeAnnotation;
  using Filled = Annots::GUIFilledShapeAnnotation;
  struct Case {
    const char* what;
    std::string name;
    std::function<void(Comments&)> edit;
    std::function<void(Comments&)> shows;
    std::function<void(const Json& objects, const Json& annotation)> saved;
  };
  const Case cases[] = {
      {"a square without style shows width 1; 25 stores 10 with the default style", "plain",
       [](Comments& c) {
         EXPECT_EQ(c.Gui<Shape>("plain").GetBorderWidth(), 1);
         c.Gui<Shape>("plain").SetBorderWidth(25);
       },
       [](Comments& c) { EXPECT_EQ(c.Gui<Shape>("plain").GetBorderWidth(), 10); },
       [](const Json& objects, const Json& a) {
         const Json bs = Entry(objects, a, "/BS");
         EXPECT_NEAR(bs.value("/W", 0.0), 10.0, 1e-3);
         EXPECT_EQ(bs.value("/S", ""), "/S");
       }},
      {"a new style keeps the circle's width 3", "circle",
       [](Comments& c) { c.Gui<Shape>("circle").SetBorderStyle(Core::BorderStyle::CreateForDashPattern(0)); },
       [](Comments& c) { EXPECT_EQ(c.Gui<Shape>("circle").GetBorderWidth(), 3); },
       [](const Json& objects, const Json& a) {
         const Json bs = Entry(objects, a, "/BS");
         EXPECT_NEAR(bs.value("/W", 0.0), 3.0, 1e-3);
         EXPECT_EQ(bs.value("/S", ""), "/S");
       }},
      {"Fill Interior off removes IC and hides its row", "square",
       [](Comments& c) {
         EXPECT_TRUE(c.Gui<Filled>("square").GetFillInterior());
         c.Gui<Filled>("square").SetFillInterior(false);
       },
       [](Comments& c) {
         const auto rows = c.Gui<Filled>("square").GetProperties();
         EXPECT_TRUE(Row(*rows, L"IDS_PROPERTIES_PANE_INTERIROR_COLOR")->isHidden());
       },
       [](const Json&, const Json& a) { EXPECT_FALSE(a.contains("/IC")) << a; }},
      {"Fill Interior on gives the default shape colour", "plain",
       [](Comments& c) {
         const auto rows = c.Gui<Filled>("plain").GetProperties();
         EXPECT_TRUE(Row(*rows, L"IDS_PROPERTIES_PANE_INTERIROR_COLOR")->isHidden());
         As<bool>(Row(*rows, L"IDS_PROPERTIES_PANE_FILL_INTERIROR")).Set(true);
         EXPECT_FALSE(Row(*rows, L"IDS_PROPERTIES_PANE_INTERIROR_COLOR")->isHidden());
       },
       // 0.301, 0.509, 0.721 through the core's RGB conversion.
       [](Comments& c) { EXPECT_EQ(c.Gui<Filled>("plain").GetInteriorColor(), 0x00B7814Cul); },
       [](const Json&, const Json& a) {
         ExpectNumbers(a["/IC"], {0.301, 0.509, 0.721}, "plain /IC");
       }},
      {"a line's width 25 stores 10 and its endings stay", "line",
       [](Comments& c) { c.Gui<Shape>("line").SetBorderWidth(25); },
       [](Comments& c) { EXPECT_EQ(c.Gui<Shape>("line").GetBorderWidth(), 10); },
       [](const Json& objects, const Json& a) {
         EXPECT_NEAR(Entry(objects, a, "/BS").value("/W", 0.0), 10.0, 1e-3);
         EXPECT_EQ(a["/LE"], Json::parse(R"(["/OpenArrow", "/None"])"));
       }},
      {"an open polyline keeps no colour though its flag turns on", "polyline",
       [](Comments& c) { c.Gui<Filled>("polyline").SetFillInterior(true); },
       [](Comments& c) {
         auto& polyline = c.Gui<Filled>("polyline");
         EXPECT_TRUE(polyline.GetFillInterior());
         EXPECT_EQ(polyline.GetInteriorColor(), 0x00B8824Dul);
         EXPECT_FALSE(Row(*polyline.GetProperties(), L"IDS_PROPERTIES_PANE_INTERIROR_COLOR")->isHidden());
       },
       [](const Json&, const Json& a) { EXPECT_FALSE(a.contains("/IC")) << a; }},
      {"a closed polygon takes green and reads it back", "polygon",
       [](Comments& c) { c.Gui<Filled>("polygon").SetInteriorColor(0x0000FF00ul); },
       [](Comments& c) { EXPECT_EQ(c.Gui<Filled>("polygon").GetInteriorColor(), 0x0000FF00ul); },
       [](const Json&, const Json& a) {
         ExpectNumbers(a["/IC"], {0, 1, 0}, "polygon /IC");
       }},
      {"braces show no Fill Interior row, their colour row follows the flag", "braces", [](Comments&) {},
       [](Comments& c) {
         const auto rows = c.Gui<Filled>("braces").GetProperties();
         EXPECT_EQ(Row(*rows, L"IDS_PROPERTIES_PANE_FILL_INTERIROR"), nullptr);
         EXPECT_FALSE(Row(*rows, L"IDS_PROPERTIES_PANE_INTERIROR_COLOR")->isHidden());
       },
       [](const Json&, const Json& a) {
         ExpectNumbers(a["/IC"], {1, 0.5, 0}, "braces /IC");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.edit(s);
    c.shows(s);
  }
  EXPECT_EQ(s.Gui<Shape>("line").GetTypeName(), L"Line");
  EXPECT_EQ(s.Gui<Shape>("polygon").GetTypeName(), L"Polyline");
  EXPECT_EQ(s.Gui<Shape>("square").GetTypeName(), L"Square");
  EXPECT_EQ(s.Gui<Shape>("circle").GetTypeName(), L"Circle");
  const Json objects = s.Saved();
  ASSERT_FALSE(objects.is_null());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json annotation = Annotation(objects, c.name);
    ASSERT_FALSE(annotation.is_null()) << c.name;
    c.saved(objects, annotation);
  }
}

TEST(CommentPropertiesOracleTest, InkWidthIsCappedAndThePenFollowsTheLastEdit) {
  Comments s;
  ASSERT_TRUE(s.view.loaded);
  auto& ink = s.Gui<Annots::GUIInkAnnotation>("ink");
  const auto rows = ink.GetProperties();
  auto& width = As<int>(Row(*rows, L"IDS_ANNOT_PROPERTIES_LINE_WIDTH"));
  EXPECT_EQ(width.Get(), 2);  // 2.7 in the file
  width.Set(25);
  EXPECT_EQ(width.Get(), 10);
  EXPECT_FLOAT_EQ(s.host->pen.width, 10.0f);
  ink.SetOpacity(150);
  EXPECT_EQ(s.host->pen.opacity, 150);
  ink.SetColor(0x0000FFul);
  EXPECT_EQ(s.host->pen.color, 0x0000FFul);
  EXPECT_EQ(As<std::wstring>(Row(*rows, L"IDS_FORM_PROPERTIES_TYPE")).Get(), L"IDS_ANNOT_PROPERTIES_INK");
  const Json objects = s.Saved();
  const Json saved = Annotation(objects, "ink");
  ASSERT_FALSE(saved.is_null());
  EXPECT_NEAR(Entry(objects, saved, "/BS").value("/W", 0.0), 10.0, 1e-3);
  EXPECT_NEAR(saved.value("/CA", 0.0), 1.0, 1e-3);
  ExpectNumbers(saved["/C"], {1, 0, 0}, "ink /C");
}

TEST(CommentPropertiesOracleTest, CircleCalloutsStartAtEdgeMiddlesSquaresMayUseCorners) {
  Comments s;
  ASSERT_TRUE(s.view.loaded);
  auto& circle = s.Gui<Annots::GUISquareAnnotation>("circle");
  auto& square = s.Gui<Annots::GUISquareAnnotation>("square");
  const Math::IntegerPoint from{0, 0}, to{100, 100};
  struct Case {
    Math::IntegerPoint popupFrom, popupTo, circle, square;
  };
  const Case cases[] = {
      // Lower right: the right and bottom middles are equally near, the right comes first.
      {{200, 200}, {300, 300}, {100, 50}, {100, 100}},
      // Centred: left, top and the rest tie; left wins.
      {{40, 40}, {60, 60}, {0, 50}, {0, 50}},
      {{-300, 40}, {-200, 60}, {0, 50}, {0, 50}},
      {{40, -300}, {60, -200}, {50, 0}, {50, 0}},
  };
  for (const Case& c : cases) {
    const auto got = circle.GetCalloutAnchor(from, to, c.popupFrom, c.popupTo);
    EXPECT_EQ(got.x, c.circle.x);
    EXPECT_EQ(got.y, c.circle.y);
    const auto corner = square.GetCalloutAnchor(from, to, c.popupFrom, c.popupTo);
    EXPECT_EQ(corner.x, c.square.x);
    EXPECT_EQ(corner.y, c.square.y);
  }
}

TEST(CommentPropertiesOracleTest, ALineIsHitWithinTenViewPixels) {
  Comments s;
  ASSERT_TRUE(s.view.loaded);
  auto& line = s.Gui<Annots::GUILineAnnotation>("line");
  // The segment runs from (80, 400) to (280, 440); its normal has the length 1.
  const float nx = -40.0f / std::hypot(200.0f, 40.0f), ny = 200.0f / std::hypot(200.0f, 40.0f);
  const auto at = [&](float d) { return Math::Point(180.0f + nx * d, 420.0f + ny * d); };
  struct Case {
    float zoom, distance;
    bool hit;
  };
  for (const Case c : {Case{100, 9.9f, true}, Case{100, 10.05f, false}, Case{200, 4.9f, true}, Case{200, 5.05f, false},
                       Case{100, 0, true}}) {
    s.view.view.SetZoom(c.zoom);
    EXPECT_EQ(line.HitTest(at(c.distance)), c.hit) << c.zoom << " % at " << c.distance;
  }
  // Past an end the distance is to the end point.
  s.view.view.SetZoom(100);
  EXPECT_FALSE(line.HitTest(Math::Point(300, 444)));
  // Polylines and shapes are hit strictly inside their frame.
  auto& polyline = s.Gui<Annots::GUIPolylineAnnotation>("polyline");
  EXPECT_TRUE(polyline.HitTest(Math::Point(395, 420)));
  EXPECT_FALSE(polyline.HitTest(Math::Point(200, 420)));
}

// A square whose appearance cannot be built: every border and fill setter fails.
class FailingSquare : public Annots::GUISquareAnnotation {
 public:
  using GUISquareAnnotation::GUISquareAnnotation;

 protected:
  void Rebuild() override { throw std::runtime_error("no appearance"); }
  void StoreInteriorColor(std::shared_ptr<Core::Color> color) override {
    GUISquareAnnotation::StoreInteriorColor(std::move(color));
    if (fail) throw std::runtime_error("no appearance");
  }

 public:
  bool fail = true;
};

TEST(CommentPropertiesOracleTest, ASetterThatFailsLeavesTheShapeAsItWas) {
  Comments s;
  ASSERT_TRUE(s.view.loaded);
  auto* core = dynamic_cast<Core::SquareAnnotation*>(s.view.CoreOf(0, "square").get());
  ASSERT_NE(core, nullptr);
  auto* page = dynamic_cast<Core::Page*>(s.view.document.GetPage(0));
  auto failing = std::make_shared<FailingSquare>(s.view.CoreOf(0, "square"), page, nullptr, &s.view.view, s.host);
  const auto style = core->GetBorderStyle();
  const auto interior = core->GetInteriorColor();
  int raised = 0;
  failing->BorderWidthChanged.connect([&] { ++raised; });
  failing->InteriorColorChanged.connect([&] { ++raised; });
  EXPECT_THROW(failing->SetBorderWidth(5), std::runtime_error);
  EXPECT_EQ(core->GetBorderStyle(), style);
  EXPECT_THROW(failing->SetBorderStyle(Core::BorderStyle::CreateForDashPattern(3)), std::runtime_error);
  EXPECT_EQ(core->GetBorderStyle(), style);
  EXPECT_THROW(failing->SetFillInterior(false), std::runtime_error);
  EXPECT_TRUE(failing->GetFillInterior());
  EXPECT_EQ(core->GetInteriorColor(), interior);
  EXPECT_EQ(raised, 0);
}

TEST(CommentPropertiesOracleTest, StampGroupsSwitchRowsAndAppearance) {
  Comments s;
  ASSERT_TRUE(s.view.loaded);
  auto& stamp = s.Gui<Annots::GUIStampAnnotation>("stamp");
  auto* core = dynamic_cast<Core::StampAnnotation*>(s.view.CoreOf(0, "stamp").get());
  ASSERT_NE(core, nullptr);
  const auto rows = stamp.GetProperties();
  const std::wstring dynamicRows[] = {L"IDS_FORM_PROPERTIES_CAPTION", L"Show Author and Date",
                                      L"IDS_FORM_PROPERTIES_FONT", L"IDS_FORM_PROPERTIES_FONT_SIZE",
                                      L"IDS_FORM_PROPERTIES_FONT_MODIFIER"};
  auto& group = As<Controls::EnumList>(Row(*rows, L"IDS_FORM_PROPERTIES_GROUP"));
  const auto subtype = Row(*rows, L"IDS_ANNOT_PROPERTIES_SUBTYPE");
  // Draft, a standard stamp.
  EXPECT_EQ(group.Get().value, 0);
  EXPECT_EQ(As<Controls::EnumList>(subtype).Get().value, 12);
  EXPECT_EQ(As<Controls::EnumList>(subtype).Get().items.size(), 18u);
  int groupRaised = 0, subtypeRaised = 0;
  const auto a = group.Connect([&] { ++groupRaised; });
  const auto b = subtype->Connect([&] { ++subtypeRaised; });
  struct Step {
    int group;
    bool subtypeHidden;
    bool dynamicHidden;
  };
  for (const Step step : {Step{2, true, false}, Step{0, false, true}, Step{2, true, false}}) {
    group.Set(Controls::EnumList{step.group, {}});
    EXPECT_EQ(core->GetStampKind(), step.group);
    EXPECT_EQ(subtype->isHidden(), step.subtypeHidden) << step.group;
    for (const auto& name : dynamicRows) EXPECT_EQ(Row(*rows, name)->isHidden(), step.dynamicHidden) << step.group;
  }
  EXPECT_EQ(groupRaised, 3);
  EXPECT_EQ(subtypeRaised, 3);
  // A dynamic stamp takes no subtype; its size is capped.
  stamp.SetSubtype(Controls::EnumList{5, {}});
  EXPECT_EQ(subtypeRaised, 3);
  As<Controls::NumberWithAuto>(Row(*rows, L"IDS_FORM_PROPERTIES_FONT_SIZE")).Set(Controls::NumberWithAuto{5000});
  EXPECT_FLOAT_EQ(core->GetFontSize(), 1638.0f);
  // Back to Business: the Approved stamp.
  group.Set(Controls::EnumList{0, {}});
  EXPECT_EQ(core->GetStandardIndex(), 0);
  // Custom without stored stamps: the kind changes, the appearance stays.
  const auto appearance = core->GetAppearance();
  group.Set(Controls::EnumList{1, {}});
  EXPECT_EQ(core->GetStampKind(), 1);
  EXPECT_EQ(core->GetAppearance(), appearance);
  EXPECT_TRUE(As<Controls::EnumList>(subtype).Get().items.empty());
  group.Set(Controls::EnumList{0, {}});
  const Json objects = s.Saved();
  const Json saved = Annotation(objects, "stamp");
  ASSERT_FALSE(saved.is_null());
  EXPECT_EQ(saved.value("/Name", ""), "/Approved");
}

TEST(CommentPropertiesOracleTest, ACustomGroupTakesTheStoredStampWithTheSmallestId) {
  Comments s;
  ASSERT_TRUE(s.view.loaded);
  // A stored stamp made of the fixture's own page.
  auto stamps = std::make_shared<Stamps>();
  auto stored = std::make_shared<Controls::StampInfoCustom>(Controls::StampInfo::kCustom, L"",
                                                            Platform::FromPath(s.folder_ / "comments.pdf"), L"");
  auto unreadable = std::make_shared<Controls::StampInfoCustom>(Controls::StampInfo::kCustom, L"none",
                                                                Platform::FromPath(s.folder_ / "none.pdf"), L"");
  stamps->map = {{19, stored}, {23, unreadable}};
  s.host->stamps = stamps;
  auto& stamp = s.Gui<Annots::GUIStampAnnotation>("stamp");
  auto* core = dynamic_cast<Core::StampAnnotation*>(s.view.CoreOf(0, "stamp").get());
  const auto before = core->GetAppearance();
  stamp.SetGroup(Controls::EnumList{1, {}});
  ASSERT_NE(stored->GetDocument(), nullptr);
  EXPECT_NE(core->GetAppearance(), before);
  EXPECT_EQ(stamp.GetSubtype().value, 19);
  EXPECT_EQ(stamp.GetSubtype().items.size(), 2u);
  // A stamp whose file cannot be opened changes nothing, not even the chosen id.
  const auto applied = core->GetAppearance();
  stamp.SetSubtype(Controls::EnumList{23, {}});
  EXPECT_EQ(core->GetAppearance(), applied);
  EXPECT_EQ(stamp.GetSelectedCustomStampId(), -1);
  stamp.SetSubtype(Controls::EnumList{19, {}});
  EXPECT_EQ(stamp.GetSelectedCustomStampId(), 19);
  EXPECT_NE(stamp.GetAppearanceXObject(), nullptr);
}

TEST(CommentPropertiesOracleTest, AStampFontFamilyFallsBackToItsFirstFaceAndAnUnknownOneChangesNothing) {
  Comments s;
  ASSERT_TRUE(s.view.loaded);
  auto& stamp = s.Gui<Annots::GUIStampAnnotation>("stamp");
  auto* core = dynamic_cast<Core::StampAnnotation*>(s.view.CoreOf(0, "stamp").get());
  stamp.SetGroup(Controls::EnumList{2, {}});
  const auto before = core->GetStampFont();
  Controls::FontList unknown = stamp.GetFontList();
  unknown.name = L"No Such Family \u2603";
  stamp.SetFontList(unknown);
  EXPECT_EQ(core->GetStampFont(), before);
  // An installed family that lacks a style another family has.
  auto& lookup = dynamic_cast<Core::CCaret&>(s.view.document.GetCaret()).GetFontLookup();
  const Core::FontFamilyTable table = lookup.GetFontFamilies(true);
  for (const auto& [lacking, styles] : table) {
    for (int style = 1; style < 4; ++style) {
      if (styles.styles[static_cast<std::size_t>(style)]) continue;
      for (const auto& [having, others] : table) {
        if (!others.styles[static_cast<std::size_t>(style)]) continue;
        stamp.SetFont(having, style);
        ASSERT_EQ(core->GetStampFont()->GetStyle(), style);
        int first = 0;
        while (first < 4 && !styles.styles[static_cast<std::size_t>(first)]) ++first;
        stamp.SetFontList(Controls::FontList{{}, Common::Utf8ToWide(lacking.name), lacking.kind});
        const auto font = core->GetStampFont();
        EXPECT_EQ(font->GetStyle(), first) << lacking.name;
        EXPECT_EQ(stamp.GetFontList().name, Common::Utf8ToWide(font->GetFamily().name));
        return;
      }
    }
  }
  GTEST_SKIP() << "no installed family lacks a style that another has";
}

}  // namespace
}  // namespace comment_properties_oracle_test
