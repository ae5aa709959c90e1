// The per-page manager over small documents: families, kept entries, saving in place or as a
// rebuilt array, removal and its signals, reordering, the field binding and page unloading.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/tests/annotation_documents.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/annotations/widget_field_binding.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace annotations_manager_test {
namespace {

// Expectations compare the exact bytes Save writes, spacing included. The parameter is not const,
// so a caller holding a const object passes a Clone of it.
std::string Text(PDFObject& object) {
  CMemory_Output_Buffer out(64);
  object.Save(out);
  return out.GetString();
}

// The /Rect is part of every entry built here because a Square without one is kept as an unusable
// entry instead of becoming an annotation. Annot("Widget", "/F 2") ends in "/Rect [0 0 10 10] /F
// 2>>".
std::string Annot(const std::string& subtype, const std::string& extra = {}) {
  return "<< /Type /Annot /Subtype /" + subtype + " /Rect [0 0 10 10] " + extra + ">>";
}

// Page 3's /Annots is `annots`; objects 10 on are `objects`.
std::string Pdf(const std::string& annots, const std::vector<std::string>& objects) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots " + annots + " >>");
  // The shared array for tests that pass "4 0 R" as `annots`. It names six objects whatever the
  // number passed: with three objects, 13 to 15 are not defined, and the widget test still expects
  // just three widgets.
  pdf.AddObject(4, "[10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R]");
  for (std::size_t i = 0; i < objects.size(); ++i) pdf.AddObject(static_cast<int>(10 + i), objects[i]);
  // /Size is one above the highest number in use. Six objects take 10 to 15 and give /Size 16,
  // which is why the first object added by a test is expected as 16 0 R.
  pdf.AddXrefSection("/Size " + std::to_string(10 + objects.size()) + " /Root 1 0 R");
  return pdf.Bytes();
}

// Holds the open document for as long as a test uses the manager reference Open returned.
// document_ is declared after folder_ and is therefore destroyed first, while the folder its file
// lies in still exists.
class AnnotationsManagerTest : public ::testing::Test {
 protected:
  // Opening again replaces document_, so a manager reference from an earlier call must not be used
  // after it.
  AnnotationsManager& Open(const std::string& annots, const std::vector<std::string>& objects) {
    document_ = ::AnnotationTest::OpenBytes(folder_ / ("in" + std::to_string(++files_) + ".pdf"), Pdf(annots, objects));
    EXPECT_TRUE(document_);
    return ::AnnotationTest::ManagerOf(*document_, 0);
  }
  // The page's /Annots as the saved file holds it (resolved), after a save and reopening.
  std::string SavedAnnots() {
    // The counter is shared with Open, so a test that opens once and saves once uses in1.pdf and
    // out2.pdf, and saving does not write over the file being read.
    const auto path = folder_ / ("out" + std::to_string(++files_) + ".pdf");
    EXPECT_TRUE(::AnnotationTest::Save(*document_, path)) << document_->GetLastSaveError();
    auto reopened = ::AnnotationTest::Open(path);
    EXPECT_TRUE(reopened);
    if (!reopened) return {};
    PDFFile& file = reopened->GetPDFFile();
    // The page is looked up by the number Pdf gave it, which relies on saving to keep object
    // numbers.
    const PDFObject* page = file.LoadObjByRef(PDFObjectReference(3, 0));
    const PDFObject* annots = static_cast<const PDFObjectDictionary*>(page)->Get("Annots");
    // The reference is resolved first, so a shared array and a direct one compare alike. "none"
    // tells a page without /Annots from one with an empty array.
    return annots ? Text(*annots->Resolve(&file)->Clone()) : "none";
  }

