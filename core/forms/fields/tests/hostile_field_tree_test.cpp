// Field trees that loop, nest without end or hold what no field is: the form loads, binds its
// widgets and saves each in bounded time and depth, and what it does not model stays in place.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/annots/annotations/widget_annotation.h"
#include "core/document/catalog/catalog.h"
#include "core/forms/fields/tests/form_documents.h"
#include "core/objects/file/pdf_file.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace hostile_field_tree_test {
namespace {

constexpr int kDeepChain = 100000;

// Builds objects 5 to 100004, each with the next as its only kid, and the leaf 100005, whose
// Parent is 4 + 100000 = 100004. Only the leaf has an FT and a Parent, so the links above it run
// downwards alone.
std::map<int, std::string> Chain() {
  std::map<int, std::string> objects;
  for (int i = 0; i < kDeepChain; ++i)
    objects[5 + i] = "<< /T (n" + std::to_string(i) + ") /Kids [" + std::to_string(6 + i) + " 0 R] >>";
  objects[5 + kDeepChain] = "<< /T (leaf) /FT /Tx /V (deep) /Parent " + std::to_string(4 + kDeepChain) + " 0 R >>";
  return objects;
}

// One hostile form as PDF source text, with the counts expected both after loading and after
// saving and reopening. savedFields may name more objects than were loaded: a skipped entry still
// has to survive the save.
struct Case {
  const char* name;
  std::string acroForm;
  std::string annots;
  std::map<int, std::string> objects;
  int topLevel;  // top-level fields loaded
  int fields;  // fields loaded, all levels
  std::vector<int> savedFields;  // the saved Fields array, by object number
  int boundWidgets;  // page widgets bound to a field
};

std::vector<Case> Cases() {
  // Some expectations traced: 5 listing itself counts once and still binds widget 6; 5 to 6 and
  // back to 5 gives two fields; widget 7 climbs 8, 9, 8 and never meets field 5, so it stays
  // unbound; the unknown FT in 6 is not loaded but remains in Fields.
  return {
      {"field listing itself",
       "/Fields [5 0 R]",
       "6 0 R",
       {{5, "<< /T (a) /FT /Tx /Kids [5 0 R 6 0 R] >>"}, {6, FormTest::Widget("/Parent 5 0 R")}},
       1,
       1,
       {5},
       1},
      {"Kids cycle A B A",
       "/Fields [5 0 R]",
       "",
       {{5, "<< /T (a) /Kids [6 0 R] >>"}, {6, "<< /T (b) /Kids [5 0 R] >>"}},
       1,
       2,
       {5},
       0},
      {"Parent cycle above a widget",
       "/Fields [5 0 R]",
       "7 0 R",
       {{5, "<< /T (a) /FT /Tx >>"},
        {7, FormTest::Widget("/Parent 8 0 R")},
        {8, "<< /T (p) /Parent 9 0 R >>"},
        {9, "<< /T (q) /Parent 8 0 R >>"}},
       1,
       1,
       {5},
       0},
      {"100000-deep Kids chain", "/Fields [5 0 R]", "", Chain(), 1, FormField::kMaxDepth + 1, {5}, 0},
      {"unknown FT beside a field",
       "/Fields [5 0 R 6 0 R]",
       "",
       {{5, "<< /T (a) /FT /Tx >>"}, {6, "<< /T (u) /FT /Xx >>"}},
       1,
       1,
       {5, 6},
       0},
      {"number in Fields", "/Fields [5 0 R 5 7]", "", {{5, "<< /T (a) /FT /Tx >>"}}, 1, 1, {5}, 0},
  };
}

// Counts the fields at all levels and sets depth to the deepest one, with top-level fields at 1
// and an empty form at 0. The walk has no guard against loops: it relies on the loaded tree being
// finite.
int CountFields(const AcroForm& form, int& depth) {
  int count = 0;
  depth = 0;
  // A std::function, because the lambda has to call itself by name.
  const std::function<void(const FormField&, int)> walk = [&](const FormField& field, int level) {
    ++count;
    depth = std::max(depth, level);
    for (const auto& kid : field.GetKids()) walk(*kid, level + 1);
  };
  for (const auto& field : form.GetFields()) walk(*field, 1);
  return count;
}

// Looks at page index 0 only, and counts the widgets that have a field.
int BoundWidgets(Document& document) {
  int bound = 0;
  for (const auto& annotation : AnnotationTest::ManagerOf(document, 0).GetWidgets())
    if (std::dynamic_pointer_cast<WidgetAnnotation>(annotation)->GetField()) ++bound;
  return bound;
}

// Reads the raw Fields array from the file's objects and not from the loaded form, so entries that
// the form does not model show up too. A missing entry or one that is no array gives an empty
// list.
std::vector<int> SavedFields(Document& document) {
  PDFFile& file = document.GetPDFFile();
  const PDFObjectDictionary* form = document.GetRoot()->acroForm->Get_Dictionary(&file);
  std::vector<int> numbers;
  const PDFObject* fields = form ? form->Get("Fields") : nullptr;
  fields = fields ? fields->Resolve(&file) : nullptr;
  if (!fields || fields->GetType() != EPOT_Array) return numbers;
  const auto& array = static_cast<const PDFObjectArray&>(*fields);
  // Only references are collected; direct entries such as the bare numbers 5 and 7 are passed
  // over.
  for (std::size_t i = 0; i < array.Size(); ++i)
    if (array.Get(i)->GetType() == EPOT_Reference)
      numbers.push_back(static_cast<const PDFObjectReference*>(array.Get(i))->GetNumber());
  return numbers;
}

// No case edits a value, so the modified flag is set by hand on the field and everything below it.
void MarkAll(FormField& field) {
  field.SetModified(true);
  for (const auto& kid : field.GetKids()) MarkAll(*kid);
}

TEST(HostileFieldTreeTest, LoadsBindsAndSavesInBoundedTimeAndDepth) {
  for (const Case& test : Cases()) {
    SCOPED_TRACE(test.name);
    KeloTest::ScratchFolder folder;
    auto document =
        FormTest::OpenBytes(folder / "in.pdf", FormTest::FormFile(test.acroForm, test.annots, test.objects));
    // A failed ASSERT ends the whole test, so the remaining cases do not run; a failed EXPECT lets
    // them go on.
    ASSERT_TRUE(document);
    AcroForm& form = FormTest::FormOf(*document);
    int depth = 0;
    EXPECT_EQ(static_cast<int>(form.GetFields().size()), test.topLevel);
    EXPECT_EQ(CountFields(form, depth), test.fields);
    // Levels count from 1 here, hence the + 1; the deep chain has one field per level, so its
    // count reaches this same limit.
    EXPECT_LE(depth, FormField::kMaxDepth + 1);
    EXPECT_EQ(BoundWidgets(*document), test.boundWidgets);
    for (const auto& field : form.GetFields()) MarkAll(*field);
    ASSERT_TRUE(AnnotationTest::Save(*document, folder / "out.pdf"));

    auto reopened = FormTest::Open(folder / "out.pdf");
    ASSERT_TRUE(reopened);
    // Compared as a vector, so the order of the entries has to survive as well.
    EXPECT_EQ(SavedFields(*reopened), test.savedFields);
    // The second load must give the same tree as the first, which shows that saving neither
    // dropped nor added fields.
    EXPECT_EQ(CountFields(FormTest::FormOf(*reopened), depth), test.fields);
    EXPECT_EQ(BoundWidgets(*reopened), test.boundWidgets);
  }
}

}  // namespace
}  // namespace hostile_field_tree_test
}  // namespace Core
