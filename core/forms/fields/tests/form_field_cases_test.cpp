// The form's and the fields' cases as facts: name lookups, name generators, the calculation
// order, reset selectors, each kind's values and widgets, and what a save writes (and keeps).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/document/catalog/catalog.h"
#include "core/forms/fields/button_form_field.h"
#include "core/forms/fields/choice_form_field.h"
#include "core/forms/fields/new_field_widget_action.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/fields/tests/form_documents.h"
#include "core/forms/fields/text_form_field.h"
#include "core/objects/file/pdf_file.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace form_field_cases_test {
namespace {

using Objects = std::map<int, std::string>;

// A document of the form, its page's widgets bound.
struct Fixture {
  // Members are destroyed in reverse order, so both documents are gone before the folder that
  // holds their files.
  KeloTest::ScratchFolder folder;
  std::unique_ptr<KeloTest::OpenDocument> document;

  // A file that does not open leaves the document null; tests assert it before they use Form or
  // Field, which dereference it.
  Fixture(const std::string& acroForm, const std::string& annots, const Objects& objects) {
    document = FormTest::OpenBytes(folder / "in.pdf", FormTest::FormFile(acroForm, annots, objects));
    if (document) FormTest::LoadAllAnnotations(*document);
  }
  AcroForm& Form() { return FormTest::FormOf(*document); }
  template <class Kind = FormField>
  std::shared_ptr<Kind> Field(const wchar_t* name) {
    // Null both when no field has the name and when the field found is of another kind.
    return std::dynamic_pointer_cast<Kind>(Form().FindField(name));
  }
  // Saves and reopens; the reopened document.
  Document& Resave() {
    // The first document stays open and can be changed and saved again. Each call replaces the
    // reopened one, so references taken from an earlier call are no longer valid after the next.
    EXPECT_TRUE(AnnotationTest::Save(*document, folder / "out.pdf"));
    saved = FormTest::Open(folder / "out.pdf");
    EXPECT_TRUE(saved);
    return *saved;
  }
  std::unique_ptr<KeloTest::OpenDocument> saved;
};

// An object that is absent or no dictionary records a failure and gives an empty dictionary, so
// the entry checks that follow read "-" instead of dereferencing null.
const PDFObjectDictionary& ObjectOf(Document& document, int number) {
  const PDFObject* object = document.GetPDFFile().LoadObjByRef(PDFObjectReference(number, 0));
  EXPECT_TRUE(object && object->GetType() == EPOT_Dictionary) << number;
  static const PDFObjectDictionary kEmpty;
  return object && object->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary&>(*object) : kEmpty;
}

// An entry as PDF text, "-" when absent.
std::string Entry(Document& document, const PDFObjectDictionary& dictionary, const char* key) {
  const PDFObject* value = dictionary.Get(key);
  if (!value) return "-";
  // A reference is followed here, so the text shows the value and not that it was indirect. A
  // check on the reference itself has to use Get on the dictionary. Items of an array are not
  // followed and show as "8R".
  value = value->Resolve(&document.GetPDFFile());
  switch (value->GetType()) {
    case EPOT_Name: return "/" + static_cast<const PDFObjectName*>(value)->GetName();
    case EPOT_Literal:
    // Literal and hexadecimal strings look alike in the result: both are their decoded bytes in
    // parentheses.
    case EPOT_HexString: return "(" + static_cast<const PDFObjectString*>(value)->GetBytes() + ")";
    case EPOT_Int: return std::to_string(static_cast<const PDFObjectInt*>(value)->GetValue());
    case EPOT_Bool: return static_cast<const PDFObjectBool*>(value)->GetValue() ? "true" : "false";
    case EPOT_Array: {
      const auto& array = static_cast<const PDFObjectArray&>(*value);
      std::string text = "[";
      for (std::size_t i = 0; i < array.Size(); ++i) {
        const PDFObject* item = array.Get(i);
        if (item->GetType() == EPOT_Literal) text += "(" + static_cast<const PDFObjectString*>(item)->GetBytes() + ")";
        if (item->GetType() == EPOT_Int) text += std::to_string(static_cast<const PDFObjectInt*>(item)->GetValue());
        if (item->GetType() == EPOT_Reference)
          text += std::to_string(static_cast<const PDFObjectReference*>(item)->GetNumber()) + "R";
        // An inner array is taken to be an option's pair of strings, export value then display
        // text, and its items are cast unchecked. The array [(a) [(b) (Bee)]] becomes "[(a)
        // [(b)(Bee)]]".
        if (item->GetType() == EPOT_Array) {
          const auto& pair = static_cast<const PDFObjectArray&>(*item);
          text += "[(" + static_cast<const PDFObjectString*>(pair.Get(0))->GetBytes() + ")(" +
                  static_cast<const PDFObjectString*>(pair.Get(1))->GetBytes() + ")]";
        }
        if (i + 1 < array.Size()) text += " ";
      }
      return text + "]";
    }
    // Dictionaries end up here, so tests that expect one look at it through Get.
    default: return "?";
  }
}

std::string FormEntry(Document& document, const char* key) {
  // Needs a document whose catalog has a form, since the entry is dereferenced unchecked.
  PDFFile& file = document.GetPDFFile();
  return Entry(document, *document.GetRoot()->acroForm->Get_Dictionary(&file), key);
}

// --- Names and lookups ---

TEST(FormFieldCasesTest, FindFieldFollowsTheLastTopLevelNameAndExactParts) {
  // Two top-level fields are named a, objects 5 and 7. The lookup goes into the later one, so
  // "a.b" gives object 8 with "second". "a." asks for the kid with the empty name, object 10,
  // while "a.b." asks for such a kid below object 8, which has none. Case counts, so "A.b" finds
  // nothing.
  Fixture form("/Fields [5 0 R 7 0 R 9 0 R]", "",
               {{5, "<< /T (a) /Kids [6 0 R] >>"},
                {6, "<< /T (b) /FT /Tx /V (first) >>"},
                {7, "<< /T (a) /Kids [8 0 R 10 0 R] >>"},
                {8, "<< /T (b) /FT /Tx /V (second) >>"},
                {9, "<< /T () /Kids [11 0 R] >>"},
                {10, "<< /T () /FT /Tx /V (empty) >>"},
                {11, "<< /T (c) /Kids [12 0 R] >>"},
                {12, "<< /T (d) /FT /Tx >>"}});
  ASSERT_TRUE(form.document);
  const std::map<std::wstring, std::wstring> values = {
      {L"a.b", L"second"}, {L"a.", L"empty"}, {L"A.b", L"(none)"}, {L"a.b.", L"(none)"}, {L"x", L"(none)"}};
  for (const auto& [name, value] : values) {
    auto field = form.Field(name.c_str());
    EXPECT_EQ(field ? field->GetValue() : L"(none)", value) << std::string(name.begin(), name.end());
  }
  // A top-level field with an empty name leads its kids' full names with a dot.
  EXPECT_EQ(form.Field(L".c.d")->GetFullName(), L".c.d");
}

TEST(FormFieldCasesTest, NameGeneratorsSkipTakenNamesAndNeverReuseNumbers) {
  Fixture form("/Fields [5 0 R]", "", {{5, "<< /T (Text1) /FT /Tx >>"}});
  ASSERT_TRUE(form.document);
  // Text1 is taken by the loaded field, so numbering goes on at 2, and the second call has to see
  // the field the first one made.
  EXPECT_EQ(form.Form().CreateTextField(nullptr, 0)->GetName(), L"Text2");
  EXPECT_EQ(form.Form().CreateTextField(nullptr, 0)->GetName(), L"Text3");
  auto parent = form.Field(L"Text1");
  auto kid = form.Form().CreateEmailButton(parent, FormField::kPushButton);
  // The kid's number starts at 1 under its own prefix, and the parent's name leads the full name.
  EXPECT_EQ(kid->GetFullName(), L"Text1.E-mail1");
  EXPECT_EQ(parent->GetKids().size(), 1u);
  // The parent's Kids has changed, so the parent has to be written as well.
  EXPECT_TRUE(parent->IsModified());
  // The new fields are written with the form; the kid under its parent.
  Document& saved = form.Resave();
  auto names = FormTest::FormOf(saved).GetFields();
  // Only the top-level fields are counted: Text1, Text2 and Text3. The button is reached through
  // its parent.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[2]->GetName(), L"Text3");
  EXPECT_TRUE(FormTest::FormOf(saved).FindField(L"Text1.E-mail1"));
}

// A new widget's step, undone, leaves no empty field in Fields or under a parent; a field that
// keeps another widget stays. Redone, the field is back in its place.
TEST(FormFieldCasesTest, UndoneNewWidgetTakesItsEmptyFieldOutOfTheForm) {
  struct Row {
    const char* what;
    bool underParent;
    bool secondWidget;  // the field already had a widget of its own
    // N stands for the new field's object number, "-" for an absent Kids entry, and an empty text
    // for rows where Kids is not read. An undone only kid leaves no Kids entry at all rather than
    // an empty array.
    std::string fieldsAfterUndo, fieldsAfterRedo, kidsAfterUndo, kidsAfterRedo;
  };
  const std::vector<Row> rows = {
      {"top-level field", false, false, "[5R 7R]", "[5R N 7R]", "", ""},
      {"kid of a parent", true, false, "[5R 7R]", "[5R 7R]", "-", "[N]"},
      {"field keeping a widget", false, true, "[5R N 7R]", "[5R N 7R]", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Fixture form("/Fields [5 0 R 7 0 R]", "", {{5, "<< /T (a) /FT /Tx >>"}, {7, "<< /T (b) /FT /Tx >>"}});
    ASSERT_TRUE(form.document);
    AcroForm& acroForm = form.Form();
    const auto parent = row.underParent ? form.Field(L"a") : nullptr;
    // Without a parent the field is appended at index 2, behind a and b. RemoveField returns that
    // index, and the field goes back in at index 1. Redo therefore has to restore a middle place,
    // which appending would not do.
    auto field = acroForm.CreateTextField(parent, 0);
    // The new field between a and b, as a tool that places it in the middle would.
    if (!parent) acroForm.RestoreField(field, *acroForm.RemoveField(field) - 1);
    Repository* repository = form.document->GetRepository().get();
    auto kept = std::make_shared<WidgetAnnotation>(repository);
    // With this widget the field is not empty after the undo, so it has to stay in Fields.
    if (row.secondWidget) field->AddWidget(kept);
    auto widget = std::make_shared<WidgetAnnotation>(repository);
    field->AddWidget(widget);
    // The widget is already in the field when the action is built: the step counts as done, and
    // the first call below is Revert.
    NewFieldWidgetAction action(0, field, widget);

    // Fields as written, the new field's number replaced by N; Kids of a.
    const auto written = [&](std::string& kids) {
      Document& saved = form.Resave();
      std::string fields = FormEntry(saved, "Fields");
      // Null as long as the field has no object number; then there is nothing to replace in either
      // text.
      const PDFObjectReference* own = field->FindReference();
      if (own) {
        const std::string number = std::to_string(own->GetNumber()) + "R";
        // The replacement has no digits, so each round removes one match and the loop ends.
        for (auto at = fields.find(number); at != std::string::npos; at = fields.find(number))
          fields.replace(at, number.size(), "N");
      }
      kids = row.underParent ? Entry(saved, ObjectOf(saved, 5), "Kids") : "";
      if (own) {
        const std::string number = std::to_string(own->GetNumber()) + "R";
        if (const auto at = kids.find(number); at != std::string::npos) kids.replace(at, number.size(), "N");
      }
      return fields;
    };
    action.Revert(form.document.get());
    std::string kids;
    EXPECT_EQ(written(kids), row.fieldsAfterUndo);
    EXPECT_EQ(kids, row.kidsAfterUndo);
    // Revert takes out only the action's own widget: one is left where the field had a widget
    // before, none otherwise.
    EXPECT_EQ(field->GetWidgets().size(), row.secondWidget ? 1u : 0u);
    action.Apply(form.document.get());
    EXPECT_EQ(written(kids), row.fieldsAfterRedo);
    EXPECT_EQ(kids, row.kidsAfterRedo);
    EXPECT_EQ(field->GetWidgets().back(), widget);
  }
}

// CO lists objects 8, 9 and 7. Object 9 is a nameless widget of 8 and drops out, which leaves
// a.b.c.d and a.b.c in the order of the file.
TEST(FormFieldCasesTest, CalculationOrderFindsFieldsAtAnyDepthButNoWidgets) {
  Fixture form("/Fields [5 0 R] /CO [8 0 R 9 0 R 7 0 R]", "9 0 R",
               {{5, "<< /T (a) /Kids [6 0 R] >>"},
                {6, "<< /T (b) /Kids [7 0 R] >>"},
                {7, "<< /T (c) /Kids [8 0 R] >>"},
                {8, "<< /T (d) /FT /Tx /Kids [9 0 R] /AA << /C << /S /JavaScript /JS (1) >> >> >>"},
                {9, FormTest::Widget("/Parent 8 0 R")}});
  ASSERT_TRUE(form.document);
  auto order = form.Form().GetCalculationOrder();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0]->GetFullName(), L"a.b.c.d");
  EXPECT_EQ(order[1]->GetFullName(), L"a.b.c");
  // Only a field with a calculate action joins; the calculation order changes no field.
  form.Form().AddToCalculationOrder(form.Field(L"a.b"));
  // Starting from d and c, the field a.b was refused for want of a calculate action. Removing c
  // leaves d, and adding d once more gives d twice, since a repeated field is not filtered out.
  // That is the "[8R 8R]" written at the end.
  form.Form().RemoveFromCalculationOrder(order[1]);
  form.Form().AddToCalculationOrder(order[0]);
  EXPECT_EQ(form.Form().GetCalculationOrder().size(), 2u);
  EXPECT_EQ(form.Form().FindInCalculationOrder(L"a.b.c.d"), order[0]);
  EXPECT_FALSE(order[0]->IsModified());
  EXPECT_EQ(FormEntry(form.Resave(), "CO"), "[8R 8R]");
}

