#include "core/document/info/file_info.h"

#include <memory>

#include "common/text_conversion.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/file/xref_table.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

std::wstring CreateString(const PDFObject& value, IObjectSource* file) {
  const PDFObject* object = &value;
  if (value.GetType() == EPOT_Reference) {
    object = value.Resolve(file);
    if (!object || (object->GetType() != EPOT_Literal && object->GetType() != EPOT_HexString)) {
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::FileInfo::Create_String",
                      "Object type is not string");
    }
  } else if (value.GetType() != EPOT_Literal && value.GetType() != EPOT_HexString) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::FileInfo::Create_String",
                    "Object type is not refence");
  }
  return static_cast<const PDFObjectString&>(*object).GetUnicodeText();
}

std::wstring CreateName(const PDFObject& value) {
  if (value.GetType() != EPOT_Name)
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::FileInfo::Create_Name",
                    "Object type is not name");
  return Common::AnsiToWide(static_cast<const PDFObjectName&>(value).GetName());
}

std::wstring Now() {
  PDFDate date;
  date.SetNow();
  const std::string text = date.ToString();
  return std::wstring(text.begin(), text.end());
}

std::wstring DisplayText(const std::wstring& date) {
  if (date.empty()) return {};
  return PDFDate(Common::WideToAnsi(date)).ToDisplayString();
}

}  // namespace

FileInfo::FileInfo(PDFFile& file, const DocumentAuthorInfo& author) : file_(file) { ApplyAuthorInfo(author); }

FileInfo::FileInfo(PDFFile& file, const PDFObjectDictionary& info, const DocumentAuthorInfo& author) : file_(file) {
  Load(info);
  ApplyAuthorInfo(author);
}

void FileInfo::Load(const PDFObjectDictionary& info) {
  const std::pair<const char*, std::wstring*> texts[] = {
      {"Title", &title_},     {"Author", &author_},     {"Subject", &subject_},           {"Keywords", &keywords_},
      {"Creator", &creator_}, {"Producer", &producer_}, {"CreationDate", &creationDate_}, {"ModDate", &modDate_},
  };
  for (const auto& [key, text] : texts) {
    const PDFObject* value = info.Get(key);
    if (!value) continue;
    try {
      *text = CreateString(*value, &file_);
    } catch (const CCore_Exception&) {
      // An entry of the wrong kind stays empty; the others still load.
    }
  }
  if (const PDFObject* trapped = info.Get("Trapped")) {
    try {
      trapped_ = CreateName(*trapped);
    } catch (const CCore_Exception&) {}
  }
}

std::wstring FileInfo::GetCreationDateText() const { return DisplayText(creationDate_); }
std::wstring FileInfo::GetModDateText() const { return DisplayText(modDate_); }
void FileInfo::SetCreationDateNow() { creationDate_ = Now(); }
void FileInfo::SetModDateNow() { modDate_ = Now(); }

void FileInfo::ApplyAuthorInfo(const DocumentAuthorInfo& author) {
  if (!author.author.empty()) author_ = author.author;
  if (!author.application.empty()) {
    producer_ = author.application;
    // The application that made the document stays named; this one only produced the file.
    if (creator_.empty()) creator_ = author.application;
  }
  if (!author.author.empty() && !author.application.empty()) {
    SetModDateNow();
    SetCreationDateNow();
  }
}

void FileInfo::Save(const DocumentAuthorInfo& author) {
  auto info = std::make_shared<PDFObjectDictionary>();
  const auto write = [&info](const char* key, const std::wstring& text) {
    if (!text.empty()) info->Set(key, std::make_unique<PDFObjectLiteral>(std::wstring_view(text)));
  };
  if (!author.title.empty()) title_ = author.title;
  write("Title", title_);
  if (!author.author.empty()) author_ = author.author;
  write("Author", author_);
  write("Subject", subject_);
  write("Keywords", keywords_);
  if (!author.application.empty()) {
    producer_ = author.application;
    if (creator_.empty()) creator_ = author.application;
  }
  write("Creator", creator_);
  write("Producer", producer_);
  if (creationDate_.empty()) SetCreationDateNow();
  write("CreationDate", creationDate_);
  SetModDateNow();
  write("ModDate", modDate_);
  if (!trapped_.empty()) info->Set("Trapped", std::make_unique<PDFObjectName>(Common::WideToAnsi(trapped_)));
  file_.SetVersion(1, 7);

  CPDF_Xref_Table* table = file_.GetXrefTable();
  const std::shared_ptr<const PDFObject> current = table ? table->GetInfo() : nullptr;
  const std::shared_ptr<const PDFObject> root = table ? table->GetRoot() : nullptr;
  if (current && current->GetType() == EPOT_Reference) {
    const auto& reference = static_cast<const PDFObjectReference&>(*current);
    // The number is reused only while it holds a dictionary that is not the catalog: a damaged
    // trailer whose Info names another object must not have that object overwritten.
    const PDFObject* held = file_.LoadObjByRef(reference);
    const bool isRoot = root && root->GetType() == EPOT_Reference &&
                        static_cast<const PDFObjectReference&>(*root).GetNumber() == reference.GetNumber();
    if (held && held->GetType() == EPOT_Dictionary && !isRoot) {
      file_.SetIndirectObject(info, reference.GetNumber());
      return;
    }
  }
  const std::shared_ptr<PDFObjectReference> added = file_.AddIndirectObject(info);
  if (table) table->Set_Info(*added);
}

std::uint64_t FileInfo::GetFileSize() const { return file_.GetSize(); }

std::pair<std::uint8_t, std::uint8_t> FileInfo::GetVersion() const {
  return {file_.GetMajorVersion(), file_.GetMinorVersion()};
}

}  // namespace Core
