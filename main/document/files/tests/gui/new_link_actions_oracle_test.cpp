// A link drawn with the link tool in the program's view gets its actions in the event-action
// dialog: "Go to a Page" hides the dialog while the target is clicked in the view, "Open a Web
// Page" asks for the address; closing the program meanwhile only gives the pick up; the link's
// Action row in the properties pane opens the same dialog. qpdf reads the saved copy's link.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/document/actions/pdf_action_tree.h"
#include "core/objects/write/save_context.h"
#include "graphics/smart_bitmap.h"
#include "main/controls/trees/tree_view.h"
#include "main/dialogs/actions/edit_uri_dialog.h"
#include "main/dialogs/actions/form_event_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/lists/properties_view.h"
#include "platform/ui/input_event.h"
#include "platform/ui/property_grid_window.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace new_link_actions_oracle_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using P = Dialogs::PDFActionControl;

// Two pages of 300 x 400 without annotations, so the first entry of a page's /Annots in a saved
// copy is the link the test drew.
std::string TwoPagesPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>");
  // Pages are objects 3 and 5, and each one's content is the next number: 4 and 6.
  for (const int page : {3, 5}) {
    pdf.AddObject(
        page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents " + std::to_string(page + 1) + " 0 R >>");
    // A blue square from 20 to 80 in both directions, clear of the link boxes that the tests draw
    // from 100 to 200 across.
    pdf.AddStream(page + 1, "", "0 0 1 rg 20 20 60 60 re f\n");
  }
  // /Size is the highest object number plus one: objects 1 to 6 give 7.
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  return pdf.Bytes();
}

