#pragma once
// The attachments of an open document: the entries of the catalog's EmbeddedFiles name tree,
// each a file specification that usually carries an embedded file. Attachments are listed,
// added, removed, described, extracted and opened for editing here; an attachment opened for
// editing is extracted into a private folder and watched, and what the user's program saves
// there is embedded again. Before a save the document has the tree rebuilt from here.
//
// Names from a document never choose where a file is written: extracted files take the last
// component of the attachment's file name, cleaned, created anew with mode 0600. Attachments that
// only refer to an outside file are read, copied or watched only when the caller says the user
// chose that file.
//
// Locks, in this order: the watcher's check, the document lock, the manager's own lock, the
// watcher's list. The watcher thread runs its callbacks without the list lock, and no operation
// holds the manager's lock while it has the watcher check.

#include <boost/signals2/signal.hpp>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "common/files/file_locker.h"
#include "core/document/files/pdf_file_specification.h"

namespace Core {

class FileChangeNotifier;
class NameTree;
class PDFFile;
class SaveContext;

class EmbeddedFileManager {
 public:
  // What the manager needs of the document that owns it.
  struct Owner {
    // The document was changed (an attachment was embedded again); may be called on the watcher
    // thread.
    std::function<void()> onModified;
    // The catalog's page mode ("UseAttachments", ...).
    std::function<std::string()> pageMode;
    // Started without a window: attachments open without being watched.
    bool hiddenMode = false;
  };
  // Whether an operation may read an attachment that refers to an outside file.
  enum class OutsideFiles { Refuse, UserChose };

  EmbeddedFileManager(PDFFile& file, Owner owner);
  // Stops the watcher, then lets go of the files it re-embedded.
  ~EmbeddedFileManager();
  EmbeddedFileManager(const EmbeddedFileManager&) = delete;
  EmbeddedFileManager& operator=(const EmbeddedFileManager&) = delete;

  // Replaces the attachments by the entries of the EmbeddedFiles tree.
  void Load(const NameTree& tree);
  // A file a page's file-attachment annotation embeds (its FS entry), listed under `name` with the
  // others but never written into the catalog's list: the annotation keeps it. Nothing when the
  // name is taken or the entry reads as no file specification.
  void AddFromAnnotation(const std::wstring& name, const PDFObject* fileSpecification);
  bool IsFromAnnotation(const std::wstring& name) const;
  std::shared_ptr<PDFFileSpecification> Find(const std::wstring& name) const;
  std::vector<std::wstring> GetNames() const;
  // The file name of the attachment; empty when there is none of that name.
  std::wstring GetFileName(const std::wstring& name) const;
  // A name of 15 letters "b" to "j" that no attachment has.
  std::wstring MakeUniqueName() const;

  // A file specification embedding the file at `path` (read when the document is saved), named
  // by the file's name alone.
  std::shared_ptr<PDFFileSpecification> CreateAttachment(const std::filesystem::path& path) const;
  // Stores the attachment under the name, replacing one of that name.
  void Add(const std::wstring& name, std::shared_ptr<PDFFileSpecification> attachment);
  // Removes the attachment and stops watching its edited copy; null when there is none.
  std::shared_ptr<PDFFileSpecification> Remove(const std::wstring& name);
  void SetDescription(const std::wstring& name, const std::wstring& description);

  // Extracts the attachment into the private folder (an outside file: takes its path) and
  // watches it; the path for the user's program. Empty when there is no such attachment, when it
  // cannot be extracted, and for an outside file that the user did not choose.
  std::filesystem::path OpenForEditing(const std::wstring& name, OutsideFiles outside = OutsideFiles::Refuse);
  // Writes the attachment's content into `folder` under its cleaned file name, replacing a file
  // there; that path, or empty on failure.
  std::filesystem::path SaveAs(const std::wstring& name, const std::filesystem::path& folder,
                               OutsideFiles outside = OutsideFiles::Refuse);
  // Writes the content to a new temporary file with the extension "pdf"; its path, or empty on
  // failure (the partial file is removed).
  std::filesystem::path ExportCopy(const std::wstring& name, OutsideFiles outside = OutsideFiles::Refuse);
  // Has the watcher check its files now; true when something was embedded again (the
  // content-changed signal is raised then when `notify`). Call it without holding the manager's
  // lock (no operation of the manager calls it with its lock held).
  bool FlushChanges(bool notify);
  // Rebuilds the tree from the attachments, writing each file specification into the file.
  // Raises CCore_Exception "Abort save thread" (code 0) when the save is cancelled.
  void Save(NameTree& tree, SaveContext& context);

  bool ShouldShowPane() const;
  void SetShowPaneOnOpen(bool show) { showPaneOnOpen_ = show; }

  // The path an attachment is or would be extracted to for editing; empty for an unknown name.
  std::filesystem::path GetExtractionPath(const std::wstring& name);
  // The last component of a name from a document, safe as a file name in a folder of ours: no
  // separators, no control characters, never "." or "..", at most kMaxFileNameLength characters
  // and kMaxFileNameBytes bytes of UTF-8 (the extension kept); "attachment" when nothing is left.
  static std::wstring SafeFileName(const std::wstring& name);
  static constexpr std::size_t kMaxFileNameLength = 120;
  // Below the usual 255-byte limit of a file name, leaving room for a copy number (" (2)").
  static constexpr std::size_t kMaxFileNameBytes = 240;

  boost::signals2::signal<void()> attachmentsChanged;
  boost::signals2::signal<void()> contentChanged;

 private:
  // Under the lock: the path of an embedded attachment in the private folder; empty when that
  // folder cannot be made.
  std::filesystem::path ExtractionPathLocked(const std::wstring& name);
  void WatchLocked(const std::filesystem::path& path, const std::wstring& name);
  void StopWatchingLocked(const std::wstring& name);
  bool ReEmbed(const std::filesystem::path& path, const std::wstring& name);
  // The content of the attachment written to a new file at `target`; false (and nothing left
  // at `target`) on failure. `replace` lets an existing file of ours go first.
  bool WriteContent(const PDFFileSpecification& attachment, const std::filesystem::path& target, bool replace,
                    OutsideFiles outside);
  std::shared_ptr<FileChangeNotifier> Watcher() const;

  mutable std::recursive_mutex lock_;
  std::map<std::wstring, std::shared_ptr<PDFFileSpecification>> attachments_;
  // The names of attachments_ that came from annotations.
  std::set<std::wstring> fromAnnotations_;
  PDFFile& file_;
  Owner owner_;
  bool showPaneOnOpen_ = false;
  // This manager's folder for edited copies, made on first use.
  std::filesystem::path folder_;
  // Where each attachment opened for editing was put (its copy, or the outside file).
  std::map<std::wstring, std::filesystem::path> editedPaths_;
  Common::FileLocker locker_;
  std::shared_ptr<FileChangeNotifier> watcher_;
};

}  // namespace Core
