#pragma once
// "Document Properties": the document information on two tabs. Description shows the file's name,
// title, author, subject and keywords (editable when the document's permissions allow), the dates
// and the creating application; Advanced shows producer, version, location, file size, the first
// page's size and the page count. OK writes the four texts and the producer only when one of them
// changed. GUI thread only.

#include <cstdint>
#include <filesystem>
#include <string>

#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class Document;
}  // namespace Core

namespace Dialogs {

class DocumentPropertiesDialog : public SkinDialog {
 public:
  static constexpr int kTabs = 4802, kOk = 4811, kCancel = 4810;
  static constexpr int kDescriptionPage = 0, kAdvancedPage = 1;
  // Description.
  static constexpr int kFileName = 4860, kTitle = 4861, kAuthor = 4862, kSubject = 4863, kKeywords = 4864,
                       kCreated = 4865, kModified = 4866, kApplication = 4867;
  // Advanced; its file name has an id of its own.
  static constexpr int kAdvancedFileName = 4869, kProducer = 4910, kVersion = 4911, kLocation = 4912, kFileSize = 4913,
                       kPageSize = 4914, kPageCount = 4916;
  // The longest text an edit gives.
  static constexpr std::size_t kMaxText = 259;

  // `title`: the document's title, named for a document without a file; `unit`: the measurement
  // unit page sizes show in (Measurment::Enum).
  DocumentPropertiesDialog(bool editable, Core::Document& document, std::wstring title, int unit,
                           Platform::Ui::Window* parent = nullptr);

  // After OK: whether the document information was written.
  bool Applied() const { return applied_; }

  // "1023 bytes", "1.5 Kb (1536 bytes)", "3.0 Mb (3145728 bytes)"; empty from 1 GB on.
  static std::wstring FormatFileSize(std::uint64_t bytes);
  // The name shown for the document: its file's, else its title with the extension ".pdf".
  static std::wstring ShownFileName(const std::filesystem::path& path, const std::wstring& title);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void InitDescription();
  void InitAdvanced();
  std::wstring EditText(int id) const;
  bool IsChanged() const;
  bool Apply();

  bool editable_;
  Core::Document& document_;
  std::wstring title_;
  int unit_;
  bool applied_ = false;
  // The four texts as shown at the start, to tell a change.
  std::wstring shown_[4];
};

}  // namespace Dialogs
