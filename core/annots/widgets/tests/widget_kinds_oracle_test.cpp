// A form of every widget kind (reportlab and pikepdf) filled through the fields and saved: the
// file checks, qpdf reads back each value and appearance state (no value for the password),
// pdftotext finds each value inside its widget, and the page with its rebuilt appearances draws
// as pdftoppm and mutool draw it, at 72 and 150 dpi (check mark, radio dot, selected row,
// caption and icon).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/annotation_actions/form_field_change_action.h"
#include "core/annots/widgets/button_widget_annotation.h"
#include "core/annots/widgets/choice_widget_annotation.h"
#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/annots/widgets/tests/widget_documents.h"
#include "core/annots/widgets/tests/widget_fixture.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/forms/fields/button_form_field.h"
#include "core/forms/fields/choice_form_field.h"
#include "graphics/bitmap_render_target.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/oracle_stream_data.h"
#include "testing/oracle_suite.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace widget_kinds_oracle_test {
namespace {

using KeloTest::Json;

using WidgetTest::kPageHeight;
using Box = WidgetTest::WidgetBox;
// The widgets' rectangles as the fixture script places them.
const std::map<std::string, Box> kBoxes = {
    {"text", {40, 760, 240, 784}},    {"multi", {40, 680, 160, 720}}, {"comb", {40, 580, 220, 610}},
    {"secret", {40, 520, 240, 544}},  {"list", {300, 640, 450, 684}}, {"combo", {300, 560, 450, 584}},
    {"check", {40, 440, 60, 460}},    {"radio1", {40, 380, 60, 400}}, {"radio2", {80, 380, 100, 400}},
    {"radio3", {120, 380, 140, 400}}, {"push", {300, 460, 420, 520}}, {"signature", {300, 360, 450, 410}},
};

// On false, `why` holds the reason and both fixture tests skip with it, so a machine without the
// Python modules reports a skip and not a wrong result.
bool MakeFixture(const std::filesystem::path& pdf, std::string& why) {
  return WidgetTest::MakeFixture("make_widget_kinds_fixture.py", "python3 with reportlab and pikepdf", pdf, why);
}

// Both ends of the sentence matter: the read-back expects "the quick" at the start of the
// multi-line widget and no "box", its last word. The text must therefore stay too long for that
// widget's 120 by 40 points.
const std::wstring kLong = L"the quick brown fox jumps over the lazy dog and keeps running far beyond its box";

// Null when the field is missing, when it has no widget at `index`, or when that widget is of
// another kind and the cast fails. One ASSERT_TRUE on the result covers all three.
template <typename T>
std::shared_ptr<T> WidgetOf(AcroForm& form, const std::wstring& name, std::size_t index = 0) {
  auto field = form.FindField(name);
  if (!field || field->GetWidgets().size() <= index) return nullptr;
  return std::dynamic_pointer_cast<T>(field->GetWidgets()[index]);
}

// Fills every kind through its field and saves.
void FillAndSave(const std::filesystem::path& fixture, const std::filesystem::path& saved) {
  auto document = WidgetTest::Open(fixture);
  // A failed ASSERT returns from this function only. Both callers therefore test HasFatalFailure
  // afterwards and stop before they read a file that may not have been written.
  ASSERT_TRUE(document);
  FormTest::LoadAllAnnotations(*document);
  AcroForm& form = FormTest::FormOf(*document);
  for (const wchar_t* name : {L"text", L"multi", L"comb", L"secret"})
    ASSERT_TRUE(WidgetOf<TextWidgetAnnotation>(form, name)) << Common::WideToUtf8(name);
  auto list = WidgetOf<ChoiceWidgetAnnotation>(form, L"list");
  auto combo = WidgetOf<ChoiceWidgetAnnotation>(form, L"combo");
  auto check = WidgetOf<ButtonWidgetAnnotation>(form, L"check");
  // The middle one of the three radio widgets, so that the saved states can show one widget turned
  // on and a neighbour on each side left at /Off.
  auto second = WidgetOf<ButtonWidgetAnnotation>(form, L"radio", 1);
  auto push = WidgetOf<ButtonWidgetAnnotation>(form, L"push");
  ASSERT_TRUE(list && combo && check && second && push);
  ASSERT_TRUE(WidgetOf<SignatureWidgetAnnotation>(form, L"signature"));
  EXPECT_FALSE(list->IsComboBox());
  EXPECT_TRUE(combo->IsComboBox() && combo->IsEditable());
  EXPECT_TRUE(push->IsPushButton());
  EXPECT_TRUE(second->IsRadio());

  // A character outside ASCII has to survive twice: as the stored value that qpdf reads and as
  // drawn text that pdftotext can map back to the same letter.
  form.FindField(L"text")->SetValue(L"\u00e9", nullptr);
  form.FindField(L"multi")->SetValue(kLong, nullptr);
  form.FindField(L"comb")->SetValue(L"123456", nullptr);
  // The password is checked by its absence: the saved file must hold no value for this field,
  // while the widget still shows six asterisks for the six letters.
  form.FindField(L"secret")->SetValue(L"secret", nullptr);
  form.FindField(L"list")->SetValue(L"Option 7", nullptr);
  form.FindField(L"combo")->SetValue(L"Purple", nullptr);
  auto checkField = std::dynamic_pointer_cast<ButtonFormField>(form.FindField(L"check"));
  auto radioField = std::dynamic_pointer_cast<ButtonFormField>(form.FindField(L"radio"));
  ASSERT_TRUE(checkField && radioField);
  // The buttons are switched by operating one given widget and not by setting a value. For the
  // radio field, the widget passed in decides the outcome: `second` gives the value /second and
  // leaves the other two widgets off.
  checkField->Operate(check);
  radioField->Operate(second);
  // Four rows show, the seventh option at the bottom.
  EXPECT_EQ(list->GetSelectedIndex(), 7);
  // With row 7 selected and four rows visible, the list has to scroll until 7 is the last one: 7 -
  // 4 + 1 = 4 is the top row. The read-back later expects exactly Option 4 to Option 7 as text.
  EXPECT_EQ(list->GetVisibleRows(), 4);
  EXPECT_EQ(list->GetTopIndex(), 4);
  EXPECT_TRUE(list->HasScrollBar());
  EXPECT_EQ(combo->GetText(), L"Purple");
  // The push button's caption and icon are drawn anew.
  push->SetCaption(L"Go!");
  ASSERT_TRUE(AnnotationTest::Save(*document, saved));
}

TEST(WidgetKindsOracleTest, FilledFormReadsBackAndShowsEachValueInsideItsWidget) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder folder;
  const auto fixture = folder / "fixture.pdf";
  const auto saved = folder / "filled.pdf";
  if (std::string why; !MakeFixture(fixture, why)) GTEST_SKIP() << why;
  FillAndSave(fixture, saved);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));

  // The acroform report has an entry for each widget, so "radio" comes up three times under one
  // name. The map keeps the shared value, while the vector collects the three states in the order
  // of the report.
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", saved.string()});
  ASSERT_TRUE(report.QpdfSucceeded()) << report;
  std::map<std::string, std::string> values;
  std::vector<std::string> radioStates;
  std::string checkState;
  const Json parsed = Json::parse(report.output);
  for (const auto& entry : parsed["acroform"]["fields"]) {
    const std::string name = entry["fullname"].get<std::string>();
    // A value that is not a string, such as the null of a field without one, becomes "(none)".
    // This keeps a missing value apart from an empty text in the checks below.
    values[name] = entry["value"].is_string() ? entry["value"].get<std::string>() : "(none)";
    const Json& annotation = entry["annotation"];
    const std::string state =
        annotation.contains("appearancestate") ? annotation["appearancestate"].get<std::string>() : "";
    if (name == "radio") radioStates.push_back(state);
    if (name == "check") checkState = state;
  }
  // In this JSON format qpdf puts "u:" before text strings and leaves the slash on names. The
  // expected values thus also prove the type: text and choice fields hold strings, buttons hold
  // names.
  EXPECT_EQ(values["text"], "u:\u00e9");
  EXPECT_EQ(values["comb"], "u:123456");
  EXPECT_EQ(values["secret"], "(none)");
  EXPECT_EQ(values["list"], "u:Option 7");
  EXPECT_EQ(values["combo"], "u:Purple");
  EXPECT_EQ(values["check"], "/Yes");
  EXPECT_EQ(checkState, "/Yes");
  EXPECT_EQ(values["radio"], "/second");
  EXPECT_EQ(radioStates, (std::vector<std::string>{"/Off", "/second", "/Off"}));

  auto shown = WidgetTest::TextByWidget(saved, kBoxes);
  // Text too close to a border fails here as well, since a widget's inside starts two points in.
  // In "text", from 40 to 240, a word's centre must lie between x = 42 and x = 238.
  EXPECT_FALSE(shown.contains("")) << "\"" << shown[""] << "\" lies outside every widget";
  EXPECT_EQ(shown["text"], "\u00e9");
  EXPECT_EQ(shown["secret"], "******");
  // The digits sit in separate comb cells, so pdftotext may report them as one word or as several
  // joined by spaces. The check only demands that nothing but these digits and spaces appears.
  EXPECT_EQ(shown["comb"].find_first_not_of("123456 "), std::string::npos) << shown["comb"];
  // rfind with position 0 matches only at the very start, so this is a "starts with" test. The
  // next line makes sure that the overflowing end of the text is not shown.
  EXPECT_EQ(shown["multi"].rfind("the quick", 0), 0u) << shown["multi"];
  EXPECT_EQ(shown["multi"].find("box"), std::string::npos) << shown["multi"];
  EXPECT_EQ(shown["list"], "Option 4 Option 5 Option 6 Option 7");
  EXPECT_EQ(shown["combo"], "Purple");
  EXPECT_EQ(shown["push"], "Go!");
}

