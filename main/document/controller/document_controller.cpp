#include "main/document/controller/document_controller.h"

#include <algorithm>
#include <iostream>

#include "common/product_name.h"
#include "common/settings/settings_values.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/info/file_info.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/script/document_scripts.h"
#include "core/forms/script/form_event_raiser.h"
#include "core/forms/script/process_document_scripts.h"
#include "core/forms/script/script_presence.h"
#include "core/forms/script/script_process.h"
#include "core/objects/base/core_error_codes.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "main/command/permissions/permission.h"
#include "main/command/settings/page_fitting_setting.h"
#include "main/command/settings/view_layout_setting.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/controller/document_window.h"
#include "main/document/controller/initial_layout.h"
#include "main/document/controller/view_state_file.h"
#include "main/document/files/open_file_exception.h"
#include "main/document/files/pdf_document.h"
#include "main/document/program/program_document_services.h"
#include "main/document/program/program_script_host.h"
#include "platform/wide_path.h"

namespace Documents {

namespace {

constexpr int kPageFlip = 4;

bool IsWwfPath(const std::filesystem::path& path) {
  std::wstring extension = Platform::FromPath(path.extension());
  for (auto& c : extension) c = static_cast<wchar_t>(std::towlower(c));
  return extension == L".wwf";
}

}  // namespace

DocumentEnvironment DocumentEnvironment::Program() {
  DocumentEnvironment environment;
  environment.layoutSetting = [] { return Command::ViewLayoutSetting::Load(); };
  environment.fittingSetting = [] { return Command::PageFittingSetting::Load(); };
  environment.rightToLeft = [] { return Common::Settings::ReadRightToLeftReading(); };
  environment.isRecent = [](const std::wstring&) { return false; };
  environment.thumbnailsFolder = Core::PDFCore::GetThumbnailsFolder();
  environment.services = &ProgramDocumentServices;
  return environment;
}

std::shared_ptr<DocumentController> DocumentController::Create(DocumentUi& ui, DocumentEnvironment environment) {
  return std::shared_ptr<DocumentController>(new DocumentController(ui, std::move(environment)));
}

DocumentController::DocumentController(DocumentUi& ui, DocumentEnvironment environment)
    : ui_(ui), environment_(std::move(environment)) {
  if (!environment_.layoutSetting) environment_.layoutSetting = [] { return 1; };
  if (!environment_.fittingSetting) environment_.fittingSetting = [] { return 1; };
  if (!environment_.rightToLeft) environment_.rightToLeft = [] { return false; };
  if (!environment_.isRecent) environment_.isRecent = [](const std::wstring&) { return false; };
}

DocumentController::~DocumentController() {
  // The picture of a document closed unchanged shows the state it was closed in.
  if (IsLoaded() && !IsModified() && !document_->GetPathName().empty())
    document_->SaveThumbnail(environment_.thumbnailsFolder, Platform::FromPath(document_->GetPathName()), true);
  // The window's views refer to the document: they go first.
  window.reset();
}

std::shared_ptr<Controls::PropertiesPanePort> DocumentController::GetPropertiesView() {
  if (!propertiesView_ && environment_.propertiesView) propertiesView_ = environment_.propertiesView();
  return propertiesView_;
}

std::shared_ptr<Controls::BookmarksPanePort> DocumentController::GetBookmarksPaneView() {
  if (!bookmarksPane_ && environment_.bookmarksPane) bookmarksPane_ = environment_.bookmarksPane(weak_from_this());
  return bookmarksPane_;
}

std::shared_ptr<Controls::AttachmentsPanePort> DocumentController::GetAttachmentView() {
  if (!attachmentPane_ && environment_.attachmentsPane)
    attachmentPane_ = environment_.attachmentsPane(weak_from_this());
  return attachmentPane_;
}

std::shared_ptr<Controls::CommentsListPanePort> DocumentController::GetCommentsListView() {
  if (!commentsListPane_ && environment_.commentsListPane && IsLoaded())
    commentsListPane_ = environment_.commentsListPane(weak_from_this());
  return commentsListPane_;
}

std::shared_ptr<Controls::LinksPanePort> DocumentController::GetLinksView() {
  if (!linksPane_ && environment_.linksPane && IsLoaded()) linksPane_ = environment_.linksPane(weak_from_this());
  return linksPane_;
}

std::shared_ptr<Controls::SignaturesPanePort> DocumentController::GetSignaturesView() {
  if (!signaturesPane_ && environment_.signaturesPane && IsLoaded())
    signaturesPane_ = environment_.signaturesPane(weak_from_this());
  return signaturesPane_;
}

void DocumentController::RefreshSignaturesView() {
  if (signaturesPane_) signaturesPane_->Relayout();
}

std::shared_ptr<Controls::LayersPanePort> DocumentController::GetLayersView() {
  if (!layersPane_ && environment_.layersPane) layersPane_ = environment_.layersPane(weak_from_this());
  return layersPane_;
}

void DocumentController::ClearPropertiesView() {
  if (propertiesView_) propertiesView_->ShowObject(nullptr);
}

void DocumentController::SetDocument(std::unique_ptr<PDFDocument> document) {
  document_ = std::move(document);
  if (document_) document_->SetViewRotation([this] { return FirstView() ? FirstView()->GetRotation() : 0; });
}

void DocumentController::AddView(DocumentViewLink* view) {
  if (view) views_.push_back(view);
}

void DocumentController::RemoveView(DocumentViewLink* view) { std::erase(views_, view); }

void DocumentController::ForEachView(const std::function<void(DocumentViewLink&)>& call) {
  // A copy: a call may add or remove views.
  const auto views = views_;
  for (DocumentViewLink* view : views) call(*view);
}

bool DocumentController::IsLoaded() const { return document_ && document_->IsLoaded(); }

bool DocumentController::IsModified() const { return document_ && document_->IsModified(); }

bool DocumentController::IsWwf() const { return document_ && document_->IsWwf(); }

void DocumentController::CloseWithPrompt() {
  if (SaveModified() && closeDocument) closeDocument();
}

namespace {

// An export reads the pages while it runs: never during a save, never before the load ended.
bool CanExport(const PDFDocument* document, bool busy) { return document && !busy && document->IsLoaded(); }

}  // namespace

bool DocumentController::ConvertToWord(const std::wstring& target, int page) {
  const auto& run = environment_.exports.toWord;
  return CanExport(document_.get(), busy_) && run && run(*document_, document_->GetTitle(), target, page);
}

bool DocumentController::ConvertToExcel(const std::wstring& target, int page) {
  const auto& run = environment_.exports.toExcel;
  return CanExport(document_.get(), busy_) && run && run(*document_, document_->GetTitle(), target, page);
}

bool DocumentController::ConvertToHtml(const std::wstring& target, int page) {
  const auto& run = environment_.exports.toHtml;
  return CanExport(document_.get(), busy_) && run && run(*document_, document_->GetTitle(), target, page);
}

bool DocumentController::ConvertToTxt(const std::wstring& target, int page) {
  const auto& run = environment_.exports.toTxt;
  return CanExport(document_.get(), busy_) && run && run(*document_, document_->GetTitle(), target, page);
}

bool DocumentController::ExportImages(int page) {
  const auto& run = environment_.exports.images;
  return CanExport(document_.get(), busy_) && run && run(*document_, document_->GetTitle(), page);
}

bool DocumentController::Open(const std::filesystem::path& path, const Core::DocumentAuthorInfo& author) {
  // A document is loaded once, and never while a save runs.
  if (busy_ || !document_ || document_->IsLoaded()) return false;
  document_->SetAuthorInfo(author);
  try {
    LoadDocument(path);
  } catch (const OpenFileException&) {
    throw;
  } catch (const Core::CFile_Exception& error) {
    if (error.GetErrorCode() != static_cast<std::int32_t>(Core::FileError::BlockedForReading))
      throw OpenFileException();
    // The file and the system's reason (no permission, a folder in its place) follow the guess
    // the message makes.
    const std::error_code reason = document_->GetPDFFile().GetOpenError();
    ui_.ShowMessage(
        Dialogs::DialogText(L"IDS_OPEN_FILE_ERROR",
                            L"There was an error opening this document.\nThis file may be already open or in use "
                            L"by another application.") +
            FileAndReason(path, reason ? reason.message() : std::string()),
        DocumentUi::kIconError);
    return false;
  } catch (const Core::CEncryption_Exception&) {
    // Not a damaged file: one that a later version may open.
    ui_.ShowMessage(
        Dialogs::DialogText(L"IDS_OPEN_UNSUPPORTED_ENCRYPTION",
                            Common::JoinText(L"The document is protected by an encryption that this version of ",
                                             Common::kProductNameW, L" cannot open.")
                                .text) +
            FileAndReason(path, {}),
        DocumentUi::kIconError);
    return false;
  } catch (const Core::CCore_Exception&) {
    throw OpenFileException();
  } catch (const std::exception&) {
    ui_.ShowMessage(
        Dialogs::DialogText(L"IDS_OPEN_GENERIC_ERROR",
                            L"An error occured while loading the document. We are sorry for the inconvenience."),
        DocumentUi::kIconError);
    return false;
  }
  return document_->IsLoaded();
}

void DocumentController::LoadDocument(const std::filesystem::path& path) {
  // False: the password prompt was cancelled; the user knows, nothing is shown.
  if (!document_->Load(path)) return;
  permissions_.Assign(document_->GetPDFFile().GetCryptSystem());
  document_->SetWwf(IsWwfPath(path));
  // The path name is the opener's: a document made from a template or a conversion has none.
  document_->SetModifiedFlag(false);
  OnDocumentLoaded();
}

void DocumentController::OnDocumentLoaded() {
  // A document with document-level or field scripts gets its context before the open action may
  // run one; any other starts the engine only where a script of it first runs.
  if (JavaScript::NeedsScriptsAtOpen(*document_)) EnsureScripts();
  if (!ApplyInitialView()) {
    ApplyReadingDirection();
    RestoreLastViewedPage();
  }
  ForEachView([](DocumentViewLink& view) { view.Relayout(); });
  if (const auto bookmarks = GetBookmarksPaneView()) bookmarks->Reattach();
  if (attachmentPane_) attachmentPane_->Refill();
  if (layersPane_) layersPane_->Relayout();
}

bool DocumentController::ApplyInitialView() {
  DocumentViewLink* view = FirstView();
  if (!view) return false;
  const auto root = document_->GetRoot();
  const std::string pageLayout = root ? root->GetPageLayout() : std::string();
  if (const auto layout = InitialLayout(pageLayout, document_->GetPageCount(), environment_.layoutSetting()))
    view->SetLayout(*layout);
  if (view->GetLayout() != kPageFlip) view->SetFitting(environment_.fittingSetting(), true);
  return ApplyOpenAction();
}

bool DocumentController::ApplyOpenAction() {
  const auto root = document_->GetRoot();
  if (!root || !root->GetRootReference()) return false;
  Core::PDFFile& file = document_->GetPDFFile();
  try {
    const auto* catalog = root->GetRootReference()->Resolve(&file);
    if (!catalog || catalog->GetType() != Core::EPOT_Dictionary) return false;
    const Core::PDFObject* entry = static_cast<const Core::PDFObjectDictionary*>(catalog)->Get("OpenAction");
    if (!entry) return false;
    const Core::PDFObject* action = entry->Resolve(&file);
    if (!action) return false;
    if (action->GetType() == Core::EPOT_Array) {
      // A destination: its page, given as a page object or a page number.
      const auto& array = static_cast<const Core::PDFObjectArray&>(*action);
      const Core::PDFObject* page = array.Size() ? array.Get(0) : nullptr;
      if (!page) return false;
      int index = -1;
      if (page->GetType() == Core::EPOT_Reference)
        index = document_->GetPageNumberByObject(*page) - 1;
      else if (page->GetType() == Core::EPOT_Int)
        index = static_cast<int>(page->AsNumber(&file).AsInteger());
      if (index < 0 || index >= document_->GetPageCount()) return false;
      const Math::Point corner = TopCorner(index, false);
      ForEachView([&](DocumentViewLink& v) { v.ShowPagePoint(index, corner); });
      return true;
    }
    if (action->GetType() != Core::EPOT_Dictionary) return false;
    Core::PDFActionTree tree(file, root.get());
    tree.Load(entry->GetType() == Core::EPOT_Reference
                  ? Core::CPDF_Dictionary(static_cast<const Core::PDFObjectReference&>(*entry))
                  : Core::CPDF_Dictionary(entry, Core::NavigationError::Outline, "OpenAction"));
    const auto actions = tree.GetActions();
    FirstView()->RunActions(actions);
    return true;
  } catch (const Core::CCore_Exception& error) {
    // A broken open action must not keep the document from opening: it is skipped.
    std::clog << "kelo-pdf-5: open action skipped: " << error.what() << '\n';
    return false;
  }
}

bool DocumentController::EnsureScripts() {
  if (scriptContext_) return true;
  if (!IsLoaded()) return false;
  // Every document runs its scripts in the script process, which carries everything they reach of
  // the document and the program: V8 giving up there stops the script and not the program with
  // its documents.
  scriptHost_ = std::make_unique<ProgramScriptHost>(*this);
  scriptContext_ = std::make_unique<JavaScript::ProcessDocumentScripts>(
      *scriptHost_, Platform::FromPath(document_->GetFilePath().filename()), JavaScript::ScriptProcess::Get());
  scriptContext_->RunDocumentLevelScripts();
  // A signed field's format action may lock the fields it names.
  scriptContext_->FormatSignatureFields();
  return true;
}

bool DocumentController::EnsureFieldScripts() {
  auto* form = document_ ? dynamic_cast<Core::AcroForm*>(document_->GetAcroForm()) : nullptr;
  if (scriptContext_) return true;
  // A field script the user added since the opening counts too.
  return form && JavaScript::HasFieldScripts(*form) && EnsureScripts();
}

void DocumentController::RunScript(const std::wstring& text) {
  if (EnsureScripts()) scriptContext_->RunScript(text);
}

void DocumentController::OnOptionalContentChanged() {
  if (!IsLoaded()) return;
  for (int index = 0; index < document_->GetPageCount(); ++index) document_->GetPage(index)->Invalidate();
  ForEachView([](DocumentViewLink& view) { view.Relayout(); });
  if (layersPane_) layersPane_->RefreshStates();
}

void DocumentController::OnLayersRenamed() {
  if (layersPane_) layersPane_->Relayout();
}

void DocumentController::BeginScriptChain() {
  if (scriptContext_) scriptContext_->BeginChain();
}

void DocumentController::EndScriptChain() {
  if (scriptContext_) scriptContext_->EndChain();
}

bool DocumentController::CommitFieldText(const std::shared_ptr<Core::FormField>& field, const std::wstring& text) {
  if (!field) return false;
  auto* form = document_ ? dynamic_cast<Core::AcroForm*>(document_->GetAcroForm()) : nullptr;
  if (!form || !EnsureFieldScripts()) {
    field->SetValue(text, nullptr);
    return true;
  }
  return JavaScript::FormEventRaiser(*scriptContext_, *form).Commit(field, text);
}

void DocumentController::Calculate() {
  auto* form = document_ ? dynamic_cast<Core::AcroForm*>(document_->GetAcroForm()) : nullptr;
  if (form && EnsureFieldScripts()) JavaScript::FormEventRaiser(*scriptContext_, *form).Calculate();
}

JavaScript::FieldEventAnswer DocumentController::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                                 const JavaScript::FieldEvent& event,
                                                                 const std::function<void()>& run, bool holdsScript) {
  if (field && (holdsScript ? EnsureScripts() : EnsureFieldScripts()))
    return scriptContext_->RaiseFieldEvent(field, event, run);
  if (run) run();
  return JavaScript::UnansweredEvent(event, field ? field->GetValue() : std::wstring());
}

