#pragma once
// The page of a report dialog that lists the documents to send with the report: added through a
// file dialog (PDF and WWF files, each path once, 5 MiB together at most), removed one at a time
// or all at once. It edits the report's own list. GUI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "main/dialogs/skin/skin_dialog.h"

namespace Controls {
class ReportControl;
}

namespace WebServices {

class AttachDocumentsCtrl : public Dialogs::SkinDialog {
 public:
  static constexpr int kTemplateId = 10000;
  static constexpr int kRemove = 10020, kClear = 10021, kList = 10022, kBrowse = 10023;
  static constexpr int kCurrentSize = 10024, kMaxSize = 10025;
  // The documents together may have this many bytes.
  static constexpr std::uint64_t kMaxTotalBytes = 5'242'880;

  enum class Added { Added, AlreadyListed, TooLarge };

  // `documents` is the report's list, which outlives the page; `host` the dialog it lies in.
  AttachDocumentsCtrl(std::vector<std::wstring>& documents, Platform::Ui::Dialog* host);
  ~AttachDocumentsCtrl() override;

  // Sets the page up once it is placed in its host.
  void Initialize();
  // Appends the document unless it is listed already or would take the total past the limit
  // (which the user is told).
  Added AddDocument(const std::wstring& path);
  // Fits the list and its buttons to `width` pixels; the page keeps its own size.
  void SetWidth(int width);
  const Controls::ReportControl& List() const { return *list_; }
  Controls::ReportControl& List() { return *list_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnClose() override {}
  void PaintBackground(Platform::Ui::DialogCanvas& canvas) override;

 private:
  void OnBrowse();
  void OnRemove();
  void OnClear();
  void Fill();
  void UpdateButtons();

  std::vector<std::wstring>& documents_;
  std::unique_ptr<Controls::ReportControl> list_;
  bool initialized_ = false;
};

}  // namespace WebServices