// Sends one mouse event to the view at a point given in page units on a 0-based page. The point is
// converted with the layout of this moment, so after a scroll or a change of zoom the callers run
// Relayout and ProcessEvents first.
void Mouse(View::DocumentView& view, Platform::Ui::InputKind kind, int page, const Math::Point& at) {
  const Math::Point p = view.PageToView(page, at, true);
  Platform::Ui::InputEvent event;
  event.kind = kind;
  event.position = {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
  // A move carries no button, even in the middle of a drag; the view has to remember the press
  // itself.
  if (kind != Platform::Ui::InputKind::MouseMove) event.button = Platform::Ui::MouseButton::Left;
  view.OnInput(event);
}

TEST(NewLinkActionsOracleTest, ANewLinkGoesToAPickedPageAndOpensAnAddress) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  KeloTest::WriteFile(program.scratch / "two.pdf", TwoPagesPdf());
  ASSERT_TRUE(program.Open(program.scratch / "two.pdf"));
  View::DocumentView& view = program.binding->GetView();
  view.SetLayout(View::PageManager::kContinuous);
  // The fitting of the view in which the target is picked shapes the saved destination: /FitV is
  // expected here, /FitH under kFitWidth and /XYZ under kActualSize in later tests.
  view.SetFitting(View::PageManager::kFitPage, true);
  view.Relayout();
  KeloTest::ProcessEvents();

  KeloTest::ScriptedResponder responder;
  // Start values that the checks after the drawing reject, so a dialog that never opened cannot
  // pass unnoticed.
  int toolWhilePicking = -1;
  bool hiddenWhilePicking = false;
  // Queued before the link is drawn, because the dialog opens as the result of the drawing and the
  // script has to be ready for it. Everything in here runs while that dialog is open.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // The cast to a reference throws when some other dialog opened, so the script never acts on
    // the wrong one.
    auto& dialog = dynamic_cast<Dialogs::FormEventDialog&>(d);
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Action");
    P& page = dialog.GetActionControl();
    page.SelectItem(P::kKinds, P::kPage);
    page.UpdateButtons();
    // Closing the program while the target is picked gives the pick up and keeps everything open.
    page.Click(P::kAdd);
    // A failed ASSERT leaves just this callback; the test body goes on, which is why the results
    // are checked again after the drawing.
    ASSERT_TRUE(dialog.IsSuspended());
    // Close returns false because it ends the pick instead of the program: the dialog is back, the
    // edit tool is set and no action was added.
    EXPECT_FALSE(program.Frame().Window().Close());
    EXPECT_FALSE(dialog.IsSuspended());
    EXPECT_EQ(view.GetTool(), View::DocumentView::kEdit);
    EXPECT_TRUE(dialog.GetActionControl().GetActionTree()->IsEmpty());
    // Starts the pick again from an empty tree, so the picked page becomes the first action of the
    // link.
    page.Click(P::kAdd);
    // Noted while the pick is running and compared after the drawing, when the tool has changed
    // back.
    toolWhilePicking = view.GetTool();
    hiddenWhilePicking = dialog.IsSuspended();
    // The target: a point of the first page, scrolled to and clicked with the destination tool.
    view.GoToPage(1);
    view.Relayout();
    KeloTest::ProcessEvents();
    Mouse(view, Platform::Ui::InputKind::MouseMove, 0, {150, 300});
    Mouse(view, Platform::Ui::InputKind::ButtonDown, 0, {150, 300});
    Mouse(view, Platform::Ui::InputKind::ButtonUp, 0, {150, 300});
    // The pick ends within the release itself; no events are processed between the two.
    EXPECT_FALSE(dialog.IsSuspended()) << "the dialog is back after the pick";
    page.SelectItem(P::kKinds, P::kWebPage);
    page.UpdateButtons();
    // The address dialog opens inside the click on Add below, so its answer must be queued before
    // that click.
    responder.Dialog([](Platform::Ui::Dialog& uri) {
      uri.SetItemText(Dialogs::EditURIDialog::kAddress, L"https://example.org/");
      uri.Click(Ok);
    });
    page.Click(P::kAdd);
    // Cancel closes the dialog without taking back what was added: both actions are expected in
    // the saved file.
    d.Click(Cancel);
  });
  // The link tool: a box drawn on the second page.
  view.GoToPage(2);
  view.Relayout();
  KeloTest::ProcessEvents();
  // Chosen after the scroll to page 2. GoToPage counts from 1 and Mouse from 0, so the box is
  // drawn on page index 1.
  view.SetTool(View::DocumentView::kLink);
  Mouse(view, Platform::Ui::InputKind::MouseMove, 1, {100, 300});
  Mouse(view, Platform::Ui::InputKind::ButtonDown, 1, {100, 300});
  Mouse(view, Platform::Ui::InputKind::MouseMove, 1, {150, 250});
  Mouse(view, Platform::Ui::InputKind::MouseMove, 1, {200, 200});
  // The release completes the box from (100, 300) to (200, 200) and leads to the scripted dialog,
  // which has finished once the events are processed.
  Mouse(view, Platform::Ui::InputKind::ButtonUp, 1, {200, 200});
  KeloTest::ProcessEvents();
  // Zero means that each scripted dialog was really shown; an answer left over would show that one
  // never opened.
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(toolWhilePicking, View::DocumentView::kPickDestination);
  EXPECT_TRUE(hiddenWhilePicking);
  EXPECT_EQ(view.GetTool(), View::DocumentView::kEdit);

  const auto saved = program.scratch / "linked.pdf";
  Core::SaveContext context;
  // Written to a second file, so that qpdf reads what the program saves and not the file the test
  // built.
  program.document->SaveTo(saved, false, context);
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(saved);
  ASSERT_FALSE(objects.is_null());
  // The second page's link: a GoTo to the first page at the clicked point, then the address.
  const auto value = [&](const KeloTest::Json& entry) -> const KeloTest::Json& {
    // A string such as "7 0 R" is looked up under "obj:7 0 R", which has to exist in the report;
    // other values are returned as they are. The result refers into `objects`.
    if (entry.is_string() && entry.get<std::string>().ends_with(" R"))
      return objects["obj:" + entry.get<std::string>()]["value"];
    return entry;
  };
  const KeloTest::Json& pages = value(value(objects["trailer"]["value"]["/Root"])["/Pages"]);
  // Kept as the unresolved reference, since a destination inside the same file names its page that
  // way.
  const std::string first = pages["/Kids"][0].get<std::string>();
  const KeloTest::Json& second = value(pages["/Kids"][1]);
  ASSERT_TRUE(second.contains("/Annots"));
  const KeloTest::Json& link = value(value(second["/Annots"])[0]);
  EXPECT_EQ(link["/Subtype"], "/Link");
  const KeloTest::Json& goTo = value(link["/A"]);
  EXPECT_EQ(goTo["/S"], "/GoTo");
  const KeloTest::Json& destination = value(goTo["/D"]);
  EXPECT_EQ(destination[0], first);
  // The view fits the whole page: so does the target.
  EXPECT_EQ(destination[1], "/FitV");
  // The second action hangs on the first through /Next, in the order in which they were added.
  const KeloTest::Json& next = value(goTo["/Next"]);
  EXPECT_EQ(next["/S"], "/URI");
  // The "u:" is qpdf's mark for a text string and no part of the address.
  EXPECT_EQ(next["/URI"], "u:https://example.org/");
}