void DocumentController::ApplyReadingDirection() {
  if (!environment_.rightToLeft() || document_->GetPageCount() == 0) return;
  const int last = document_->GetPageCount() - 1;
  const Math::Point corner = TopCorner(last, true);
  ForEachView([&](DocumentViewLink& view) { view.ShowPagePoint(last, corner); });
}

void DocumentController::RestoreLastViewedPage() {
  const std::wstring path = document_->GetFileName();
  if (path.empty() || !environment_.isRecent(path) || environment_.thumbnailsFolder.empty()) return;
  const auto page = ViewStateFile(environment_.thumbnailsFolder).Read(path);
  if (!page || *page > document_->GetPageCount()) return;
  const int index = *page - 1;
  const Math::Point corner = TopCorner(index, environment_.rightToLeft());
  ForEachView([&](DocumentViewLink& view) { view.ShowPagePoint(index, corner); });
}

void DocumentController::ApplyPageSize(const Math::Point& size) {
  if (!IsLoaded() || !(size.x > 0) || !(size.y > 0)) return;
  const bool modified = document_->IsModified();
  const Math::Rectangle box(0.0f, size.y, size.x, 0.0f);
  for (int index = 0; index < document_->GetPageCount(); ++index) {
    Core::IDocumentPage* page = document_->GetPage(index);
    page->GetLeaf().SetMediaBox(box);
    page->GetLeaf().SetCropBox(box);
    // The leaf is written with the page at the next save.
    page->SetModified(true);
    if (auto* drawn = dynamic_cast<Core::Page*>(page))
      drawn->DropRenderings();
    else
      page->Invalidate();
  }
  // A new document asks nothing when it is closed untouched.
  document_->SetModifiedFlag(modified);
  ForEachView([](DocumentViewLink& view) { view.Relayout(); });
}

