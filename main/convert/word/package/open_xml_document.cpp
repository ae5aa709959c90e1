/*
 * Builds the package as a folder on disk and then packs it into one archive. The folders come
 * first; pictures are named and registered during the conversion, and AddPackageParts writes the
 * fixed parts and the relationships once the document is finished. CompressFolder packs what the
 * lists of parts and pictures name, plus the document file. Paths locked on the way are
 * remembered, and the destructor unlocks them and deletes the folder, so the archive must be made
 * while the object lives.
 */
#include "main/convert/word/package/open_xml_document.h"

#include <ios>
#include <locale>
#include <sstream>
#include <system_error>

#include "common/text_conversion.h"
#include "common/zip.h"
#include "main/convert/word/package/critical_exceptions.h"
#include "platform/wide_path.h"
#include "platform/xml_text.h"

namespace Converter::WordConverter {

namespace {

namespace fs = std::filesystem;

const wchar_t kDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n";
const wchar_t kRelationshipsStart[] =
    L"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n";
const wchar_t kRelationshipTypes[] = L"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::wstring Key(const fs::path& path) { return Platform::FromPath(path); }

}  // namespace

// One buffer and stream serve the parts in turn, so a part must be closed before the next is
// created.
OpenXMLDocument::OpenXMLDocument(fs::path baseFolder) : partStream_(&partBuffer_), baseFolder_(std::move(baseFolder)) {
  partStream_.imbue(std::locale::classic());
}

OpenXMLDocument::~OpenXMLDocument() { DeleteBaseFolder(); }

// Only a lock that was obtained is recorded, since DeleteBaseFolder unlocks each key in this list.
bool OpenXMLDocument::LockPath(const fs::path& path, bool forWriting) {
  const std::wstring key = Key(path);
  const bool locked = forWriting ? LockForWriting(key) : Lock(key);
  if (locked) locked_.push_back(key);
  return locked;
}

bool OpenXMLDocument::CreateFolderStructur() {
  CreateFolder(baseFolder_);
  // Parents stand before their children, because create_directory makes one level only: word must
  // exist before word/_rels.
  for (const char* folder : {"_rels", "docProps", "word", "word/_rels", "word/media"}) {
    CreateFolder(baseFolder_ / folder);
  }
  return true;
}

bool OpenXMLDocument::CreateFolder(const fs::path& folder) {
  // Each round creates the folder again before it tries the lock, so a folder that vanished in
  // between is remade; one that exists is no error. Only a failed lock is retried, five times at
  // most, while a failed creation throws at once.
  for (int round = 0; round < 5; ++round) {
    std::error_code error;
    fs::create_directory(folder, error);
    if (error) throw CriticalDocumentException();
    // The marker keeps the folder from being removed or moved while the package is built.
    if (LockPath(folder / "lock.lck", true)) return true;
  }
  throw CriticalDocumentException();
}

fs::path OpenXMLDocument::GetDocumentPath() const { return baseFolder_ / "word" / "document.xml"; }

// Derives the name from the number of pictures registered so far and reserves nothing: two calls
// without AddImage between them give the same name. With no picture yet, .png gives
// media/image1.png and rId1, and a full path in the word folder.
OpenXMLDocument::MediaName OpenXMLDocument::MakeMediaName(const std::wstring& extension) const {
  const std::wstring number = std::to_wstring(images_.size() + 1);
  MediaName name;
  name.mediaName = L"media/image" + number + extension;
  name.relationshipId = L"rId" + number;
  name.fullPath = baseFolder_ / "word" / Platform::ToPath(name.mediaName);
  return name;
}

bool OpenXMLDocument::AddImage(const std::wstring& mediaName, const fs::path& fullPath,
                               const std::wstring& relationshipId) {
  LockPath(fullPath, false);
  // This entry feeds both the relationships part and the archive; a picture that is not registered
  // reaches neither.
  images_.push_back({mediaName, relationshipId});
  return true;
}

bool OpenXMLDocument::CreateFile(const std::wstring& partName) {
  const fs::path path = baseFolder_ / Platform::ToPath(partName);
  partStream_.clear();
  partStream_.exceptions(std::ios::badbit);
  try {
    if (!partBuffer_.Open(path)) partStream_.setstate(std::ios::badbit);
  } catch (const std::ios_base::failure&) {
    partBuffer_.Close();
    partStream_.clear();
    return false;
  }
  LockPath(path, false);
  parts_.push_back(partName);
  return true;
}

bool OpenXMLDocument::CloseFile() {
  // What the close could not write is a part cut short.
  const bool closed = partBuffer_.Close();
  return closed && !partStream_.bad();
}

// Puts the declaration before the text, so callers pass only the root element. False means the
// file could not be opened; a part opened but not written whole throws instead.
bool OpenXMLDocument::WritePart(const std::wstring& partName, const std::wstring& text) {
  if (!CreateFile(partName)) return false;
  bool written = true;
  try {
    partStream_ << kDeclaration << text;
  } catch (const std::ios_base::failure&) {
    written = false;
  }
  if (!CloseFile()) written = false;
  // Cleared only after CloseFile has read the bad bit, and before the throw, so the stream is
  // usable again either way.
  partStream_.clear();
  if (!written) throw CriticalDocumentException();
  return true;
}

// The order here is the parts' order in the archive, with the content types first. Call it once,
// after the last picture is registered: a second call would list each part twice, and a later
// picture would have no relationship.
bool OpenXMLDocument::AddPackageParts(const std::map<std::wstring, std::wstring>& linkIds) {
  AddContentTypesFile();
  AddRelationshipsFile();
  AddDocumentsPropertiesAppFiles();
  AddDocumentsPropertiesCoreFiles();
  AddSettingsFile();
  AddDocumentXMLRels(linkIds);
  AddStylesFile();
  return true;
}

// A picture's extension needs a Default line: png, jpeg and gif have one, while jpg would have no
// type. The xml Default is too general for the parts below, so each has an Override with its path
// from the package root; a new part with a type of its own needs one too.
bool OpenXMLDocument::AddContentTypesFile() {
  return WritePart(
      L"[Content_Types].xml",
      L"<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
      L"<Default Extension=\"png\" ContentType=\"image/png\" />\n"
      L"<Default Extension=\"jpeg\" ContentType=\"image/jpeg\" />\n"
      L"<Default Extension=\"gif\" ContentType=\"image/gif\" />\n"
      L"<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\" />\n"
      L"<Default Extension=\"xml\" ContentType=\"application/xml\" />\n"
      L"<Override PartName=\"/word/document.xml\" "
      L"ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>\n"
      L"<Override PartName=\"/docProps/app.xml\" "
      L"ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>\n"
      L"<Override PartName=\"/word/settings.xml\" "
      L"ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\" />\n"
      L"<Override PartName=\"/docProps/core.xml\" "
      L"ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>\n"
      L"<Override PartName=\"/word/styles.xml\" "
      L"ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>\n"
      L"</Types>\n");
}

// Targets are relative to the package root. Ids count within one relationships part only, so rId1
// here does not clash with the first picture's rId1 in the document's relationships.
bool OpenXMLDocument::AddRelationshipsFile() {
  std::wostringstream text;
  text << kRelationshipsStart << L"<Relationship Id=\"rId3\" Type=\"" << kRelationshipTypes
       << L"extended-properties\" Target=\"docProps/app.xml\"/>\n"
       << L"<Relationship Id=\"rId2\" "
          L"Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
          L"Target=\"docProps/core.xml\"/>\n"
       << L"<Relationship Id=\"rId1\" Type=\"" << kRelationshipTypes
       << L"officeDocument\" Target=\"word/document.xml\"/>\n"
       << L"</Relationships>\n";
  return WritePart(L"_rels/.rels", text.str());
}

bool OpenXMLDocument::AddDocumentsPropertiesAppFiles() {
  return WritePart(L"docProps/app.xml",
                   L"<Properties \n"
                   L"xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" \n"
                   L"xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">\n"
                   L"<Template>Standard.dotx</Template>\n"
                   L"<Application>Microsoft Office Word</Application>\n"
                   L"<AppVersion>12.0000</AppVersion>\n"
                   L"</Properties>\n");
}

bool OpenXMLDocument::AddDocumentsPropertiesCoreFiles() {
  return WritePart(L"docProps/core.xml",
                   L"<cp:coreProperties \n"
                   L"xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" \n"
                   L"xmlns:dc=\"http://purl.org/dc/elements/1.1/\" \n"
                   L"xmlns:dcterms=\"http://purl.org/dc/terms/\" \n"
                   L"xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" \n"
                   L"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                   L"<dc:title></dc:title>\n"
                   L"<dc:subject></dc:subject>\n"
                   L"<dc:creator></dc:creator>\n"
                   L"<cp:keywords></cp:keywords>\n"
                   L"<dc:description></dc:description>\n"
                   L"<cp:lastModifiedBy></cp:lastModifiedBy>\n"
                   L"<cp:revision>1</cp:revision>\n"
                   L"</cp:coreProperties>\n");
}

bool OpenXMLDocument::AddSettingsFile() {
  // In the order the schema gives the settings.
  return WritePart(L"word/settings.xml",
                   L"<w:settings \n"
                   L"xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
                   L"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" \n"
                   L"xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
                   L"<w:view w:val=\"print\"/>\n"
                   L"<w:zoom w:percent=\"100\"/>\n"
                   L"<w:themeFontLang w:val=\"en-EN\"/>\n"
                   L"<w:decimalSymbol w:val=\",\"/>\n"
                   L"<w:listSeparator w:val=\";\"/>\n"
                   L"</w:settings>\n");
}

bool OpenXMLDocument::AddDocumentXMLRels(const std::map<std::wstring, std::wstring>& linkIds) {
  std::wostringstream text;
  text << kRelationshipsStart << L"<Relationship Id=\"rId0\" Type=\"" << kRelationshipTypes
       << L"settings\" Target=\"settings.xml\" />\n";
  for (const Image& image : images_) {
    text << L"<Relationship Id=\"" << image.relationshipId << L"\" Type=\"" << kRelationshipTypes
         << L"image\" Target=\"" << image.mediaName << L"\" />\n";
  }
  // Styles take the id after the last picture: with two pictures, settings have rId0, the pictures
  // rId1 and rId2, and styles rId3. Hyperlink ids come from the caller and must not repeat any of
  // these.
  text << L"<Relationship Id=\"rId" << images_.size() + 1 << L"\" Type=\"" << kRelationshipTypes
       << L"styles\" Target=\"styles.xml\" />\n";
  for (const auto& [target, id] : linkIds) {
    if (target.empty()) continue;
    // The External mode makes the target an address of its own rather than a part of the package.
    // Escaping keeps an ampersand or quote in it from breaking the attribute.
    text << L"<Relationship Id=\"" << id << L"\" Type=\"" << kRelationshipTypes
         << L"hyperlink\" TargetMode=\"External\" Target=\""
         << Platform::EscapeXmlText(target, Platform::XmlControls::kBlank) << L"\" />\n";
  }
  text << L"</Relationships>\n";
  return WritePart(L"word/_rels/document.xml.rels", text.str());
}

// These defaults apply to text that names no font or language itself.
bool OpenXMLDocument::AddStylesFile() {
  return WritePart(L"word/styles.xml",
                   L"<w:styles\n"
                   L"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" \n"
                   L"xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
                   L"<w:docDefaults>\n"
                   L"<w:rPrDefault>\n"
                   L"<w:rPr>\n"
                   L"<w:rFonts w:ascii=\"Times New Roman\" w:eastAsia=\"Times New Roman\" "
                   L"w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\"/>\n"
                   L"<w:lang w:val=\"en-EN\" w:eastAsia=\"en-EN\" w:bidi=\"ar-SA\"/>\n"
                   L"</w:rPr>\n"
                   L"</w:rPrDefault>\n"
                   L"<w:pPrDefault/>\n"
                   L"</w:docDefaults>\n"
                   L"</w:styles>\n");
}

// Returns false when the archive cannot be created, and throws when adding or closing fails. The
// document and the parts must be closed by then, or bytes still buffered would be missing.
bool OpenXMLDocument::CompressFolder(const fs::path& target) {
  std::unique_ptr<Common::ZIP> archive;
  try {
    archive = std::make_unique<Common::ZIP>(Key(target));
  } catch (const Common::ZIP::CreateError&) {
    return false;
  }
  try {
    for (const std::wstring& part : parts_) archive->AddFile(part, Key(baseFolder_ / Platform::ToPath(part)));
    // Added separately because MainStream writes this file, so it is not in parts_.
    archive->AddFile(L"word/document.xml", Key(GetDocumentPath()));
    for (const Image& image : images_) {
      archive->AddFile(L"word/" + image.mediaName, Key(baseFolder_ / "word" / Platform::ToPath(image.mediaName)));
    }
    archive->Close();
  } catch (const Common::ZIP::CompressError&) {
    // Without a close the archive is dropped and the target stays as it was.
    throw CriticalDocumentException();
  }
  return true;
}

// Closing and unlocking come before the removal, which open or locked files could block. The list
// is emptied, so a second call, such as the destructor's, unlocks nothing twice.
void OpenXMLDocument::DeleteBaseFolder() {
  partBuffer_.Close();
  for (const std::wstring& path : locked_) Unlock(path);
  locked_.clear();
  std::error_code error;
  if (!baseFolder_.empty() && fs::exists(baseFolder_, error)) fs::remove_all(baseFolder_, error);
}

}  // namespace Converter::WordConverter
