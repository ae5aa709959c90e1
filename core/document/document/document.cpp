#include "core/document/document/document.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/document/page_stub.h"
#include "core/document/document/written_signatures.h"
#include "core/document/files/embedded_file_manager.h"
#include "core/document/info/file_info.h"
#include "core/document/labels/pdf_page_labels.h"
#include "core/document/outlines/pdf_outline_hierarchy.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/page_tree/page_tree_node.h"
#include "core/document/save/appended_save.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/locker.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/file_writer.h"
#include "core/objects/write/save_context.h"
#include "platform/atomic_file.h"

namespace fs = std::filesystem;

namespace Core {

namespace {

constexpr const char* kLoadPagesTree = "Core::Document::LoadPagesTree";

// Holds the document against every reader for the whole save, and lets it go on every exit.
class DocumentHold {
 public:
  explicit DocumentHold(PDFFile& file) : file_(file) { file_.LockDocument(); }
  ~DocumentHold() { file_.UnlockDocument(); }
  DocumentHold(const DocumentHold&) = delete;
  DocumentHold& operator=(const DocumentHold&) = delete;

 private:
  PDFFile& file_;
};

// A target that exists without any write permission is not overwritten, even by a user whose
// rights would allow it; one that cannot be opened for writing is refused as well.
bool CanWriteTarget(const fs::path& target) {
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (error || !fs::exists(status)) return true;
  if (!fs::is_regular_file(status)) return false;
  constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((status.permissions() & kWrite) == fs::perms::none) return false;
  FileHandle probe;
  const bool writable = probe.Open(target, false);
  probe.Close();
  return writable;
}

// The short message of the exception being handled; empty for one that is no std::exception.
std::string CurrentErrorMessage() {
  try {
    throw;
  } catch (const std::exception& error) {
    return CCore_Exception::ShortMessage(error.what());
  } catch (...) {
    return {};
  }
}

}  // namespace

Document::Document(DocumentServices services)
    : services_(std::move(services)), file_(std::make_unique<PDFFile>(lock_)) {
  caret_ = services_.createCaret ? services_.createCaret(*this) : std::make_unique<NoCaret>();
  if (services_.createColontitles) colontitles_ = services_.createColontitles(*this);
  writer_ = [](PDFFile& file, FileHandle& target, SaveContext& context, WrittenFile& written) {
    FileWriter writer(file);
    bool done = false;
    if (written.table) {
      // A further update of the same save keeps the bytes the one before it signed.
      const FileWriter::Earlier earlier{written.table.get(), written.sectionOffset, written.streamSection,
                                        std::move(written.objects)};
      done = writer.AppendAfter(target, context, earlier);
    } else {
      // A signed file keeps the bytes its signatures cover.
      written.appendedToOwnBytes = AppendedSave::Applies(file);
      done = written.appendedToOwnBytes ? writer.Append(target, context) : writer.Save(target, context);
    }
    if (!done) return false;
    written.table = writer.TakeWrittenTable();
    written.sectionOffset = writer.GetWrittenSectionOffset();
    written.sections.push_back(written.sectionOffset);
    written.streamSection = writer.WroteStreamSection();
    written.objects = writer.TakeWrittenObjects();
    return true;
  };
}

Document::~Document() {
  // The page threads must be done with the pages before they, the repository and the file go.
  StopPageThreads();
  // The attachment watcher's thread calls back into the document: it ends before anything goes.
  attachments_.reset();
  // Actions may hold pages taken out of the list; they go while the file and tree still exist.
  history_.Clear();
  colontitles_.reset();
  // Its loader thread builds against the repository: it ends first.
  predefinedAppStreams_.reset();
  // Pages may hold the repository beyond the document: it stops serving before the file goes.
  if (repository_) repository_->Close();
  file_->Close();
  DropPrivateCopy();
  pages_.clear();
  form_.reset();
  ocProperties_.reset();
  pageTree_.reset();
  root_.reset();
}

bool Document::Load(const fs::path& path) {
  loaded_ = false;
  // While the pages it was made on are still there: shown again over the new pages, the old
  // selection would flag whatever text its positions name there.
  caret_->ResetSelection();
  if (services_.securityHandlerFactory) file_->SetSecurityHandlerFactory(services_.securityHandlerFactory);
  file_->Load(path);
  path_ = path;
  if (!RequestPassword()) return false;
  // The actions recorded refer to the pages and outline being replaced.
  history_.Clear();
  outlines_.reset();
  // Render workers may be drawing the old icons and stamps.
  if (predefinedAppStreams_) {
    StopPageThreads();
    predefinedAppStreams_.reset();
  }
  if (repository_) repository_->Close();
  repository_ = std::make_shared<Repository>(this, services_.resourceFactories);
  if (services_.createPredefinedAppStreams) predefinedAppStreams_ = services_.createPredefinedAppStreams(*this);
  LoadRoot();
  LoadAttachments();
  LoadPagesTree();
  BuildPageList();
  // The items of the document read before; the page threads are stopped.
  if (colontitles_) colontitles_->Clear();
  if (pages_.empty())
    KELO_CORE_THROW(CCore_Exception, RootError::WrongEntry, "Core::Document::Load", "Document without pages.");
  caret_->RefreshSelection();
  LoadPageLabels();
  LoadFileInfo();
  LoadForm();
  LoadOptionalContent();
  caret_->RefreshSelection();
  loaded_ = true;
  return true;
}

void Document::LoadRoot() {
  const auto tryLoad = [this]() -> bool {
    const std::shared_ptr<const PDFObject> rootValue = file_->GetXrefTable()->GetRoot();
    if (!rootValue) return false;
    const PDFObject* catalog = rootValue->GetType() == EPOT_Reference
                                   ? file_->LoadObjByRef(static_cast<const PDFObjectReference&>(*rootValue))
                                   : rootValue.get();
    if (!catalog || catalog->GetType() != EPOT_Dictionary) return false;
    root_ = std::make_shared<CPDF_Root>(*file_, static_cast<const PDFObjectDictionary&>(*catalog), *rootValue);
    return true;
  };
  if (tryLoad()) return;
  // A catalog the cross-reference data cannot find may still be found by scanning the file.
  file_->Load_All_Xrefs_Manually("the catalog cannot be found");
  if (tryLoad()) return;
  KELO_CORE_THROW(CRoot_Exception, RootError::RootMissing, "Core::Document::LoadRoot",
                  "Document Catalog root entry not found");
}

void Document::LoadPagesTree() {
  const PDFObjectReference* pages = root_->GetPages();
  if (!pages)
    KELO_CORE_THROW(CPages_Tree_Root_Exception, PageTreeError::RootMissing, kLoadPagesTree, "Missing pages tree root");
  const PDFObject* object = file_->LoadObjByRef(*pages);
  if (!object || object->GetType() == EPOT_Null) {
    KELO_CORE_THROW(CPages_Tree_Root_Exception, PageTreeError::RootNotFound, kLoadPagesTree,
                    "Pages tree root not found");
  }
  if (object->GetType() != EPOT_Dictionary) {
    KELO_CORE_THROW(CPages_Tree_Root_Exception, PageTreeError::RootCannotLoad, kLoadPagesTree,
                    "Can't load pages tree root");
  }
  pageTree_ = std::make_unique<PDFPageTree>(*file_, *pages);
}

void Document::StopPageThreads() {
  if (pageRenderer_) pageRenderer_->Stop();
  if (thumbRenderer_) thumbRenderer_->CancelAll();
  if (pageLoader_) pageLoader_->CancelAll();
}

void Document::BuildPageList() {
  StopPageThreads();
  pages_.clear();
  if (!pageLoader_ && services_.createPageLoader) pageLoader_ = services_.createPageLoader(*this);
  // A stopped renderer takes no more work: each page list gets a new one.
  pageRenderer_.reset();
  if (services_.createPageRenderer) pageRenderer_ = services_.createPageRenderer(*this);
  if (!thumbRenderer_ && services_.createThumbRenderer) thumbRenderer_ = services_.createThumbRenderer(*this);
  if (pageTree_ && pageTree_->GetRootNode()) BuildPageList(*pageTree_->GetRootNode());
}

void Document::BuildPageList(PDFPageNode& node) {
  for (std::size_t i = 0; i < node.GetKidCount(); ++i) {
    PdfPageTreeElement* kid = node.GetKid(i);
    if (kid->IsNode()) {
      BuildPageList(static_cast<PDFPageNode&>(*kid));
    } else {
      auto& leaf = static_cast<PdfPage&>(*kid);
      pages_.push_back(CreatePage(leaf));
    }
  }
}

std::unique_ptr<IDocumentPage> Document::CreatePage(PdfPage& leaf) {
  return services_.createPage ? services_.createPage(*this, leaf) : std::make_unique<PageStub>(leaf);
}

void Document::LoadForm() {
  const PDFObjectDictionary* dictionary = nullptr;
  try {
    if (root_->acroForm) dictionary = root_->acroForm->Get_Dictionary(file_.get());
    form_ = services_.createForm ? services_.createForm(*this, dictionary) : std::make_unique<EmptyForm>();
  } catch (const std::exception&) {
    form_.reset();
  }
}

void Document::LoadOptionalContent() {
  ocProperties_.reset();
  if (!services_.createOptionalContent || !root_->ocProperties || root_->ocProperties->IsEmpty()) return;
  try {
    const std::shared_ptr<PDFObject> entry = root_->ocProperties->Save();
    ocProperties_ = services_.createOptionalContent(*this, *entry);
  } catch (const std::exception&) {
    ocProperties_.reset();
  }
}

void Document::LoadAttachments() {
  EmbeddedFileManager::Owner owner;
  owner.onModified = [this] { OnModified(); };
  owner.pageMode = [this] { return root_ ? root_->GetPageMode() : std::string(); };
  attachments_ = std::make_unique<EmbeddedFileManager>(*file_, std::move(owner));
  attachments_->Load(root_->GetNameTrees().GetEmbeddedFiles());
}

PDFOutlineHierarchy* Document::GetOutlines() {
  if (!outlines_ && loaded_) LoadOutlines();
  return outlines_.get();
}

void Document::LoadOutlines() {
  outlines_.reset();
  unreadOutlines_.reset();
  const auto load = [this] {
    if (!root_->outlines) {
      auto dictionary = std::make_shared<PDFObjectDictionary>();
      dictionary->Set("Type", std::make_unique<PDFObjectName>("Outlines"));
      root_->outlines = std::make_unique<CPDF_Dictionary>(*file_->AddIndirectObject(dictionary));
    }
    const std::shared_ptr<PDFObjectReference> reference = root_->outlines->MakeIndirect(*file_);
    outlines_ = std::make_unique<PDFOutlineHierarchy>(*file_, root_.get(), *reference);
  };
  try {
    load();
    for (const PDFOutlineHierarchy::Repair& repair : outlines_->GetRepairs())
      file_->AddRepair(FileRepair::Kind::OutlineRepaired, repair.number, -1, repair.text);
  } catch (const std::exception&) {
    const std::string why = CurrentErrorMessage();
    const PDFObjectReference* reference = root_->outlines ? root_->outlines->GetReference() : nullptr;
    const std::int32_t number = reference ? reference->GetNumber() : 0;
    file_->AddRepair(FileRepair::Kind::OutlineSetAside, number, -1,
                     "outline cannot be read (" + why + "); shown empty, kept as read");
    unreadOutlines_ = std::move(root_->outlines);
    load();
  }
}

void Document::LoadPageLabels() {
  labels_ = std::make_unique<PDFPageLabels>(file_.get());
  try {
    const PDFObjectDictionary* dictionary = nullptr;
    if (const PDFObject* reference = root_->GetPageLabelsReference()) {
      const PDFObject* resolved = reference->Resolve(file_.get());
      if (resolved && resolved->GetType() == EPOT_Dictionary)
        dictionary = static_cast<const PDFObjectDictionary*>(resolved);
    } else if (root_->pageLabels) {
      dictionary = root_->pageLabels->Get_Dictionary(file_.get());
    }
    if (dictionary) labels_ = std::make_unique<PDFPageLabels>(file_.get(), *dictionary, GetPageCount());
  } catch (const std::exception&) {
    // One unusable range leaves the whole document without labels.
  }
}

void Document::LoadFileInfo() {
  const std::shared_ptr<const PDFObject> entry = file_->GetXrefTable()->GetInfo();
  const PDFObject* info = entry ? entry->Resolve(file_.get()) : nullptr;
  if (info && info->GetType() == EPOT_Dictionary) {
    info_ = std::make_shared<FileInfo>(*file_, static_cast<const PDFObjectDictionary&>(*info), authorInfo_);
  } else {
    info_ = std::make_shared<FileInfo>(*file_, authorInfo_);
  }
}

IDocumentPage* Document::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return pages_[static_cast<std::size_t>(index)].get();
}