// The page and its annotations drawn as kelo-bench render --annots draws them.
std::shared_ptr<Graphics::Bitmap> DrawWithAnnotations(Document& document, int dpi) {
  std::shared_ptr<Graphics::Bitmap> bitmap = KeloTest::DrawDocumentPage(document, 0, dpi);
  auto& page = static_cast<Page&>(*document.GetPage(0));
  // The zoom is a percentage. The wanted pixels per point, dpi / 72, are divided by those that a
  // page unit takes at 100 percent. From 72 to 150 dpi the zoom grows by 150 / 72, about 2.083,
  // whatever the two constants are.
  const float zoom = static_cast<float>(dpi) / 72.0f / (Page::kInchesPerUnit * Page::kPixelsPerInch) * 100.0f;
  // The target is built on the bitmap that already holds the page, so this pass paints over the
  // existing pixels and the returned bitmap contains both.
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, false, true);
  target->EndPaint();
  return bitmap;
}

TEST(WidgetKindsOracleTest, FilledFormDrawsLikePdftoppmAndMutool) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder folder;
  const auto fixture = folder / "fixture.pdf";
  const auto saved = folder / "filled.pdf";
  if (std::string why; !MakeFixture(fixture, why)) GTEST_SKIP() << why;
  FillAndSave(fixture, saved);
  if (HasFatalFailure()) return;
  // The saved file is opened afresh, so the drawing shows what was written to disk and not the
  // state that the filling left in memory.
  auto document = WidgetTest::Open(saved);
  ASSERT_TRUE(document);
  FormTest::LoadAllAnnotations(*document);
  for (const int dpi : {72, 150}) {
    SCOPED_TRACE(dpi);
    const std::string resolution = std::to_string(dpi);
    const auto ours = folder / ("ours-" + resolution + ".png");
    DrawWithAnnotations(*document, dpi)->SaveToFile(Platform::FromPath(ours), L"png");
    // This path has no extension because pdftoppm adds ".png" itself, and -singlefile keeps it
    // from adding a page number. The comparison below appends the same ".png"; mutool is given its
    // full file name instead.
    const auto poppler = folder / ("poppler-" + resolution);
    const auto ran =
        KeloTest::RunTool("pdftoppm", {"-r", resolution, "-png", "-singlefile", saved.string(), poppler.string()});
    ASSERT_TRUE(ran.Succeeded()) << ran;
    const auto mupdf = folder / ("mupdf-" + resolution + ".png");
    const auto drawn = KeloTest::RunTool("mutool", {"draw", "-r", resolution, "-o", mupdf.string(), saved.string()});
    ASSERT_TRUE(drawn.Succeeded()) << drawn;
    const auto withPoppler = KeloTest::ComparePages(poppler.string() + ".png", ours);
    EXPECT_TRUE(withPoppler.Matches()) << "pdftoppm: " << withPoppler.Describe();
    // MuPDF marks an unsigned signature field with a tab of its own, which is no part of the
    // appearance: the signature widget's rectangle is left out of that comparison.
    KeloTest::PageImage reference = KeloTest::LoadPageImage(mupdf);
    KeloTest::PageImage candidate = KeloTest::LoadPageImage(ours);
    const Box& signature = kBoxes.at("signature");
    // Pixels per point: 1 at 72 dpi and about 2.083 at 150 dpi.
    const double scale = dpi / 72.0;
    // Both images get the same white patch, so the area compares as equal whatever either program
    // drew there.
    for (KeloTest::PageImage* image : {&reference, &candidate}) {
      // Page y runs up and image rows run down, so the widget's top gives the first row. At 72
      // dpi, 841.89 - 410 = 431.89 is cut to 431, and with two pixels of margin the patch covers
      // rows 429 to 483 and columns 298 to 452.
      for (int y = static_cast<int>((kPageHeight - signature.top) * scale) - 2;
           y <= static_cast<int>((kPageHeight - signature.bottom) * scale) + 2; ++y)
        for (int x = static_cast<int>(signature.left * scale) - 2; x <= static_cast<int>(signature.right * scale) + 2;
             ++x)
          if (x >= 0 && y >= 0 && x < image->width && y < image->height)
            image->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image->width) +
                          static_cast<std::size_t>(x)] = 0xFFFFFF;
    }
    const auto withMupdf = KeloTest::ComparePages(reference, candidate);
    EXPECT_TRUE(withMupdf.Matches()) << "mutool: " << withMupdf.Describe();
  }
}

