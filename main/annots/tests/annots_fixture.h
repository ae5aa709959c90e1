/*
 * Writes a small PDF to a scratch folder, loads it and wires a view, a host and the annotation
 * managers around it, so that a test can edit annotations and read what the managers asked for.
 * The constructor of AnnotatedView does the loading and wiring; the test then checks `loaded`,
 * calls Build() and looks annotations up by page and /NM. The host and the managers refer to each
 * other, and the host's plain pointers are set once both exist. An edit handed to the host is
 * counted and then passed on to the base class, so the document's history grows too.
 */
#pragma once
// A two-page document with notes in a reply thread and a group, a highlight, a square and two
// overlapping links, opened by the whole engine, and a window-less view over it whose annotation
// managers answer to a recording host.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/history/rollable_action.h"
#include "core/engine/engine_services.h"
#include "core/forms/fields/form_field.h"
#include "core/objects/model/pdf_objects.h"
#include "core/page/page/page.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/view/tests/fake_view.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace AnnotsTest {

// Object numbers of the fixture's annotations.
enum Object : int {
  // These repeat the numbers given to AddObject() in FixturePdf() and must change with them. The
  // caret, object 19, has no name here.
  kNoteA = 10,
  kPopupA = 11,
  kReplyB = 12,
  kReplyC = 13,
  kHighlight = 14,
  kLinkUri = 15,
  kLinkGoTo = 16,
  kSquare = 17,
  kGroupE = 18,
  kNoteF = 20
};

inline std::string FixturePdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R "
                "15 0 R 16 0 R 17 0 R 18 0 R 19 0 R] >>");
  pdf.AddObject(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [20 0 R] >>");
  pdf.AddObject(10,
                "<< /Type /Annot /Subtype /Text /Rect [100 700 120 720] /Popup 11 0 R /C [1 1 0] /T (Ann) /NM (A) "
                "/Contents (root) >>");
  pdf.AddObject(11, "<< /Type /Annot /Subtype /Popup /Rect [200 600 380 720] /Parent 10 0 R /Open false >>");
  pdf.AddObject(12, "<< /Type /Annot /Subtype /Text /Rect [130 700 150 720] /IRT 10 0 R /NM (B) >>");
  // Answers B and not A, which makes the thread two levels deep: A, B, C.
  pdf.AddObject(13, "<< /Type /Annot /Subtype /Text /Rect [160 700 180 720] /IRT 12 0 R /NM (C) >>");
  // The corners run top left, top right, bottom left, bottom right, not around the edge.
  pdf.AddObject(14,
                "<< /Type /Annot /Subtype /Highlight /Rect [100 500 300 520] /QuadPoints [100 520 300 520 100 500 "
                "300 500] /C [1 1 0] /NM (H) >>");
  pdf.AddObject(15,
                "<< /Type /Annot /Subtype /Link /Rect [100 300 300 340] /Border [0 0 1] /C [0 0 1] /A << /S /URI "
                "/URI (https://example.org/) >> /NM (L1) >>");
  // Shares x 250 to 300 and y 320 to 340 with L1, so a point such as (275, 330) lies in both
  // links. Its target is the second page, object 4.
  pdf.AddObject(16,
                "<< /Type /Annot /Subtype /Link /Rect [250 320 400 360] /Border [0 0 0] /Dest [4 0 R /XYZ 0 792 0] "
                "/NM (L2) >>");
  pdf.AddObject(17, "<< /Type /Annot /Subtype /Square /Rect [400 100 500 200] /C [1 0 0] /NM (S) >>");
  // /RT /Group ties E to A as a member of its group, where B, without /RT, is a reply.
  pdf.AddObject(18, "<< /Type /Annot /Subtype /Text /Rect [300 700 320 720] /IRT 10 0 R /RT /Group /NM (E) >>");
  pdf.AddObject(19, "<< /Type /Annot /Subtype /Caret /Rect [500 600 510 610] /C [0 0 1] /NM (K) >>");
  pdf.AddObject(20, "<< /Type /Annot /Subtype /Text /Rect [100 100 120 120] /NM (F) >>");
  pdf.AddXrefSection("/Size 21 /Root 1 0 R");
  return pdf.Bytes();
}

