#include "main/dialogs/files/general_file_selection_dialog.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "common/dialogs/filter_builder.h"
#include "common/files/file_size.h"
#include "common/text_conversion.h"
#include "main/controls/edits/report_control.h"
#include "main/dialogs/files/file_filters.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

namespace fs = std::filesystem;
using D = GeneralFileSelectionDialog;

Platform::Ui::DialogTemplate SelectionTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 306;
  layout.height = 324;
  layout.controls = {
      {D::ChooseFilesLabelId, ControlKind::Static, L"", 7, 7, 292, 9},
      {D::AddFilesId, ControlKind::PushButton, L"Add Files...", 7, 19, 90, 22},
      {D::AddFolderId, ControlKind::PushButton, L"Add Folder...", 102, 19, 90, 22},
      {D::ArrangeLabelId, ControlKind::Static, L"", 7, 48, 292, 9},
      {D::MoveUpId, ControlKind::PushButton, L"\u25B2", 7, 60, 20, 15},
      {D::MoveDownId, ControlKind::PushButton, L"\u25BC", 7, 78, 20, 15},
      {D::RemoveId, ControlKind::PushButton, L"\u2715", 7, 96, 20, 15},
      {D::RemoveAllId, ControlKind::PushButton, L"\u2715\u2715", 7, 114, 20, 15},
      {D::OutputGroupId, ControlKind::GroupBox, L"", 7, 226, 292, 70},
      {D::SaveToLabelId, ControlKind::Static, L"", 13, 242, 60, 9},
      {D::SaveToId, ControlKind::DropDownList, L"", 75, 240, 150, 60},
      {D::BrowseId, ControlKind::PushButton, L"", 230, 239, 62, 15},
      {D::UnusedEditId, ControlKind::Edit, L"", 13, 259, 279, 13},
      {D::OpenAfterId, ControlKind::CheckBox, L"", 13, 278, 220, 10},
      {D::StartId, ControlKind::DefaultPushButton, L"", 182, 302, 56, 15},
      {D::CancelId, ControlKind::PushButton, L"", 243, 302, 56, 15},
  };
  return layout;
}

}  // namespace

GeneralFileSelectionDialog::ObserverGUIFuture::ObserverGUIFuture(std::shared_ptr<Common::FileSystem::Scanner> scanner)
    : scanner_(std::move(scanner)) {}

bool GeneralFileSelectionDialog::ObserverGUIFuture::Cancel() {
  if (const auto scanner = scanner_.lock()) scanner->Stop();
  return true;
}

void GeneralFileSelectionDialog::ObserverGUIFuture::OnScannerState(
    Common::FileSystem::Scanner::State::Enumeration state) {
  state_ = state;
  if (IsDone()) Fire({this, PropertyDone});
}

GeneralFileSelectionDialog::GeneralFileSelectionDialog(Platform::Ui::Window* parent)
    : SkinDialog(SelectionTemplate(), parent),
      list_(std::make_unique<Controls::ReportControl>()),
      scanner_(std::make_shared<Common::FileSystem::Scanner>()) {}

GeneralFileSelectionDialog::~GeneralFileSelectionDialog() = default;

void GeneralFileSelectionDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  InitButtons();
  UpdateButtons();
  InitList();
  InitTexts();
  SetItemStrings(SaveToId, {DialogText(L"ID_BATCHDLG_STR_ASK_WHEN_CREATING", L"Ask when creating PDFs"),
                            DialogText(L"ID_BATCHDLG_STR_SPESIAL_FOLDER", L"Specific folder"),
                            DialogText(L"ID_STR_SAME_FOLDER", L"Same folder as original")});
  SelectItem(SaveToId, BatchFileSelection::SameFolder);
  selection_.outputMode = BatchFileSelection::SameFolder;
  EnableItem(BrowseId, false);
  SetItemText(OpenAfterId, DialogText(L"ID_BATCHDLG_CHB_OPEN_PDF_FILES", L"Open PDF files after creation"));
  UpdateDialogFont();
}

