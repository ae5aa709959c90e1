/*
 * Turns a choice in the dialog, or a given file and open document, into a comparison request over
 * loaded documents to which the user has shown owner rights. Each request gets a new Selection,
 * which owns the files and working copies it loads and replaces the previous one. The request
 * holds bare pointers into that Selection, so its comparison must be over before another request
 * is asked for. The comparison finds its core documents through the current Selection when it
 * starts, and the finished file goes to the file opener.
 */
#include "main/commands/compare/program_compare_port.h"

#include <system_error>

#include "core/objects/base/pdf_core.h"
#include "core/objects/crypt/pdf_file_security.h"
#include "core/objects/write/save_context.h"
#include "main/command/document_port.h"
#include "main/commands/compare/core_document_comparison.h"
#include "main/convert/import/new_pdf_document.h"
#include "main/dialogs/compare/compare_documents_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_ui.h"
#include "main/document/files/file_open_manager.h"
#include "main/document/files/pdf_document.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Commands {

// Gives a document without a controller the port interface that requests are made of. It owns the
// document, reports it as loaded and unmodified, and its save and close calls do nothing.
class ProgramComparePort::ChosenDocument : public Command::DocumentPort {
 public:
  explicit ChosenDocument(std::unique_ptr<Documents::PDFDocument> document) : document_(std::move(document)) {}
  bool IsLoaded() const override { return true; }
  bool IsModified() const override { return false; }
  bool IsWwf() const override { return false; }
  bool DoFileSave() override { return false; }
  void SaveAs(bool) override {}
  void CloseWithPrompt() override {}
  Documents::PDFDocument& Document() { return *document_; }

 private:
  std::unique_ptr<Documents::PDFDocument> document_;
};

// What one compare dialog chose from: the open documents, the files it loaded and the working
// copies it made, kept until the comparison over them has ended.
class ProgramComparePort::Selection : public Dialogs::CompareDocumentsDialog::Source {
 public:
  Selection(std::vector<Command::DocumentPort*> open, Documents::DocumentUi& ui, Core::DocumentAuthorInfo author)
      : open_(std::move(open)), ui_(ui), author_(std::move(author)) {}
  ~Selection() override {
    // The copies' files go once their documents have closed them.
    copies_.clear();
    loaded_.clear();
    std::error_code error;
    // This overload reports through the error code instead of throwing, which matters in a
    // destructor; a file that was never written is passed over.
    for (const auto& file : copyFiles_) std::filesystem::remove(file, error);
  }

  // One text per open document, in the same order. A port without a controller document gets an
  // empty text instead of being left out, because entry numbers index open_ directly.
  std::vector<std::wstring> OpenTexts() const {
    std::vector<std::wstring> texts;
    for (Command::DocumentPort* port : open_) {
      const Documents::PDFDocument* document = OpenDocument(port);
      if (!document) {
        texts.emplace_back();
        continue;
      }
      texts.push_back(document->HasNoPath() ? document->GetTitle() : Platform::FromPath(document->GetPathName()));
    }
    return texts;
  }

  // Appends the file after the open documents and those loaded earlier: with three open documents,
  // the first file loaded becomes entry 3 and the next one entry 4. Loading the same path twice
  // gives two entries, and a failed load leaves the list unchanged.
  bool LoadFile(const std::wstring& path) override {
    auto document = Load(Platform::ToPath(path));
    if (!document) return false;
    loaded_.push_back(std::make_unique<ChosenDocument>(std::move(document)));
    return true;
  }
  int PageCount(int entry) override {
    Core::Document* document = EntryDocument(entry);
    return document ? document->GetPageCount() : 0;
  }
  // Takes an index into the loaded files alone, not an entry number: 0 is the first loaded file
  // however many documents are open.
  std::wstring LoadedFileName(int loaded) override {
    return loaded >= 0 && loaded < static_cast<int>(loaded_.size()) ? loaded_[loaded]->Document().GetFileName()
                                                                    : std::wstring();
  }
  bool FileExists(const std::wstring& path) override {
    std::error_code error;
    // With an error code, a path that is missing or cannot be examined gives false instead of an
    // exception, and so does a directory.
    return std::filesystem::is_regular_file(Platform::ToPath(path), error);
  }
  std::optional<std::wstring> Browse(Platform::Ui::Window* owner) override {
    Platform::Ui::FileDialogRequest request;
    request.filters = {{L"Portable Document Format", L"*.pdf"}};
    const Platform::Ui::FileDialogResult chosen = Platform::Ui::Modal::FileDialog(request, owner);
    if (!chosen.accepted || chosen.paths.empty()) return std::nullopt;
    return Platform::FromPath(chosen.paths.front());
  }
  // Readies an entry for comparison and appends its port to resolved_; From must be resolved
  // before To, because Chosen relies on that order. With two open documents and one loaded file,
  // entries 0 and 1 index open_ and entry 2 is loaded_[0]. Entry 3 fails at once, while a negative
  // entry leaves the port null and fails at the document lookup.
  bool Resolve(int entry, Platform::Ui::Window*) override {
    Command::DocumentPort* port = nullptr;
    const int open = static_cast<int>(open_.size());
    if (entry >= open) {
      if (entry - open >= static_cast<int>(loaded_.size())) return false;
      port = loaded_[static_cast<std::size_t>(entry - open)].get();
    } else if (entry >= 0) {
      port = open_[static_cast<std::size_t>(entry)];
      Documents::PDFDocument* document = OpenDocument(port);
      if (!document) return false;
      // A changed document is compared as it is now, through a copy; it keeps its own file.
      if (document->IsModified()) {
        // Each call for a changed document makes a fresh copy, even when an earlier attempt
        // already made one.
        const std::filesystem::path copy = Core::PDFCore::MakeTempFileName("pdf");
        try {
          Core::SaveContext context;
          document->SaveTo(copy, false, context);
        } catch (const std::exception&) {}
        // Recorded before the load is tried, so that a partly written file is removed too. When
        // the copy cannot be written or loaded, port still names the open document.
        copyFiles_.push_back(copy);
        if (auto loaded = Load(copy)) {
          loaded->SetTitle(document->GetTitle());
          copies_.push_back(std::make_unique<ChosenDocument>(std::move(loaded)));
          port = copies_.back().get();
        }
      }
    }
    Core::Document* document = DocumentOf(port);
    // The rights are asked for on the document that will be compared, which may be the copy; a
    // refusal leaves resolved_ as it was.
    if (!document || !RequestOwnerPassword(*document, ui_)) return false;
    resolved_.push_back(port);
    return true;
  }

