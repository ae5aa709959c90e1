#pragma once
// The document-wide store of shared page resources: one kind store per resource kind, each
// keeping one resource per indirect object with its use count, so that a font or image used by
// many pages is parsed once and lets go of its data when no page uses it any more.
//
// The repository sits below the content and font layers: it makes resources through one factory
// per kind, which those layers register (SetFactory, or DocumentServices::resourceFactories for
// a document's own repository). A kind without a factory gives no resources.
//
// Threads. Every public operation takes the repository's recursive lock; factories and reloads
// run under it, so loading one resource may ask the repository for others on the same thread.
// A resource that asks for itself while it loads gets no resource for that request. Operations
// that may read the file open the thread's access to it before the lock: a first access waits
// while a save holds the document, and a save takes this lock as it writes the resources.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/document/document/resource_kind.h"
#include "core/document/document/resource_repository.h"

namespace Core {

class Document;
class PDFFile;

using ResourceFactories = std::array<ResourceFactory, kResourceKindCount>;

class Repository {
 public:
  explicit Repository(Document* document, const ResourceFactories& factories = {});
  // Lets every resource go of its data; resources held elsewhere survive, unloaded.
  ~Repository();
  Repository(const Repository&) = delete;
  Repository& operator=(const Repository&) = delete;

  // Replaces the factory of a kind; nothing for a kind outside the seven.
  void SetFactory(std::int32_t kind, ResourceFactory factory);

  Document* GetDocument() const { return document_; }
  // The document's file, which all loading goes through; null once closed.
  PDFFile* GetPDFFile() const;

  // The resource of the kind for the value found in a resource dictionary: for a reference the
  // shared resource of its object number, counted as one use (ReleaseResource gives it back);
  // for a direct object a new resource that is not kept. Empty for a null object, a kind outside
  // the seven, an object the kind does not take, and after Close.
  std::shared_ptr<IRepositoryResource> GetResource(std::int32_t kind, const PDFObject* object);
  // The same, as the kind's class; empty when the resource is of another class.
  template <class T>
  std::shared_ptr<T> GetResourceAs(std::int32_t kind, const PDFObject* object) {
    return std::dynamic_pointer_cast<T>(GetResource(kind, object));
  }

  // One more use of a stored resource, reloading it when it is not loaded.
  void AcquireResource(const std::shared_ptr<IRepositoryResource>& resource);
  // One use less; at 0 the resource lets go of its data. Ignored once closing.
  void ReleaseResource(const std::shared_ptr<IRepositoryResource>& resource);
  // Reloads a stored resource that is not loaded, without counting a use.
  void EnsureLoaded(const std::shared_ptr<IRepositoryResource>& resource);
  // Shares the resource under an object number it was written to; false for an empty resource or
  // a kind outside the seven.
  bool RegisterResource(const std::shared_ptr<IRepositoryResource>& resource, std::uint32_t number);

  // Every stored resource of a kind, in object-number order.
  std::vector<std::shared_ptr<IRepositoryResource>> GetAll(std::int32_t kind) const;
  // The use count of a stored resource; -1 when the repository does not store it.
  std::int32_t GetUseCount(const std::shared_ptr<IRepositoryResource>& resource) const;
  // Lets every stored resource go of its data; the use counts stay.
  void UnloadAll();

  // Runs `work` under the repository's lock and answers what it answers. Resources save under it,
  // as they load and reload, so a resource's own lock always comes after the repository's.
  template <class Work>
  auto WithLock(Work&& work) -> decltype(work()) {
    FileAccess access(*this);
    std::lock_guard guard(lock_);
    return work();
  }

  // Unloads everything, lets go of the stored resources and stops serving: later requests give
  // nothing and releases are ignored. The document calls it before it goes away; the destructor
  // does too.
  void Close();
  bool IsClosing() const;

 private:
  // The thread's access to the document's file for the life of the object (none once closed).
  class FileAccess {
   public:
    explicit FileAccess(const Repository& repository);
    ~FileAccess();
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;

   private:
    PDFFile* file_;
  };

  ResourceRepository* Store(std::int32_t kind);
  const ResourceRepository* Store(std::int32_t kind) const;

  Document* document_;
  mutable std::recursive_mutex lock_;
  bool closing_ = false;
  // Indexed by kind code.
  std::array<std::unique_ptr<ResourceRepository>, kResourceKindCount> stores_;
};

}  // namespace Core