TEST(FormFieldCasesTest, WhichKidsOfATypedFieldAreFields) {
  // Named kids are terminal fields of the parent's type; a widget that repeats the type is a widget.
  Fixture form("/Fields [5 0 R 8 0 R]", "6 0 R 7 0 R 9 0 R",
               {{5, "<< /T (name) /FT /Tx /Kids [6 0 R 7 0 R] >>"},
                {6, FormTest::Widget("/T (first) /V (Ada) /Parent 5 0 R")},
                {7, FormTest::Widget("/T (last) /FT /Btn /V (Lovelace) /Parent 5 0 R")},
                {8, "<< /T (radio) /FT /Btn /Ff 32768 /Kids [9 0 R] >>"},
                {9, FormTest::Widget("/FT /Btn /Parent 8 0 R")}});
  ASSERT_TRUE(form.document);
  EXPECT_EQ(form.Field(L"name.first")->GetValue(), L"Ada");
  // The kid's own FT says Btn, but the type of the parent above it wins.
  EXPECT_EQ(form.Field(L"name.last")->GetKind(), FormField::kText);
  EXPECT_EQ(form.Field(L"name.last")->GetValue(), L"Lovelace");
  EXPECT_EQ(form.Field(L"name.first")->GetWidgets().size(), 1u);
  // Object 9 has an FT but no T, so it is a widget of the radio field and not a field below it.
  EXPECT_TRUE(form.Field(L"radio")->GetKids().empty());
  EXPECT_EQ(form.Field(L"radio")->GetWidgets().size(), 1u);
}