  // Chosen documents are tried first, since OpenDocument recognises only controllers and gives
  // null for the rest.
  Core::Document* DocumentOf(Command::DocumentPort* port) const {
    if (auto* chosen = dynamic_cast<ChosenDocument*>(port)) return &chosen->Document();
    return OpenDocument(port);
  }
  // The last two documents resolved: those of the accepted choice, From first.
  std::pair<Command::DocumentPort*, Command::DocumentPort*> Chosen() const {
    // An attempt may resolve one side and fail on the other, so earlier ports can linger: A alone,
    // then A and B on the retry, leaves A, A, B, and the last two are still the right pair.
    if (resolved_.size() < 2) return {nullptr, nullptr};
    return {resolved_[resolved_.size() - 2], resolved_.back()};
  }

 private:
  static Documents::PDFDocument* OpenDocument(Command::DocumentPort* port) {
    auto* controller = dynamic_cast<Documents::DocumentController*>(port);
    return controller ? controller->GetDocument() : nullptr;
  }
  // Looks an entry up as it stands, without a working copy or a password prompt; null when the
  // entry is out of range.
  Core::Document* EntryDocument(int entry) const {
    const int open = static_cast<int>(open_.size());
    if (entry >= 0 && entry < open) return OpenDocument(open_[static_cast<std::size_t>(entry)]);
    if (entry >= open && entry - open < static_cast<int>(loaded_.size()))
      return &loaded_[static_cast<std::size_t>(entry - open)]->Document();
    return nullptr;
  }
  // A load that returns false and one that throws both end as null, so callers need a single
  // check.
  std::unique_ptr<Documents::PDFDocument> Load(const std::filesystem::path& path) {
    auto document = std::make_unique<Documents::PDFDocument>(ui_);
    document->SetAuthorInfo(author_);
    try {
      if (!document->Load(path)) return nullptr;
    } catch (const std::exception&) {
      return nullptr;
    }
    return document;
  }

  std::vector<Command::DocumentPort*> open_;
  Documents::DocumentUi& ui_;
  Core::DocumentAuthorInfo author_;
  // Held by pointer, so that ports already handed out stay valid while the list grows.
  std::vector<std::unique_ptr<ChosenDocument>> loaded_;
  std::vector<std::unique_ptr<ChosenDocument>> copies_;
  // Kept apart from copies_, because a copy that failed to load has a file to remove but no
  // document.
  std::vector<std::filesystem::path> copyFiles_;
  // Not owned: each port belongs to loaded_ or copies_, or is one of the open documents.
  std::vector<Command::DocumentPort*> resolved_;
};

ProgramComparePort::ProgramComparePort(Documents::DocumentRegistry& registry, Documents::FileOpenManager& fileOpen,
                                       Documents::DocumentUi& ui)
    : registry_(registry), fileOpen_(fileOpen), ui_(ui) {}

// Defined here, where Selection is a complete type, as the unique_ptr needs in order to delete it.
ProgramComparePort::~ProgramComparePort() = default;

// Gives the registry's controllers without testing whether they have finished loading; the
// registry keeps ownership.
std::vector<Command::DocumentPort*> ProgramComparePort::OpenDocuments() {
  std::vector<Command::DocumentPort*> open;
  for (const auto& controller : registry_.Documents()) open.push_back(controller.get());
  return open;
}

