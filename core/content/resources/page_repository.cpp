#include "core/content/resources/page_repository.h"

#include <stdexcept>

#include "core/content/resources/resource.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {
namespace {

constexpr const char* kPrefixes[kResourceKindCount] = {"Gs", "Cs", "P", "Sh", "X", "F", "OC"};

constexpr std::string_view kDefaultNames[] = {"DeviceGray", "DeviceRGB", "DeviceCMYK", "Pattern"};

}  // namespace

PageRepository::PageRepository(std::shared_ptr<Repository> store) : store_(std::move(store)) {}

PageRepository::Defaults& PageRepository::MakeDefaults() {
  Defaults* defaults = defaults_.load(std::memory_order_acquire);
  if (defaults) return *defaults;
  auto made = std::make_unique<Defaults>();
  if (defaults_.compare_exchange_strong(defaults, made.get(), std::memory_order_acq_rel)) return *made.release();
  return *defaults;
}

std::shared_ptr<Resource> PageRepository::DefaultColorSpace(std::string_view name) {
  for (std::size_t i = 0; i < kDefaultCount; ++i) {
    if (name != kDefaultNames[i]) continue;
    Defaults& defaults = MakeDefaults();
    {
      std::lock_guard hold(defaults.lock);
      if (defaults.made[i]) return defaults.spaces[i];
    }
    // Made without the lock held, which the store's own locks must not wait under; of two made
    // at once, the first stays.
    std::shared_ptr<Resource> made;
    if (store_) {
      const PDFObjectName object{name};
      made = std::dynamic_pointer_cast<Resource>(store_->GetResource(ERK_ColorSpace, &object));
    }
    std::lock_guard hold(defaults.lock);
    if (!defaults.made[i]) {
      defaults.spaces[i] = std::move(made);
      defaults.made[i] = true;
    }
    return defaults.spaces[i];
  }
  return nullptr;
}

PageRepository::~PageRepository() {
  ReleaseResources();
  delete maps_.load();
  delete defaults_.load();
}

PageRepository::NameMap* PageRepository::FindMap(std::int32_t kind) const {
  NameMaps* maps = maps_.load(std::memory_order_acquire);
  return maps ? &(*maps)[kind] : nullptr;
}

PageRepository::NameMap& PageRepository::MakeMap(std::int32_t kind) {
  NameMaps* maps = maps_.load(std::memory_order_acquire);
  if (!maps) {
    auto made = std::make_unique<NameMaps>();
    // Another thread's array, when it made one first, is the one kept.
    if (maps_.compare_exchange_strong(maps, made.get(), std::memory_order_acq_rel)) maps = made.release();
  }
  return (*maps)[kind];
}

void PageRepository::SetParent(std::shared_ptr<PageRepository> parent, bool registerInParent) {
  parent_ = std::move(parent);
  registerInParent_ = registerInParent;
}

PDFFile* PageRepository::GetFile() const { return store_ ? store_->GetPDFFile() : nullptr; }

void PageRepository::LoadResources(const PDFObject* resources) {
  const PDFObject* resolved = resources ? resources->Resolve(GetFile()) : nullptr;
  resources_ = resolved && resolved->GetType() == EPOT_Dictionary
                   ? CloneAs(static_cast<const PDFObjectDictionary&>(*resolved))
                   : nullptr;
}

const PDFObjectDictionary* PageRepository::KindDictionary(std::int32_t kind) const {
  if (!resources_ || !IsResourceKind(kind)) return nullptr;
  const PDFObject* entry = resources_->Get(ResourceKindKey(kind));
  const PDFObject* resolved = entry ? entry->Resolve(GetFile()) : nullptr;
  return resolved && resolved->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(resolved)
                                                            : nullptr;
}

std::shared_ptr<Resource> PageRepository::GetResource(std::string_view name, std::int32_t kind) {
  if (!IsResourceKind(kind)) return nullptr;
  if (kind == ERK_ColorSpace) {
    for (const std::string_view family : kDefaultNames) {
      if (name == family) return DefaultColorSpace(name);
    }
  }
  if (NameMap* map = FindMap(kind)) {
    if (const auto found = map->find(name); found != map->end()) {
      // The entry's use keeps it counted; it may still have been unloaded by the store.
      if (store_) store_->EnsureLoaded(found->second);
      return found->second;
    }
  }
  if (auto loaded = LoadResource(name, kind)) return loaded;
  return parent_ ? parent_->GetResource(name, kind) : nullptr;
}

thread_local const PDFObjectDictionary* PageRepository::paintingResources_ = nullptr;

const PDFObjectDictionary* PageRepository::PaintingResources() { return paintingResources_; }

std::shared_ptr<Resource> PageRepository::LoadResource(std::string_view name, std::int32_t kind) {
  const PDFObjectDictionary* dictionary = KindDictionary(kind);
  const PDFObject* entry = dictionary ? dictionary->Get(name) : nullptr;
  if (!entry || !store_) return nullptr;
  const PDFObjectDictionary* painting = nullptr;
  for (const PageRepository* owner = this; owner && !painting; owner = owner->parent_.get()) {
    painting = owner->resources_.get();
  }
  struct PaintingScope {
    const PDFObjectDictionary* previous;
    ~PaintingScope() { paintingResources_ = previous; }
  } scope{paintingResources_};
  if (kind == ERK_XObject) paintingResources_ = painting;
  // A counted use for a shared resource; it becomes the entry's.
  const auto made = store_->GetResource(kind, entry);
  auto resource = std::dynamic_pointer_cast<Resource>(made);
  if (!resource) {
    store_->ReleaseResource(made);
    return nullptr;
  }
  Store(kind, std::string(name), resource, false);
  return resource;
}

