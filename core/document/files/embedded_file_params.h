#pragma once
// One embedded file of a file specification: the embedded-file stream of the document, or before
// the next save the file on disk that will become it, with the stream's Size, CreationDate and
// ModDate parameters.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/objects/model/pdf_date.h"

namespace Core {

class IObjectSource;
class IObjectStore;
class PDFFile;
class PDFObject;
class PDFObjectReference;

class EmbeddedFileParams {
 public:
  // Size 0, both dates now, no source file, no stream.
  EmbeddedFileParams() = default;

  // Takes `path` as the source of the content; when the file can be read, Size and the dates
  // come from it (creation time where the file system keeps one, else the last-write time; both
  // in local time with the local offset) and the answer is true. Otherwise only the path changes.
  bool SetFromFile(const std::filesystem::path& path);
  // Reads an entry of an EF dictionary: only a reference to a stream is taken; its Params, when
  // present, are read as ReadParams does.
  void LoadFromObject(const PDFObject* object, IObjectSource* file);
  // Size (a number) and the dates (literal strings) of a Params dictionary; entries that are
  // missing or of another kind leave their fields as they are.
  void ReadParams(const PDFObject* object, IObjectSource* file);
  // A reference to the embedded-file stream. The first save of an entry with a source file adds
  // the stream (its content read from that file and compressed when the document is written, its
  // Params from the fields) and forgets the path; later saves answer the same stream. Null when
  // there is neither a stream nor a source file.
  std::unique_ptr<PDFObjectReference> Save(IObjectStore& file);
  // Writes the content to `target` (replacing a file there, never half written): a copy of the
  // source file while there is one, else the stream's decoded data. False when it could not be
  // written, or there is no content.
  bool ExtractTo(const std::filesystem::path& target, PDFFile& file) const;

  // The names the document structure uses for the same operations.
  bool LoadFromFile(const std::filesystem::path& path) { return SetFromFile(path); }
  bool CopyToFile(const std::filesystem::path& target, PDFFile& file) const { return ExtractTo(target, file); }

  std::int64_t GetSize() const { return size_; }
  const PDFDate& GetCreationDate() const { return creationDate_; }
  const PDFDate& GetModDate() const { return modDate_; }
  void SetCreationDate(const PDFDate& date) {
    creationDate_ = date;
    hasCreationDate_ = true;
  }
  void SetModDate(const PDFDate& date) {
    modDate_ = date;
    hasModDate_ = true;
  }
  // Whether the date came from the document or a file; otherwise it is the moment this record was
  // made, which lists show as no date.
  bool HasCreationDate() const { return hasCreationDate_; }
  bool HasModDate() const { return hasModDate_; }
  const std::filesystem::path& GetSourcePath() const { return sourcePath_; }
  const PDFObjectReference* GetStreamReference() const { return stream_.get(); }

 private:
  std::int64_t size_ = 0;
  PDFDate creationDate_;
  PDFDate modDate_;
  bool hasCreationDate_ = false;
  bool hasModDate_ = false;
  std::filesystem::path sourcePath_;
  std::shared_ptr<PDFObjectReference> stream_;
};

// The file specification's name for the same record.
using EmbeddedFile = EmbeddedFileParams;

}  // namespace Core
