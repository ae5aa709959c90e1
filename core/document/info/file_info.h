#pragma once
// The document information dictionary (the trailer's Info) as nine texts. An empty text is an
// absent entry; the dates keep the text of their "D:" string as the file gave it and Trapped the
// text of its name. Every save writes a fresh dictionary (Save) with a new ModDate, and a
// CreationDate when there was none. Entries of the wrong kind read as empty.

#include <cstdint>
#include <string>
#include <utility>

#include "core/document/info/document_author_info.h"

namespace Core {

class PDFFile;
class PDFObject;
class PDFObjectDictionary;

class FileInfo {
 public:
  FileInfo(PDFFile& file, const DocumentAuthorInfo& author);
  FileInfo(PDFFile& file, const PDFObjectDictionary& info, const DocumentAuthorInfo& author);

  std::wstring GetTitle() const { return title_; }
  std::wstring GetAuthor() const { return author_; }
  std::wstring GetSubject() const { return subject_; }
  std::wstring GetKeywords() const { return keywords_; }
  std::wstring GetCreator() const { return creator_; }
  std::wstring GetProducer() const { return producer_; }
  std::wstring GetCreationDate() const { return creationDate_; }
  std::wstring GetModDate() const { return modDate_; }
  std::wstring GetTrapped() const { return trapped_; }
  void SetTitle(const std::wstring& text) { title_ = text; }
  void SetAuthor(const std::wstring& text) { author_ = text; }
  void SetSubject(const std::wstring& text) { subject_ = text; }
  void SetKeywords(const std::wstring& text) { keywords_ = text; }
  void SetProducer(const std::wstring& text) { producer_ = text; }

  // "DD.MM.YYYY HH:mm:ss" of the stored date; empty without one.
  std::wstring GetCreationDateText() const;
  std::wstring GetModDateText() const;
  void SetCreationDateNow();
  void SetModDateNow();

  // A non-empty author replaces Author, a non-empty application Producer (and Creator when the
  // document names none); with both, the dates become now.
  void ApplyAuthorInfo(const DocumentAuthorInfo& author);
  // Writes the dictionary into the file in place of the trailer's Info object (a new indirect
  // object when there is none) and sets the file's version to 1.7.
  void Save(const DocumentAuthorInfo& author);

  std::uint64_t GetFileSize() const;
  // Major and minor version of the file.
  std::pair<std::uint8_t, std::uint8_t> GetVersion() const;

 private:
  void Load(const PDFObjectDictionary& info);

  PDFFile& file_;
  std::wstring title_;
  std::wstring author_;
  std::wstring subject_;
  std::wstring keywords_;
  std::wstring creator_;
  std::wstring producer_;
  std::wstring creationDate_;
  std::wstring modDate_;
  std::wstring trapped_;
};

}  // namespace Core