// The program's one picker: a pick begun for a link of one document ends with a click in another
// document's view, which the pick follows when that window is made active; the link then goes to
// that file's page at the clicked point and zoom.
TEST(NewLinkActionsOracleTest, APickInAnotherDocumentsViewMakesAGoToR) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  KeloTest::WriteFile(program.scratch / "source.pdf", TwoPagesPdf());
  KeloTest::WriteFile(program.scratch / "target.pdf", TwoPagesPdf());
  ASSERT_TRUE(program.Open(program.scratch / "source.pdf"));
  Platform::Ui::DocumentArea& windows = program.Frame().Window().Documents();
  // Remembered now, because opening the second file changes which window is active.
  Platform::Ui::ChildFrame* sourceWindow = windows.Active();
  View::DocumentView& source = program.binding->GetView();
  {
    KeloTest::ScriptedResponder responder;
    // The answer to the open dialog that Ctrl+O brings up; it must be queued before the key is
    // pressed.
    responder.FileDialog({program.scratch / "target.pdf"});
    KeloTest::PressKeyWith(program.Frame().Window(), KeloTest::ToolkitKeyOfLetter('O'),
                           Platform::Ui::Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  Platform::Ui::ChildFrame* targetWindow = windows.Active();
  // program.binding still belongs to the first document, so the second one's binding is taken from
  // the view ports of the window that is now active.
  auto* targetBinding = dynamic_cast<Documents::DocumentViewBinding*>(program.Frame().GetActiveViewPorts().tools);
  ASSERT_NE(targetBinding, nullptr);
  ASSERT_NE(targetBinding, program.binding);
  View::DocumentView& target = targetBinding->GetView();
  target.SetLayout(View::PageManager::kContinuous);
  // A different fitting from the source view's, so the zoom in the saved destination shows that it
  // came from the view that was clicked.
  target.SetFitting(View::PageManager::kActualSize, true);
  target.Relayout();
  // The link is drawn in the source document, so its window has to be the active one again.
  windows.Activate(sourceWindow);
  KeloTest::ProcessEvents();
  source.SetLayout(View::PageManager::kContinuous);
  source.SetFitting(View::PageManager::kFitPage, true);
  source.Relayout();
  KeloTest::ProcessEvents();

  KeloTest::ScriptedResponder responder;
  // The tool of each view at three moments of the script. They are checked after it has run; -1
  // stands for a moment that was never reached.
  int sourceTool = -1, targetTool = -1, targetToolBack = -1;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    auto& dialog = dynamic_cast<Dialogs::FormEventDialog&>(d);
    P& page = dialog.GetActionControl();
    page.SelectItem(P::kKinds, P::kPage);
    page.UpdateButtons();
    page.Click(P::kAdd);
    ASSERT_TRUE(dialog.IsSuspended());
    // Read before the other window is activated, while the pick still belongs to the source view.
    sourceTool = source.GetTool();
    // The other document's window made active takes the destination tool.
    windows.Activate(targetWindow);
    KeloTest::ProcessEvents();
    targetTool = target.GetTool();
    target.GoToPage(2);
    target.Relayout();
    KeloTest::ProcessEvents();
    // Page index 1 at (120, 250): the same numbers are looked for in the saved destination.
    Mouse(target, Platform::Ui::InputKind::MouseMove, 1, {120, 250});
    Mouse(target, Platform::Ui::InputKind::ButtonDown, 1, {120, 250});
    Mouse(target, Platform::Ui::InputKind::ButtonUp, 1, {120, 250});
    EXPECT_FALSE(dialog.IsSuspended()) << "the dialog is back after the pick";
    // Ending the pick in one view resets the tool in both.
    EXPECT_EQ(source.GetTool(), View::DocumentView::kEdit);
    EXPECT_EQ(target.GetTool(), View::DocumentView::kEdit);
    // Once the pick is over, activation leaves the tool alone.
    windows.Activate(sourceWindow);
    windows.Activate(targetWindow);
    KeloTest::ProcessEvents();
    // Taken after the target window was left and entered again, which during a pick would have set
    // the destination tool.
    targetToolBack = target.GetTool();
    // The dialog belongs to a link of the source document, so that window is made active before
    // the dialog is closed.
    windows.Activate(sourceWindow);
    KeloTest::ProcessEvents();
    d.Click(Cancel);
  });
  source.SetTool(View::DocumentView::kLink);
  Mouse(source, Platform::Ui::InputKind::MouseMove, 0, {100, 300});
  Mouse(source, Platform::Ui::InputKind::ButtonDown, 0, {100, 300});
  Mouse(source, Platform::Ui::InputKind::MouseMove, 0, {150, 250});
  Mouse(source, Platform::Ui::InputKind::MouseMove, 0, {200, 200});
  // The release ends the box and brings up the scripted dialog, which then drives both windows.
  Mouse(source, Platform::Ui::InputKind::ButtonUp, 0, {200, 200});
  KeloTest::ProcessEvents();
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(sourceTool, View::DocumentView::kPickDestination);
  EXPECT_EQ(targetTool, View::DocumentView::kPickDestination);
  EXPECT_EQ(targetToolBack, View::DocumentView::kEdit);
  // GetZoom is a percentage while a destination holds a factor: 100 becomes 1.0.
  const float zoom = target.GetZoom() / 100.0f;

  const auto saved = program.scratch / "linked.pdf";
  Core::SaveContext context;
  program.document->SaveTo(saved, false, context);
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(saved);
  ASSERT_FALSE(objects.is_null());
  const auto value = [&](const KeloTest::Json& entry) -> const KeloTest::Json& {
    if (entry.is_string() && entry.get<std::string>().ends_with(" R"))
      return objects["obj:" + entry.get<std::string>()]["value"];
    return entry;
  };
  const KeloTest::Json& pages = value(value(objects["trailer"]["value"]["/Root"])["/Pages"]);
  const KeloTest::Json& first = value(pages["/Kids"][0]);
  ASSERT_TRUE(first.contains("/Annots"));
  const KeloTest::Json& link = value(value(first["/Annots"])[0]);
  EXPECT_EQ(link["/Subtype"], "/Link");
  const KeloTest::Json& goToR = value(link["/A"]);
  EXPECT_EQ(goToR["/S"], "/GoToR");
  // One click makes one action; switching windows during the pick must not add another.
  EXPECT_FALSE(goToR.contains("/Next"));
  // The other file's second page by its number, at the clicked point and the view's zoom.
  const KeloTest::Json& destination = value(goToR["/D"]);
  // A page of another file is given by its 0-based number, as its reference would mean nothing
  // here: 1 is the second page.
  EXPECT_EQ(destination[0], 1);
  EXPECT_EQ(destination[1], "/XYZ");
  // The click falls on a whole pixel, so the point read back can differ slightly from the one
  // asked for; 1.5 units allow for that rounding.
  EXPECT_NEAR(destination[2].get<double>(), 120, 1.5);
  EXPECT_NEAR(destination[3].get<double>(), 250, 1.5);
  EXPECT_NEAR(destination[4].get<double>(), zoom, 0.01);
  const KeloTest::Json& file = value(goToR["/F"]);
  // /F is either the name itself or a file specification whose own /F is the name; both forms are
  // accepted.
  const std::string name = file.is_string() ? file.get<std::string>() : value(file["/F"]).get<std::string>();
  // Only the file's name is looked for, so the test does not depend on how the folder is written.
  EXPECT_NE(name.find("target.pdf"), std::string::npos) << name;
}

