#include "core/document/files/embedded_file_manager.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <system_error>

#include "common/text_conversion.h"
#include "core/document/files/file_change_notifier.h"
#include "core/document/names/name_tree.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_reference.h"
#include "core/objects/write/save_context.h"
#include "platform/temp_files.h"
#include "platform/wide_path.h"

namespace fs = std::filesystem;

namespace Core {

namespace {

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Names on disk are UTF-8 bytes; the standard library's own wide conversion refuses anything
// beyond ASCII.

// Removes whatever is at `path` in a folder of ours (a link itself, never what it points to).
void RemoveOurs(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// A new file at `path`, owner-only, that did not exist before.
bool CreateNew(const fs::path& path) { return Platform::CreateNewFile(path) == Platform::Error::Success; }

}  // namespace

EmbeddedFileManager::EmbeddedFileManager(PDFFile& file, Owner owner) : file_(file), owner_(std::move(owner)) {}

EmbeddedFileManager::~EmbeddedFileManager() {
  // The watcher's thread may be waiting for the manager's lock in a callback: it is stopped
  // before anything else goes, and without that lock held.
  std::shared_ptr<FileChangeNotifier> watcher;
  {
    std::lock_guard lock(lock_);
    watcher.swap(watcher_);
  }
  watcher.reset();
}

void EmbeddedFileManager::Load(const NameTree& tree) {
  // The document lock before the manager's, in the order a save takes them.
  PDFFile::AccessGuard access(file_);
  std::lock_guard lock(lock_);
  attachments_.clear();
  fromAnnotations_.clear();
  for (const auto& [name, value] : tree.GetEntries()) {
    auto specification = std::make_shared<PDFFileSpecification>();
    try {
      specification->Load(value.get(), &file_);
    } catch (const std::exception&) {
      // An entry that cannot be read keeps what was read of it; the others still load.
    }
    attachments_[name] = std::move(specification);
  }
}

void EmbeddedFileManager::AddFromAnnotation(const std::wstring& name, const PDFObject* fileSpecification) {
  if (!fileSpecification) return;
  PDFFile::AccessGuard access(file_);
  std::lock_guard lock(lock_);
  if (attachments_.count(name) != 0) return;
  auto specification = std::make_shared<PDFFileSpecification>();
  try {
    specification->Load(fileSpecification, &file_);
  } catch (const std::exception&) {
    return;
  }
  if (specification->GetFileName().empty() && !specification->GetEmbeddedFile()) return;
  attachments_[name] = std::move(specification);
  fromAnnotations_.insert(name);
}

bool EmbeddedFileManager::IsFromAnnotation(const std::wstring& name) const {
  std::lock_guard lock(lock_);
  return fromAnnotations_.count(name) != 0;
}

std::shared_ptr<PDFFileSpecification> EmbeddedFileManager::Find(const std::wstring& name) const {
  std::lock_guard lock(lock_);
  const auto found = attachments_.find(name);
  return found == attachments_.end() ? nullptr : found->second;
}

std::vector<std::wstring> EmbeddedFileManager::GetNames() const {
  std::lock_guard lock(lock_);
  std::vector<std::wstring> names;
  names.reserve(attachments_.size());
  for (const auto& entry : attachments_) names.push_back(entry.first);
  return names;
}

std::wstring EmbeddedFileManager::GetFileName(const std::wstring& name) const {
  const auto attachment = Find(name);
  return attachment ? attachment->GetFileName() : std::wstring();
}

std::wstring EmbeddedFileManager::MakeUniqueName() const {
  std::lock_guard lock(lock_);
  // Seeded with the time in whole seconds at every call: a second call within the same second
  // walks the same sequence and passes over the names taken meanwhile.
  std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(std::time(nullptr)));
  for (;;) {
    std::wstring name(15, L'b');
    for (wchar_t& c : name) c = static_cast<wchar_t>(L'b' + generator() % 9);
    if (!attachments_.contains(name)) return name;
  }
}

std::shared_ptr<PDFFileSpecification> EmbeddedFileManager::CreateAttachment(const fs::path& path) const {
  auto embedded = std::make_shared<EmbeddedFileParams>();
  // The content is read from the path at the next save; a file that cannot be read now keeps
  // the initial size and dates.
  embedded->SetFromFile(path);
  // Named by the file's own name: the folders it came from are the user's, not the document's.
  auto specification = std::make_shared<PDFFileSpecification>(0, Platform::FromPath(path.filename()));
  specification->SetEmbeddedFile(std::move(embedded));
  return specification;
}

void EmbeddedFileManager::Add(const std::wstring& name, std::shared_ptr<PDFFileSpecification> attachment) {
  std::lock_guard lock(lock_);
  attachments_[name] = std::move(attachment);
  attachmentsChanged();
}

std::shared_ptr<PDFFileSpecification> EmbeddedFileManager::Remove(const std::wstring& name) {
  std::lock_guard lock(lock_);
  const auto found = attachments_.find(name);
  if (found == attachments_.end()) return nullptr;
  StopWatchingLocked(name);
  editedPaths_.erase(name);
  std::shared_ptr<PDFFileSpecification> removed = std::move(found->second);
  attachments_.erase(found);
  fromAnnotations_.erase(name);
  attachmentsChanged();
  return removed;
}

void EmbeddedFileManager::SetDescription(const std::wstring& name, const std::wstring& description) {
  std::lock_guard lock(lock_);
  const auto found = attachments_.find(name);
  if (found == attachments_.end()) return;
  found->second->SetDescription(description);
  attachmentsChanged();
}

std::wstring EmbeddedFileManager::SafeFileName(const std::wstring& name) {
  const std::size_t last = name.find_last_of(L"/\\");
  std::wstring clean;
  for (const wchar_t c : last == std::wstring::npos ? name : name.substr(last + 1)) {
    if (!IsControl(c)) clean += c;
  }
  // Blanks and dots at the ends make names that vanish or hide; "." and ".." name folders.
  const std::size_t first = clean.find_first_not_of(L" .");
  const std::size_t end = clean.find_last_not_of(L" ");
  clean = first == std::wstring::npos ? std::wstring() : clean.substr(first, end - first + 1);
  if (clean.empty()) return L"attachment";
  const std::size_t dot = clean.rfind(L'.');
  const std::size_t extension = dot != std::wstring::npos && clean.size() - dot <= 16 ? clean.size() - dot : 0;
  const std::wstring suffix = clean.substr(clean.size() - extension);
  std::wstring stem = clean.substr(0, std::min(clean.size() - extension, kMaxFileNameLength - extension));
  // File systems count a name in bytes: the stem is cut, whole characters at a time, until the
  // name's UTF-8 form fits.
  std::size_t bytes = Common::WideToUtf8(suffix).size();
  std::size_t keep = 0;
  for (; keep < stem.size(); ++keep) {
    bytes += Common::WideToUtf8(std::wstring_view(&stem[keep], 1)).size();
    if (bytes > kMaxFileNameBytes) break;
  }
  stem.resize(keep);
  return stem + suffix;
}

std::filesystem::path EmbeddedFileManager::GetExtractionPath(const std::wstring& name) {
  std::lock_guard lock(lock_);
  const auto found = attachments_.find(name);
  if (found == attachments_.end()) return {};
  if (!found->second->GetEmbeddedFile()) return Platform::ToPath(found->second->GetAbsolutePath(file_));
  return ExtractionPathLocked(name);
}

fs::path EmbeddedFileManager::ExtractionPathLocked(const std::wstring& name) {
  if (const auto edited = editedPaths_.find(name); edited != editedPaths_.end()) return edited->second;
  if (folder_.empty()) {
    try {
      const fs::path folder = PDFCore::GetTempDirectory() / ("Attachments-" + PDFCore::NewUniqueName());
      if (!fs::create_directory(folder)) return {};
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
      folder_ = folder;
    } catch (const std::exception&) {
      return {};
    }
  }
  const auto found = attachments_.find(name);
  // Two attachments of one file name get two files.
  const auto taken = [this, &name](const fs::path& path) {
    for (const auto& [other, otherPath] : editedPaths_) {
      if (other != name && otherPath == path) return true;
    }
    return false;
  };
  const fs::path file = Platform::ToPath(SafeFileName(found->second->GetFileName()));
  fs::path path = folder_ / file;
  for (int copy = 2; taken(path); ++copy)
    path = folder_ / (file.stem().native() + " (" + std::to_string(copy) + ")" + file.extension().native());
  return path;
}

std::shared_ptr<FileChangeNotifier> EmbeddedFileManager::Watcher() const {
  std::lock_guard lock(lock_);
  return watcher_;
}

void EmbeddedFileManager::StopWatchingLocked(const std::wstring& name) {
  const auto edited = editedPaths_.find(name);
  if (edited == editedPaths_.end()) return;
  if (watcher_) watcher_->Unwatch(edited->second);
  locker_.Unlock(Platform::FromPath(edited->second));
}

void EmbeddedFileManager::WatchLocked(const fs::path& path, const std::wstring& name) {
  if (!watcher_ && !owner_.hiddenMode && !folder_.empty()) {
    try {
      watcher_ = std::make_shared<FileChangeNotifier>(
          folder_, [this] { contentChanged(); },
          [this](const fs::path& changed, const std::wstring& changedName) { return ReEmbed(changed, changedName); });
    } catch (const std::exception&) {
      // Attachments then open without being watched.
      watcher_.reset();
    }
  }
  if (watcher_) watcher_->Watch(path, name);
}

bool EmbeddedFileManager::ReEmbed(const fs::path& path, const std::wstring& name) {
  std::lock_guard lock(lock_);
  const auto found = attachments_.find(name);
  if (found == attachments_.end() || !FileExists(path)) return false;
  auto embedded = std::make_shared<EmbeddedFileParams>();
  if (!embedded->SetFromFile(path)) return false;
  // The new content is read from this file at the next save: it stays open until then.
  locker_.Lock(Platform::FromPath(path));
  if (const auto previous = found->second->GetEmbeddedFile(); previous && previous->HasCreationDate())
    embedded->SetCreationDate(previous->GetCreationDate());
  found->second->SetEmbeddedFile(std::move(embedded));
  if (owner_.onModified) owner_.onModified();
  return true;
}

bool EmbeddedFileManager::WriteContent(const PDFFileSpecification& attachment, const fs::path& target, bool replace,
                                       OutsideFiles outside) {
  const auto embedded = attachment.GetEmbeddedFile();
  if (!embedded && outside != OutsideFiles::UserChose) return false;
  if (replace) RemoveOurs(target);
  // Created anew first, so that the content goes into a file only this user can read.
  if (!CreateNew(target)) return false;
  bool written = false;
  if (embedded) {
    written = embedded->ExtractTo(target, file_);
  } else {
    FileHandle source;
    try {
      written = source.OpenRegular(Platform::ToPath(attachment.GetAbsolutePath(file_))) && source.CopyTo(target);
    } catch (const fs::filesystem_error&) {
      written = false;
    }
  }
  if (!written) RemoveOurs(target);
  return written;
}

fs::path EmbeddedFileManager::OpenForEditing(const std::wstring& name, OutsideFiles outside) {
  FlushChanges(true);
  // The document lock before the manager's, in the order a save takes them.
  PDFFile::AccessGuard access(file_);
  std::lock_guard lock(lock_);
  const auto found = attachments_.find(name);
  if (found == attachments_.end()) return {};
  const std::shared_ptr<PDFFileSpecification> attachment = found->second;
  const auto embedded = attachment->GetEmbeddedFile();
  fs::path path;
  if (embedded) {
    path = ExtractionPathLocked(name);
    if (path.empty()) return {};
    StopWatchingLocked(name);
    // A copy embedded again from this very file holds the content already.
    if (embedded->GetSourcePath() != path && !WriteContent(*attachment, path, true, outside)) {
      editedPaths_.erase(name);
      return {};
    }
  } else {
    if (outside != OutsideFiles::UserChose) return {};
    StopWatchingLocked(name);
    path = Platform::ToPath(attachment->GetAbsolutePath(file_));
    if (folder_.empty()) ExtractionPathLocked(name);
  }
  editedPaths_[name] = path;
  if (embedded && embedded->GetSourcePath() == path) locker_.Lock(Platform::FromPath(path));
  WatchLocked(path, name);
  return path;
}

fs::path EmbeddedFileManager::SaveAs(const std::wstring& name, const fs::path& folder, OutsideFiles outside) {
  FlushChanges(true);
  // The document lock before the manager's, in the order a save takes them.
  PDFFile::AccessGuard access(file_);
  std::lock_guard lock(lock_);
  const auto found = attachments_.find(name);
  if (found == attachments_.end()) return {};
  const fs::path target = folder / Platform::ToPath(SafeFileName(found->second->GetFileName()));
  // The user chose the folder: a file of that name there is replaced, keeping its mode.
  const auto embedded = found->second->GetEmbeddedFile();
  if (embedded) return embedded->ExtractTo(target, file_) ? target : fs::path();
  if (outside != OutsideFiles::UserChose) return {};
  FileHandle source;
  try {
    return source.OpenRegular(Platform::ToPath(found->second->GetAbsolutePath(file_))) && source.CopyTo(target)
               ? target
               : fs::path();
  } catch (const fs::filesystem_error&) {
    return {};
  }
}

fs::path EmbeddedFileManager::ExportCopy(const std::wstring& name, OutsideFiles outside) {
  FlushChanges(true);
  // The document lock before the manager's, in the order a save takes them.
  PDFFile::AccessGuard access(file_);
  std::lock_guard lock(lock_);
  const auto found = attachments_.find(name);
  if (found == attachments_.end()) return {};
  fs::path target;
  try {
    target = PDFCore::MakeTempFileName("pdf");
  } catch (const std::exception&) {
    return {};
  }
  return WriteContent(*found->second, target, false, outside) ? target : fs::path();
}

bool EmbeddedFileManager::FlushChanges(bool notify) {
  const std::shared_ptr<FileChangeNotifier> watcher = Watcher();
  if (!watcher || !watcher->CheckChanges()) return false;
  if (notify) contentChanged();
  return true;
}

void EmbeddedFileManager::Save(NameTree& tree, SaveContext& context) {
  FlushChanges(true);
  std::lock_guard lock(lock_);
  context.BeginAttachments(static_cast<std::uint32_t>(attachments_.size() - fromAnnotations_.size()));
  tree.Clear();
  for (const auto& [name, attachment] : attachments_) {
    if (fromAnnotations_.count(name) != 0) continue;
    context.ThrowIfCancelled("Core::EmbeddedFileManager::Save");
    if (std::shared_ptr<PDFObjectReference> reference = attachment->Save(file_)) tree.Set(name, reference);
    context.AttachmentSaved();
  }
  context.SetComplete();
}

bool EmbeddedFileManager::ShouldShowPane() const {
  if (!showPaneOnOpen_) return false;
  if (owner_.pageMode && owner_.pageMode() == "UseAttachments") return true;
  std::lock_guard lock(lock_);
  for (const auto& entry : attachments_) {
    if (entry.second->HasCollectionItem()) return true;
  }
  return false;
}

}  // namespace Core
