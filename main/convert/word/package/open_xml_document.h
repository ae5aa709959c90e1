#pragma once
// The own WordprocessingML package (".docx") while it is built: a staging folder under the
// temporary folder holds one file per part; the main stream writes the document part, pictures
// go into the media folder, the fixed parts are written from templates at the end, and the tree
// is zipped into the target, which an archive replaces only when it is complete. Every folder,
// part and picture stays locked until the package goes, and the staging tree goes with it.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/files/file_locker.h"
#include "main/convert/word/package/utf8_file_buffer.h"

namespace Converter::WordConverter {

class OpenXMLDocument : public Common::FileLocker {
 public:
  struct Image {
    // Relative to the word folder: "media/image" N and the extension.
    std::wstring mediaName;
    std::wstring relationshipId;
  };
  struct MediaName {
    std::filesystem::path fullPath;
    std::wstring mediaName;
    std::wstring relationshipId;
  };

  // Nothing is created on disk yet.
  explicit OpenXMLDocument(std::filesystem::path baseFolder);
  ~OpenXMLDocument() override;

  // The staging folders. Raises CriticalDocumentException when one cannot be made.
  bool CreateFolderStructur();
  bool CreateFolder(const std::filesystem::path& folder);
  std::filesystem::path GetDocumentPath() const;

  // The next picture's names: N is one more than the pictures registered so far.
  MediaName MakeMediaName(const std::wstring& extension) const;
  // Registers a picture written to `fullPath`; it is archived and related from then on.
  bool AddImage(const std::wstring& mediaName, const std::filesystem::path& fullPath,
                const std::wstring& relationshipId);

  // One part on the part stream; false (nothing listed) when the file cannot be opened.
  bool CreateFile(const std::wstring& partName);
  bool CloseFile();

  // The fixed parts, once the document part is closed. A part that fails while being written
  // raises CriticalDocumentException.
  bool AddPackageParts(const std::map<std::wstring, std::wstring>& linkIds);
  bool AddContentTypesFile();
  bool AddRelationshipsFile();
  bool AddDocumentsPropertiesAppFiles();
  bool AddDocumentsPropertiesCoreFiles();
  bool AddSettingsFile();
  bool AddDocumentXMLRels(const std::map<std::wstring, std::wstring>& linkIds);
  bool AddStylesFile();

  // Zips the parts, the document and the pictures into `target`. False when the archive cannot
  // be created; a part that cannot be archived raises CriticalDocumentException, and the target
  // is left as it was in both cases.
  bool CompressFolder(const std::filesystem::path& target);
  // Releases the locks and removes the staging tree; never fails outward.
  void DeleteBaseFolder();

  const std::vector<Image>& GetImages() const { return images_; }
  const std::vector<std::wstring>& GetParts() const { return parts_; }
  const std::filesystem::path& GetBaseFolder() const { return baseFolder_; }

 private:
  // Writes a part from its lines; raises CriticalDocumentException when they cannot be written.
  bool WritePart(const std::wstring& partName, const std::wstring& text);
  bool LockPath(const std::filesystem::path& path, bool forWriting);

  Utf8FileBuffer partBuffer_;
  std::wostream partStream_;
  std::vector<Image> images_;
  std::vector<std::wstring> parts_;
  std::filesystem::path baseFolder_;
  std::vector<std::wstring> locked_;
};

}  // namespace Converter::WordConverter