void GeneralFileSelectionDialog::InitButtons() {
  SetCaption(DialogText(L"IDS_RECOGNIZE_BATCHDLG_TITLE", L"Batch Recognize to PDF"));
  SetItemText(AddFilesId, DialogText(L"ID_CONVERTDLG_ADD_FILES", L"Add Files..."));
  SetItemText(AddFolderId, DialogText(L"ID_CONVERTDLG_ADD_FOLDERS", L"Add Folder..."));
  SetItemText(BrowseId, DialogText(L"IDS_BROWSE", L"Browse"));
  SetItemText(StartId, DialogText(L"ID_BATCHDLG_BTN_START", L"Start"));
  SetItemText(CancelId, DialogText(L"IDS_CANCEL", L"Cancel"));
}

void GeneralFileSelectionDialog::InitList() {
  Platform::Ui::ReportColumn name;
  name.caption = DialogText(L"IDS_FILE_NAME", L"File name");
  name.width = 90;
  Platform::Ui::ReportColumn size;
  size.caption = DialogText(L"IDS_SIZE", L"Size");
  size.width = 40;
  size.sortable = false;
  list_->AddColumn(name);
  list_->AddColumn(size);
  list_->SetAutoSize(true);
  list_->SetEditingAllowed(false);
  list_->onSelectionChanged = [this] { UpdateButtons(); };
  EmbedWindow(ListId, *list_, MapDialogRect({32, 60, 299, 220}));
}

void GeneralFileSelectionDialog::InitTexts() {
  SetItemText(ChooseFilesLabelId,
              DialogText(L"IDS_RECOGNIZE_BATCHDLG_CHOOSE_FILES", L"Choose files you want to batch recognize:"));
  SetItemText(ArrangeLabelId, DialogText(L"IDS_RECOGNIZE_BATCHDLG_ARRANGE_THE_FILES",
                                         L"Arrange the files in the order you want them to recognize:"));
  SetItemText(OutputGroupId, DialogText(L"ID_OUTPUT_SETTINGS", L"Output Settings"));
  SetItemText(SaveToLabelId, DialogText(L"ID_BATCHDLG_STR_SAVE_PDF_TO", L"Save PDF to:"));
}

std::vector<Platform::Ui::ReportItem> GeneralFileSelectionDialog::MakeRecord(const std::wstring& path) {
  const std::wstring name = Platform::FromPath(Platform::ToPath(path).filename());
  return {Controls::ReportControl::TextItem(name, 0, path),
          Controls::ReportControl::TextItem(Common::FileSize(path).ToString())};
}

void GeneralFileSelectionDialog::AddPath(const std::wstring& path) { list_->AddRow(MakeRecord(path)); }

void GeneralFileSelectionDialog::UpdateButtons() {
  const int rows = list_->RowCount();
  EnableItem(MoveUpId, rows > 1);
  EnableItem(MoveDownId, rows > 1);
  EnableItem(RemoveId, rows >= 1);
  EnableItem(RemoveAllId, rows >= 1);
  EnableItem(StartId, rows >= 1);
}

std::vector<std::wstring> GeneralFileSelectionDialog::Paths() const {
  std::vector<std::wstring> paths;
  for (const auto& record : list_->Records()) paths.push_back(record.at(0).tooltip);
  return paths;
}

void GeneralFileSelectionDialog::CopyRows(const std::vector<int>& rows) const {
  const std::vector<std::wstring> paths = Paths();
  std::wstring lines;
  for (const int row : rows) {
    if (row >= 0 && row < static_cast<int>(paths.size())) lines += paths[row] + L"\n";
  }
  Platform::Ui::ClipboardContent content;
  content.privateData[kRowsFormat] = Common::WideToUtf8(lines);
  Platform::Ui::Clipboard::Set(content);
}

void GeneralFileSelectionDialog::PasteRows(int at) {
  const std::optional<std::string> data = Platform::Ui::Clipboard::Private(kRowsFormat);
  if (!data) return;
  std::vector<std::vector<Platform::Ui::ReportItem>> dropped;
  const std::wstring text = Common::Utf8ToWide(*data);
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
    if (end > start) dropped.push_back(MakeRecord(text.substr(start, end - start)));
  }
  auto records = list_->Records();
  if (at < 0 || at > static_cast<int>(records.size())) at = static_cast<int>(records.size());
  records.insert(records.begin() + at, dropped.begin(), dropped.end());
  list_->SetRecords(records);
  UpdateButtons();
}