  KeloTest::ScratchFolder folder_;
  int files_ = 0;
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

// Entry i becomes object 10 + i: the link is 10, the widgets 11, 13 and 14, the markups 12 and 15.
// The families are interleaved so that a change of order inside one family can be told from a
// change of places in the array.
const std::vector<std::string> kFamilies = {Annot("Link"),   Annot("Widget"), Annot("Square"),
                                            Annot("Widget"), Annot("Widget"), Annot("Caret")};

TEST_F(AnnotationsManagerTest, SortsByFamilyAndWritesNothingWhenNothingChanged) {
  AnnotationsManager& manager = Open("4 0 R", kFamilies);
  EXPECT_EQ(manager.GetLinks().size(), 1u);
  EXPECT_EQ(manager.GetWidgets().size(), 3u);
  EXPECT_EQ(manager.GetMarkups().size(), 2u);
  EXPECT_TRUE(manager.HasLinks());
  EXPECT_TRUE(manager.HasMarkups());
  // An array reached through a reference is answered with that same reference, so the page goes on
  // pointing at object 4.
  EXPECT_EQ(Text(*manager.Save(document_->GetPDFFile())), "4 0 R");
  EXPECT_EQ(SavedAnnots(), "[10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R]");
}

// The widgets 11, 13, 14 become 14, 13, 11 and are dealt out to the places widgets held, the
// second, fourth and fifth. The link and the markups do not move, and the new annotation, object
// 16, follows the last old entry.
TEST_F(AnnotationsManagerTest, ReorderedWidgetsFillTheirOwnPlacesAndAddedOnesGoLast) {
  AnnotationsManager& manager = Open("4 0 R", kFamilies);
  AnnotationsManager::List widgets = manager.GetWidgets();
  std::reverse(widgets.begin(), widgets.end());
  manager.SetWidgets(widgets);
  auto added = std::make_shared<Annotation>(document_->GetRepository().get(), Annotation::kOther);
  added->SetRect(Math::Rectangle(0, 5, 5, 0));
  manager.AddMarkup(added);
  EXPECT_EQ(SavedAnnots(), "[10 0 R 14 0 R 12 0 R 13 0 R 11 0 R 15 0 R 16 0 R]");
}

// Removal marks the link as deleted and leaves it in the list, so GetLinks still counts one while
// HasLinks looks for a live one. Only saving takes 10 0 R out of the array.
TEST_F(AnnotationsManagerTest, RemovingALinkSignalsAndDropsItsEntry) {
  AnnotationsManager& manager = Open("4 0 R", kFamilies);
  int signalled = 0;
  manager.ConnectLinksChanged([&] { ++signalled; });
  EXPECT_TRUE(manager.RemoveLink(manager.GetLinks()[0]));
  EXPECT_EQ(signalled, 1);
  EXPECT_FALSE(manager.HasLinks());
  EXPECT_TRUE(manager.IsModified());
  EXPECT_EQ(manager.GetLinks().size(), 1u) << "deleted, not removed";
  EXPECT_EQ(SavedAnnots(), "[11 0 R 12 0 R 13 0 R 14 0 R 15 0 R]");
}

TEST_F(AnnotationsManagerTest, ADirectArrayWhoseAnnotationsChangedButNotTheirSetStaysAsItIs) {
  AnnotationsManager& manager = Open("[10 0 R 11 0 R]", {Annot("Square"), Annot("Link")});
  // A link: a changed markup would bring a pop-up of its own into the array.
  manager.GetLinks()[0]->SetFlags(6);
  // Null means that the page's own /Annots value needs no replacement, since the array is direct
  // and names the same objects as before.
  EXPECT_EQ(manager.Save(document_->GetPDFFile()), nullptr);
  // The changed annotation is written all the same: the open file already gives object 11 with its
  // new /F before anything is saved to disk.
  const PDFObject* rewritten = document_->GetPDFFile().LoadObjByRef(PDFObjectReference(11, 0));
  EXPECT_EQ(Text(*static_cast<const PDFObjectDictionary*>(rewritten)->Get("F")->Clone()), "6");
  EXPECT_EQ(SavedAnnots(), "[10 0 R 11 0 R]");
}

// Only object 10 becomes an annotation. The number 5 and the references to 11, 12 and 13 are the
// four kept entries.
TEST_F(AnnotationsManagerTest, EntriesItCannotUseGoBackAsTheyWere) {
  // A number, a reference to a non-dictionary, an entry without Subtype, a Square without Rect.
  AnnotationsManager& manager =
      Open("[10 0 R 5 11 0 R 12 0 R 13 0 R]",
           {Annot("Square"), "[1 2]", "<< /Rect [0 0 1 1] >>", "<< /Type /Annot /Subtype /Square >>"});
  EXPECT_EQ(manager.GetMarkups().size(), 1u);
  EXPECT_EQ(manager.GetKeptEntryCount(), 4u);
  // Deleting the Square forces the array to be rebuilt. Without a change it would be left alone,
  // and the kept entries would come back without having been written by the manager.
  manager.GetMarkups()[0]->SetDeleted(true);
  EXPECT_EQ(SavedAnnots(), "[5 11 0 R 12 0 R 13 0 R]");
}

// Two parent and pop-up pairs differ in how the parent's kind is registered. Of the four entries
// one is a markup, one is among the others and one is kept; the fourth, the Square's pop-up 11, is
// counted nowhere because its parent writes it.
TEST_F(AnnotationsManagerTest, APopupWhoseParentWritesItIsLeftToTheParent) {
  AnnotationFactory factory = AnnotationFactory::Default();
  factory.Register(
      "Square",
      [](Repository* repository, const PDFObjectDictionary&) {
        return std::make_shared<Annotation>(repository, Annotation::kSquare);
      },
      true);
  // A manager of its own, apart from the page's, is needed to pass in the changed factory. The
  // factory is moved, so nothing can be registered afterwards.
  AnnotationsManager manager(std::make_shared<const AnnotationFactory>(std::move(factory)));
  auto document = ::AnnotationTest::OpenBytes(
      folder_ / "popups.pdf",
      Pdf("[10 0 R 11 0 R 12 0 R 13 0 R]", {Annot("Square", "/Popup 11 0 R"), Annot("Popup", "/Parent 10 0 R"),
                                            Annot("FreeText", "/Popup 13 0 R"), Annot("Popup", "/Parent 12 0 R")}));
  ASSERT_TRUE(document);
  const auto* annots = static_cast<const PDFObjectArray*>(
      document->GetPDFFile().LoadObjByRef(PDFObjectReference(3, 0)) != nullptr
          ? static_cast<const PDFObjectDictionary*>(document->GetPDFFile().LoadObjByRef(PDFObjectReference(3, 0)))
                ->Get("Annots")
          : nullptr);
  ASSERT_TRUE(annots);
  // The reference is null because the array stands directly in the page; the widget test below
  // passes one for its shared array.
  manager.Load(*annots, nullptr, *document);
  EXPECT_EQ(manager.GetMarkups().size(), 1u);
  EXPECT_EQ(manager.GetMarkups()[0]->GetKind(), Annotation::kSquare);
  EXPECT_EQ(manager.GetOthers().size(), 1u);
  EXPECT_EQ(manager.GetKeptEntryCount(), 1u) << "the free text's pop-up";
}

// A field with one ready widget, found under object number 11. For another number FindWidget gives
// null, which makes the manager ask CreateWidget, and `created` records each such call so that the
// test can compare pointers.
class FakeField : public IWidgetField {
 public:
  explicit FakeField(Repository* repository) : widget(std::make_shared<WidgetAnnotation>(repository)) {}
  std::shared_ptr<WidgetAnnotation> FindWidget(std::int32_t number) override { return number == 11 ? widget : nullptr; }
  std::shared_ptr<WidgetAnnotation> CreateWidget(const PDFObjectDictionary& dictionary,
                                                 const PDFObjectReference& reference) override {
    auto made = std::make_shared<WidgetAnnotation>(widget->GetReference() ? nullptr : nullptr);
    made->Load(dictionary, &reference);
    created.push_back(made);
    return made;
  }
  std::shared_ptr<WidgetAnnotation> widget;
  std::vector<std::shared_ptr<WidgetAnnotation>> created;
};

// Object 10 belongs to no field; each other widget belongs to the same one.
class FakeBinding : public IWidgetFieldBinding {
 public:
  explicit FakeBinding(std::shared_ptr<FakeField> field) : field_(std::move(field)) {}
  std::shared_ptr<IWidgetField> FindFieldOfWidget(const PDFObjectReference& widget) override {
    return widget.GetNumber() == 10 ? nullptr : field_;
  }

