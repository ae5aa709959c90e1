#include "core/document/files/embedded_file_params.h"

#include "core/objects/base/file_handle.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"
#include "platform/file_times.h"
#include "platform/wide_path.h"

namespace Core {

bool EmbeddedFileParams::SetFromFile(const std::filesystem::path& path) {
  sourcePath_ = path;
  Platform::FileTimes times;
  if (Platform::ReadFileTimes(path, times) != Platform::Error::Success) return false;
  // Only a file that can be read counts: the content is read from it at the next save.
  FileHandle probe;
  if (!probe.OpenRegular(path)) return false;
  probe.Close();
  size_ = static_cast<std::int64_t>(times.size);
  creationDate_ = PDFDate(Common::ToLocalPdfDate(times.created));
  modDate_ = PDFDate(Common::ToLocalPdfDate(times.modified));
  hasCreationDate_ = hasModDate_ = true;
  return true;
}

void EmbeddedFileParams::LoadFromObject(const PDFObject* object, IObjectSource* file) {
  if (!object) return;
  const PDFObjectReference* reference = object->ExpectReference(file);
  if (!reference) return;
  stream_ = std::make_shared<PDFObjectReference>(reference->GetNumber(), reference->GetGeneration());
  const PDFObjectStream* stream = object->ToStream(file);
  if (!stream) return;
  if (const PDFObject* params = stream->Get("Params")) ReadParams(params, file);
}

void EmbeddedFileParams::ReadParams(const PDFObject* object, IObjectSource* file) {
  if (!object) return;
  const PDFObject* resolved = object->Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Dictionary) return;
  const auto& params = static_cast<const PDFObjectDictionary&>(*resolved);
  if (const PDFObject* size = params.Get("Size")) {
    if (const PDFObjectNumber* number = size->ToNumber(file)) size_ = number->AsInteger();
  }
  if (const PDFObject* created = params.Get("CreationDate")) {
    if (const PDFObjectLiteral* text = created->ToLiteralString(file)) {
      creationDate_.Parse(text->GetBytes());
      hasCreationDate_ = true;
    }
  }
  if (const PDFObject* modified = params.Get("ModDate")) {
    if (const PDFObjectLiteral* text = modified->ToLiteralString(file)) {
      modDate_.Parse(text->GetBytes());
      hasModDate_ = true;
    }
  }
}

std::unique_ptr<PDFObjectReference> EmbeddedFileParams::Save(IObjectStore& file) {
  if (stream_) return std::make_unique<PDFObjectReference>(stream_->GetNumber(), stream_->GetGeneration());
  if (sourcePath_.empty()) return nullptr;
  auto params = std::make_unique<PDFObjectDictionary>();
  params->Set("Size", std::make_unique<PDFObjectInt>(size_));
  params->Set("CreationDate", creationDate_.ToPDFObject()->Clone());
  params->Set("ModDate", modDate_.ToPDFObject()->Clone());
  auto stream = std::make_shared<PDFObjectStream>(Platform::FromPath(sourcePath_));
  stream->Set("Params", std::move(params));
  stream_ = file.AddIndirectObject(stream);
  sourcePath_.clear();
  return std::make_unique<PDFObjectReference>(stream_->GetNumber(), stream_->GetGeneration());
}

bool EmbeddedFileParams::ExtractTo(const std::filesystem::path& target, PDFFile& file) const {
  if (!sourcePath_.empty()) {
    FileHandle source;
    if (!source.OpenRegular(sourcePath_)) return false;
    try {
      return source.CopyTo(target);
    } catch (const std::filesystem::filesystem_error&) {
      return false;
    }
  }
  if (!stream_) return false;
  try {
    // Taken as stored: the copy decodes it piece by piece where it can.
    PDFObject* object = file.LoadObjByRef(*stream_);
    if (!object || object->GetType() != EPOT_Stream) return false;
    return file.SaveStreamDataToFile(static_cast<PDFObjectStream&>(*object), target);
  } catch (const std::exception&) {
    // A reference to something that is no stream, or data that cannot be read.
    return false;
  }
}

}  // namespace Core
