#include "panekit/storage/file_system_storage.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cwctype>
#include <limits>
#include <vector>

#include "panekit/storage/storage_items.h"
#include "platform/wide_path.h"

namespace Panekit {
namespace {

const std::wstring FilePrefix = L"file://";

bool HasFilePrefix(const std::wstring& name) {
  if (name.size() < FilePrefix.size()) return false;
  return std::equal(FilePrefix.begin(), FilePrefix.end(), name.begin(), [](wchar_t a, wchar_t b) {
    return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
  });
}

// Drops "." elements and folds "element/.." away, keeping a leading root and leading "..".
std::wstring Normalize(const std::wstring& path) {
  const bool rooted = !path.empty() && path.front() == L'/';
  std::vector<std::wstring> kept;
  std::size_t start = rooted ? 1 : 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(L'/', start), path.size());
    const std::wstring element = path.substr(start, end - start);
    start = end + 1;
    if (element.empty() || element == L".") continue;
    const bool foldable = !kept.empty() && kept.back() != L".." && kept.back().back() != L':';
    if (element == L".." && foldable) {
      kept.pop_back();
      continue;
    }
    kept.push_back(element);
  }
  std::wstring result = rooted ? L"/" : L"";
  for (std::size_t i = 0; i < kept.size(); ++i) result += (i ? L"/" : L"") + kept[i];
  return result.empty() ? L"." : result;
}

}  // namespace

FileSystemItem::FileSystemItem(const std::filesystem::path& path) {
  try {
    boost::interprocess::file_mapping file(path.c_str(), boost::interprocess::read_only);
    boost::interprocess::mapped_region view(file, boost::interprocess::read_only);
    if (view.get_size() >= std::numeric_limits<unsigned int>::max()) return;
    file_.swap(file);
    view_.swap(view);
  } catch (const boost::interprocess::interprocess_exception&) {
    // A missing, unreadable or empty file: the item stays empty.
  }
}

unsigned int FileSystemItem::Size() { return static_cast<unsigned int>(view_.get_size()); }

unsigned char* FileSystemItem::Pointer() {
  return view_.get_size() ? static_cast<unsigned char*>(view_.get_address()) : nullptr;
}

std::wstring FileSystemStorage::JoinGeneric(const std::wstring& folder, const std::wstring& name) {
  std::wstring path = folder;
  std::replace(path.begin(), path.end(), L'\\', L'/');
  const bool separated = path.empty() || path.back() == L'/' || path.back() == L':' ||
                         (!name.empty() && (name.front() == L'/' || name.front() == L'\\'));
  if (!separated) path += L'/';
  std::wstring rest = name;
  std::replace(rest.begin(), rest.end(), L'\\', L'/');
  return Normalize(path + rest);
}

boost::shared_ptr<IStorageItem> FileSystemStorage::LoadFileUrl(const std::wstring& name, bool* matched) {
  *matched = HasFilePrefix(name);
  if (!*matched) return {};
  const std::wstring path = JoinGeneric(L"", name.substr(FilePrefix.size()));
  auto item = boost::make_shared<FileSystemItem>(Platform::ToPath(path));
  if (!item->Pointer()) return boost::make_shared<EmptyItem>();
  return item;
}

void FileSystemStorage::SetBaseDir(const std::wstring& folder) { baseDir_ = JoinGeneric(folder, L""); }

boost::shared_ptr<IStorageItem> FileSystemStorage::Load(const std::wstring& name) {
  bool url = false;
  if (auto item = LoadFileUrl(name, &url); url) return item;
  auto item = boost::make_shared<FileSystemItem>(Platform::ToPath(JoinGeneric(baseDir_, name)));
  if (!item->Pointer()) return boost::make_shared<EmptyItem>();
  return item;
}

boost::shared_ptr<IStorage> CreateFileSystemStorage() { return boost::make_shared<FileSystemStorage>(); }

}  // namespace Panekit