TEST(FormFieldCasesTest, LookupsNeverWrite) {
  Fixture form("/Fields [5 0 R]", "6 0 R",
               {{5, "<< /T (a) /FT /Tx /Kids [6 0 R] >>"}, {6, FormTest::Widget("/Parent 5 0 R")}});
  ASSERT_TRUE(form.document);
  auto fresh = form.Form().CreateTextField(form.Field(L"a"), 0);
  // Creating the kid marks fields as modified. Both flags are cleared here so that a flag set at
  // the end could only come from the lookups.
  fresh->SetModified(false);
  form.Field(L"a")->SetModified(false);
  EXPECT_FALSE(form.Form().FindFieldByReference(PDFObjectReference(77, 0)));
  EXPECT_FALSE(form.Field(L"a")->FindDescendantByReference(PDFObjectReference(77, 0)));
  // Object 6 is the widget, not the field: a widget's reference leads to the field that holds it.
  EXPECT_EQ(form.Form().FindFieldByReference(PDFObjectReference(6, 0)), form.Field(L"a"));
  // Asking for the reference must not allot an object number to a field that has not been saved.
  EXPECT_EQ(fresh->FindReference(), nullptr);
  EXPECT_FALSE(fresh->IsModified());
  EXPECT_FALSE(form.Field(L"a")->IsModified());
}