// A target is never picked in a document that has no file of its own (a new or converted one):
// the click asks to save it first. No, or a Save As given up, adds nothing and the pick goes on;
// Yes with a name saves it there, and the pick ends with a target in that file.
TEST(NewLinkActionsOracleTest, APickInANeverSavedDocumentSavesItFirst) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  KeloTest::WriteFile(program.scratch / "source.pdf", TwoPagesPdf());
  KeloTest::WriteFile(program.scratch / "target.pdf", TwoPagesPdf());
  ASSERT_TRUE(program.Open(program.scratch / "source.pdf"));
  Platform::Ui::DocumentArea& windows = program.Frame().Window().Documents();
  Platform::Ui::ChildFrame* sourceWindow = windows.Active();
  View::DocumentView& source = program.binding->GetView();
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({program.scratch / "target.pdf"});
    KeloTest::PressKeyWith(program.Frame().Window(), KeloTest::ToolkitKeyOfLetter('O'),
                           Platform::Ui::Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  Platform::Ui::ChildFrame* targetWindow = windows.Active();
  auto* targetBinding = dynamic_cast<Documents::DocumentViewBinding*>(program.Frame().GetActiveViewPorts().tools);
  ASSERT_NE(targetBinding, nullptr);
  ASSERT_NE(targetBinding, program.binding);
  // The other document as a new one is: its pages read from a file that is not its own.
  auto* unsaved = dynamic_cast<Documents::PDFDocument*>(targetBinding->GetCoreDocument());
  ASSERT_NE(unsaved, nullptr);
  // The pages stay loaded; only the link to the file on disk is taken away, which is the state
  // that HasNoPath reports.
  unsaved->SetPathName({});
  unsaved->SetUnsavedNew(true);
  View::DocumentView& target = targetBinding->GetView();
  target.SetLayout(View::PageManager::kContinuous);
  target.SetFitting(View::PageManager::kActualSize, true);
  target.Relayout();
  windows.Activate(sourceWindow);
  KeloTest::ProcessEvents();

  // Not the name the pages were read from, so the saved link can show that it points to the newly
  // saved file.
  const auto named = program.scratch / "named target.pdf";
  KeloTest::ScriptedResponder responder;
  // Filled by the "No" case and compared after the dialog has closed.
  std::wstring question;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    auto& dialog = dynamic_cast<Dialogs::FormEventDialog&>(d);
    P& page = dialog.GetActionControl();
    page.SelectItem(P::kKinds, P::kPage);
    page.UpdateButtons();
    page.Click(P::kAdd);
    ASSERT_TRUE(dialog.IsSuspended());
    windows.Activate(targetWindow);
    KeloTest::ProcessEvents();
    target.GoToPage(2);
    target.Relayout();
    KeloTest::ProcessEvents();
    // Tries to pick the same point each time, so the cases differ only in how the questions are
    // answered.
    const auto click = [&] {
      Mouse(target, Platform::Ui::InputKind::MouseMove, 1, {120, 250});
      Mouse(target, Platform::Ui::InputKind::ButtonDown, 1, {120, 250});
      Mouse(target, Platform::Ui::InputKind::ButtonUp, 1, {120, 250});
    };
    const auto no = [](Platform::Ui::Dialog& box) { box.Click(Message::Id::No); };
    const auto yes = [](Platform::Ui::Dialog& box) { box.Click(Message::Id::Yes); };
    // `answers` queues the replies for the dialogs that one click raises; `added` tells whether
    // that click ends the pick with a target.
    struct Case {
      const char* name;
      std::function<void()> answers;
      bool added;
    };
    // The order matters, because all cases share one pick. The first two must leave it running for
    // the next; the last ends it and gives the document a file, after which there would be nothing
    // left to ask.
    const Case cases[] = {
        {"No",
         [&] {
           responder.Dialog([&](Platform::Ui::Dialog& box) {
             question = dynamic_cast<Message::Dialog&>(box).Text();
             no(box);
           });
         },
         false},
        {"Yes, then Save As given up", [&] { responder.Dialog(yes).FileDialog({}); }, false},
        // The progress dialog of the save ends by itself.
        {"Yes with a name", [&] { responder.Dialog(yes).FileDialog({named}).Dialog([](Platform::Ui::Dialog&) {}); },
         true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Queued before the click, since the question is answered while the click is being handled.
      c.answers();
      click();
      // Checked for each case, so an answer that was not used cannot slip into the next one.
      EXPECT_EQ(responder.Remaining(), 0u);
      // "No" expects a hidden dialog, an empty tree and the destination tool; "Yes with a name"
      // expects the dialog back, one action in the tree and the edit tool.
      EXPECT_EQ(dialog.IsSuspended(), !c.added);
      EXPECT_EQ(dialog.GetActionControl().GetActionTree()->IsEmpty(), !c.added);
      EXPECT_EQ(target.GetTool(), c.added ? View::DocumentView::kEdit : View::DocumentView::kPickDestination);
    }
    // The save gave the document a path, so a further pick in it would count as one in a saved
    // file.
    EXPECT_FALSE(unsaved->HasNoPath());
    windows.Activate(sourceWindow);
    KeloTest::ProcessEvents();
    d.Click(Cancel);
  });
  source.SetTool(View::DocumentView::kLink);
  Mouse(source, Platform::Ui::InputKind::MouseMove, 0, {100, 300});
  Mouse(source, Platform::Ui::InputKind::ButtonDown, 0, {100, 300});
  Mouse(source, Platform::Ui::InputKind::MouseMove, 0, {150, 250});
  Mouse(source, Platform::Ui::InputKind::MouseMove, 0, {200, 200});
  Mouse(source, Platform::Ui::InputKind::ButtonUp, 0, {200, 200});
  KeloTest::ProcessEvents();
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(question, L"This document needs to be saved. Do you want to save it?");
  // The file named in the Save As must be a sound PDF by itself, apart from the document that
  // holds the link.
  EXPECT_TRUE(KeloTest::QpdfCheck(named));

  const auto saved = program.scratch / "linked.pdf";
  Core::SaveContext context;
  program.document->SaveTo(saved, false, context);
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(saved);
  ASSERT_FALSE(objects.is_null());
  const auto value = [&](const KeloTest::Json& entry) -> const KeloTest::Json& {
    if (entry.is_string() && entry.get<std::string>().ends_with(" R"))
      return objects["obj:" + entry.get<std::string>()]["value"];
    return entry;
  };
  const KeloTest::Json& pages = value(value(objects["trailer"]["value"]["/Root"])["/Pages"]);
  const KeloTest::Json& first = value(pages["/Kids"][0]);
  ASSERT_TRUE(first.contains("/Annots"));
  // From the inside out: the page's annotation array, its first entry, and that link's action,
  // each of which may be a reference.
  const KeloTest::Json& goToR = value(value(value(first["/Annots"])[0])["/A"]);
  EXPECT_EQ(goToR["/S"], "/GoToR");
  // The two clicks that were turned down must leave no trace in the chain of actions.
  EXPECT_FALSE(goToR.contains("/Next")) << "one target only";
  const KeloTest::Json& file = value(goToR["/F"]);
  const std::string name = file.is_string() ? file.get<std::string>() : value(file["/F"]).get<std::string>();
  // "target.pdf" alone would also match the old name, so the full new name is looked for.
  EXPECT_NE(name.find("named target.pdf"), std::string::npos) << name;
}