// Each widget's normal appearance streams (object numbers), by the widget's object, and each
// check box's appearance state, as qpdf reads them.
struct Widgets {
  // Keys are references as qpdf writes them, such as "5 0 R". A widget without a normal appearance
  // has no entry; one with a dictionary of states lists a stream for each state.
  std::map<std::string, std::vector<int>> streams;
  // The names keep their leading slash, so callers add "/" to a state name taken from a widget
  // before comparing. A widget for which qpdf reports no state has no entry.
  std::map<std::string, std::string> states;
};

// Two qpdf runs are joined here: the acroform report tells which objects are widgets, and the
// object dump lets their /AP entries be followed. Since the function returns a value, it cannot
// use ASSERT; a failed run is recorded by EXPECT and yields what was gathered so far, which is
// nothing.
Widgets ReadWidgets(const std::filesystem::path& pdf) {
  Widgets widgets;
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", pdf.string()});
  EXPECT_TRUE(report.QpdfSucceeded()) << report;
  if (!report.QpdfSucceeded()) return widgets;
  const auto dump = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", "--json-stream-data=none", pdf.string()});
  EXPECT_TRUE(dump.QpdfSucceeded()) << dump;
  if (!dump.QpdfSucceeded()) return widgets;
  // The "qpdf" member is an array of two: the first element describes the file, the second maps
  // keys such as "obj:5 0 R" to the objects.
  const Json objects = Json::parse(dump.output)["qpdf"][1];
  const Json parsed = Json::parse(report.output);
  for (const auto& entry : parsed["acroform"]["fields"]) {
    const Json& annotation = entry["annotation"];
    const std::string widget = annotation["object"].get<std::string>();
    if (annotation.contains("appearancestate"))
      widgets.states[widget] = annotation["appearancestate"].get<std::string>();
    // A dictionary held by reference is looked up.
    const auto resolve = [&objects](const Json& value) -> Json {
      // Names and other strings that are not references have no key in the dump and come back
      // unchanged.
      if (!value.is_string() || !objects.contains("obj:" + value.get<std::string>())) return value;
      const Json& object = objects["obj:" + value.get<std::string>()];
      // A stream object has a "stream" member instead of "value", so its reference is returned as
      // it came. That is how the code below tells a single stream from a dictionary of states.
      return object.contains("value") ? object["value"] : value;
    };
    const Json& dictionary = objects["obj:" + widget]["value"];
    if (!dictionary.contains("/AP")) continue;
    const Json appearances = resolve(dictionary["/AP"]);
    if (!appearances.is_object() || !appearances.contains("/N")) continue;
    const Json& stored = appearances["/N"];
    // A state dictionary may be held by reference too; a stream's reference stays as it is.
    const Json resolved = resolve(stored);
    // An object here is a dictionary of states, stored directly or by reference; anything else
    // falls back to the stored entry, which for a single appearance is the stream's reference.
    const Json normal = resolved.is_object() ? resolved : stored;
    std::vector<int>& numbers = widgets.streams[widget];
    // stoi stops at the first space, so "12 0 R" gives object number 12.
    if (normal.is_string()) numbers.push_back(std::stoi(normal.get<std::string>()));
    if (normal.is_object())
      for (const auto& [state, reference] : normal.items())
        if (reference.is_string()) numbers.push_back(std::stoi(reference.get<std::string>()));
  }
  return widgets;
}