// --- Reset ---

TEST(FormFieldCasesTest, ResetFieldsBySelectors) {
  const std::string acroForm = "/Fields [5 0 R 8 0 R]";
  const Objects objects = {{5, "<< /T (x) /FT /Tx /DV (dx) /V (vx) /Kids [6 0 R] >>"},
                           {6, "<< /T (y) /FT /Tx /DV (dy) /V (vy) >>"},
                           {8, "<< /T (z) /FT /Tx /DV (dz) /V (vz) >>"}};
  // A selector names its field by full name or by object; the last member tells which of the other
  // two counts.
  const auto byName = [](const wchar_t* name) { return FieldReference{nullptr, name, true}; };
  const auto byObject = [](int number) {
    return FieldReference{std::make_shared<PDFObjectReference>(number, 0), L"", false};
  };
  struct Row {
    const char* what;
    std::vector<FieldReference> fields;
    bool include;
    std::wstring x, y, z;  // values afterwards
  };
  // Values start with v and defaults with d, so each row shows which fields were reset. Naming x
  // covers its kid y in both directions, while naming x.y leaves the parent to itself: included, x
  // keeps "vx"; excluded, x is still reset to "dx".
  const std::vector<Row> rows = {
      {"x by name, with its kids", {byName(L"x")}, true, L"dx", L"dy", L"vz"},
      {"the kid x.y alone", {byName(L"x.y")}, true, L"vx", L"dy", L"vz"},
      {"z by object", {byObject(8)}, true, L"vx", L"vy", L"dz"},
      {"all but x and its kids", {byName(L"x")}, false, L"vx", L"vy", L"dz"},
      {"all but the kid x.y", {byName(L"x.y")}, false, L"dx", L"vy", L"dz"},
      {"an empty list, excluding: all", {}, false, L"dx", L"dy", L"dz"},
      {"an empty list, including: none", {}, true, L"vx", L"vy", L"vz"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row opens the document anew, because a reset changes the values the next row starts
    // from.
    Fixture form(acroForm, "", objects);
    ASSERT_TRUE(form.document);
    form.Form().ResetFields(row.fields, row.include);
    EXPECT_EQ(form.Field(L"x")->GetValue(), row.x);
    EXPECT_EQ(form.Field(L"x.y")->GetValue(), row.y);
    EXPECT_EQ(form.Field(L"z")->GetValue(), row.z);
  }
}

// --- Buttons ---

TEST(FormFieldCasesTest, ButtonValuesAndWidgetStates) {
  Fixture form("/Fields [5 0 R 6 0 R 7 0 R 8 0 R]", "10 0 R 11 0 R 12 0 R 13 0 R",
               {{5, "<< /T (check) /FT /Btn /DV /Yes /Kids [13 0 R] >>"},
                {6, "<< /T (radio) /FT /Btn /Ff 32768 /V (Off) /Kids [10 0 R 11 0 R 12 0 R] >>"},
                {7, "<< /T (push) /FT /Btn /Ff 65536 >>"},
                {8, "<< /T (bare) /FT /Btn /V () >>"},
                {10, FormTest::CheckWidget("first", "/Parent 6 0 R /AS /Off")},
                {11, FormTest::CheckWidget("second", "/Parent 6 0 R /AS /Off")},
                {12, FormTest::CheckWidget("third", "/Parent 6 0 R /AS /Off")},
                {13, FormTest::CheckWidget("Yes", "/Parent 5 0 R /AS /Off")},
                {99, FormTest::kAppearance}});
  ASSERT_TRUE(form.document);
  auto check = form.Field<ButtonFormField>(L"check");
  auto radio = form.Field<ButtonFormField>(L"radio");
  auto push = form.Field<ButtonFormField>(L"push");
  // The field has no V, so its default stands for the value, although its widget is still Off
  // until the Reset below.
  EXPECT_EQ(check->GetValue(), L"Yes");
  // V is a string here instead of a name and is read all the same.
  EXPECT_EQ(radio->GetValue(), L"Off");
  const auto states = [&] {
    std::string text;
    for (const auto& widget : radio->GetWidgets()) text += widget->GetAppearanceStateName() + " ";
    return text;
  };
  // Without a source widget all three are set: the one whose on-state equals the value is switched
  // on and the others go to Off.
  radio->SetValue(L"second", nullptr);
  EXPECT_EQ(states(), "Off second Off ");
  // What a Hide action asks of the form.
  EXPECT_EQ(form.Form().FindWidgetsOfField(L"radio").size(), 3u);
  EXPECT_EQ(form.Form().FindAnnotation(PDFObjectReference(11, 0)), radio->GetWidgets()[1]);
  // The source widget keeps its own state; the others follow.
  radio->GetWidgets()[2]->SetAppearanceStateName("third");
  radio->SetValue(L"third", radio->GetWidgets()[2]);
  EXPECT_EQ(states(), "Off Off third ");
  // No widget has this state, so all go off, yet the field keeps the value and the save writes it
  // as "/fourth".
  radio->SetValue(L"fourth", nullptr);
  EXPECT_EQ(states(), "Off Off Off ");
  EXPECT_EQ(radio->GetValue(), L"fourth");
  // A push button holds no value: the call changes nothing and does not mark the field for the
  // save.
  push->SetValue(L"Yes", nullptr);
  EXPECT_EQ(push->GetValue(), L"");
  EXPECT_FALSE(push->IsModified());
  // Marked so that the save writes the field anew; its empty V is then left out while FT stays.
  form.Field(L"bare")->SetModified(true);
  check->Reset();
  EXPECT_EQ(check->GetWidgets()[0]->GetAppearanceStateName(), "Yes");

  Document& saved = form.Resave();
  const PDFObjectDictionary& bare = ObjectOf(saved, 8);
  EXPECT_EQ(Entry(saved, bare, "FT"), "/Btn");
  EXPECT_EQ(Entry(saved, bare, "V"), "-");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 6), "V"), "/fourth");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 5), "V"), "/Yes");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 13), "AS"), "/Yes");
}