int Document::GetPageIndex(const IDocumentPage* page) const {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i].get() == page) return static_cast<int>(i);
  }
  return -1;
}

int Document::GetPageNumberByObject(const PDFObject& object) const {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i] && pages_[i]->GetLeaf().GetOwnReference().IsEqual(&object)) return static_cast<int>(i) + 1;
  }
  return -1;
}

Math::Point Document::GetPageSize(int index) const {
  const IDocumentPage* page = GetPage(index);
  return page ? page->GetRotatedSize() : Math::Point(0.0f, 0.0f);
}

bool Document::CopyFileTo(const fs::path& path) {
  try {
    return file_->CopyTo(path);
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

void Document::CloseFile() { file_->Close(); }

bool Document::IsEncrypted() const {
  const auto security = file_->GetCryptSystem();
  return security ? security->IsEncrypted() : file_->IsEncrypted();
}

int Document::CommitObjectChanges(SaveContext& context) {
  if (context.IsCancelled()) return kCancelled;
  context.BeginPages(static_cast<std::uint32_t>(pages_.size()));
  // An image is downsampled by where the pages draw it, and an image shared by pages is written
  // with the first: every page tells its images first.
  if (OptimizedSaveManager::Instance().Active && OptimizedSaveManager::Instance().ImageSettings.IsEnabled()) {
    const std::uint64_t save = ++optimisedSaves_;
    for (const auto& page : pages_) {
      if (!page) continue;
      const bool wasLoaded = page->IsLoaded();
      page->LoadContent();
      page->NoteImagePlacements(save);
      if (!wasLoaded) page->UnloadContent();
      if (context.IsCancelled()) return kCancelled;
    }
  }
  for (const auto& page : pages_) {
    if (!page) continue;
    page->SaveAnnotations();
    if (page->IsModified() && !page->IsContentModified() && !page->IsLoaded() &&
        !OptimizedSaveManager::Instance().Active) {
      // Only the dictionary changed (a page copied in), and nobody has read the content since,
      // so nobody can have changed it: content and resources go as stored.
      page->SaveDictionary();
    } else if (page->IsModified()) {
      // A changed page the user has open stays as it is: the undo steps of its edits point into
      // its content, and a save that fails keeps them.
      const bool wasLoaded = page->IsLoaded();
      page->LoadContent();
      page->SaveContent();
      if (!wasLoaded) page->UnloadContent();
    } else if (OptimizedSaveManager::Instance().Active) {
      if (page->IsLoaded()) {
        page->SaveResources();
      } else {
        page->LoadContent();
        page->SaveResources();
        page->UnloadContent();
      }
    }
    context.PageSaved();
    if (context.IsCancelled()) return kCancelled;
  }
  context.SetComplete();
  if (context.IsCancelled()) return kCancelled;
  if (form_) {
    if (auto reference = form_->Write(*file_)) root_->acroForm = std::make_unique<CPDF_Dictionary>(*reference);
  }
  if (ocProperties_) root_->ocProperties = std::make_unique<CPDF_Dictionary>(*ocProperties_->Save());
  if (attachments_) attachments_->Save(root_->GetNameTrees().GetEmbeddedFiles(), context);
  context.BeginDocumentStructure();
  if (!pageTree_ || !pageTree_->GetRootNode()) {
    KELO_CORE_THROW(CRoot_Exception, RootError::CommitFailed, "Core::Document::CommitObjectChanges",
                    "CPDF_Document::Save");
  }
  pageTree_->Save();
  // An outline without items is left out of the file, unless it stands for one that could not be
  // read: that one goes back as it was. The hierarchy stays until the save is done.
  if (outlines_) {
    if (outlines_->HasItems()) {
      root_->outlines = std::make_unique<CPDF_Dictionary>(*outlines_->GetRoot()->GetValue());
    } else if (unreadOutlines_) {
      root_->outlines = std::make_unique<CPDF_Dictionary>(*unreadOutlines_);
    } else {
      root_->outlines.reset();
    }
  }
  if (info_) info_->Save(authorInfo_);
  // Files are written as version 1.7.
  file_->SetVersion(1, 7);
  const std::shared_ptr<PDFObjectReference> catalog = root_->Save(pageTree_->GetRootNode()->GetOwnReference());
  file_->GetXrefTable()->Set_Root(*catalog);
  context.DocumentStructureSaved();
  context.SetComplete();
  if (context.IsCancelled()) return kCancelled;
  root_->SetRootReference(*catalog);
  return 0;
}

void Document::DropPrivateCopy() {
  if (privateCopy_.empty()) return;
  DeleteFile(privateCopy_);
  privateCopy_.clear();
}

bool Document::ReadFrom(const fs::path& file) {
  if (written_.table)
    file_->ReplaceXrefTable(std::move(written_.table), written_.sections, written_.appendedToOwnBytes);
  written_.objects.clear();
  // The written file is encrypted as the pending settings say: from now on they are the ones it
  // is read with.
  if (const auto security = file_->GetCryptSystem()) security->CommitSettings();
  file_->ClearObjectCache();
  // Everything in memory is written; what was replaced or read before goes once no reader holds it.
  file_->ReleaseSetAsideObjects();
  return file_->Open(file, true);
}

std::uint32_t Document::SaveCopyOnly(const fs::path& target) {
  if (!CopyFileTo(target) || !file_->Open(target, false)) {
    file_->Open(privateCopy_.empty() ? path_ : privateCopy_, true);
    return kCopyFailed;
  }
  DropPrivateCopy();
  path_ = target;
  return kCopiedOrTargetNotWritable;
}

std::uint32_t Document::WriteTemporary(FileHandle& output, SaveContext& context, bool update) {
  saveError_.clear();
  try {
    const int committed = CommitObjectChanges(context);
    if (committed != 0) return static_cast<std::uint32_t>(committed);
    context.BeginFileStructure();
    if (!update) written_ = WrittenFile{};
    if (!writer_(*file_, output, context, written_)) return kWriteFailed;
    context.SetComplete();
  } catch (...) {
    // Whatever was raised (a core error, the security seam's, memory), only a cancel is reported as one.
    saveError_ = CurrentErrorMessage();
    written_ = WrittenFile{};
    return context.IsCancelled() ? kCancelled : kWriteFailed;
  }
  return kSaved;
}

namespace {

// Signs the new signature the written file has placeholders for; a field the form could not
// sign stays pending, and the save fails.
std::uint32_t SignWritten(IDocumentForm* form, const fs::path& written, SaveContext& context, std::string& error) {
  if (!form || !form->HasPendingSignatures()) return Document::kSaved;
  context.BeginSignature();
  bool made = false;
  try {
    made = form->SignPendingSignatures(written, context);
  } catch (const std::exception& refused) {
    // The form says why it signed nothing (two new signatures in a save that cannot append).
    error = refused.what();
    return Document::kWriteFailed;
  }
  if (!made) {
    error = "the signature could not be made";
    return Document::kWriteFailed;
  }
  context.SetComplete();
  return Document::kSaved;
}

// The written file did not become the document's file: the signatures made in it are forgotten.
void ForgetWrittenSignatures(IDocumentForm* form) {
  if (auto* written = dynamic_cast<IWrittenSignatures*>(form)) written->ForgetWrittenSignatures();
}

// The header/footer manager's part of a save, made before any lock of the save is taken: its
// items are built into their pages under the recognition lock and the pages' content locks, which
// come after a thread's file access and which the save takes under the document lock. While the
// save runs, pages loaded to be written lose the artifacts of existing
// items and are not recognised. Once every lock is released again, a successful save drops the
// items (they now stand in the written pages) and the pages still loaded are recognised anew.
// Both ends take the recognition lock, under which recognition reads the file: under the
// document lock that would invert their order.
class ColontitleSaveSteps {
 public:
  explicit ColontitleSaveSteps(IDocumentColontitles* manager) : manager_(manager) {
    if (manager_) manager_->PrepareForSave();
  }
  ColontitleSaveSteps(const ColontitleSaveSteps&) = delete;
  ColontitleSaveSteps& operator=(const ColontitleSaveSteps&) = delete;
  ~ColontitleSaveSteps() {
    if (!manager_) return;
    try {
      manager_->FinishSave(saved_);
    } catch (const std::exception&) {
      // The file is saved; its items show again when their pages load next.
    }
  }
  void Saved() { saved_ = true; }

 private:
  IDocumentColontitles* manager_;
  bool saved_ = false;
};

// The pages a save is about to write, marked changed again unless the save succeeds: writing a
// page clears its mark, and a page that is not marked may be let go with its content and
// annotations, which the undo steps a failed save keeps still point into.
class ChangedPagesGuard {
 public:
  template <typename Pages>
  explicit ChangedPagesGuard(const Pages& pages) {
    for (const auto& page : pages)
      if (page && page->IsModified()) changed_.push_back(page.get());
  }
  ChangedPagesGuard(const ChangedPagesGuard&) = delete;
  ChangedPagesGuard& operator=(const ChangedPagesGuard&) = delete;
  ~ChangedPagesGuard() {
    if (saved_) return;
    for (IDocumentPage* page : changed_) page->SetModified(true);
  }
  void Saved() { saved_ = true; }

 private:
  std::vector<IDocumentPage*> changed_;
  bool saved_ = false;
};

}  // namespace

std::uint32_t Document::SignWrittenFile(const fs::path& path, SaveContext& context) {
  for (;;) {
    const std::uint32_t made = SignWritten(form_.get(), path, context, saveError_);
    if (made != kSaved || !form_ || !form_->HasPendingSignatures()) return made;
    // The next field waiting is signed in an update of its own, after the bytes just signed.
    FileHandle output;
    if (!output.Open(path, false)) return kWriteFailed;
    std::uint32_t written = kSaved;
    {
      PDFFile::AccessGuard access(*file_);
      written = WriteTemporary(output, context, true);
    }
    output.Close();
    if (written != kSaved) return written;
  }
}

std::uint32_t Document::Save(const fs::path& path, bool copyOnly, SaveContext& context) {
  ColontitleSaveSteps colontitleSteps(copyOnly ? nullptr : colontitles_.get());
  DocumentHold hold(*file_);
  saveError_.clear();
  if (copyOnly) return SaveCopyOnly(path);
  if (!CanWriteTarget(path)) return kCopiedOrTargetNotWritable;
  if (form_) form_->StampPendingSignatures();
  // The atomic-write helper writes beside the target (the file behind a link, which stays) and
  // renames over it; a failure of any kind leaves the target as it was and no temporary file.
  Platform::AtomicFile file;
  FileHandle output;
  const Platform::ErrorCode created = file.Create(path);
  if (created != Platform::Error::Success || !output.OpenDescriptor(file.Descriptor(), file.TemporaryPath())) {
    // The system's reason (a folder without write permission, a full disk) goes to the user.
    if (const auto reason = Platform::ErrorMessage(created)) saveError_ = Common::WideToUtf8(*reason);
    while (!saveError_.empty() && (saveError_.back() == '\n' || saveError_.back() == '\r')) saveError_.pop_back();
    return kNoTemporaryFile;
  }
  const fs::path target = file.TargetPath();
  ChangedPagesGuard changedPages(pages_);
  std::uint32_t written = WriteTemporary(output, context);
  output.Close();
  // New signatures are made in the written file before it replaces the old one: a failure
  // discards it and the old file stays as it was.
  if (written == kSaved) {
    written = SignWrittenFile(file.TemporaryPath(), context);
    if (written != kSaved) {
      written_ = WrittenFile{};
      // The written file goes: so do the signatures made in it.
      ForgetWrittenSignatures(form_.get());
    }
  }
  if (written != kSaved) return written;

  Locker guard(lock_);
  if (file.Commit() != Platform::Error::Success) {
    // Not flushed or not renamed: the new file is gone and the document goes on with its own.
    written_ = WrittenFile{};
    ForgetWrittenSignatures(form_.get());
    return kReplaceFailed;
  }
  path_ = path;
  const bool reopened = ReadFrom(target);
  DropPrivateCopy();
  if (!reopened) return kReopenFailed;
  // The form checks its signatures against the file now read.
  if (form_) form_->ClearPendingSignatures();
  // Only a save that has put the new file in place ends the undo history.
  history_.Clear();
  changedPages.Saved();
  colontitleSteps.Saved();
  // Read anew from the written objects when next asked for.
  outlines_.reset();
  context.SetComplete();
  return kSaved;
}

std::uint32_t Document::SaveTo(const fs::path& target, bool copyOnly, SaveContext& context) {
  ColontitleSaveSteps colontitleSteps(copyOnly ? nullptr : colontitles_.get());
  saveError_.clear();
  if (copyOnly) {
    DocumentHold hold(*file_);
    return SaveCopyOnly(target);
  }
  if (!CanWriteTarget(target)) return kCopiedOrTargetNotWritable;
  // Written privately first: the document may have to go on with it (below).
  const fs::path temporary = PDFCore::MakeTempFileName("tmp");
  FileHandle output;
  if (!output.CreateExclusive(temporary)) return kNoTemporaryFile;
  std::uint32_t written = kSaved;
  ChangedPagesGuard changedPages(pages_);
  {
    // Other readers go on while the copy is written; the writing thread's access is open before
    // it takes the pages' locks, in the order a save that holds the document takes them.
    PDFFile::AccessGuard access(*file_);
    written = WriteTemporary(output, context);
  }
  output.Close();
  if (written == kSaved) {
    written = SignWrittenFile(temporary, context);
    if (written != kSaved) {
      written_ = WrittenFile{};
      ForgetWrittenSignatures(form_.get());
    }
  }
  if (written != kSaved) {
    DeleteFile(temporary);
    return written;
  }

  Locker guard(lock_);
  // The copy reaches the target through a file of its own beside it, so a failure leaves the
  // target as it was.
  FileHandle copy;
  const bool placed = copy.Open(temporary, true) && copy.CopyTo(target);
  copy.Close();
  // Signatures made in the written file describe the copy: the document's fields stay pending.
  ForgetWrittenSignatures(form_.get());
  if (!placed) {
    // The document goes on with the complete written file.
    const fs::path previous = privateCopy_;
    if (!ReadFrom(temporary)) return kOwnFileLost;
    if (!previous.empty()) DeleteFile(previous);
    privateCopy_ = temporary;
    return kReplaceFailed;
  }
  // The document keeps reading its own file with its own table; the objects its changes replaced
  // go once no reader holds them.
  DeleteFile(temporary);
  written_ = WrittenFile{};
  file_->ReleaseSetAsideObjects();
  history_.Clear();
  changedPages.Saved();
  colontitleSteps.Saved();
  // Read anew from the written objects when next asked for.
  outlines_.reset();
  context.SetComplete();
  return kSaved;
}

void Document::CheckPageIndex(int index, const char* function) const {
  if (index < -1 || index >= GetPageCount())
    throw std::out_of_range(std::string(function) + ": page index out of range");
}

PDFPageNode& Document::TargetNode(int index, PdfPage*& after) const {
  after = nullptr;
  if (index >= 0) {
    after = &pages_[static_cast<std::size_t>(index)]->GetLeaf();
    return *after->GetParentNode();
  }
  // A list emptied by deletions still has its root node.
  if (pages_.empty()) return *pageTree_->GetRootNode();
  return *pages_.front()->GetLeaf().GetParentNode();
}

void Document::InsertNewPage(const PDFObjectReference& reference, int index, const InheritedPageAttributes* inherited) {
  PlaceNewPage(reference, index, inherited).SetModified(true);
  pagesChanged_();
}

IDocumentPage& Document::PlaceNewPage(const PDFObjectReference& reference, int index,
                                      const InheritedPageAttributes* inherited) {
  constexpr const char* kFunction = "Core::Document::InsertNewPage";
  CheckPageIndex(index, kFunction);
  PdfPage* after = nullptr;
  PDFPageNode& node = TargetNode(index, after);
  const PDFObject* object = file_->LoadObjByRef(reference);
  if (!object || object->GetType() != EPOT_Dictionary)
    KELO_CORE_THROW(CPages_Tree_Element_Exception, PageTreeError::Element, kFunction, "Must be a dictionary");
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*object);
  auto leaf = std::make_unique<PdfPage>(*file_, reference, dictionary, &node);
  if (inherited) {
    // The leaf has filled its boxes with defaults already: what it lacked is told by its own
    // dictionary and its node.
    const auto unset = [&dictionary](const char* key) { return dictionary.Get(key) == nullptr; };
    bool boxesChanged = false;
    if (!leaf->GetResources() && inherited->resources)
      leaf->SetResources(std::make_unique<CPDF_Dictionary>(*inherited->resources));
    if (unset("CropBox") && node.GetCropBox().IsEmpty() && !inherited->cropBox.IsEmpty()) {
      leaf->SetCropBox(inherited->cropBox);
      boxesChanged = true;
    }
    if (unset("MediaBox") && node.GetMediaBox().IsEmpty() && !inherited->mediaBox.IsEmpty()) {
      leaf->SetMediaBox(inherited->mediaBox);
      leaf->SetCropBox(inherited->mediaBox);
      boxesChanged = true;
    }
    if (boxesChanged) {
      // The boxes that defaulted to the crop box follow it.
      if (unset("BleedBox")) leaf->SetBleedBox(leaf->GetCropBox());
      if (unset("TrimBox")) leaf->SetTrimBox(leaf->GetCropBox());
      if (unset("ArtBox")) leaf->SetArtBox(leaf->GetCropBox());
    }
    // A page that sets no rotation, in a node that sets none, keeps the one it had.
    if (unset("Rotate") && node.GetRotate() == -1 && inherited->rotate != -1)
      leaf->SetRotate(((inherited->rotate % 360) + 360) % 360);
  }
  PdfPage& placed = *leaf;
  node.InsertPage(after, std::move(leaf));
  std::unique_ptr<IDocumentPage> page = CreatePage(placed);
  IDocumentPage& inserted = *page;
  pages_.insert(pages_.begin() + (index + 1), std::move(page));
  return inserted;
}

void Document::InsertPage(DetachedPage page, int index) {
  constexpr const char* kFunction = "Core::Document::InsertPage";
  caret_->ResetSelection();
  caret_->RefreshSelection();
  if (!page || !page.leaf->IsLeaf() || &page.page->GetLeaf() != page.leaf.get())
    throw std::invalid_argument(std::string(kFunction) + ": a page with its own leaf is needed");
  CheckPageIndex(index, kFunction);
  PdfPage* after = nullptr;
  PDFPageNode& node = TargetNode(index, after);
  const PDFObjectReference* named = page.leaf->GetParentReference();
  // A leaf whose dictionary names another parent is written anew, or the file would point at a
  // node that no longer holds it.
  if (!named || named->GetNumber() != node.GetOwnReference().GetNumber()) page.page->SetModified(true);
  node.InsertPage(after, std::move(page.leaf));
  pages_.insert(pages_.begin() + (index + 1), std::move(page.page));
  caret_->RefreshSelection();
  pagesChanged_();
}

DetachedPage Document::DeletePage(int index) {
  caret_->ResetSelection();
  caret_->RefreshSelection();
  if (index < 0 || index >= GetPageCount())
    throw std::out_of_range("Core::Document::DeletePage: page index out of range");
  PdfPage& leaf = pages_[static_cast<std::size_t>(index)]->GetLeaf();
  DetachedPage removed;
  removed.leaf = leaf.GetParentNode()->RemovePage(&leaf);
  removed.page = std::move(pages_[static_cast<std::size_t>(index)]);
  pages_.erase(pages_.begin() + index);
  caret_->RefreshSelection();
  pagesChanged_();
  return removed;
}

void Document::MovePage(int from, int to) {
  caret_->ResetSelection();
  caret_->RefreshSelection();
  if (from < 0 || from >= GetPageCount() || from == to) return;
  CheckPageIndex(to, "Core::Document::MovePage");
  IDocumentPage& page = *pages_[static_cast<std::size_t>(from)];
  PdfPage& leaf = page.GetLeaf();
  PDFPageNode& source = *leaf.GetParentNode();
  if (to == -1 && from == 0) {
    // Already first in the list; in the tree it goes to the front of its own node.
    if (source.GetKidIndex(&leaf) > 0) {
      auto moved = source.RemovePage(&leaf);
      source.InsertPageAt(-1, std::move(moved));
    }
  } else {
    // The target leaf (or the first page's, for -1) is not the moved one, so its node stays in
    // the tree when the source node empties; the place is found again after the removal.
    PdfPage* after = nullptr;
    PDFPageNode& target = TargetNode(to, after);
    auto moved = source.RemovePage(&leaf);
    target.InsertPage(after, std::move(moved));
  }
  const auto begin = pages_.begin();
  if (from < to) {
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else {
    std::rotate(begin + to + 1, begin + from, begin + from + 1);
  }
  page.SetModified(true);
  caret_->RefreshSelection();
  pagesChanged_();
}

}  // namespace Core
