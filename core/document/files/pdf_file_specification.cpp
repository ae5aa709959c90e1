#include "core/document/files/pdf_file_specification.h"

#include <string_view>
#include <vector>

#include "common/text_conversion.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"
#include "platform/file_times.h"
#include "platform/wide_path.h"

namespace Core {

namespace {

constexpr std::array<const char*, PDFFileSpecification::kEmbeddedKeyCount> kEmbeddedKeys = {"F", "UF", "DOS", "Mac",
                                                                                            "Unix"};

bool IsNetworkPath(std::wstring_view path) { return path.starts_with(L"//") || path.starts_with(L"\\\\"); }

// The non-empty components between "/" (and, for paths from documents, "\").
std::vector<std::wstring> Components(std::wstring_view path, bool backslashToo) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (const wchar_t c : path) {
    if (c == L'/' || (backslashToo && c == L'\\')) {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

std::wstring Join(const std::vector<std::wstring>& parts, bool absolute) {
  std::wstring joined = absolute ? L"/" : L"";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) joined += L'/';
    joined += parts[i];
  }
  return joined;
}

const PDFObjectString* AsString(const PDFObject* value) {
  if (!value) return nullptr;
  const PDFObjectType type = value->GetType();
  return type == EPOT_Literal || type == EPOT_HexString ? static_cast<const PDFObjectString*>(value) : nullptr;
}

}  // namespace

PDFFileSpecification::PDFFileSpecification(std::int32_t url, const std::wstring& path) : url_(url) { SetPath(path); }

void PDFFileSpecification::Load(const PDFObject* object, IObjectSource* file) {
  if (!object) return;
  if (object->GetType() == EPOT_Reference) {
    object = object->Resolve(file);
    if (!object || object->GetType() != EPOT_Dictionary) return;
  }
  if (object->GetType() == EPOT_Literal) {
    f_ = static_cast<const PDFObjectLiteral&>(*object).GetBytes();
    url_ = f_.find('@') != std::string::npos ? 1 : 0;
    return;
  }
  if (object->GetType() != EPOT_Dictionary) return;
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*object);
  const PDFObject* system = dictionary.Get("FS");
  if (!system) {
    url_ = 0;
  } else if (system->GetType() == EPOT_Name && static_cast<const PDFObjectName&>(*system).GetName() == "URL") {
    url_ = 1;
  }
  if (const PDFObjectString* f = AsString(dictionary.Get("F"))) f_ = f->GetBytes();
  if (const PDFObjectString* uf = AsString(dictionary.Get("UF"))) uf_ = uf->GetUnicodeText();
  if (const PDFObjectString* desc = AsString(dictionary.Get("Desc"))) description_ = desc->GetUnicodeText();
  if (const PDFObject* ef = dictionary.Get("EF")) {
    const PDFObject* resolved = ef->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Dictionary) {
      const auto& files = static_cast<const PDFObjectDictionary&>(*resolved);
      for (std::size_t key = 0; key < kEmbeddedKeyCount; ++key) {
        const PDFObject* entry = files.Get(kEmbeddedKeys[key]);
        if (!entry) continue;
        auto embedded = std::make_shared<EmbeddedFileParams>();
        embedded->LoadFromObject(entry, file);
        embedded_[key] = std::move(embedded);
      }
    }
  }
  if (dictionary.Get("CI")) collectionItem_ = true;
}

std::shared_ptr<PDFObjectReference> PDFFileSpecification::Save(IObjectStore& file) const {
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  if (url_ == 1) dictionary->Set("FS", PDFObjectName("URL"));
  if (!f_.empty()) dictionary->Set("F", PDFObjectLiteral(f_));
  if (!uf_.empty()) dictionary->Set("UF", PDFObjectLiteral(std::wstring_view(uf_)));
  auto files = std::make_unique<PDFObjectDictionary>();
  bool anyFile = false;
  for (std::size_t key = 0; key < kEmbeddedKeyCount; ++key) {
    if (!embedded_[key]) continue;
    if (std::unique_ptr<PDFObjectReference> stream = embedded_[key]->Save(file)) {
      files->Set(kEmbeddedKeys[key], std::move(stream));
      anyFile = true;
    }
  }
  if (anyFile) dictionary->Set("EF", std::move(files));
  if (!description_.empty()) dictionary->Set("Desc", PDFObjectLiteral(std::wstring_view(description_)));
  return file.AddIndirectObject(dictionary);
}

std::wstring PDFFileSpecification::GetPath() const { return uf_.empty() ? Common::AnsiToWide(f_) : uf_; }

void PDFFileSpecification::SetPath(const std::wstring& path) {
  uf_ = url_ == 1 ? path : ToPDFPath(path);
  f_ = Common::WideToAnsi(uf_);
}

std::wstring PDFFileSpecification::GetFileName() const {
  const std::wstring path = GetPath();
  const std::size_t last = path.find_last_of(L"/\\");
  return last == std::wstring::npos ? path : path.substr(last + 1);
}

std::wstring PDFFileSpecification::GetNativePath() const { return url_ == 1 ? GetPath() : ToNativePath(GetPath()); }

std::wstring PDFFileSpecification::GetAbsolutePath(const FileHandle& file) const {
  const std::wstring native = GetNativePath();
  if (url_ == 1 || native.starts_with(L'/') || IsNetworkPath(native)) return native;
  return Platform::FromPath(file.GetFileName().parent_path() / Platform::ToPath(native));
}

std::shared_ptr<EmbeddedFileParams> PDFFileSpecification::GetEmbeddedFile() const {
  for (const EmbeddedKey key : {kF, kUF, kDOS}) {
    if (embedded_[key]) return embedded_[key];
  }
  return nullptr;
}

std::int64_t PDFFileSpecification::GetSize(const FileHandle& file) const {
  if (const auto embedded = GetEmbeddedFile()) return embedded->GetSize();
  Platform::FileTimes times;
  if (Platform::ReadFileTimes(Platform::ToPath(GetAbsolutePath(file)), times) != Platform::Error::Success) return 0;
  return static_cast<std::int64_t>(times.size);
}

PDFDate PDFFileSpecification::GetCreationDate(const FileHandle& file) const {
  if (const auto embedded = GetEmbeddedFile()) return embedded->GetCreationDate();
  Platform::FileTimes times;
  if (Platform::ReadFileTimes(Platform::ToPath(GetAbsolutePath(file)), times) != Platform::Error::Success)
    return PDFDate();
  return PDFDate(Common::ToLocalPdfDate(times.created));
}

PDFDate PDFFileSpecification::GetModDate(const FileHandle& file) const {
  if (const auto embedded = GetEmbeddedFile()) return embedded->GetModDate();
  Platform::FileTimes times;
  if (Platform::ReadFileTimes(Platform::ToPath(GetAbsolutePath(file)), times) != Platform::Error::Success)
    return PDFDate();
  return PDFDate(Common::ToLocalPdfDate(times.modified));
}

std::wstring PDFFileSpecification::ToPDFPath(const std::wstring& path) {
  if (IsNetworkPath(path)) return path;
  return Join(Components(path, false), path.starts_with(L'/'));
}

std::wstring PDFFileSpecification::ToNativePath(const std::wstring& path) {
  if (IsNetworkPath(path)) return path;
  return Join(Components(path, true), path.starts_with(L'/'));
}

}  // namespace Core