TEST(FormFieldCasesTest, ButtonStateNamesAreBytes) {
  // A state name that is no UTF-8: compared and written back byte for byte.
  Fixture form("/Fields [5 0 R]", "6 0 R",
               {{5, "<< /T (c) /FT /Btn /Kids [6 0 R] >>"},
                {6, FormTest::CheckWidget("caf#E9", "/Parent 5 0 R /AS /Off")},
                {99, FormTest::kAppearance}});
  ASSERT_TRUE(form.document);
  auto check = form.Field<ButtonFormField>(L"c");
  // In a PDF name #E9 stands for the single byte E9, which is not valid UTF-8 on its own.
  EXPECT_EQ(check->GetWidgets()[0]->GetOnStateName(), "caf\xE9");
  // The wide character has to become that one byte again. Encoded as UTF-8 it would be C3 A9,
  // match no on-state and leave the widget off.
  check->SetValue(L"caf\u00e9", nullptr);
  EXPECT_EQ(check->GetStateName(), "caf\xE9");
  EXPECT_EQ(check->GetWidgets()[0]->GetAppearanceStateName(), "caf\xE9");
  Document& saved = form.Resave();
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 5), "V"), "/caf\xE9");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 6), "AS"), "/caf\xE9");
}

// Opened without reading the page's annotations, which Fixture would do, so the field has no bound
// widget whose state could be set in memory. The save has to change AS in object 6 itself, or the
// file would show Yes for a field whose value is Off.
TEST(FormFieldCasesTest, ButtonWidgetsNoPageLoadedTakeTheStateOnSave) {
  KeloTest::ScratchFolder folder;
  auto document = FormTest::OpenBytes(folder / "in.pdf",
                                      FormTest::FormFile("/Fields [5 0 R]", "6 0 R",
                                                         {{5, "<< /T (c) /FT /Btn /V /Yes /DV /Off /Kids [6 0 R] >>"},
                                                          {6, FormTest::CheckWidget("Yes", "/Parent 5 0 R /AS /Yes")},
                                                          {99, FormTest::kAppearance}}));
  ASSERT_TRUE(document);
  // An empty list that excludes resets every field, here from Yes to the default Off.
  FormTest::FormOf(*document).ResetFields({}, false);
  ASSERT_TRUE(AnnotationTest::Save(*document, folder / "out.pdf"));
  auto saved = FormTest::Open(folder / "out.pdf");
  EXPECT_EQ(Entry(*saved, ObjectOf(*saved, 6), "AS"), "/Off");
  EXPECT_EQ(Entry(*saved, ObjectOf(*saved, 5), "V"), "/Off");
}