// The widgets of `before` other than `changed` draw the very same streams in `after`.
void ExpectStreamsKept(const std::filesystem::path& before, const std::filesystem::path& after,
                       const std::string& changed) {
  const Widgets original = ReadWidgets(before);
  const Widgets saved = ReadWidgets(after);
  // Without this the loop below would pass for a file with no appearance streams, having compared
  // nothing.
  ASSERT_FALSE(original.streams.empty());
  for (const auto& [widget, numbers] : original.streams) {
    if (widget == changed) continue;
    SCOPED_TRACE(widget);
    ASSERT_EQ(saved.streams.count(widget), 1u);
    // Equal numbers show that the widget still points to the same objects; the loop below then
    // shows that the contents behind those numbers were not rewritten in place. Neither check
    // would be enough alone.
    EXPECT_EQ(saved.streams.at(widget), numbers);
    for (const int number : numbers) {
      const auto was = KeloTest::QpdfDecodedStream(before, number);
      const auto is = KeloTest::QpdfDecodedStream(after, number);
      // Both reads must have succeeded before the results are dereferenced in the next line.
      ASSERT_TRUE(was && is) << number;
      EXPECT_TRUE(*was == *is) << "stream " << number << " changed";
    }
  }
}

std::vector<std::shared_ptr<FormField>> AllFields(const AcroForm& form) {
  std::vector<std::shared_ptr<FormField>> fields(form.GetFields().begin(), form.GetFields().end());
  // The vector grows while it is walked, which would invalidate iterators, so the loop goes by
  // index and reads the size anew each time. Kids land at the end and are visited in turn, so
  // fields at any depth are reached.
  for (std::size_t i = 0; i < fields.size(); ++i)
    for (const auto& kid : fields[i]->GetKids()) fields.push_back(kid);
  return fields;
}