 private:
  std::shared_ptr<FakeField> field_;
};

// Takes the three ways a widget can come about: 10 has no field and is made by the manager, 11 is
// the instance the field already holds, and 12 is created by the field from the dictionary.
TEST_F(AnnotationsManagerTest, WidgetsComeFromTheFieldThatOwnsThem) {
  auto document = ::AnnotationTest::OpenBytes(
      folder_ / "widgets.pdf", Pdf("4 0 R", {Annot("Widget"), Annot("Widget"), Annot("Widget", "/F 2")}));
  ASSERT_TRUE(document);
  auto field = std::make_shared<FakeField>(document->GetRepository().get());
  FakeBinding binding(field);
  PDFFile& file = document->GetPDFFile();
  const auto* annots = static_cast<const PDFObjectArray*>(file.LoadObjByRef(PDFObjectReference(4, 0)));
  AnnotationsManager manager;
  const PDFObjectReference through(4, 0);
  manager.Load(*annots, &through, file, document->GetRepository().get(), &binding);
  ASSERT_EQ(manager.GetWidgets().size(), 3u);
  EXPECT_EQ(manager.GetWidgets()[0]->GetKind(), Annotation::kWidget) << "unbound";
  EXPECT_EQ(manager.GetWidgets()[1], field->widget) << "the field's own";
  ASSERT_EQ(field->created.size(), 1u);
  EXPECT_EQ(manager.GetWidgets()[2], field->created[0]);
  // The 2 comes from /F of object 12, which shows that the entry's dictionary was handed on to
  // CreateWidget.
  EXPECT_EQ(manager.GetWidgets()[2]->GetFlags(), 2);
}

TEST_F(AnnotationsManagerTest, UnloadingThePageAndLoadingItAgainGivesEachAnnotationOnce) {
  Open("4 0 R", kFamilies);
  Page& page = ::AnnotationTest::PageOf(*document_, 0);
  page.Load();
  page.Unload(true);
  page.Load();
  // The manager is fetched again after the reload, so the counts do not depend on a reference
  // taken before the page was unloaded.
  AnnotationsManager& manager = ::AnnotationTest::ManagerOf(*document_, 0);
  // Six is one for each entry of kFamilies. Lists that were filled a second time without being
  // emptied would give twelve.
  EXPECT_EQ(manager.GetLinks().size() + manager.GetWidgets().size() + manager.GetMarkups().size(), 6u);
  EXPECT_EQ(manager.GetOthers().size(), 0u);
}

}  // namespace
}  // namespace annotations_manager_test
}  // namespace Core