// A signer that adds its field to a page but not to Fields: with SigFlags saying signatures
// exist, an unlisted signature widget without a parent is a top-level field, unchanged until a
// save lists it. Other unlisted widgets stay out.
TEST(FormFieldCasesTest, UnlistedSignatureWidgetsOfAPageAreFields) {
  struct Case {
    const char* name;
    const char* flags;
    const char* widget;  // object 7, on the page beside the listed field 5
    const char* fields;  // full names after loading
    const char* written;  // Fields after a save
  };
  const Case cases[] = {
      {"signature", "/SigFlags 3", "/FT /Sig /T (Sig1)", "text Sig1 ", "[5R 7R]"},
      {"no SigFlags", "", "/FT /Sig /T (Sig1)", "text ", "[5R]"},
      {"with a parent", "/SigFlags 3", "/FT /Sig /T (Sig1) /Parent 8 0 R", "text ", "[5R]"},
      {"a text widget", "/SigFlags 3", "/FT /Tx /T (loose)", "text ", "[5R]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture form(std::string("/Fields [5 0 R] ") + c.flags, "5 0 R 7 0 R",
                 {{5, FormTest::Widget("/T (text) /FT /Tx /V (a)")},
                  {7, FormTest::Widget(c.widget)},
                  {8, "<< /T (outer) /FT /Sig >>"}});
    ASSERT_TRUE(form.document);
    std::string names;
    for (const auto& field : form.Form().GetFields()) {
      names += Common::WideToUtf8(field->GetFullName()) + " ";
      // Taking in the unlisted field must not mark it, or merely opening a document would give the
      // next save something to write.
      EXPECT_FALSE(field->IsModified());
    }
    EXPECT_EQ(names, c.fields);
    // A change to another field is enough: the form is written and Fields then lists object 7 as
    // well. In the row with a parent, object 8 is not in Fields either, so the widget stays out.
    form.Field(L"text")->SetValue(L"b", nullptr);
    Document& saved = form.Resave();
    EXPECT_EQ(FormEntry(saved, "Fields"), c.written);
  }
}

// --- Choices ---

