#pragma once
// Pages compiled into a module as resources of type HTML: SelfStorage reads those of a module that
// is loaded already, under a name prefix ("html" and "main.htm" give "/html/main.htm");
// ResourceDllStorage loads a library by its absolute path and reads the table that the library
// exports as PanekitModuleResources (see PANEKIT_EXPORT_RESOURCES). A missing or empty resource
// gives an empty item.

#include <boost/shared_ptr.hpp>

#include <string>

#include "panekit/interfaces/i_storage.h"

namespace Platform {
class Resources;
}

namespace Panekit {

class SelfStorage : public IStorage {
 public:
  // The table must outlive the storage and its items.
  SelfStorage(const Platform::Resources& module, const std::wstring& prefix) : module_(module), prefix_(prefix) {}
  SelfStorage(const SelfStorage&) = delete;
  SelfStorage& operator=(const SelfStorage&) = delete;
  ~SelfStorage() = default;

  boost::shared_ptr<IStorageItem> Load(const std::wstring& name) override;

 private:
  const Platform::Resources& module_;
  std::wstring prefix_;
};

class ResourceDllStorage : public IStorage {
 public:
  // A library that cannot be loaded (a relative path included, so that no search path decides
  // which file runs) is not reported: every name then gives an empty item, except "file://" ones.
  explicit ResourceDllStorage(const std::wstring& library);
  ResourceDllStorage(const ResourceDllStorage&) = delete;
  ResourceDllStorage& operator=(const ResourceDllStorage&) = delete;
  virtual ~ResourceDllStorage();

  boost::shared_ptr<IStorageItem> Load(const std::wstring& name) override;
  bool IsLoaded() const { return resources_ != nullptr; }

 private:
  void* library_ = nullptr;
  const Platform::Resources* resources_ = nullptr;
};

}  // namespace Panekit

// Exports a module's resource table (kelo_add_resources) for ResourceDllStorage.
#define PANEKIT_EXPORT_RESOURCES(ns)                                                                        \
  extern "C" __attribute__((visibility("default"))) const ::Platform::Resources* PanekitModuleResources() { \
    return &ns::ModuleResources();                                                                          \
  }