Math::Point DocumentController::TopCorner(int index, bool right) const {
  // Page space has y up: the top is the larger y of the crop box.
  const Math::Rectangle crop = document_->GetPage(index)->GetLeaf().GetCropBox();
  return Math::Point(right ? std::max(crop.left, crop.right) : std::min(crop.left, crop.right),
                     std::max(crop.top, crop.bottom));
}

void DocumentController::SaveLastViewedPage() {
  if (!document_ || !FirstView() || environment_.thumbnailsFolder.empty()) return;
  const std::wstring path = document_->GetFileName();
  if (path.empty()) return;
  ViewStateFile(environment_.thumbnailsFolder).Write(path, FirstView()->GetCurrentPage());
}

bool DocumentController::Save(const std::filesystem::path& path, bool copy) {
  if (busy_ || !IsLoaded()) return false;
  // Without the right to change the document only a copy of its file may be written elsewhere,
  // and the user is told why nothing else happens.
  if (!copy && !permissions_.IsAllowed(Command::Permission::kSave, false)) {
    permissions_.IsAllowed(Command::Permission::kSave, true);
    return false;
  }
  // A save rewrites the whole file, signed bytes included: the verified signatures it breaks are
  // named first, and anything but Yes keeps the file as it is.
  if (const auto* form = dynamic_cast<const Core::AcroForm*>(document_->GetAcroForm())) {
    const std::vector<std::wstring> broken = form->SignaturesBrokenBySave();
    if (!broken.empty()) {
      // Each by its field and, where the signature names one, its signer.
      std::wstring names;
      for (const std::wstring& name : broken) {
        std::wstring entry = L"\u201C" + name + L"\u201D";
        const auto field = std::dynamic_pointer_cast<Core::SignatureFormField>(form->FindField(name));
        const auto signer = field ? field->GetVerifiedSigner() : std::nullopt;
        if (signer && !signer->name.empty()) entry += L" (" + signer->name + L")";
        names += (names.empty() ? L"" : L", ") + entry;
      }
      const std::wstring text =
          FormatText(Dialogs::DialogText(
                         L"IDS_ASK_SAVE_BREAKS_SIGNATURES",
                         L"Saving rewrites the signed bytes: the signatures %1% will no longer verify. Save anyway?"),
                     names);
      if (ui_.AskYesNoCancel(text) != DocumentUi::kYes) return false;
    }
  }
  // The view's rotation is offered for the pages before anything is written.
  if (DocumentViewLink* first = FirstView()) first->AskSaveRotation();
  ForEachView([](DocumentViewLink& view) {
    view.FinishPencil();
    view.ClearSelection();
  });
  // A document made from a template or a conversion reads a file that is not the user's: without
  // a path name of its own it is never written over that file.
  const std::filesystem::path target = path.empty() ? document_->GetPathName() : path;
  if (target.empty()) return false;
  std::wstring name = Platform::FromPath(target.filename());
  if (name.empty()) name = L".";
  const std::wstring caption = FormatText(Dialogs::DialogText(L"IDS_SAVE_DOCUMENT", L"Document \"%1%\" saving"), name);

  Core::SaveContext context;
  std::uint32_t code = 3;
  // The save builds the outline anew on its thread while the pane could paint.
  if (bookmarksPane_) bookmarksPane_->Detach();
  busy_ = true;
  ui_.RunWithProgress(context, caption, [&] { code = SaveJob(target, copy, context); });
  busy_ = false;

  // The job has ended and its thread is joined: messages and the document's state are the GUI's.
  const bool saved = code == Core::Document::kSaved;
  if (saved && !copy) {
    document_->SetPathName(document_->GetFilePath());
    document_->SetModifiedFlag(false);
    document_->SetUnsavedNew(false);
    document_->SaveThumbnail(environment_.thumbnailsFolder, Platform::FromPath(document_->GetPathName()), true);
  }
  if (!saved) ReportSaveResult(code, copy, target);
  permissions_.Assign(document_->GetPDFFile().GetCryptSystem());
  ForEachView([](DocumentViewLink& view) { view.Relayout(); });
  // The save built the outline anew: the pane's rows are the old items.
  if (bookmarksPane_) bookmarksPane_->Reattach();
  if (attachmentPane_) attachmentPane_->Refill();
  if (layersPane_) layersPane_->Relayout();
  return saved;
}