TEST(FormFieldCasesTest, ChoiceOptionsValuesAndWidgets) {
  Fixture form("/Fields [5 0 R 6 0 R 7 0 R]", "10 0 R 11 0 R 12 0 R",
               {{5, "<< /T (combo) /FT /Ch /Ff 131072 /Opt [(a) [(b) (Bee)] null] /Kids [10 0 R] >>"},
                {6, "<< /T (list) /FT /Ch /Opt [(a) (b) (c)] /V (a) /I [1] /Kids [11 0 R 12 0 R] >>"},
                {7, "<< /T (multi) /FT /Ch /Ff 2097152 /Opt [(a) (b) (c)] /V [(a) (c)] /I [0 2] >>"},
                {10, FormTest::Widget("/Parent 5 0 R")},
                {11, FormTest::Widget("/Parent 6 0 R")},
                {12, FormTest::Widget("/Parent 6 0 R")}});
  ASSERT_TRUE(form.document);
  auto combo = form.Field<ChoiceFormField>(L"combo");
  auto list = form.Field<ChoiceFormField>(L"list");
  auto multi = form.Field<ChoiceFormField>(L"multi");
  // The null item counts as an option with empty texts, so the positions of the others hold; the
  // save writes it as an empty string.
  ASSERT_EQ(combo->GetOptionCount(), 3);
  EXPECT_EQ(combo->GetOption(1).exportValue, L"b");
  EXPECT_EQ(combo->GetOption(1).displayText, L"Bee");
  EXPECT_EQ(combo->GetOption(2).exportValue, L"");
  // The map is walked in key order, "Bee", "b", "typed", so the combo ends with "typed", the V
  // expected after the save. An export value shows its display text, a display text shows itself,
  // and a text that matches no option is shown as typed.
  const std::map<std::wstring, std::wstring> shown = {{L"b", L"Bee"}, {L"Bee", L"Bee"}, {L"typed", L"typed"}};
  for (const auto& [value, text] : shown) {
    combo->SetValue(value, nullptr);
    EXPECT_EQ(combo->GetWidgets()[0]->GetEditText(), text);
  }
  // I is read: it wins over the value until the value changes.
  EXPECT_EQ(list->GetSelectedIndex(), 1);
  list->SetValue(L"c", nullptr);
  EXPECT_EQ(list->GetWidgets()[0]->GetSelectedItem(), 2);
  EXPECT_EQ(list->GetWidgets()[1]->GetSelectedItem(), 2);
  // The scroll position is set on the source widget only; SetValue takes it over into the field,
  // and the save writes it as TI.
  list->GetWidgets()[0]->SetTopIndex(1);
  list->SetValue(L"nothing", list->GetWidgets()[0]);
  EXPECT_EQ(list->GetWidgets()[1]->GetSelectedItem(), -1);
  EXPECT_EQ(list->GetTopIndex(), 1);
  EXPECT_EQ(multi->GetValues(), (std::vector<std::wstring>{L"a", L"c"}));
  EXPECT_EQ(multi->GetSelectedIndices(), (std::vector<std::int32_t>{0, 2}));
  // The indices follow the values: b and c stand at 1 and 2, which the save writes as I.
  multi->SetValues({L"b", L"c"}, nullptr);

  Document& saved = form.Resave();
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 5), "Opt"), "[(a) [(b)(Bee)] ()]");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 5), "V"), "(typed)");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 6), "I"), "-");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 6), "TI"), "1");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 7), "V"), "[(b) (c)]");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 7), "I"), "[1 2]");
}

// --- Texts ---

