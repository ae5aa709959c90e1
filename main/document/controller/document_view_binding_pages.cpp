// The view binding's pages role: the page commands' changes of the document, and what follows them.

#include "common/product_name.h"
#include "core/objects/base/pdf_core.h"
#include "core/page/page/page.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/files/pdf_document.h"
#include "main/document/pages/extract_pages_to_document.h"
#include "main/document/pages/split_document_manager.h"
#include "main/tools/pages/page_size_setup.h"
#include "platform/module_path.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"

namespace Documents {

namespace {

// Carries out the page commands for one view, mostly by handing them to the controller's page
// edits; OnPagesChanged and OnAnnotationsChanged then bring the view in line with what was edited.
// The controller is held weakly, so a command locks it first and does nothing, or gives an empty
// answer, once it is gone. Questions about a single page go through PageOf, which returns null for
// an unloaded document and for an index outside 0 to the page count less one. Splitting runs as a
// job with progress, and its questions are sent over to the GUI thread.
Core::Page* PageOf(PDFDocument* document, int index) {
  if (!document || !document->IsLoaded() || index < 0 || index >= document->GetPageCount()) return nullptr;
  return dynamic_cast<Core::Page*>(document->GetPage(index));
}

// The page-size question, shown on the GUI thread whichever thread asks.
Tools::PageSizeSetup::Answer AskPageSize(const std::wstring& text, bool offerChangeAll) {
  // Send hands back the lambda's result, so the asking thread waits for the answer, and the
  // captured references stay valid meanwhile.
  const int answer = Platform::Ui::GuiThread::Send([&] {
    Message::Buttons buttons;
    // The inner call runs first, so Yes is added before No; Change All follows when it is offered.
    Message::MakeButtons(Message::MakeButtons(buttons, Message::Id::Yes), Message::Id::No);
    if (offerChangeAll) Message::MakeButtons(buttons, Message::Id::ChangeAll);
    return Message::ShowButtons(Common::kProductNameW, text, buttons, Message::Icon::Warning,
                                Dialogs::SkinDialog::MainWindow());
  });
  // An answer that is neither No nor Change All counts as Yes.
  if (answer == Message::Id::No) return Tools::PageSizeSetup::Answer::kNo;
  return answer == Message::Id::ChangeAll ? Tools::PageSizeSetup::Answer::kChangeAll
                                          : Tools::PageSizeSetup::Answer::kYes;
}

}  // namespace

void DocumentViewBinding::DeletePages(const std::vector<unsigned>& pages) {
  if (const auto controller = controller_.lock()) controller->GetPageEdits().Delete(pages);
}

void DocumentViewBinding::MovePages(const std::vector<unsigned>& pages, int target) {
  if (const auto controller = controller_.lock()) controller->GetPageEdits().Move(pages, target);
}

bool DocumentViewBinding::RotatePages(const std::vector<unsigned>& pages, int angle) {
  const auto controller = controller_.lock();
  return controller && controller->GetPageEdits().Rotate(pages, angle);
}

void DocumentViewBinding::SetPageBackground(const std::vector<unsigned>& pages, std::uint32_t color) {
  if (const auto controller = controller_.lock()) controller->GetPageEdits().SetBackground(pages, color);
}

void DocumentViewBinding::ApplyPageSize(const std::vector<unsigned>& pages, float width, float height) {
  // The question is passed as a function because it may come up while the edit is running, and on
  // whatever thread that is.
  if (const auto controller = controller_.lock())
    controller->GetPageEdits().SetSize(pages, Math::Point(width, height), AskPageSize);
}

bool DocumentViewBinding::ApplyPageMargins(const std::vector<unsigned>& pages, const Margins& margins) {
  const auto controller = controller_.lock();
  return controller && controller->GetPageEdits().FitMargins(pages, margins);
}

void DocumentViewBinding::InsertPageNumbers(const std::vector<unsigned>& pages,
                                            const Command::PageNumberSettings& settings) {
  if (const auto controller = controller_.lock()) controller->GetPageEdits().InsertNumbers(pages, settings);
}

// The answer 0 stands for a controller that is gone as well as for no numbers removed.
int DocumentViewBinding::RemovePageNumbers(const std::vector<unsigned>& pages) {
  const auto controller = controller_.lock();
  return controller ? controller->GetPageEdits().RemoveNumbers(pages) : 0;
}

bool DocumentViewBinding::PageHasBackground(unsigned page) {
  const auto controller = controller_.lock();
  // The cast can turn a huge index negative: 4294967295 becomes -1, which PageOf refuses like an
  // index past the last page.
  Core::Page* found = PageOf(controller ? controller->GetDocument() : nullptr, static_cast<int>(page));
  if (!found) return false;
  // The page has to be loaded before it can tell about its background. The size and rotation below
  // are read without this step.
  found->EnsureLoaded();
  return found->HasBackground();
}

std::array<float, 2> DocumentViewBinding::GetPageSize(unsigned page) const {
  const auto controller = controller_.lock();
  const Core::Page* found = PageOf(controller ? controller->GetDocument() : nullptr, static_cast<int>(page));
  // The empty braces give a size of 0 by 0, so a caller that divides by the size must test for it
  // first.
  if (!found) return {};
  const Math::Point size = found->GetSize();
  return {size.x, size.y};
}

int DocumentViewBinding::GetPageRotation(int page) const {
  const auto controller = controller_.lock();
  const Core::Page* found = PageOf(controller ? controller->GetDocument() : nullptr, page);
  // The answer 0 means an unrotated page and also a page that does not exist.
  return found ? found->GetRotation() : 0;
}

void DocumentViewBinding::InsertPages(const std::shared_ptr<Core::Document>& source, int position,
                                      const std::vector<unsigned>& pages, bool adjust) {
  if (const auto controller = controller_.lock(); controller && source) {
    // The page edits take signed indices, so the list is copied into a vector of int, in the order
    // given.
    const std::vector<int> list(pages.begin(), pages.end());
    controller->GetPageEdits().Insert(*source, position, list, adjust);
  }
}

// Null covers a file that does not load, an owner password that was not given and an exception
// while loading. The caller learns that there is no source, but not why.
std::shared_ptr<Core::Document> DocumentViewBinding::OpenDocumentFile(const std::filesystem::path& pdf) {
  const auto controller = controller_.lock();
  if (!controller) return nullptr;
  // The factory of services is optional; without one the new document gets default services.
  const auto make = controller->Environment().services;
  auto opened = std::make_shared<PDFDocument>(controller->Ui(), make ? make() : Core::DocumentServices{});
  try {
    // Pages are taken only with the permissions password of a file that has one.
    if (opened->Load(pdf)) return opened->RequestOwnerPassword() ? opened : nullptr;
  } catch (const std::exception&) {
    // Not a document: no source.
  }
  return nullptr;
}

std::optional<std::filesystem::path> DocumentViewBinding::ConvertToPdfFile(const std::filesystem::path& file) {
  const auto controller = controller_.lock();
  // The converter is supplied by the environment and may be absent, in which case no temporary
  // name is made.
  if (!controller || !controller->Environment().convertToPdf) return std::nullopt;
  // A private file: nothing is written beside the user's.
  const std::filesystem::path target = Core::PDFCore::MakeTempFileName("pdf");
  if (!controller->Environment().convertToPdf(file, target)) return std::nullopt;
  // The caller receives the path of a temporary file that is not deleted here.
  return target;
}

// Builds the path from the program's own folder, not the working directory: a program in C:\App
// gives C:\App\Templates\Empty.template. Whether the file exists is not checked, and an unknown
// program path gives an empty one.
std::filesystem::path DocumentViewBinding::GetEmptyTemplatePath() const {
  const auto self = Platform::ExecutablePath();
  return self ? self->parent_path() / "Templates" / "Empty.template" : std::filesystem::path();
}

bool DocumentViewBinding::IsPageModified(unsigned page) const {
  const auto controller = controller_.lock();
  PDFDocument* document = controller ? controller->GetDocument() : nullptr;
  // PageOf has to stand first: it is what ensures that the document is not null and the index is
  // in range before GetPage is called on it.
  return PageOf(document, static_cast<int>(page)) && document->GetPage(static_cast<int>(page))->IsModified();
}

// The result points to the document but shares ownership of the controller, so holding it keeps
// the controller alive, and the document with it. Letting it go does not delete the document
// separately.
std::shared_ptr<Core::Document> DocumentViewBinding::GetSharedDocument() {
  const auto controller = controller_.lock();
  if (!controller || !controller->IsLoaded()) return nullptr;
  // The controller owns the document; the pointer only borrows it for one insertion.
  return std::shared_ptr<Core::Document>(controller, controller->GetDocument());
}

std::filesystem::path DocumentViewBinding::GetDocumentPath() const {
  const auto controller = controller_.lock();
  return controller && controller->GetDocument() ? controller->GetDocument()->GetPathName() : std::filesystem::path();
}

std::wstring DocumentViewBinding::GetDocumentTitle() const {
  const auto controller = controller_.lock();
  return controller && controller->GetDocument() ? controller->GetDocument()->GetTitle() : std::wstring();
}

void DocumentViewBinding::ExtractPagesToDocument(int page) {
  // The namespace in the call below is needed: inside this method the bare name would find the
  // method itself and not the free function.
  if (const auto controller = controller_.lock())
    Documents::ExtractPagesToDocument(*controller, page, Dialogs::SkinDialog::MainWindow());
}

void DocumentViewBinding::SplitDocument(const std::filesystem::path& folder, unsigned startNumber,
                                        const std::vector<std::vector<unsigned>>& parts) {
  const auto controller = controller_.lock();
  if (!controller || !controller->IsLoaded()) return;
  // The selection is dropped before the job starts, so the view holds no frame or marked text
  // while the document is being split.
  view_->ClearSelection();
  SplitDocumentManager::Services services;
  const auto make = controller->Environment().services;
  DocumentUi& ui = controller->Ui();
  // The factory outlives this statement inside services, so it copies the local make. It refers to
  // ui, which belongs to the controller that is locked for the whole method.
  services.makeDocument = [&ui, make] {
    return std::make_unique<PDFDocument>(ui, make ? make() : Core::DocumentServices{});
  };
  services.emptyTemplate = GetEmptyTemplatePath();
  // The questions come from the worker; they are shown on the GUI thread.
  services.ask = [](const std::wstring& text, const std::vector<ReplaceFilePrompt::Button>& buttons, unsigned icon) {
    // The worker waits for the result, so capturing by reference is enough here. The number
    // returned is the id of the button pressed, from the ids the caller supplied.
    return Platform::Ui::GuiThread::Send([&] {
      Message::Buttons shown;
      for (const auto& button : buttons) shown.Add(button.caption, button.id);
      return Message::ShowButtons(Common::kProductNameW, text, shown, icon);
    });
  };
  services.choose = [](const std::wstring& extension) {
    // The return type is written out because the lambda returns both nullopt and a path, from
    // which no single type could be deduced.
    return Platform::Ui::GuiThread::Send([&]() -> std::optional<std::filesystem::path> {
      Platform::Ui::FileDialogRequest request;
      request.save = true;
      // The extension comes without its dot: wwf gives the filter *.wwf named WWF Files. Another
      // extension keeps its own pattern but is named PDF Files.
      request.filters = {{extension == L"wwf" ? L"WWF Files" : L"PDF Files", L"*." + extension}};
      const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request);
      // A cancelled dialog and an accepted one without a path both come back as no choice.
      if (!result.accepted || result.paths.empty()) return std::nullopt;
      return result.paths.front();
    });
  };
  services.openFolder = [&ui](const std::filesystem::path& shown) {
    // Post does not wait as Send does, so the worker goes on at once. The path is therefore copied
    // into the lambda, while ui is held by reference and has to outlive the posted call.
    Platform::Ui::GuiThread::Post([&ui, shown] { ui.ShellOpen(shown); });
  };
  SplitDocumentManager manager(*controller->GetDocument(), folder, startNumber, parts, std::move(services));
  // The manager is a local variable used by reference, so the job must have ended when this call
  // returns.
  ui.RunJobWithProgress(&manager, manager, Dialogs::CommandShortText(CommandId::kSplitDocument, L"Split PDF"),
                        [&manager] { manager.Run(); });
}

void DocumentViewBinding::OnPagesChanged(const Edits::PagesChangedEvent& event) {
  // After a deletion the current page may be past the last one.
  const int count = event.source ? event.source->GetPageCount() : 0;
  // Pages are counted from 1 here, so the count is also the number of the last page: standing on
  // page 10 when 7 are left moves the view to page 7. This comes before the layout, which would
  // otherwise start from a page that is gone.
  if (count > 0 && count < view_->GetCurrentPage()) view_->SetCurrentPage(count);
  view_->InvalidateAnnotations(event.annotationsDropped);
  Relayout();
  // The caret comes last because its place in the view follows from the new layout.
  view_->UpdateCaret();
}

void DocumentViewBinding::OnAnnotationsChanged(const Edits::AnnotationsChangedEvent& event) {
  // The event says whether annotations were dropped, and the view is told so before it repaints.
  // Unlike a change of pages, this needs no new layout.
  view_->InvalidateAnnotations(event.dropped);
  // The edit may have come from another window of the document: this one draws it too.
  view_->Invalidate();
}

}  // namespace Documents