void GeneralFileSelectionDialog::OnAddFiles() {
  const Common::FilterBuilder::DescriptionMap kinds = {
      {Common::FilterBuilder::Pdf, DialogText(L"IDF_PDF", L"PDF files")},
      {Common::FilterBuilder::Wwf, DialogText(L"IDF_WWF", L"WWF files")}};
  Platform::Ui::FileDialogRequest request;
  request.multiple = true;
  request.filters = SplitFilterList(Common::FilterBuilder::Build(kinds, false));
  request.filterIndex = 0;
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, this);
  if (result.accepted) {
    for (const fs::path& path : result.paths) AddPath(Platform::FromPath(path));
  }
  UpdateButtons();
}

std::wstring GeneralFileSelectionDialog::ChooseFolder() {
  Platform::Ui::FileDialogRequest request;
  request.pickFolder = true;
  request.title = DialogText(L"IDS_CHOOSE_FOLDER", L"Please, choose the folder...");
  std::error_code error;
  request.folder = fs::current_path(error);
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, this);
  if (!result.accepted || result.paths.empty()) return {};
  return Platform::FromPath(result.paths.front());
}

void GeneralFileSelectionDialog::OnAddFolder() {
  const std::wstring folder = ChooseFolder();
  if (!folder.empty()) {
    auto future = std::make_shared<ObserverGUIFuture>(scanner_);
    ObserverGUI::Controls::ProgressDialog progress(nullptr, future.get(), this);
    progress.SetText(DialogText(L"IDS_RECOGNIZE_BATCHDLG_TITLE", L"Batch Recognize to PDF"));
    boost::signals2::scoped_connection state = scanner_->ConnectStateChanged(
        [future](Common::FileSystem::Scanner::State::Enumeration value) { future->OnScannerState(value); });
    progress.AddActionHandler([this, folder] { scanner_->Start({folder}, {}, {L"*.pdf"}); });
    progress.DoModal();
    progress.Detach();
    state.disconnect();
    std::vector<std::wstring> found;
    scanner_->GetFoundFiles(found);
    for (const std::wstring& path : found) AddPath(path);
  }
  UpdateButtons();
}

void GeneralFileSelectionDialog::OnBrowseFolder() {
  const std::wstring folder = ChooseFolder();
  if (!folder.empty()) selection_.outputFolder = folder;
}

void GeneralFileSelectionDialog::OnSaveToChanged() {
  selection_.outputMode = SelectedItem(SaveToId);
  EnableItem(BrowseId, selection_.outputMode == BatchFileSelection::SpecificFolder);
}

void GeneralFileSelectionDialog::OnStart() {
  const std::vector<std::wstring> paths = Paths();
  selection_.files.insert(selection_.files.end(), paths.begin(), paths.end());
  selection_.openAfter = IsChecked(OpenAfterId);
  EndDialog(Platform::Ui::DialogResult::Ok);
}

bool GeneralFileSelectionDialog::OnCommand(int id) {
  switch (id) {
    case AddFilesId: OnAddFiles(); return true;
    case AddFolderId: OnAddFolder(); return true;
    case MoveUpId: list_->MoveSelectionUp(); return true;
    case MoveDownId: list_->MoveSelectionDown(); return true;
    case RemoveId:
      list_->RemoveFirstSelectedRow();
      UpdateButtons();
      return true;
    case RemoveAllId:
      list_->RemoveAllRows();
      UpdateButtons();
      return true;
    case BrowseId: OnBrowseFolder(); return true;
    case SaveToId: OnSaveToChanged(); return true;
    case OpenAfterId: return true;
    case StartId:
      if (list_->RowCount() > 0) OnStart();
      return true;
    case CancelId:
    case Platform::Ui::DialogResult::Cancel: EndDialog(Platform::Ui::DialogResult::Cancel); return true;
    default: return SkinDialog::OnCommand(id);
  }
}

}  // namespace Dialogs