// Builds the key that ReadWidgets uses, with generation 0, so object 12 becomes "12 0 R". A widget
// without a reference gives an empty string.
std::string ReferenceOf(const WidgetAnnotation& widget) {
  return widget.GetReference() ? std::to_string(widget.GetReference()->GetNumber()) + " 0 R" : std::string();
}

TEST(WidgetSamplesOracleTest, AToggledCheckBoxShowsItsStateAndItsUndoTheOldOne) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("form-checkbox.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const auto toggled = folder / "toggled.pdf";
  const auto undone = folder / "undone.pdf";
  // These outlive the block below, which closes the document before the two saved files are
  // examined.
  std::string widgetObject;
  std::string before;
  std::string after;
  {
    auto document = WidgetTest::Open(sample);
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    std::shared_ptr<ButtonFormField> field;
    for (const auto& candidate : AllFields(FormTest::FormOf(*document))) {
      auto button = std::dynamic_pointer_cast<ButtonFormField>(candidate);
      // There is no break, so of several check boxes the last one that has a widget is used.
      if (button && !button->IsPushButton() && !button->IsRadio() && !button->GetWidgets().empty()) field = button;
    }
    ASSERT_TRUE(field);
    auto widget = std::dynamic_pointer_cast<ButtonWidgetAnnotation>(field->GetFirstWidget());
    ASSERT_TRUE(widget);
    widgetObject = ReferenceOf(*widget);
    before = widget->GetAppearanceStateName();
    // The old value has to be read before Operate changes it, because the undo action below needs
    // both values.
    const std::wstring oldValue = field->GetValue();
    field->Operate(widget);
    after = widget->GetAppearanceStateName();
    EXPECT_NE(after, before);
    // The field has already changed at this point, so the action is built by hand from the new and
    // the old value and used only for its Revert.
    FormFieldChangeAction change(field, field->GetValue(), oldValue, 0);
    ASSERT_TRUE(AnnotationTest::Save(*document, toggled));
    change.Revert(document.get());
    // A check box that stored no state starts with an empty name, but its undo leaves an explicit
    // Off. The expected name is therefore "Off" in that case and the original name otherwise.
    EXPECT_EQ(widget->GetAppearanceStateName(), before.empty() ? "Off" : before);
    // The second save comes from the same open document, so it also shows that a change made after
    // a first save still reaches the file.
    ASSERT_TRUE(AnnotationTest::Save(*document, undone));
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(toggled));
  EXPECT_TRUE(KeloTest::QpdfCheck(undone));
  EXPECT_EQ(ReadWidgets(toggled).states[widgetObject], "/" + after);
  EXPECT_EQ(ReadWidgets(undone).states[widgetObject], "/" + (before.empty() ? std::string("Off") : before));
  // Toggling picks among the stored appearances: every stream stays as it was.
  ExpectStreamsKept(sample, toggled, {});
}

