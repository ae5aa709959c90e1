#include "main/webservices/attach_documents_ctrl.h"

#include <algorithm>
#include <filesystem>

#include "common/files/file_size.h"
#include "common/product_name.h"
#include "main/controls/edits/report_control.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace WebServices {

namespace {

using Page = AttachDocumentsCtrl;

Platform::Ui::DialogTemplate PageTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 366;
  layout.height = 92;
  layout.controls = {
      {Page::kRemove, ControlKind::PushButton, L"\u2715", 316, 18, 20, 14},
      {Page::kClear, ControlKind::PushButton, L"\u2715\u2715", 340, 18, 20, 14},
      {Page::kBrowse, ControlKind::PushButton, L"Browse...", 316, 0, 50, 14},
      {Page::kCurrentSize, ControlKind::Static, L"Cur size: ", 0, 82, 150, 10},
      {Page::kMaxSize, ControlKind::Static, L"Max size: ", 160, 82, 150, 10},
  };
  return layout;
}

constexpr Math::RECT kListUnits{0, 0, 310, 78};

std::wstring LowerExtension(const std::filesystem::path& path) {
  std::wstring extension = Platform::FromPath(path.extension());
  std::transform(extension.begin(), extension.end(), extension.begin(), [](wchar_t c) { return std::towlower(c); });
  return extension;
}

}  // namespace

AttachDocumentsCtrl::AttachDocumentsCtrl(std::vector<std::wstring>& documents, Platform::Ui::Dialog* host)
    : SkinDialog(PageTemplate(), host), documents_(documents), list_(std::make_unique<Controls::ReportControl>()) {}

AttachDocumentsCtrl::~AttachDocumentsCtrl() {
  if (initialized_) RemoveItem(kList);
}

void AttachDocumentsCtrl::Initialize() {
  if (!initialized_) OnInitDialog();
}

void AttachDocumentsCtrl::OnInitDialog() {
  SkinDialog::OnInitDialog();
  initialized_ = true;
  SetItemFlat(kRemove, true);
  SetItemFlat(kClear, true);
  Platform::Ui::ReportColumn name;
  name.caption = Dialogs::DialogText(L"IDS_FILE_NAME", L"File name");
  name.width = 90;
  Platform::Ui::ReportColumn size;
  size.caption = Dialogs::DialogText(L"IDS_SIZE", L"Size");
  size.width = 40;
  list_->AddColumn(name);
  list_->AddColumn(size);
  list_->SetAutoSize(true);
  list_->SetEditingAllowed(false);
  list_->onSelectionChanged = [this] { UpdateButtons(); };
  EmbedWindow(kList, *list_, MapDialogRect(kListUnits));
  SetItemText(kBrowse, Dialogs::DialogText(L"IDS_BROWSE", L"Browse"));
  SetItemText(kMaxSize,
              Dialogs::DialogText(L"IDS_MAX_SIZE", L"Max Size: ") + Common::FileSize(kMaxTotalBytes).ToString());
  Fill();
  UpdateDialogFont();
}

bool AttachDocumentsCtrl::OnCommand(int id) {
  switch (id) {
    case kBrowse: OnBrowse(); return true;
    case kRemove: OnRemove(); return true;
    case kClear: OnClear(); return true;
    default: return true;  // a page never ends its host
  }
}

void AttachDocumentsCtrl::PaintBackground(Platform::Ui::DialogCanvas& canvas) {
  SkinDialog::PaintBackground(canvas);
  DrawControlBorder(canvas, kList);
}

AttachDocumentsCtrl::Added AttachDocumentsCtrl::AddDocument(const std::wstring& path) {
  if (std::find(documents_.begin(), documents_.end(), path) != documents_.end()) return Added::AlreadyListed;
  if (Common::FileSize(documents_).Value() + Common::FileSize(path).Value() > kMaxTotalBytes) {
    Message::Show(Common::kProductNameW,
                  Dialogs::DialogText(L"IDS_MAXIMUM_SIZE_IS_EXCEEDED", L"Maximum size is exceeded."), Message::Id::Ok,
                  Message::Icon::Information, MainWindow());
    return Added::TooLarge;
  }
  documents_.push_back(path);
  Fill();
  return Added::Added;
}

void AttachDocumentsCtrl::OnBrowse() {
  Platform::Ui::FileDialogRequest request;
  request.multiple = true;
  request.filters = {{Dialogs::DialogText(L"IDF_PDF", L"PDF files"), L"*.pdf"},
                     {Dialogs::DialogText(L"IDF_WWF", L"WWF files"), L"*.wwf"}};
  const Platform::Ui::FileDialogResult chosen = Platform::Ui::Modal::FileDialog(request, this);
  if (!chosen.accepted) return;
  for (const std::filesystem::path& file : chosen.paths) {
    const std::wstring extension = LowerExtension(file);
    std::error_code error;
    if ((extension == L".pdf" || extension == L".wwf") && std::filesystem::is_regular_file(file, error))
      AddDocument(Platform::FromPath(file));
  }
}

void AttachDocumentsCtrl::OnRemove() {
  const std::vector<int> selected = list_->SelectedRows();
  if (selected.empty()) return;
  // The topmost selected row as shown; rows are numbered as the list holds the documents.
  const std::vector<int> shown = list_->ShownRows();
  const auto first = std::find_if(shown.begin(), shown.end(), [&](int row) {
    return std::find(selected.begin(), selected.end(), row) != selected.end();
  });
  const int row = first == shown.end() ? selected.front() : *first;
  if (row < 0 || row >= static_cast<int>(documents_.size())) return;
  documents_.erase(documents_.begin() + row);
  Fill();
}

void AttachDocumentsCtrl::OnClear() {
  documents_.clear();
  Fill();
}

void AttachDocumentsCtrl::Fill() {
  list_->RemoveAllRows();
  for (const std::wstring& path : documents_)
    list_->AddRow({Controls::ReportControl::TextItem(Platform::FromPath(Platform::ToPath(path).filename()), 0, path),
                   Controls::ReportControl::TextItem(Common::FileSize(path).ToString())});
  list_->Invalidate();
  UpdateButtons();
}

void AttachDocumentsCtrl::UpdateButtons() {
  const bool any = list_->RowCount() > 0;
  EnableItem(kRemove, any);
  EnableItem(kClear, any);
  SetItemText(kCurrentSize,
              Dialogs::DialogText(L"IDS_CURRENT_SIZE", L"Current Size: ") + Common::FileSize(documents_).ToString());
}

void AttachDocumentsCtrl::SetWidth(int width) {
  const int d = width - (WindowRect().right - WindowRect().left);
  if (d == 0) return;
  const Math::RECT list = ItemRect(kList);
  MoveItem(kList, {list.left, list.top, list.right + d, list.bottom});
  for (const int id : {kRemove, kClear, kBrowse}) {
    const Math::RECT button = ItemRect(id);
    MoveItem(id, {button.left + d, button.top, button.right + d, button.bottom});
  }
}

}  // namespace WebServices