std::optional<CompareRequest> ProgramComparePort::AskRequest(const std::vector<Command::DocumentPort*>& documents,
                                                             const std::wstring& user, const std::wstring& program) {
  // The documents of the last comparison are done with.
  selection_ = std::make_unique<Selection>(documents, ui_, Core::DocumentAuthorInfo{user, program, {}});
  Dialogs::CompareDocumentsDialog dialog(selection_->OpenTexts(), *selection_);
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) {
    selection_.reset();
    return std::nullopt;
  }
  const auto [from, to] = selection_->Chosen();
  if (!from || !to) return std::nullopt;
  const Dialogs::CompareDocumentsDialog::Selection chosen = dialog.GetSelection();
  CompareRequest request;
  request.first = from;
  request.firstStart = chosen.firstFrom;
  request.firstEnd = chosen.lastFrom;
  // Counted on the resolved document, so a changed one gives the page count of its working copy.
  request.firstCount = selection_->DocumentOf(from)->GetPageCount();
  request.second = to;
  request.secondStart = chosen.firstTo;
  request.secondEnd = chosen.lastTo;
  request.secondCount = selection_->DocumentOf(to)->GetPageCount();
  return request;
}

std::optional<CompareRequest> ProgramComparePort::FileRequest(const std::filesystem::path& file,
                                                              Command::DocumentPort* document, const std::wstring& user,
                                                              const std::wstring& program) {
  selection_ = std::make_unique<Selection>(std::vector<Command::DocumentPort*>{document}, ui_,
                                           Core::DocumentAuthorInfo{user, program, {}});
  // Entry 0 is the open document, entry 1 the file loaded after it; the file resolves first, as
  // the older side.
  constexpr int kOpenEntry = 0, kFileEntry = 1;
  // LoadFile has to come before the first Resolve, as entry 1 does not exist until the file is
  // loaded.
  if (!document || !selection_->LoadFile(Platform::FromPath(file)) || !selection_->Resolve(kFileEntry, nullptr) ||
      !selection_->Resolve(kOpenEntry, nullptr)) {
    selection_.reset();
    return std::nullopt;
  }
  const auto [from, to] = selection_->Chosen();
  CompareRequest request;
  request.first = from;
  request.firstCount = selection_->DocumentOf(from)->GetPageCount();
  // Spelled out instead of left at 0 and 0, since the signed version command runs the request
  // unchanged: a 12-page file gives 1 to 12.
  request.firstStart = 1;
  request.firstEnd = request.firstCount;
  request.second = to;
  request.secondCount = selection_->DocumentOf(to)->GetPageCount();
  request.secondStart = 1;
  request.secondEnd = request.secondCount;
  return request;
}

// Without a Selection, only ports that are controllers can be looked up.
Core::Document* ProgramComparePort::DocumentOf(Command::DocumentPort* port) const {
  if (selection_) return selection_->DocumentOf(port);
  auto* controller = dynamic_cast<Documents::DocumentController*>(port);
  return controller ? controller->GetDocument() : nullptr;
}

std::unique_ptr<DocumentComparison> ProgramComparePort::CreateComparison(const Core::DocumentAuthorInfo& author) {
  // The lookup runs when the comparison starts, not here. It captures this, so the port must still
  // exist then, with the Selection that made the request.
  return CoreDocumentComparison::Create(Converter::Import::EmptyTemplatePath(), author,
                                        [this](Command::DocumentPort* port) { return DocumentOf(port); });
}

bool ProgramComparePort::OpenResult(const std::filesystem::path& path, const std::wstring& title) {
  try {
    return fileOpen_.Open(path, title, true, false) != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

bool ProgramComparePort::RequestOwnerPassword(Core::Document& document, Documents::DocumentUi& ui) {
  const auto handler = document.GetPDFFile().GetSecurityHandler();
  if (!document.IsEncrypted() || !handler || handler->AuthenticateOwner(L"")) return true;
  const std::wstring prompt =
      Documents::FormatText(Dialogs::DialogText(L"IDS_DOC_PROTECTED_OWNER_PSWD",
                                                L"\"%1%\" is protected by a permissions password. Enter the password:"),
                            Platform::FromPath(std::filesystem::path(document.GetFileName()).filename()));
  const std::wstring again =
      Dialogs::DialogText(L"IDS_INCORRECT_PASSWORD", L"The password you have entered is incorrect") + L"\n\n" + prompt;
  // The first prompt is plain and each wrong answer brings the one that opens with the error, so
  // two mistakes before the right password mean three prompts. Only a cancelled prompt ends the
  // loop with false.
  for (auto password = ui.AskPassword(prompt); password; password = ui.AskPassword(again))
    if (handler->AuthenticateOwner(*password)) return true;
  return false;
}

}  // namespace Commands