// Records what the managers ask of the program.
class RecordingHost : public Annots::GUIAnnotationHost {
 public:
  Core::Document* GetDocument() override { return document; }
  // Keeps only the number of actions in the tree, one entry a call.
  void RunActions(const Core::PDFActionTree& tree) override { ran.push_back(tree.GetActions().size()); }
  void GoToDestination(const Core::CPDF_Destination&) override { ++goTos; }
  // As a program without scripts: the text is stored.
  bool CommitFieldText(const std::shared_ptr<Core::FormField>& field, const std::wstring& text) override {
    field->SetValue(text, nullptr);
    return true;
  }
  void CalculateFields() override { ++calculations; }
  void FieldTextPending() override { ++pendingTexts; }
  void ShowWarning(const std::wstring& text) override { warnings.push_back(text); }
  // One flag answers for every permission; the number asked about is ignored.
  bool IsAllowed(int) override { return allowed; }
  // Counted, then recorded as a view without a controller records it.
  void RecordEdit(Core::Document& edited, std::unique_ptr<Core::RollableAction> step) override {
    ++recordedEdits;
    // Without this call the step would be counted but missing from the document's history.
    GUIAnnotationHost::RecordEdit(edited, std::move(step));
  }
  void RefreshCommentsPane() override { ++commentRefreshes; }
  void RefreshLinksPane() override { ++linkRefreshes; }
  void RefreshSignaturesPane() override {
    // Calling an empty std::function throws, and a test need not set this one.
    if (signaturesChanged) signaturesChanged();
  }
  std::shared_ptr<Annots::GUIAnnotation> FindGUIAnnotation(const Core::Annotation* annotation) override {
    // The host is made before the managers, so the pointer is null until AnnotatedView's
    // constructor sets it.
    return managers ? managers->Find(annotation) : nullptr;
  }
  std::shared_ptr<Annots::PopupNotePool> GetPopupPool() override { return pool; }

  // Neither this nor `managers` is owned: both point into the AnnotatedView and must not be used
  // after it is gone.
  Core::Document* document = nullptr;
  Annots::ViewAnnotationManagers* managers = nullptr;
  std::shared_ptr<Annots::PopupNotePool> pool;
  bool allowed = true;
  std::vector<std::size_t> ran;
  int goTos = 0;
  int calculations = 0;
  int pendingTexts = 0;
  std::vector<std::wstring> warnings;
  int recordedEdits = 0;
  int commentRefreshes = 0;
  int linkRefreshes = 0;
  std::function<void()> signaturesChanged;
};

// A window-less view whose edit tool or hand tool can be switched on.
class EditableView : public ViewTest::TestView {
 public:
  using TestView::TestView;
  bool IsEditTool() const override { return edit; }
  bool IsHandTool() const override { return hand; }
  bool edit = false;
  bool hand = false;
};

// The fixture opened, a view showing both pages, and the managers built once.
struct AnnotatedView {
  // The view takes its two pages from the fake document whatever `bytes` holds; the annotations
  // come from the real one.
  explicit AnnotatedView(const std::string& bytes = FixturePdf())
      : document(Core::EngineServices()),
        fakeDocument(std::make_shared<ViewTest::FakeDocument>(ViewTest::Letters(2))),
        controller(std::make_shared<ViewTest::FakeController>(fakeDocument)),
        view(controller),
        host(std::make_shared<RecordingHost>()),
        managers(host) {
    const auto path = folder / "annots.pdf";
    KeloTest::WriteFile(path, bytes);
    // A failed load is only noted here, so the test has to check `loaded` before it touches a
    // page.
    loaded = document.Load(path);
    host->document = &document;
    host->managers = &managers;
    // Tall enough for both pages.
    view.client = Math::Point(1000, 2000);
    view.Relayout();
  }

  void Build() {
    for (Annots::GUIAnnotationsManager* manager : All()) manager->Rebuild(view);
  }
  // Build() rebuilds just the managers listed here, in this order.
  std::vector<Annots::GUIAnnotationsManager*> All() {
    return {managers.link.get(), managers.text.get(),  managers.textMarkup.get(), managers.stamp.get(),
            managers.ink.get(),  managers.shape.get(), managers.caret.get()};
  }
  // The core annotation whose /NM is `name`, on page `page`.
  std::shared_ptr<Core::Annotation> CoreOf(int page, const std::string& name) {
    // `page` counts from 0 and must exist: note F is CoreOf(1, "F"). A page or manager of another
    // type throws std::bad_cast.
    auto& annotations =
        dynamic_cast<Core::AnnotationsManager&>(dynamic_cast<Core::Page&>(*document.GetPage(page)).GetAnnotations());
    for (const auto* list : {&annotations.GetLinks(), &annotations.GetMarkups(), &annotations.GetWidgets()})
      for (const auto& annotation : *list)
        if (annotation && annotation->GetName() == name) return annotation;
    return nullptr;
  }
  Annots::GUIAnnotation* Gui(int page, const std::string& name) {
    // The shared pointer from Find() ends with this statement, so the result lasts only as long as
    // something else, such as its manager, holds the object.
    return managers.Find(CoreOf(page, name).get()).get();
  }

  // The order of these members matters: the view is built from the controller and the managers
  // from the host. Destruction runs backwards, so the folder goes last, after the document loaded
  // from it.
  KeloTest::ScratchFolder folder;
  KeloTest::OpenDocument document;
  bool loaded = false;
  std::shared_ptr<ViewTest::FakeDocument> fakeDocument;
  std::shared_ptr<ViewTest::FakeController> controller;
  EditableView view;
  std::shared_ptr<RecordingHost> host;
  Annots::ViewAnnotationManagers managers;
};

}  // namespace AnnotsTest