TEST(WidgetSamplesOracleTest, UntouchedWidgetsKeepTheirAppearanceStreams) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("form-text-js-qdf.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const auto saved = folder / "saved.pdf";
  std::string filled;
  {
    auto document = WidgetTest::Open(sample);
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    std::shared_ptr<FormField> field;
    // The test on `field` keeps the first text field that has a widget; later matches are ignored.
    for (const auto& candidate : AllFields(FormTest::FormOf(*document)))
      if (!field && candidate->GetKind() == FormField::kText && !candidate->GetWidgets().empty()) field = candidate;
    ASSERT_TRUE(field);
    // The filled widget gets a new appearance, so its reference is noted here and left out of the
    // comparison at the end.
    filled = ReferenceOf(*field->GetFirstWidget());
    field->SetValue(L"filled", nullptr);
    ASSERT_TRUE(AnnotationTest::Save(*document, saved));
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  ExpectStreamsKept(sample, saved, filled);
}

// Dark pixels inside the widget [10 10 50 30] of a 200 pt page drawn at 72 dpi.
std::size_t InkInTheBox(const KeloTest::PageImage& image) {
  std::size_t ink = 0;
  // Image rows count from the top: the widget's upper edge at y = 30 is row 200 - 30 = 170, its
  // lower edge at y = 10 is row 190. The size checks keep a smaller image from being read past its
  // end.
  for (int y = 170; y < 190 && y < image.height; ++y)
    for (int x = 10; x < 50 && x < image.width; ++x) {
      const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                               static_cast<std::size_t>(x)];
      // All three colour channels must be below 128, so 0x7F7F7F counts as ink while 0x808080 or a
      // bright red does not.
      if (((pixel >> 16) & 0xFF) < 128 && ((pixel >> 8) & 0xFF) < 128 && (pixel & 0xFF) < 128) ++ink;
    }
  return ink;
}