bool PageRepository::HasResource(std::int32_t kind, std::string_view name) const {
  if (!IsResourceKind(kind)) return false;
  if (const NameMap* map = FindMap(kind); map && map->count(name)) return true;
  if (const PDFObjectDictionary* dictionary = KindDictionary(kind); dictionary && dictionary->Get(name)) return true;
  return parent_ && parent_->HasResource(kind, name);
}

std::string PageRepository::GetResourceName(const std::shared_ptr<Resource>& resource) const {
  if (!resource) return {};
  const std::int32_t kind = resource->GetKind();
  if (kind == ERK_ColorSpace) {
    // A default not made yet cannot be this resource.
    if (Defaults* defaults = defaults_.load(std::memory_order_acquire)) {
      std::lock_guard hold(defaults->lock);
      for (std::size_t i = 0; i < kDefaultCount; ++i) {
        if (defaults->made[i] && resource == defaults->spaces[i]) return std::string(kDefaultNames[i]);
      }
    }
  }
  const NameMap* map = IsResourceKind(kind) ? FindMap(kind) : nullptr;
  if (!map) return {};
  for (const auto& [name, stored] : *map) {
    if (stored == resource) return name;
  }
  return {};
}

std::string PageRepository::AddResource(const std::shared_ptr<Resource>& resource) {
  if (!resource || !IsResourceKind(resource->GetKind())) return {};
  if (std::string name = GetResourceName(resource); !name.empty()) return name;
  const std::int32_t kind = resource->GetKind();
  if (std::string name = TakenName(*resource); !name.empty()) {
    Store(kind, name, resource, true);
    if (parent_ && registerInParent_) parent_->AddResource(resource);
    return name;
  }
  if (parent_) {
    if (std::string name = parent_->GetResourceName(resource); !name.empty()) {
      Store(kind, name, resource, true);
      return name;
    }
  }
  const NameMap* map = FindMap(kind);
  auto number = map ? map->size() : 0;
  const auto free = [&](const std::string& name) {
    return !HasResource(kind, name) && !(taken_ && taken_->used[kind].count(name));
  };
  std::string name = kPrefixes[kind] + std::to_string(number);
  while (!free(name)) name = kPrefixes[kind] + std::to_string(++number);
  Store(kind, name, resource, true);
  if (parent_ && registerInParent_) parent_->AddResource(resource);
  return name;
}

void PageRepository::Store(std::int32_t kind, const std::string& name, const std::shared_ptr<Resource>& resource,
                           bool acquire) {
  auto& slot = MakeMap(kind)[name];
  if (slot == resource) {
    // Already held: the use counted for this store goes back.
    if (!acquire && store_) store_->ReleaseResource(resource);
    return;
  }
  if (slot && store_) store_->ReleaseResource(slot);
  if (acquire && store_) store_->AcquireResource(resource);
  slot = resource;
}

std::unique_ptr<PDFObjectDictionary> PageRepository::BuildResourcesDictionary() {
  if (!maps_.load(std::memory_order_acquire)) return nullptr;
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  for (std::int32_t kind = 0; kind < kResourceKindCount; ++kind) {
    const NameMap* map = FindMap(kind);
    if (map->empty()) continue;
    auto entries = std::make_unique<PDFObjectDictionary>();
    for (const auto& [name, resource] : *map) {
      entries->Set(name, resource->Save(store_.get()));
    }
    if (entries->Size() > 0) dictionary->Set(ResourceKindKey(kind), std::move(entries));
  }
  return dictionary->Size() > 0 ? std::move(dictionary) : nullptr;
}

std::string PageRepository::TakenName(const Resource& resource) const {
  if (!taken_) return {};
  const auto found = taken_->names.find(&resource);
  if (found == taken_->names.end()) return {};
  const NameMap* map = FindMap(resource.GetKind());
  return map && map->count(found->second) ? std::string() : found->second;
}

void PageRepository::ReleaseResources() {
  taken_.reset();
  NameMaps* maps = maps_.load(std::memory_order_acquire);
  if (!maps) return;
  for (auto& map : *maps) {
    // Emptied first, so a release that reaches back here finds nothing to give twice.
    NameMap entries;
    entries.swap(map);
    if (store_) {
      for (const auto& [name, resource] : entries) store_->ReleaseResource(resource);
    }
  }
}

void PageRepository::ClearEntries() {
  ReleaseResources();
  delete maps_.exchange(nullptr, std::memory_order_acq_rel);
}

std::vector<std::shared_ptr<Resource>> PageRepository::TakeEntries() {
  std::vector<std::shared_ptr<Resource>> taken;
  const std::unique_ptr<NameMaps> maps(maps_.exchange(nullptr, std::memory_order_acq_rel));
  taken_.reset();
  if (!maps) return taken;
  taken_ = std::make_unique<TakenNames>();
  for (std::int32_t kind = 0; kind < kResourceKindCount; ++kind) {
    for (const auto& [name, resource] : (*maps)[kind]) {
      taken.push_back(resource);
      taken_->names.emplace(resource.get(), name);
      taken_->used[kind].insert(name);
    }
  }
  return taken;
}

void PageRepository::ReleaseTaken(const std::vector<std::shared_ptr<Resource>>& taken) {
  taken_.reset();
  if (!store_) return;
  for (const std::shared_ptr<Resource>& resource : taken) store_->ReleaseResource(resource);
}

const PageRepository::NameMap& PageRepository::GetEntries(std::int32_t kind) const {
  if (!IsResourceKind(kind)) throw std::out_of_range("Core::PageRepository::GetEntries: no such resource kind");
  static const NameMap empty;
  const NameMap* map = FindMap(kind);
  return map ? *map : empty;
}

}  // namespace Core
