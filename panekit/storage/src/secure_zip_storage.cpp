/*
 * Serves the entries of a zip archive that sits in a module as a resource. The constructor finds
 * the resource, opens its bytes as an in-memory archive and records the lower-cased entry names in
 * archive order, so that a position in that list is also the zip index. Load sends file URLs to
 * the file system, and otherwise normalises the name, looks it up and unpacks the entry through a
 * newly opened handle. A name that cannot be resolved or unpacked gives an empty item, while an
 * archive that does not open raises CantOpenFile.
 */
#include "panekit/storage/secure_zip_storage.h"

#include <boost/make_shared.hpp>
#include <boost/shared_array.hpp>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "panekit/common/win_exception.h"
#include "panekit/storage/file_system_storage.h"
#include "panekit/storage/storage_items.h"
#include "panekit/zip/zip_exceptions.h"
#include "panekit/zip/zip_file.h"
#include "platform/resources.h"

namespace Panekit {
namespace {

constexpr unsigned long ResourceTypeNotFound = 1813;
constexpr unsigned long ResourceNameNotFound = 1814;

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

}  // namespace

struct SecureZipStorage::Private {
  std::wstring name;
  std::wstring type;
  boost::shared_ptr<Zip::ZipFile<Zip::OpenPolicyMemory>> archive;
  std::vector<std::wstring> entries;
};

SecureZipStorage::SecureZipStorage(const Platform::Resources& module, const std::wstring& name,
                                   const std::wstring& type)
    : private_(boost::make_shared<Private>()) {
  private_->name = name;
  private_->type = type;
  const auto bytes = module.Find(type, name);
  if (!bytes) {
    const auto entries = module.Entries();
    // Separates an unknown type from a known type that lacks this name, so that the exception
    // carries 1813 for the first and 1814 for the second.
    const bool typeKnown = std::any_of(entries.begin(), entries.end(), [&type](const Platform::ResourceEntry& entry) {
      return Platform::ResourceNamesEqual(entry.type, type);
    });
    PANEKIT_THROW_WIN(Common::WinException(typeKnown ? ResourceNameNotFound : ResourceTypeNotFound),
                      "Panekit::SecureZipStorage::SecureZipStorage", L"FindResource failed");
  }
  // The archive's size field takes 32 bits, so a larger resource would be cut short by the cast
  // below.
  if (bytes->size() > 0xFFFFFFFFu) throw Zip::CantOpenFile();
  private_->archive = boost::make_shared<Zip::ZipFile<Zip::OpenPolicyMemory>>();
  // Load opens the archive from this address again, so the resource's bytes must stay valid as
  // long as the storage is used.
  private_->archive->address = bytes->data();
  private_->archive->size = static_cast<std::uint32_t>(bytes->size());

  const Zip::ZipHandleCloser zip(private_->archive->Open());
  if (!zip.Get()) throw Zip::CantOpenFile();
  Zip::Private::ZIPENTRYSTRUCT entry{};
  // Index -1 asks about the archive as a whole, and entry.index then holds the number of entries.
  Zip::Private::WrappedGetZipItem(zip.Get(), -1, &entry);
  const int count = entry.index;
  for (int i = 0; i < count; ++i) {
    Zip::Private::WrappedGetZipItem(zip.Get(), i, &entry);
    // Folders and empty entries get a slot too, because leaving one out would shift the later
    // positions away from their zip indices.
    private_->entries.push_back(Lower(entry.name));
  }
}

SecureZipStorage::~SecureZipStorage() = default;

std::wstring SecureZipStorage::TransformName(const std::wstring& name) const {
  // Drops one leading slash at most: "/Main.HTML" becomes "main.html", but "//a" becomes "/a".
  return Lower(!name.empty() && name.front() == L'/' ? name.substr(1) : name);
}

int SecureZipStorage::GetIndex(const std::wstring& key) const {
  // The key must already be in TransformName's form. Of entries that differ only in case, the
  // first one is found.
  const auto found = std::find(private_->entries.begin(), private_->entries.end(), key);
  return found == private_->entries.end() ? -1 : static_cast<int>(found - private_->entries.begin());
}

boost::shared_ptr<IStorageItem> SecureZipStorage::Load(const std::wstring& name) {
  bool url = false;
  // The flag decides, not the item, so a file URL never falls through to the archive.
  if (auto item = FileSystemStorage::LoadFileUrl(name, &url); url) return item;
  const int index = GetIndex(TransformName(name));
  if (index < 0) return boost::make_shared<EmptyItem>();

  const Zip::ZipHandleCloser zip(private_->archive->Open());
  if (!zip.Get()) throw Zip::CantOpenFile();
  Zip::Private::ZIPENTRYSTRUCT entry{};
  if (Zip::Private::WrappedGetZipItem(zip.Get(), index, &entry) != ZR_OK) return boost::make_shared<EmptyItem>();
  // The declared size is the archive's claim: it is bounded here and checked by the unpacking.
  if (entry.unc_size <= 0 || static_cast<std::uint64_t>(entry.unc_size) > MaxBufferedEntrySize)
    return boost::make_shared<EmptyItem>();
  const auto size = static_cast<unsigned long>(entry.unc_size);
  boost::shared_array<unsigned char> bytes(new unsigned char[size]);
  if (Zip::Private::WrappedUnzipItem(zip.Get(), index, bytes.get(), static_cast<unsigned int>(size)) != ZR_OK)
    return boost::make_shared<EmptyItem>();
  return boost::make_shared<SecureZipItem>(std::move(bytes), size);
}

}  // namespace Panekit