TEST(WidgetSamplesOracleTest, AButtonStoredWithoutAppearancesIsDrawnInItsStateAndAFillKeepsIt) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  struct Case {
    const char* name;
    std::string entries;  // the field's own, merged with its widget
    const wchar_t* fill;  // null: saved untouched
    // Written with the slash that qpdf reports; the check against the widget's own state name
    // strips it with substr(1).
    std::string state;  // AS as qpdf reads it after the save
    bool drawn;
  };
  const std::string box = "/FT /Btn /T (box) /MK << /CA (4) >> /DA (/ZaDb 0 Tf 0 g) ";
  const std::string radio = "/FT /Btn /Ff 49152 /T (pick) /MK << /CA (l) >> /DA (/ZaDb 0 Tf 0 g) ";
  // V is the field's value and AS the state its widget shows; the rows give them together, alone
  // and in conflict. In "off, filled on by the value's name" the value is already Yes while AS is
  // Off, so filling in Yes must still switch the widget on although the value stays the same.
  const std::vector<Case> cases = {
      {"checked, untouched", box + "/V /Yes /AS /Yes", nullptr, "/Yes", true},
      {"checked, filled on", box + "/V /Yes /AS /Yes", L"Yes", "/Yes", true},
      {"checked, filled off", box + "/V /Yes /AS /Off", L"Off", "/Off", false},
      {"on by AS alone, filled off", box + "/AS /On", L"Off", "/Off", false},
      {"on by the value alone, filled on", box + "/V /Yes", L"Yes", "/Yes", true},
      {"off, filled on by the value's name", box + "/V /Yes /AS /Off", L"Yes", "/Yes", true},
      {"a radio button on by AS", radio + "/V /1 /AS /1", L"1", "/1", true},
      {"unchecked, untouched", box + "/V /Off /AS /Off", nullptr, "/Off", false},
  };
  // One folder serves all rows, so each row overwrites the input, the saved file and the image of
  // the one before.
  KeloTest::ScratchFolder folder;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const auto input = folder / "input.pdf";
    const auto saved = folder / "saved.pdf";
    {
      auto document = WidgetTest::OpenBytes(
          input, FormTest::FormFile("/Fields [5 0 R]", "5 0 R", {{5, FormTest::Widget(row.entries)}}));
      ASSERT_TRUE(document);
      FormTest::LoadAllAnnotations(*document);
      // The field's name is taken from the entries: rows built on `radio` contain "(pick)", the
      // others are named "box".
      auto field =
          FormTest::FormOf(*document).FindField(row.entries.find("(pick)") == std::string::npos ? L"box" : L"pick");
      ASSERT_TRUE(field);
      auto widget = std::dynamic_pointer_cast<ButtonWidgetAnnotation>(field->GetFirstWidget());
      ASSERT_TRUE(widget);
      // The loaded state is drawn before any change.
      const bool onAtLoad = widget->GetAppearanceStateName() != "Off";
      // The box covers 40 by 20 = 800 pixels, and more than 20 dark ones count as a mark. The
      // expectation comes from the widget's own state, so this checks that state and drawing agree
      // before anything is filled in.
      EXPECT_EQ(InkInTheBox(KeloTest::ToPageImage(DrawWithAnnotations(*document, 72))) > 20, onAtLoad);
      if (row.fill) field->SetValue(row.fill, nullptr);
      EXPECT_EQ(widget->GetAppearanceStateName(), row.state.substr(1));
      EXPECT_EQ(InkInTheBox(KeloTest::ToPageImage(DrawWithAnnotations(*document, 72))) > 20, row.drawn);
      ASSERT_TRUE(AnnotationTest::Save(*document, saved));
    }
    EXPECT_TRUE(KeloTest::QpdfCheck(saved));
    const Widgets widgets = ReadWidgets(saved);
    // The row that is on by its value alone gives no AS among its entries, so finding a state here
    // shows that the saved file names one explicitly.
    ASSERT_EQ(widgets.states.count("5 0 R"), 1u);
    EXPECT_EQ(widgets.states.at("5 0 R"), row.state);
    const auto poppler = folder / "poppler";
    const auto ran =
        KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", saved.string(), poppler.string()});
    ASSERT_TRUE(ran.Succeeded()) << ran;
    // The same count on pdftoppm's image checks that another program, given only the saved file,
    // also sees the button as on or off.
    EXPECT_EQ(InkInTheBox(KeloTest::LoadPageImage(poppler.string() + ".png")) > 20, row.drawn);
  }
}

}  // namespace
}  // namespace widget_kinds_oracle_test
}  // namespace Core