TEST(FormFieldCasesTest, TextValuesAndWhatIsWritten) {
  Fixture form("/Fields [5 0 R 6 0 R 7 0 R 8 0 R]", "9 0 R",
               {{5, "<< /T (plain) /FT /Tx /DV (abc) /DS <41> /MaxLen 3 /Kids [9 0 R] >>"},
                {6, "<< /T (utf16) /FT /Tx /V <FEFF00E9> /DS (font: Helv) >>"},
                {7, "<< /T (secret) /FT /Tx /Ff 8192 /V (old) /DV (d) /RV (r) /Q 2 /DS (s) /MaxLen 9 >>"},
                {8,
                 "<< /T (kept) /FT /Tx /V (v) /Lock << /Action /All >> /SV << /Ff 1 >> "
                 "/AA << /U << /S /JavaScript /JS (u) >> >> >>"},
                {9, FormTest::Widget("/Parent 5 0 R")}});
  ASSERT_TRUE(form.document);
  auto plain = form.Field<TextFormField>(L"plain");
  // There is no V, so the default value is shown.
  EXPECT_EQ(plain->GetValue(), L"abc");
  // The bytes FE FF mark the string as UTF-16 with the high byte first, and 00E9 is the one
  // character after them.
  EXPECT_EQ(form.Field(L"utf16")->GetValue(), L"\u00e9");
  // Longer than the maximum length: kept in full.
  plain->SetValue(L"abcdef", nullptr);
  EXPECT_EQ(plain->GetValue(), L"abcdef");
  // Cleared so that the flag checked below can only come from Reset.
  plain->SetModified(false);
  plain->Reset();
  EXPECT_EQ(plain->GetWidgets()[0]->GetEditText(), L"abc");
  EXPECT_TRUE(plain->IsModified());
  form.Field(L"utf16")->SetModified(true);
  // Flag 8192 marks a password field. Neither the typed text nor the old V, DV and RV may reach
  // the file, hence the three dashes below, while Q, DS and MaxLen are written as before.
  form.Field(L"secret")->SetValue(L"typed", nullptr);
  form.Field(L"kept")->SetValue(L"new", nullptr);
  auto fresh = form.Form().CreateTextField(nullptr, 0);

  Document& saved = form.Resave();
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 5), "DS"), "-");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 5), "MaxLen"), "3");
  EXPECT_EQ(Entry(saved, ObjectOf(saved, 6), "DS"), "(font: Helv)");
  const PDFObjectDictionary& secret = ObjectOf(saved, 7);
  EXPECT_EQ(Entry(saved, secret, "V") + Entry(saved, secret, "DV") + Entry(saved, secret, "RV"), "---");
  EXPECT_EQ(Entry(saved, secret, "Q") + " " + Entry(saved, secret, "DS") + " " + Entry(saved, secret, "MaxLen"),
            "2 (s) 9");
  const PDFObjectDictionary& kept = ObjectOf(saved, 8);
  EXPECT_EQ(Entry(saved, kept, "V"), "(new)");
  // Lock, SV and the U action play no part in the new value, yet they have to survive when the
  // field's dictionary is written again.
  EXPECT_TRUE(kept.Get("Lock") && kept.Get("SV"));
  const PDFObject* actions = kept.Get("AA");
  ASSERT_TRUE(actions && actions->GetType() == EPOT_Dictionary);
  EXPECT_TRUE(static_cast<const PDFObjectDictionary*>(actions)->Get("U"));
  // The reference is asked for only after the save, because a new field has no object number
  // before it.
  const PDFObjectDictionary& created = ObjectOf(saved, fresh->FindReference()->GetNumber());
  EXPECT_EQ(Entry(saved, created, "T") + " " + Entry(saved, created, "MaxLen"), "(Text1) -");
}

// --- The form dictionary ---

TEST(FormFieldCasesTest, FormEntriesWrittenAndDropped) {
  Fixture form("/Fields [5 0 R] /NeedAppearances true /SigFlags 3 /DA (/Helv 0 Tf 0 g) /Q 1 /XFA [(x) 9 0 R]", "",
               {{5, "<< /T (s) /FT /Sig /V 6 0 R >>"}, {6, "<< /Type /Sig /Contents <00> >>"}, {9, "<< >>"}});
  ASSERT_TRUE(form.document);
  auto signature = form.Field<SignatureFormField>(L"s");
  ASSERT_TRUE(signature);
  // One byte of Contents is enough for the field to count as signed, even though this dictionary
  // has no ByteRange.
  EXPECT_FALSE(signature->IsUnsigned());
  // Marked so that the field is written again; its V must still point to the loaded signature
  // dictionary.
  signature->SetModified(true);
  Document& saved = form.Resave();
  EXPECT_EQ(FormEntry(saved, "NeedAppearances") + " " + FormEntry(saved, "SigFlags") + " " + FormEntry(saved, "Q"),
            "true 3 1");
  EXPECT_EQ(FormEntry(saved, "DA"), "(/Helv 0 Tf 0 g)");
  // XFA is the one entry of this form that a save leaves out.
  EXPECT_EQ(FormEntry(saved, "XFA"), "-");
  // Read through Get, because Entry would follow the reference and lose the number 6.
  const PDFObject* value = ObjectOf(saved, 5).Get("V");
  ASSERT_TRUE(value && value->GetType() == EPOT_Reference);
  EXPECT_EQ(static_cast<const PDFObjectReference*>(value)->GetNumber(), 6);
}

TEST(FormFieldCasesTest, DocumentWithoutFormKeepsItsCatalog) {
  KeloTest::ScratchFolder folder;
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  // Built by hand, because FormFile would put an AcroForm into the catalog.
  auto document = FormTest::OpenBytes(folder / "in.pdf", pdf.Bytes());
  ASSERT_TRUE(document);
  EXPECT_TRUE(FormTest::FormOf(*document).GetFields().empty());
  // The form object exists even without a form dictionary, but with no fields it has nothing to
  // write and returns null, so the catalog gains no AcroForm entry.
  EXPECT_EQ(FormTest::FormOf(*document).Save(), nullptr);
  ASSERT_TRUE(AnnotationTest::Save(*document, folder / "out.pdf"));
  auto saved = FormTest::Open(folder / "out.pdf");
  EXPECT_FALSE(saved->GetRoot()->acroForm);
}

}  // namespace
}  // namespace form_field_cases_test
}  // namespace Core
