/*
 * Keeps two tables in step: entries_ owns the resources by object number, and index_ leads from a
 * resource back to its number for calls that are handed only the resource. A request by reference
 * either counts a use on the stored entry, reloading it if needed, or resolves the object, runs
 * the factory and registers the result. Factories and reloads may call back into the same store,
 * and loading_ stops such a call from starting on a number already under way.
 */
#include "core/document/document/resource_repository.h"

#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {
namespace {

// Marks an object number as loading for the life of the guard.
class LoadingMark {
 public:
  // The set holds a number once, so a second guard for it would end the first one's mark when it
  // goes. Both users therefore test loading_ before they make one.
  LoadingMark(std::set<std::uint32_t>& loading, std::uint32_t number) : loading_(loading), number_(number) {
    loading_.insert(number_);
  }
  ~LoadingMark() { loading_.erase(number_); }
  LoadingMark(const LoadingMark&) = delete;
  LoadingMark& operator=(const LoadingMark&) = delete;

 private:
  std::set<std::uint32_t>& loading_;
  std::uint32_t number_;
};

}  // namespace

std::shared_ptr<IRepositoryResource> ResourceRepository::Get(const PDFObject& object) {
  if (object.GetType() == EPOT_Reference) return GetByReference(static_cast<const PDFObjectReference&>(object));
  // With no reference and no entry, the result is unknown to the tables: GetUseCount gives -1 for
  // it and Release does nothing.
  return Create(object, nullptr);
}

std::shared_ptr<IRepositoryResource> ResourceRepository::GetByReference(const PDFObjectReference& reference) {
  const auto number = static_cast<std::uint32_t>(reference.GetNumber());
  // Ends cycles: if a form in object 12 names 12 among its own resources, the inner request stops
  // here, with no use counted, and the outer one goes on.
  if (loading_.count(number)) return nullptr;
  if (auto found = entries_.find(number); found != entries_.end() && found->second.resource) {
    Entry& entry = found->second;
    // Counted before the reload, so the use stands even when the reload fails and the resource
    // comes back unloaded.
    ++entry.uses;
    if (!entry.resource->IsLoaded()) Reload(number, entry);
    return entry.resource;
  }
  PDFFile* file = owner_.GetPDFFile();
  if (!file) return nullptr;
  // The reference's own generation: the file answers null for a generation it does not hold.
  const PDFObject* resolved = file->LoadObjByRef(reference);
  // Nothing has been entered yet, so a failed request leaves no trace and the next one tries
  // again.
  if (!resolved || resolved->GetType() == EPOT_Null) return nullptr;
  std::shared_ptr<IRepositoryResource> resource;
  {
    LoadingMark mark(loading_, number);
    resource = Create(*resolved, &reference);
  }
  if (!resource) return nullptr;
  // Release drops data only when there is a reference to load it from again, so this has to be set
  // before the resource is shared.
  resource->SetReference(&reference);
  Register(number, resource);
  // Register starts the count at 0, and this makes it 1 for the caller.
  ++entries_[number].uses;
  return resource;
}

std::shared_ptr<IRepositoryResource> ResourceRepository::Create(const PDFObject& object,
                                                                const PDFObjectReference* reference) {
  // Calling an empty std::function would throw.
  if (!factory_) return nullptr;
  return factory_(owner_, object, reference);
}

bool ResourceRepository::Register(std::uint32_t number, std::shared_ptr<IRepositoryResource> resource) {
  if (!resource) return false;
  Entry& entry = entries_[number];
  if (entry.resource) {
    // The old resource loses its index entry only if that entry points here. One indexed under 8
    // and also stored under 12 keeps its 8 when 12 is replaced. This must come before the emplace
    // below, or registering the same resource again would erase its new entry.
    auto old = index_.find(entry.resource.get());
    if (old != index_.end() && old->second == number) index_.erase(old);
  }
  // A resource stored under two numbers is counted in the first entry it joined.
  index_.emplace(resource.get(), number);
  entry.uses = 0;
  entry.resource = std::move(resource);
  return true;
}

ResourceRepository::Entry* ResourceRepository::Find(const IRepositoryResource& resource) {
  const auto found = index_.find(&resource);
  if (found == index_.end()) return nullptr;
  const auto entry = entries_.find(found->second);
  return entry == entries_.end() ? nullptr : &entry->second;
}

const ResourceRepository::Entry* ResourceRepository::Find(const IRepositoryResource& resource) const {
  // The cast only reuses the lookup, which changes nothing.
  return const_cast<ResourceRepository*>(this)->Find(resource);
}

void ResourceRepository::Reload(std::uint32_t number, Entry& entry) {
  if (loading_.count(number)) return;
  // Keep the resource alive even if the reload registers another under its number.
  const auto resource = entry.resource;
  LoadingMark mark(loading_, number);
  // The reload may register resources in this store. References into a std::map survive
  // insertions, so the caller's entry stays valid.
  resource->Reload(owner_);
}

void ResourceRepository::Acquire(const IRepositoryResource& resource) {
  Entry* entry = Find(resource);
  if (!entry) return;
  ++entry->uses;
  if (!entry->resource->IsLoaded()) Reload(index_.at(&resource), *entry);
}

void ResourceRepository::Release(const IRepositoryResource& resource) {
  Entry* entry = Find(resource);
  // Keeps the count from going below 0: from 2, the first release leaves 1, the second reaches 0
  // and drops the data, and a third does nothing.
  if (!entry || entry->uses <= 0) return;
  if (--entry->uses == 0) entry->resource->Release();
}

void ResourceRepository::EnsureLoaded(const IRepositoryResource& resource) {
  Entry* entry = Find(resource);
  if (entry && !entry->resource->IsLoaded()) Reload(index_.at(&resource), *entry);
}

void ResourceRepository::UnloadAll() {
  for (auto& [number, entry] : entries_) {
    if (entry.resource) entry.resource->Release();
  }
}

std::vector<std::shared_ptr<IRepositoryResource>> ResourceRepository::GetAll() const {
  std::vector<std::shared_ptr<IRepositoryResource>> all;
  all.reserve(entries_.size());
  for (const auto& [number, entry] : entries_) {
    if (entry.resource) all.push_back(entry.resource);
  }
  return all;
}

std::int32_t ResourceRepository::GetUseCount(const IRepositoryResource& resource) const {
  const Entry* entry = Find(resource);
  return entry ? entry->uses : -1;
}

void ResourceRepository::Clear() {
  // The keys are raw pointers to resources that entries_ owns, so they go before their owners do.
  index_.clear();
  entries_.clear();
}

}  // namespace Core