// The link's own document never saved: Yes saves it (with the new link) and the target is a page
// of it.
TEST(NewLinkActionsOracleTest, APickInTheLinksOwnNeverSavedDocumentSavesItFirst) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  KeloTest::WriteFile(program.scratch / "two.pdf", TwoPagesPdf());
  ASSERT_TRUE(program.Open(program.scratch / "two.pdf"));
  // The document that holds the link is itself put into the state without a file, so the save
  // happens while its own link is being edited.
  program.document->SetPathName({});
  program.document->SetUnsavedNew(true);
  View::DocumentView& view = program.binding->GetView();
  view.SetLayout(View::PageManager::kContinuous);
  // Fitting the width, unlike the tests before, is what makes the expected destination /FitH.
  view.SetFitting(View::PageManager::kFitWidth, true);
  view.Relayout();
  KeloTest::ProcessEvents();

  const auto named = program.scratch / "first save.pdf";
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    auto& dialog = dynamic_cast<Dialogs::FormEventDialog&>(d);
    P& page = dialog.GetActionControl();
    page.SelectItem(P::kKinds, P::kPage);
    page.UpdateButtons();
    page.Click(P::kAdd);
    ASSERT_TRUE(dialog.IsSuspended());
    view.GoToPage(1);
    view.Relayout();
    KeloTest::ProcessEvents();
    // Three replies in the order they are needed: the question, the name for the file, and the
    // progress dialog, which closes without a click.
    responder.Dialog([](Platform::Ui::Dialog& box) { box.Click(Message::Id::Yes); })
        .FileDialog({named})
        .Dialog([](Platform::Ui::Dialog&) {});
    Mouse(view, Platform::Ui::InputKind::MouseMove, 0, {150, 300});
    Mouse(view, Platform::Ui::InputKind::ButtonDown, 0, {150, 300});
    Mouse(view, Platform::Ui::InputKind::ButtonUp, 0, {150, 300});
    // The save ran inside this click and must not end the pick early or leave the dialog hidden.
    EXPECT_FALSE(dialog.IsSuspended()) << "the dialog is back after the pick";
    EXPECT_FALSE(dialog.GetActionControl().GetActionTree()->IsEmpty());
    d.Click(Cancel);
  });
  // The link goes on the second page and the target on the first, so the two cannot be mistaken
  // for each other in the saved file.
  view.GoToPage(2);
  view.Relayout();
  KeloTest::ProcessEvents();
  view.SetTool(View::DocumentView::kLink);
  Mouse(view, Platform::Ui::InputKind::MouseMove, 1, {100, 300});
  Mouse(view, Platform::Ui::InputKind::ButtonDown, 1, {100, 300});
  Mouse(view, Platform::Ui::InputKind::MouseMove, 1, {150, 250});
  Mouse(view, Platform::Ui::InputKind::MouseMove, 1, {200, 200});
  Mouse(view, Platform::Ui::InputKind::ButtonUp, 1, {200, 200});
  KeloTest::ProcessEvents();
  EXPECT_EQ(responder.Remaining(), 0u);
  // The document now counts as the saved file, which is why the target can be a page of the same
  // document.
  EXPECT_EQ(program.document->GetPathName(), named);
  EXPECT_TRUE(KeloTest::QpdfCheck(named));

  const auto saved = program.scratch / "linked.pdf";
  Core::SaveContext context;
  // Saved once more under another name, because the first save happened before the action was
  // added to the link.
  program.document->SaveTo(saved, false, context);
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(saved);
  ASSERT_FALSE(objects.is_null());
  const auto value = [&](const KeloTest::Json& entry) -> const KeloTest::Json& {
    if (entry.is_string() && entry.get<std::string>().ends_with(" R"))
      return objects["obj:" + entry.get<std::string>()]["value"];
    return entry;
  };
  const KeloTest::Json& pages = value(value(objects["trailer"]["value"]["/Root"])["/Pages"]);
  const KeloTest::Json& second = value(pages["/Kids"][1]);
  ASSERT_TRUE(second.contains("/Annots"));
  const KeloTest::Json& goTo = value(value(value(second["/Annots"])[0])["/A"]);
  // /GoTo and not /GoToR: although the document got its file during the pick, the target stays
  // inside it.
  EXPECT_EQ(goTo["/S"], "/GoTo");
  const KeloTest::Json& destination = value(goTo["/D"]);
  // Both sides are references, so this compares the identity of the page and not its content.
  EXPECT_EQ(destination[0], pages["/Kids"][0]);
  EXPECT_EQ(destination[1], "/FitH");
}