std::uint32_t DocumentController::SaveJob(const std::filesystem::path& target, bool copy, Core::SaveContext& context) {
  saveError_.clear();
  std::uint32_t result = Core::Document::kWriteFailed;
  try {
    const auto info = document_->GetFileInfo();
    document_->SetAuthorInfo({info ? info->GetAuthor() : std::wstring(), kProduct, {}});
    context.Reset();
    result = copy ? document_->SaveTo(target, false, context) : document_->Save(target, false, context);
    // Why the file could not be made, when the core knows: the message names it.
    if (result != Core::Document::kSaved) saveError_ = document_->GetLastSaveError();
  } catch (const Core::CCore_Exception& error) {
    saveError_ = error.what();
    result = kSaveRaised;
  } catch (const std::exception& error) {
    saveError_ = error.what();
    result = kSaveRaised;
  }
  context.Finish();
  return result;
}

bool DocumentController::ReportSaveResult(std::uint32_t code, bool copy, const std::filesystem::path& target) {
  if (code == Core::Document::kSaved) return true;
  const std::wstring where = target.empty() ? std::wstring() : FileAndReason(target, saveError_);
  if (code == kSaveRaised) {
    ui_.ShowMessage(std::wstring(saveError_.begin(), saveError_.end()), DocumentUi::kIconError);
    return true;
  }
  switch (code & 0x7FFFFFFFu) {
    case Core::Document::kCopiedOrTargetNotWritable:
      ui_.ShowMessage(
          Dialogs::DialogText(L"IDS_CANT_OPEN_FILE_FOR_WRITE",
                              L"The document could not be saved. The file may be read-only, or another user may "
                              L"have it open.") +
              where,
          DocumentUi::kIconError);
      break;
    case Core::Document::kCancelled: break;  // the user stopped it
    case Core::Document::kReplaceFailed:
      if (copy) {
        // The written copy could not be put in place; the document goes on with it.
        ui_.ShowMessage(
            Dialogs::DialogText(L"IDS_COPY_TEMP_FILE_FAILED",
                                L"Document Save Error. The target file could be corrupted. The changes have been "
                                L"saved to the temporary file. Try to save changes to the other file."),
            DocumentUi::kIconError);
        break;
      }
      // The new file could not be put in place and is gone: the changes live only in the open
      // document, which therefore stays modified.
      document_->SetModifiedFlag(true);
      [[fallthrough]];
    default:
      // 2, 4 and every code we do not know: the write failed and nothing was replaced.
      ui_.ShowMessage(
          Dialogs::DialogText(L"IDS_SAVE_FAILED",
                              L"Document Save Error. The file cannot be saved. Try to save changes to the other "
                              L"file.") +
              where,
          DocumentUi::kIconError);
      break;
  }
  if (code & 0x80000000u) {
    ui_.ShowMessage(
        Dialogs::DialogText(L"IDS_CANT_OPEN_FILE_FOR_READ",
                            L"The target file is deleted or is not accessible. The document will be closed."),
        DocumentUi::kIconError);
    document_->SetModifiedFlag(false);
    document_->SetUnsavedNew(false);
    if (closeDocument) closeDocument();
    return false;
  }
  return true;
}

}  // namespace Documents
