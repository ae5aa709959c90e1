#include "panekit/storage/resource_storages.h"

#include <dlfcn.h>

#include <boost/make_shared.hpp>

#include <filesystem>

#include "panekit/storage/file_system_storage.h"
#include "panekit/storage/storage_items.h"
#include "platform/resources.h"
#include "platform/wide_path.h"

namespace Panekit {
namespace {

const std::wstring HtmlType = L"HTML";

// Bytes that belong to the module: valid while it stays loaded.
class ResourceItem final : public IStorageItem {
 public:
  ResourceItem(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  unsigned int Size() override { return static_cast<unsigned int>(size_); }
  unsigned char* Pointer() override { return const_cast<unsigned char*>(bytes_); }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
};

boost::shared_ptr<IStorageItem> Find(const Platform::Resources* module, const std::wstring& name) {
  if (module)
    if (const auto bytes = module->Find(HtmlType, name); bytes && !bytes->empty() && bytes->size() <= 0xFFFFFFFFu)
      return boost::make_shared<ResourceItem>(bytes->data(), bytes->size());
  return boost::make_shared<EmptyItem>();
}

}  // namespace

boost::shared_ptr<IStorageItem> SelfStorage::Load(const std::wstring& name) {
  const std::wstring rooted = !name.empty() && name.front() == L'/' ? name : L"/" + name;
  return Find(&module_, L"/" + prefix_ + rooted);
}

ResourceDllStorage::ResourceDllStorage(const std::wstring& library) {
  const std::filesystem::path path = Platform::ToPath(library);
  if (!path.is_absolute()) return;
  library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) return;
  using Table = const Platform::Resources* (*)();
  if (auto table = reinterpret_cast<Table>(dlsym(library_, "PanekitModuleResources"))) resources_ = table();
}

ResourceDllStorage::~ResourceDllStorage() {
  if (library_) dlclose(library_);
}

boost::shared_ptr<IStorageItem> ResourceDllStorage::Load(const std::wstring& name) {
  bool url = false;
  if (auto item = FileSystemStorage::LoadFileUrl(name, &url); url) return item;
  return Find(resources_, name);
}

}  // namespace Panekit
