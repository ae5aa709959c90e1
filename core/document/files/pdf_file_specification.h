#pragma once
// A PDF file specification: the target of a remote go-to or launch action, an entry of the
// EmbeddedFiles name tree, the file of a file attachment annotation. Read from a string or a
// dictionary, written back as a dictionary. Paths in PDF notation use "/" as the separator and
// are absolute when they begin with one, as the native paths of this system do; a backslash in a
// path from a document separates components as well.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/document/files/embedded_file_params.h"
#include "core/objects/model/pdf_date.h"

namespace Core {

class FileHandle;
class IObjectSource;
class IObjectStore;
class PDFObject;
class PDFObjectReference;

class PDFFileSpecification {
 public:
  // The keys of the EF dictionary, in the order they are written.
  enum EmbeddedKey : std::size_t { kF, kUF, kDOS, kMac, kUnix, kEmbeddedKeyCount };

  // Empty: no URL, no F, UF or Desc, no embedded files.
  PDFFileSpecification() = default;
  // `url` 1 for a URL (kept as given), 0 for a file path (stored in PDF notation).
  PDFFileSpecification(std::int32_t url, const std::wstring& path);

  // Fills the fields from a string or dictionary (a reference is resolved to a dictionary);
  // entries that are missing or of another kind leave their fields as they are.
  void Load(const PDFObject* object, IObjectSource* file);
  // Writes the dictionary as a new indirect object of `file`; its reference.
  std::shared_ptr<PDFObjectReference> Save(IObjectStore& file) const;

  // UF when set, else F read in the system's narrow encoding.
  std::wstring GetPath() const;
  void SetPath(const std::wstring& path);
  // The last component of the path.
  std::wstring GetFileName() const;
  // The path as this system spells it: URLs as they are, PDF paths with "/" between components.
  std::wstring GetNativePath() const;
  // The native path made absolute against the folder of `file`, the document's own file. URLs and
  // absolute paths are answered as they are.
  std::wstring GetAbsolutePath(const FileHandle& file) const;

  // The embedded file of F, else UF, else DOS; null when none of them has one.
  std::shared_ptr<EmbeddedFileParams> GetEmbeddedFile() const;
  // Makes `embedded` the embedded file of F; the other keys keep theirs.
  void SetEmbeddedFile(std::shared_ptr<EmbeddedFileParams> embedded) { embedded_[kF] = std::move(embedded); }
  std::shared_ptr<EmbeddedFileParams> GetEmbeddedFile(EmbeddedKey key) const { return embedded_[key]; }

  // From the embedded file when there is one, else from the external file (without opening it);
  // an external file that cannot be examined gives size 0 and the current time.
  std::int64_t GetSize(const FileHandle& file) const;
  PDFDate GetCreationDate(const FileHandle& file) const;
  PDFDate GetModDate(const FileHandle& file) const;

  std::int32_t GetURLFlag() const { return url_; }
  const std::string& GetF() const { return f_; }
  const std::wstring& GetUF() const { return uf_; }
  const std::wstring& GetDescription() const { return description_; }
  void SetDescription(const std::wstring& description) { description_ = description; }
  // Whether the dictionary carried a collection item (CI); it is not written back.
  bool HasCollectionItem() const { return collectionItem_; }

  // PDF notation of a native path, and the native path of a PDF path.
  static std::wstring ToPDFPath(const std::wstring& path);
  static std::wstring ToNativePath(const std::wstring& path);

 private:
  std::int32_t url_ = 0;
  std::string f_;
  std::wstring uf_;
  std::array<std::shared_ptr<EmbeddedFileParams>, kEmbeddedKeyCount> embedded_;
  std::wstring description_;
  bool collectionItem_ = false;
};

}  // namespace Core
