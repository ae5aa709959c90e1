#include "core/forms/script/script_document_host.h"

#include "core/document/document/document.h"
#include "core/document/info/file_info.h"
#include "platform/wide_path.h"

namespace JavaScript {

int ScriptDocumentHost::GetPageCount() {
  Core::Document* document = GetDocument();
  return document ? document->GetPageCount() : 0;
}

std::optional<std::wstring> ScriptDocumentHost::GetInfoText(InfoEntry entry) {
  Core::Document* document = GetDocument();
  const auto file = document ? document->GetFileInfo() : nullptr;
  if (!file) return std::nullopt;
  switch (entry) {
    case InfoEntry::kAuthor: return file->GetAuthor();
    case InfoEntry::kCreator: return file->GetCreator();
    case InfoEntry::kSubject: return file->GetSubject();
    case InfoEntry::kTitle: return file->GetTitle();
    case InfoEntry::kCreationDate: return file->GetCreationDate();
  }
  return std::nullopt;
}

void ScriptDocumentHost::SetInfoText(InfoEntry entry, const std::wstring& text) {
  Core::Document* document = GetDocument();
  const auto file = document ? document->GetFileInfo() : nullptr;
  if (!file) return;
  switch (entry) {
    case InfoEntry::kAuthor: file->SetAuthor(text); break;
    case InfoEntry::kSubject: file->SetSubject(text); break;
    case InfoEntry::kTitle: file->SetTitle(text); break;
    default: return;
  }
  document->OnModified();
}

std::optional<std::wstring> ScriptDocumentHost::GetDocumentFileName() {
  Core::Document* document = GetDocument();
  if (!document) return std::nullopt;
  return Platform::FromPath(document->GetFilePath().filename());
}

std::optional<double> ScriptDocumentHost::GetFileSize() {
  Core::Document* document = GetDocument();
  const auto file = document ? document->GetFileInfo() : nullptr;
  if (!file) return std::nullopt;
  return static_cast<double>(file->GetFileSize());
}

}  // namespace JavaScript