// The selected link's Action row in the properties pane opens the same dialog over the link's
// actions; an address added there is the saved link's action, as qpdf reads it.
TEST(NewLinkActionsOracleTest, TheActionRowOfTheSelectedLinkEditsItsActions) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  KeloTest::WriteFile(program.scratch / "two.pdf", TwoPagesPdf());
  ASSERT_TRUE(program.Open(program.scratch / "two.pdf"));
  View::DocumentView& view = program.binding->GetView();
  view.SetFitting(View::PageManager::kFitPage, true);
  view.GoToPage(1);
  view.Relayout();
  KeloTest::ProcessEvents();
  {
    // A new link, its dialog closed at once: selected, without actions.
    KeloTest::ScriptedResponder responder;
    // Drawing a link opens its dialog; closing it without adding anything leaves the link with no
    // actions, which is the starting point here.
    responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Cancel); });
    view.SetTool(View::DocumentView::kLink);
    Mouse(view, Platform::Ui::InputKind::MouseMove, 0, {100, 300});
    Mouse(view, Platform::Ui::InputKind::ButtonDown, 0, {100, 300});
    Mouse(view, Platform::Ui::InputKind::MouseMove, 0, {200, 200});
    Mouse(view, Platform::Ui::InputKind::ButtonUp, 0, {200, 200});
    KeloTest::ProcessEvents();
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  const auto pane = std::dynamic_pointer_cast<Panes::PropertiesView>(program.controller->GetPropertiesView());
  ASSERT_NE(pane, nullptr);
  // Under the edit tool the link's rows take edits.
  ASSERT_EQ(view.GetTool(), View::DocumentView::kEdit);
  // Reads the selection again, so the grid has the rows of the new link before they are searched.
  pane->Refresh();
  Platform::Ui::PropertyGridWindow& grid = pane->Grid();
  // 0 means not found. The rows are searched by caption under each category because their ids are
  // not known in advance.
  int row = 0;
  for (const int category : grid.Categories())
    for (const int child : grid.Children(category))
      if (grid.GetCaption(child) == L"Action") row = child;
  ASSERT_NE(row, 0) << "the pane shows the new link";
  // Empty before the edit, so the text expected later can only come from the added action.
  EXPECT_EQ(grid.GetValueText(row), L"");
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      auto& dialog = dynamic_cast<Dialogs::FormEventDialog&>(d);
      P& page = dialog.GetActionControl();
      page.SelectItem(P::kKinds, P::kWebPage);
      page.UpdateButtons();
      // Queued inside the outer script, just before the click on Add that opens the address
      // dialog.
      responder.Dialog([](Platform::Ui::Dialog& uri) {
        uri.SetItemText(Dialogs::EditURIDialog::kAddress, L"https://example.org/row");
        uri.Click(Ok);
      });
      page.Click(P::kAdd);
      // The row shows the actions' picture, a small orange square.
      const auto rows = page.GetTreeView().GetController();
      // The picture is taken from the tree's first row, which holds the action just added; without
      // a controller the pointer is null and the next check stops the script.
      const Graphics::SmartBitmap* icon = rows ? rows->GetImage(rows->GetFirst()) : nullptr;
      ASSERT_NE(icon, nullptr);
      const KeloTest::PageImage picture = KeloTest::ToPageImage(icon->GetBitmap());
      ASSERT_EQ(picture.width, 16);
      ASSERT_EQ(picture.height, 16);
      // The pixel at column 8, row 8 of 16 x 16, index 136. Red is in bits 16 to 23 and blue in
      // bits 0 to 7, so an orange such as 0xFF8000 gives 255 and 0 and passes both limits.
      const std::uint32_t middle = picture.pixels[8 * 16 + 8];
      EXPECT_GT((middle >> 16) & 0xFFu, 200u) << std::hex << middle;
      EXPECT_LT(middle & 0xFFu, 100u) << std::hex << middle;
      d.Click(Cancel);
    });
    // Opens the dialog for the link, and the script above has closed it when this returns.
    grid.PressButton(row);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  // The row shows the new text without another Refresh, so the pane has to follow the change by
  // itself.
  EXPECT_EQ(grid.GetValueText(row), L"Open a web link;");
  EXPECT_TRUE(program.controller->IsModified());

  const auto saved = program.scratch / "linked.pdf";
  Core::SaveContext context;
  program.document->SaveTo(saved, false, context);
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(saved);
  ASSERT_FALSE(objects.is_null());
  const auto value = [&](const KeloTest::Json& entry) -> const KeloTest::Json& {
    if (entry.is_string() && entry.get<std::string>().ends_with(" R"))
      return objects["obj:" + entry.get<std::string>()]["value"];
    return entry;
  };
  const KeloTest::Json& pages = value(value(objects["trailer"]["value"]["/Root"])["/Pages"]);
  const KeloTest::Json& first = value(pages["/Kids"][0]);
  ASSERT_TRUE(first.contains("/Annots"));
  // The action was added from the pane, yet it has to end up in the same place of the file as one
  // added right after drawing.
  const KeloTest::Json& action = value(value(value(first["/Annots"])[0])["/A"]);
  EXPECT_EQ(action["/S"], "/URI");
  EXPECT_EQ(action["/URI"], "u:https://example.org/row");
}

}  // namespace
}  // namespace new_link_actions_oracle_test
