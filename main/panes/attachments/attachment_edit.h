#pragma once
// The description editor of the attachments pane: the report's in-place edit, told which
// attachment it edits. A finished edit that changed the text becomes one undoable step; a
// cancelled one leaves the description as it was.

#include <string>

namespace Core {
class Document;
class EmbeddedFileManager;
}  // namespace Core

namespace Panes {

class AttachmentEdit {
 public:
  void SetTarget(std::wstring key, Core::EmbeddedFileManager* manager);
  const std::wstring& GetKey() const { return key_; }
  bool HasTarget() const { return manager_ != nullptr; }
  void ClearTarget() { SetTarget({}, nullptr); }

  // The edit ended with `text`: a changed description is set and its step pushed onto the
  // document's history; whether it changed.
  bool Commit(const std::wstring& text, Core::Document& document);

 private:
  std::wstring key_;
  Core::EmbeddedFileManager* manager_ = nullptr;
};

}  // namespace Panes
