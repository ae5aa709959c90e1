/*
 * Guards the per-kind stores behind one recursive lock and one null-and-closing check. A call that
 * may load takes the thread's file access first, then the lock, then picks the store by kind code
 * and hands the work on. Calls that only count, list or drop data take the lock alone. Once
 * closing_ is set the tables are empty and document_ is null, so late callers get empty answers
 * instead of reaching a document that is going away.
 */
#include "core/document/document/repository.h"

#include <iterator>

#include "core/document/document/document.h"
#include "core/objects/file/pdf_file.h"

namespace Core {

Repository::Repository(Document* document, const ResourceFactories& factories) : document_(document) {
  for (std::int32_t kind = 0; kind < kResourceKindCount; ++kind) {
    stores_[kind] = std::make_unique<ResourceRepository>(*this);
    stores_[kind]->SetFactory(factories[kind]);
  }
}

Repository::~Repository() { Close(); }

void Repository::Close() {
  std::lock_guard guard(lock_);
  // A second call does nothing, so the destructor may follow an explicit Close.
  if (closing_) return;
  for (const std::int32_t kind :
       {ERK_Font, ERK_ColorSpace, ERK_ExtGState, ERK_XObject, ERK_Shading, ERK_Pattern, ERK_Properties}) {
    stores_[kind]->UnloadAll();
  }
  // Set only after the unloading: a resource that gives back others while it drops its data still
  // has those releases counted, since the lock is recursive and ReleaseResource looks at this
  // flag.
  closing_ = true;
  document_ = nullptr;
  // The tables let go too: a resource that holds the repository (a form written by the program
  // holds it through its resource maps, and is never unloaded) would keep both alive for good.
  // Taken out of the tables first, so that a resource going finds consistent, empty ones.
  std::vector<std::shared_ptr<IRepositoryResource>> stored;
  for (auto& store : stores_) {
    std::vector<std::shared_ptr<IRepositoryResource>> all = store->GetAll();
    stored.insert(stored.end(), std::make_move_iterator(all.begin()), std::make_move_iterator(all.end()));
    store->Clear();
  }
  // The last references held here go while the lock is still taken. A destructor that calls back
  // on this thread finds closing_ set and its release is ignored.
  stored.clear();
}

bool Repository::IsClosing() const {
  std::lock_guard guard(lock_);
  return closing_;
}

void Repository::SetFactory(std::int32_t kind, ResourceFactory factory) {
  std::lock_guard guard(lock_);
  if (ResourceRepository* store = Store(kind)) store->SetFactory(std::move(factory));
}

// The file is looked up once and kept, so EndAccess goes to the same file as BeginAccess even if
// Close clears document_ in between. GetPDFFile has let go of the lock again before BeginAccess
// may wait.
Repository::FileAccess::FileAccess(const Repository& repository) : file_(repository.GetPDFFile()) {
  if (file_) file_->BeginAccess();
}

Repository::FileAccess::~FileAccess() {
  if (file_) file_->EndAccess();
}

PDFFile* Repository::GetPDFFile() const {
  std::lock_guard guard(lock_);
  return document_ ? &document_->GetPDFFile() : nullptr;
}

ResourceRepository* Repository::Store(std::int32_t kind) {
  // The range check keeps a bad code from indexing the array: 5 gives the font store, 7 or -1
  // gives null.
  return IsResourceKind(kind) ? stores_[kind].get() : nullptr;
}

const ResourceRepository* Repository::Store(std::int32_t kind) const {
  return IsResourceKind(kind) ? stores_[kind].get() : nullptr;
}

std::shared_ptr<IRepositoryResource> Repository::GetResource(std::int32_t kind, const PDFObject* object) {
  if (!object) return nullptr;
  FileAccess access(*this);
  std::lock_guard guard(lock_);
  ResourceRepository* store = Store(kind);
  // Tested under the lock, because Close may have run on another thread while this one waited for
  // file access.
  if (!store || closing_) return nullptr;
  return store->Get(*object);
}

void Repository::AcquireResource(const std::shared_ptr<IRepositoryResource>& resource) {
  if (!resource) return;
  FileAccess access(*this);
  std::lock_guard guard(lock_);
  ResourceRepository* store = Store(resource->GetKind());
  if (store && !closing_) store->Acquire(*resource);
}

void Repository::ReleaseResource(const std::shared_ptr<IRepositoryResource>& resource) {
  if (!resource) return;
  // Takes no file access, unlike AcquireResource: the store only counts down and tells the
  // resource to drop its data.
  std::lock_guard guard(lock_);
  ResourceRepository* store = Store(resource->GetKind());
  if (store && !closing_) store->Release(*resource);
}

void Repository::EnsureLoaded(const std::shared_ptr<IRepositoryResource>& resource) {
  if (!resource) return;
  FileAccess access(*this);
  std::lock_guard guard(lock_);
  ResourceRepository* store = Store(resource->GetKind());
  if (store && !closing_) store->EnsureLoaded(*resource);
}

bool Repository::RegisterResource(const std::shared_ptr<IRepositoryResource>& resource, std::uint32_t number) {
  if (!resource) return false;
  std::lock_guard guard(lock_);
  ResourceRepository* store = Store(resource->GetKind());
  return store && !closing_ && store->Register(number, resource);
}

std::vector<std::shared_ptr<IRepositoryResource>> Repository::GetAll(std::int32_t kind) const {
  std::lock_guard guard(lock_);
  const ResourceRepository* store = Store(kind);
  // The caller gets its own list of shared pointers, so it can walk it after the lock is gone and
  // while the table changes.
  return store ? store->GetAll() : std::vector<std::shared_ptr<IRepositoryResource>>();
}

std::int32_t Repository::GetUseCount(const std::shared_ptr<IRepositoryResource>& resource) const {
  if (!resource) return -1;
  std::lock_guard guard(lock_);
  const ResourceRepository* store = Store(resource->GetKind());
  return store ? store->GetUseCount(*resource) : -1;
}

void Repository::UnloadAll() {
  std::lock_guard guard(lock_);
  for (auto& store : stores_) store->UnloadAll();
}

}  // namespace Core
