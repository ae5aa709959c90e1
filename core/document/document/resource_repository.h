#pragma once
// The shared resources of one kind in a document: those loaded from indirect objects, one per
// object number, each with its use count. A resource whose count drops back to 0 lets go of its
// data and stays in the table, to be loaded again from its reference on the next use. Resources
// given as direct objects are made anew on every request and not kept.
//
// Not locked: Core::Repository owns one store per kind and calls it under its own lock.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/document/document/repository_resource.h"

namespace Core {

class PDFObject;
class PDFObjectReference;

// Makes and loads the resource that `object` (resolved) calls for; `reference` is the reference
// it was reached through, or null for a direct object. Empty when the object does not fit the
// kind.
using ResourceFactory = std::function<std::shared_ptr<IRepositoryResource>(
    Repository& repository, const PDFObject& object, const PDFObjectReference* reference)>;

class ResourceRepository {
 public:
  explicit ResourceRepository(Repository& owner) : owner_(owner) {}
  ResourceRepository(const ResourceRepository&) = delete;
  ResourceRepository& operator=(const ResourceRepository&) = delete;

  void SetFactory(ResourceFactory factory) { factory_ = std::move(factory); }
  bool HasFactory() const { return static_cast<bool>(factory_); }

  // For a reference, the shared resource of its object number, counted as one use; for any other
  // object a new resource that is not kept. Empty for a null object, an object the kind does not
  // take, and an object whose loading is under way (a resource that uses itself).
  std::shared_ptr<IRepositoryResource> Get(const PDFObject& object);
  std::shared_ptr<IRepositoryResource> GetByReference(const PDFObjectReference& reference);
  // Makes the resource the one of that number, with use count 0; false for an empty resource.
  bool Register(std::uint32_t number, std::shared_ptr<IRepositoryResource> resource);
  // One more use; reloads the resource when it is not loaded. A resource not in the table is
  // left alone.
  void Acquire(const IRepositoryResource& resource);
  // One use less; at 0 the resource lets go of its data. Nothing at 0 or for a resource not in
  // the table.
  void Release(const IRepositoryResource& resource);
  // Reloads a stored resource that is not loaded, without counting a use.
  void EnsureLoaded(const IRepositoryResource& resource);
  // Lets every resource go of its data; the use counts stay.
  void UnloadAll();
  // Every stored resource, in object-number order.
  std::vector<std::shared_ptr<IRepositoryResource>> GetAll() const;
  // The use count of a stored resource; -1 when it is not in the table.
  std::int32_t GetUseCount(const IRepositoryResource& resource) const;
  // Empties the table.
  void Clear();

 private:
  struct Entry {
    std::int32_t uses = 0;
    std::shared_ptr<IRepositoryResource> resource;
  };

  std::shared_ptr<IRepositoryResource> Create(const PDFObject& object, const PDFObjectReference* reference);
  Entry* Find(const IRepositoryResource& resource);
  const Entry* Find(const IRepositoryResource& resource) const;
  // Reloads the entry's resource unless its number is loading further up the stack.
  void Reload(std::uint32_t number, Entry& entry);

  Repository& owner_;
  ResourceFactory factory_;
  std::map<std::uint32_t, Entry> entries_;
  // Which entry holds a resource, by the resource's identity.
  std::unordered_map<const IRepositoryResource*, std::uint32_t> index_;
  // Object numbers whose resource is being created or reloaded on this store's (locked) thread.
  std::set<std::uint32_t> loading_;
};

}  // namespace Core
