#include "main/panes/attachments/attachment_pane_view.h"

#include <fstream>
#include <system_error>

#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "common/text_conversion.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/document/document/document.h"
#include "core/document/files/embedded_file_manager.h"
#include "core/document/history/embedded_file_action.h"
#include "core/document/history/multiple_action.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/page/page/page.h"
#include "main/command/actions/action_registry.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/edits/history_step.h"
#include "main/document/files/pdf_document.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Panes {

namespace fs = std::filesystem;

namespace {

constexpr auto& kTitle = Common::kProductNameW;

Platform::Ui::DialogTemplate Template() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 377;
  layout.height = 119;
  layout.controls = {
      {AttachmentPaneView::kOpen, ControlKind::PushButton, L"Open", 0, 1, 60, 14},
      {AttachmentPaneView::kSave, ControlKind::PushButton, L"Save", 61, 1, 60, 14},
      {AttachmentPaneView::kAdd, ControlKind::PushButton, L"Add", 122, 1, 60, 14},
      {AttachmentPaneView::kDelete, ControlKind::PushButton, L"Delete", 183, 1, 60, 14},
  };
  return layout;
}

Controls::ReportControl::DateTime ToDateTime(const Core::PDFDate& date) {
  Controls::ReportControl::DateTime value{date.GetYear(), date.GetMonth(),  date.GetDay(),
                                          date.GetHour(), date.GetMinute(), date.GetSecond()};
  value.valid = date.GetYear() > 0;
  return value;
}

// Copies `source` over `target` through a file beside it; false when the target is held by
// another program or cannot be written.
bool CopyOver(const fs::path& source, const fs::path& target) {
  std::error_code error;
  if (fs::exists(target, error) && Platform::ProbeExclusiveAccess(target) == Platform::Error::SharingViolation)
    return false;
  std::ifstream in(source, std::ios::binary);
  if (!in) return false;
  Platform::AtomicFile out;
  if (out.Create(target) != Platform::Error::Success) return false;
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got != 0 && out.Write(buffer, got) != Platform::Error::Success) return false;
  }
  if (in.bad()) return false;
  return out.Commit() == Platform::Error::Success;
}

}  // namespace

AttachmentPaneView::AttachmentPaneView(Services services, Platform::Ui::Window* parent)
    : Dialogs::SkinDialog(Template(), parent),
      services_(std::move(services)),
      report_(std::make_unique<Controls::ReportControl>(services_.text)) {
  SetResizable();
  Initialize();
  if (services_.connectLanguageChanged) language_ = services_.connectLanguageChanged([this] { OnLanguageChanged(); });
}

AttachmentPaneView::~AttachmentPaneView() {
  language_.disconnect();
  copyChanged_.disconnect();
  attachmentsChanged_.disconnect();
  rowNames_.clear();
}

std::shared_ptr<AttachmentPaneView> AttachmentPaneView::Program(
    const std::weak_ptr<Documents::DocumentController>& weak, std::function<void(const fs::path&)> openOrLaunch) {
  Services services;
  services.document = [weak]() -> Core::Document* {
    const auto controller = weak.lock();
    // Not while a save writes the attachments on its thread.
    return controller && controller->IsLoaded() && !controller->IsBusy() ? controller->GetDocument() : nullptr;
  };
  services.markModified = [weak] {
    if (const auto controller = weak.lock(); controller && controller->GetDocument())
      controller->GetDocument()->SetModifiedFlag(true);
  };
  services.isAllowed = [weak](unsigned kind, bool report) {
    const auto controller = weak.lock();
    return controller && controller->GetPermissions().IsAllowed(kind, report);
  };
  services.isOffered = [weak](unsigned kind) {
    const auto controller = weak.lock();
    return controller && controller->GetPermissions().IsOffered(kind);
  };
  services.refresh = [](int command) { Command::ActionRegistry::Refresh(command); };
  services.openOrLaunch = std::move(openOrLaunch);
  services.text = [](const std::wstring& key) { return Common::LocalizationManager::Instance().GetString(key); };
  services.textById = [](int id) { return Common::LocalizationManager::Instance().GetStringById(id); };
  services.language = [] { return Common::LocalizationManager::Instance().GetCurrentLanguage(); };
  services.connectLanguageChanged = [](std::function<void()> listener) {
    return Common::LocalizationManager::Instance().ConnectLanguageChanged(std::move(listener));
  };
  services.post = [](std::function<void()> task) { Platform::Ui::GuiThread::Post(std::move(task)); };
  return std::make_shared<AttachmentPaneView>(std::move(services), Dialogs::SkinDialog::MainWindow());
}

std::wstring AttachmentPaneView::Text(const std::wstring& key) const {
  return services_.text ? services_.text(key) : key;
}

Controls::UnborderButton& AttachmentPaneView::Button(int id) {
  switch (id) {
    case kOpen: return open_;
    case kSave: return save_;
    case kAdd: return add_;
    default: return delete_;
  }
}

void AttachmentPaneView::Initialize() {
  Dialogs::SkinDialog::OnInitDialog();
  for (int id : {kOpen, kSave, kAdd, kDelete}) {
    Controls::UnborderButton& button = Button(id);
    button.SetXButtonStyle(ButtonStyle::Flat, false);
    button.Bind(*this, id, id, 16);
    button.onClick = [this, id] {
      switch (id) {
        case kOpen: return OpenSelected();
        case kSave: return SaveSelected();
        case kAdd: return AddFiles();
        default: return DeleteSelected();
      }
    };
  }
  Controls::ReportControl& report = *report_;
  const auto column = [](int width, bool visible, bool editable) {
    Platform::Ui::ReportColumn made;
    made.width = width;
    made.visible = visible;
    made.editable = editable;
    return made;
  };
  report.AddColumn(column(10, false, false));
  report.AddColumn(column(90, true, false));
  report.AddColumn(column(50, true, true));
  report.AddColumn(column(50, true, false));
  report.AddColumn(column(50, true, false));
  report.AddColumn(column(20, true, false));
  // The description takes any text: the report's page-range filter is not used here.
  report.editFilter = {};
  report.SetGridColor(0x646464);
  report.SetEditingAllowed(true);
  report.SetAutoSize(true);
  report.onClick = [this](int row, int col) { OnRowClick(row, col); };
  report.onDoubleClick = [this](int) { OpenSelected(); };
  report.onEditEnd = [this](int, int, const std::wstring& text, bool cancelled) { OnEditEnd(text, cancelled); };
  const Math::RECT place = MapDialogRect({0, 16, 376, 16 + 51});
  EmbedWindow(kList, report, place);
  SetTexts();
  UpdateDialogFont();
  Fill();
}

void AttachmentPaneView::SetTexts() {
  SetItemText(kOpen, Text(L"IDS_OPEN"));
  std::wstring save = Text(L"IDS_SAVE");
  if (services_.language && services_.language() == kFrenchLanguage) save = L"       " + save;
  SetItemText(kSave, save);
  SetItemText(kAdd, Text(L"IDS_ADD"));
  SetItemText(kDelete, Text(L"IDS_DELETE"));
  Controls::ReportControl& report = *report_;
  report.SetColumnCaption(kIndexColumn, L"index");
  report.SetColumnCaption(kNameColumn, Text(L"IDS_FILE_NAME"));
  report.SetColumnCaption(kDescriptionColumn, Text(L"IDS_DESCRIPTION"));
  std::wstring created = services_.textById ? services_.textById(4855) : L"Created:";
  if (const std::size_t colon = created.find(L':'); colon != std::wstring::npos) created.erase(colon, 1);
  report.SetColumnCaption(kCreatedColumn, created);
  report.SetColumnCaption(kModifiedColumn, Text(L"IDS_MODIFIED"));
  report.SetColumnCaption(kSizeColumn, Text(L"IDS_SIZE") + L" (KB)");
  report.SetEmptyText(Text(L"IDS_REPORT_CONTROL_NO_ITEM"));
}

void AttachmentPaneView::UpdateDialogFont() {
  Dialogs::SkinDialog::UpdateDialogFont();
  const std::wstring face = FontFace();
  report_->SetHeaderFont(face, true);
  report_->SetTextFont(face);
  report_->SetHeaderTextColor(Controls::ReportControl::kHeaderColor);
}

void AttachmentPaneView::OnLanguageChanged() {
  SetTexts();
  UpdateDialogFont();
}

void AttachmentPaneView::OnSize(int width, int height) {
  const Math::RECT place = ItemRect(kList);
  MoveItem(kList, {place.left, place.top, width, std::max<int>(place.top, height)});
}

bool AttachmentPaneView::OnCommand(int id) {
  // A pane: Enter and Escape never close it.
  if (id == Platform::Ui::DialogResult::Ok || id == Platform::Ui::DialogResult::Cancel) return true;
  if (id == kOpen || id == kSave || id == kAdd || id == kDelete) {
    Button(id).OnButtonUp(true);
    return true;
  }
  return Dialogs::SkinDialog::OnCommand(id);
}

Core::Document* AttachmentPaneView::GetDocument() const { return services_.document ? services_.document() : nullptr; }

std::int64_t AttachmentPaneView::ShownSize(std::int64_t bytes) { return bytes > 1000 ? bytes / 1000 : 1; }

void AttachmentPaneView::Connect(Core::EmbeddedFileManager& manager) {
  if (connected_ == &manager) return;
  connected_ = &manager;
  // Raised on the watcher's thread as well: the slot touches nothing of the pane there, it only
  // posts to the GUI thread, where the pane is known to be alive or gone.
  const std::weak_ptr<int> alive = alive_;
  const auto post = services_.post;
  const auto slot = [this, alive, post] {
    if (!post) return;
    post([this, alive] {
      if (alive.lock()) PostFill();
    });
  };
  copyChanged_ = manager.contentChanged.connect(slot);
  attachmentsChanged_ = manager.attachmentsChanged.connect(slot);
}

void AttachmentPaneView::PostFill() {
  if (!services_.post) return;
  std::weak_ptr<int> alive = alive_;
  services_.post([this, alive] {
    if (!alive.lock() || fillPosted_) return;
    fillPosted_ = true;
    // Coalesced: the changes that came together are shown by one fill, after they are all in.
    services_.post([this, alive] {
      if (!alive.lock()) return;
      fillPosted_ = false;
      Fill();
      if (services_.refresh) services_.refresh(CommandId::kSaveFile);
    });
  });
}

void AttachmentPaneView::Clear() {
  if (report_->IsEditing()) report_->CancelEdit();
  rowNames_.clear();
  report_->RemoveAllRows();
  EnableItem(kOpen, false);
  EnableItem(kSave, false);
  EnableItem(kDelete, false);
  lastRow_ = -1;
}

void AttachmentPaneView::Fill() {
  if (busy_) {
    fillPending_ = true;
    return;
  }
  Core::Document* document = GetDocument();
  Core::EmbeddedFileManager* manager = document ? document->GetEmbeddedFileManager() : nullptr;
  if (!manager) return;
  Connect(*manager);
  manager->FlushChanges(false);
  // A refill keeps the selection by key.
  const std::vector<std::wstring> selected = SelectedKeys();
  Clear();
  EnableItem(kAdd, true);
  AddAnnotationFiles(*document, *manager);
  for (const std::wstring& name : manager->GetNames()) {
    if (const auto attachment = manager->Find(name)) AddRow(name, *attachment, *document);
  }
  std::vector<int> rows;
  for (std::size_t i = 0; i < rowNames_.size(); ++i) {
    if (std::find(selected.begin(), selected.end(), rowNames_[i]) != selected.end())
      rows.push_back(static_cast<int>(i));
  }
  if (!rows.empty()) report_->SelectRows(rows);
  if (lastRow_ >= 0) {
    EnableItem(kSave, true);
    EnableItem(kOpen, true);
    EnableItem(kDelete, true);
  }
}

void AttachmentPaneView::AddAnnotationFiles(Core::Document& document, Core::EmbeddedFileManager& manager) {
  if (!document.IsLoaded()) return;
  Core::PDFFile& file = document.GetPDFFile();
  for (int i = 0; i < document.GetPageCount(); ++i) {
    auto* page = dynamic_cast<Core::Page*>(document.GetPage(i));
    if (!page) continue;
    page->LoadAnnotations();
    const auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations());
    if (!annotations) continue;
    for (const auto* list : {&annotations->GetMarkups(), &annotations->GetOthers()}) {
      for (const auto& annotation : *list) {
        if (!annotation || annotation->IsDeleted() || annotation->GetSubtype() != "FileAttachment" ||
            !annotation->GetReference())
          continue;
        const Core::PDFObjectReference& reference = *annotation->GetReference();
        const auto* dictionary = dynamic_cast<const Core::PDFObjectDictionary*>(file.LoadObjByRef(reference));
        if (!dictionary) continue;
        // Named by the annotation's object, apart from every name the catalog's list can give.
        manager.AddFromAnnotation(kAnnotationKeyMark + std::to_wstring(reference.GetNumber()), dictionary->Get("FS"));
      }
    }
  }
}

void AttachmentPaneView::AddRow(const std::wstring& key, const Core::PDFFileSpecification& attachment,
                                Core::Document& document) {
  if (!document.IsLoaded()) return;
  const Core::FileHandle& file = document.GetPDFFile();
  const std::wstring fileName = attachment.GetFileName();
  const std::wstring path = attachment.GetAbsolutePath(file);
  const int index = ++lastRow_;
  rowNames_.push_back(key);
  std::vector<Platform::Ui::ReportItem> items;
  items.push_back(Controls::ReportControl::TextItem(std::to_wstring(index), index));
  items.push_back(Controls::ReportControl::TextItem(fileName, 0, path.empty() ? fileName : path));
  items.push_back(Controls::ReportControl::TextItem(attachment.GetDescription()));
  // A date the document does not give shows as none.
  const auto embedded = attachment.GetEmbeddedFile();
  Controls::ReportControl::DateTime created = ToDateTime(attachment.GetCreationDate(file));
  Controls::ReportControl::DateTime modified = ToDateTime(attachment.GetModDate(file));
  if (embedded && !embedded->HasCreationDate()) created.valid = false;
  if (embedded && !embedded->HasModDate()) modified.valid = false;
  items.push_back(Controls::ReportControl::DateItem(created));
  items.push_back(Controls::ReportControl::DateItem(modified));
  items.push_back(Controls::ReportControl::NumberItem(static_cast<double>(ShownSize(attachment.GetSize(file)))));
  report_->AddRow(items);
}

std::wstring AttachmentPaneView::GetRowName(int row) const {
  const int index = report_->GetItem(row, kIndexColumn).data;
  return index >= 0 && static_cast<std::size_t>(index) < rowNames_.size() ? rowNames_[index] : std::wstring();
}

std::vector<std::wstring> AttachmentPaneView::SelectedKeys() const {
  std::vector<std::wstring> keys;
  for (int row : report_->SelectedRows()) {
    if (std::wstring key = GetRowName(row); !key.empty()) keys.push_back(std::move(key));
  }
  return keys;
}

void AttachmentPaneView::OnRowClick(int row, int column) {
  Core::Document* document = GetDocument();
  Core::EmbeddedFileManager* manager = document ? document->GetEmbeddedFileManager() : nullptr;
  if (!manager || row < 0 || column != kDescriptionColumn) return;
  edit_.SetTarget(GetRowName(row), manager);
}

void AttachmentPaneView::OnEditEnd(const std::wstring& text, bool cancelled) {
  Core::Document* document = GetDocument();
  if (cancelled || !document || !edit_.HasTarget()) {
    // Escape: the description stays as it was, and so does the cell.
    edit_.ClearTarget();
    return;
  }
  if (edit_.Commit(text, *document)) {
    if (services_.markModified) services_.markModified();
    RefreshAfterStep();
  }
  edit_.ClearTarget();
}

void AttachmentPaneView::OpenSelected() {
  Core::Document* document = GetDocument();
  Core::EmbeddedFileManager* manager = document ? document->GetEmbeddedFileManager() : nullptr;
  if (!manager) return;
  for (const std::wstring& key : SelectedKeys()) {
    const fs::path path = manager->OpenForEditing(key);
    if (!path.empty() && services_.openOrLaunch) services_.openOrLaunch(path);
  }
}

std::optional<fs::path> AttachmentPaneView::ChooseFolder() {
  Platform::Ui::FileDialogRequest request;
  request.pickFolder = true;
  request.title = Text(L"IDS_CHOOSE_FOLDER");
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, this);
  if (!result.accepted || result.paths.empty() || result.paths.front().empty()) return std::nullopt;
  return result.paths.front();
}

bool AttachmentPaneView::AskReplace(const fs::path& path) {
  Message::Buttons buttons;
  Message::MakeButtons(buttons, Message::Id::Yes);
  Message::MakeButtons(buttons, Message::Id::No);
  const std::wstring text = Platform::FromPath(path) + L" " + Text(L"ID_ALREADY_EXISTS_REPLACE");
  return Message::ShowButtons(kTitle, text, buttons, Message::Icon::Question, this) != Message::Id::No;
}

bool AttachmentPaneView::AskAgain(const std::wstring& key) {
  Message::Buttons buttons;
  Message::MakeButtons(buttons, Message::Id::Yes);
  Message::MakeButtons(buttons, Message::Id::No);
  return Message::ShowButtons(kTitle, Text(key), buttons, Message::Icon::Warning, Dialogs::SkinDialog::MainWindow()) ==
         Message::Id::Yes;
}

std::optional<fs::path> AttachmentPaneView::AskSaveAs(const fs::path& path) {
  Platform::Ui::FileDialogRequest request;
  request.save = true;
  request.folder = path.parent_path();
  request.fileName = Platform::FromPath(path.filename());
  request.filters = {{Text(L"IDF_ALL_FILES"), L"*"}};
  // Replacing is asked by the save itself.
  request.acceptName = [](const fs::path&, int) { return true; };
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, this);
  if (!result.accepted || result.paths.empty()) return std::nullopt;
  return result.paths.front();
}

bool AttachmentPaneView::SaveOne(const fs::path& folder, const fs::path& source, const std::wstring& fileName) {
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return true;
  fs::path target = folder / Platform::ToPath(fileName);
  for (;;) {
    const bool consent = !fs::exists(target, error) || AskReplace(target);
    if (!consent) {
      const auto chosen = AskSaveAs(target);
      if (!chosen) return false;
      target = *chosen;
      continue;
    }
    if (CopyOver(source, target)) return true;
    if (fs::exists(target, error)) {
      if (!AskAgain(L"IDS_DEST_FILE_LOCKED")) return false;
      const auto chosen = AskSaveAs(target);
      if (!chosen) return false;
      target = *chosen;
    } else {
      if (!AskAgain(L"IDS_DEST_FOLDER_LOCKED")) return false;
      const auto chosen = ChooseFolder();
      if (!chosen) return false;
      target = *chosen / Platform::ToPath(fileName);
    }
  }
}

void AttachmentPaneView::SaveSelected() {
  Core::Document* document = GetDocument();
  Core::EmbeddedFileManager* manager = document ? document->GetEmbeddedFileManager() : nullptr;
  if (busy_ || !manager) return;
  busy_ = true;
  const std::vector<std::wstring> keys = SelectedKeys();
  if (const auto folder = ChooseFolder()) {
    for (const std::wstring& key : keys) {
      // Only a plain file name: a stored name never picks another folder.
      const std::wstring fileName = Core::EmbeddedFileManager::SafeFileName(manager->GetFileName(key));
      const fs::path source = manager->ExportCopy(key);
      if (source.empty()) continue;
      const bool more = SaveOne(*folder, source, fileName);
      std::error_code ignored;
      fs::remove(source, ignored);
      if (!more) break;
    }
  }
  busy_ = false;
  if (std::exchange(fillPending_, false)) Fill();
}

void AttachmentPaneView::AddFiles() {
  Core::Document* document = GetDocument();
  Core::EmbeddedFileManager* manager = document ? document->GetEmbeddedFileManager() : nullptr;
  if (!manager) return;
  if (services_.isAllowed && !services_.isAllowed(kModifyAttachments, true)) {
    EnableItem(kAdd, services_.isOffered && services_.isOffered(kModifyAttachments));
    return;
  }
  Platform::Ui::FileDialogRequest request;
  request.multiple = true;
  request.title = std::wstring(kTitle) + L" - " + Text(L"IDS_ADD");
  request.filters = {{Text(L"IDF_ALL_FILES"), L"*"}};
  const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, this);
  if (!result.accepted || result.paths.empty()) return;
  auto step = std::make_unique<Core::MultipleAction>();
  for (const fs::path& path : result.paths) {
    auto attachment = manager->CreateAttachment(path);
    if (!attachment) continue;
    auto action = std::make_unique<Core::EmbeddedFileAction>(*manager, manager->MakeUniqueName(), attachment);
    action->Apply(document);
    step->Add(std::move(action));
    document->OnModified();
    if (services_.markModified) services_.markModified();
  }
  if (step->IsEmpty()) return;
  Documents::Edits::RecordStep(*document, std::move(step));
  Fill();
  RefreshAfterStep();
}

void AttachmentPaneView::DeleteSelected() {
  Core::Document* document = GetDocument();
  Core::EmbeddedFileManager* manager = document ? document->GetEmbeddedFileManager() : nullptr;
  if (!manager || busy_) return;
  if (services_.isAllowed && !services_.isAllowed(kModifyAttachments, true)) {
    EnableItem(kDelete, services_.isOffered && services_.isOffered(kModifyAttachments));
    return;
  }
  std::vector<std::wstring> keys = SelectedKeys();
  // A file an annotation attaches goes with its annotation, not from this list.
  std::erase_if(keys, [manager](const std::wstring& key) { return manager->IsFromAnnotation(key); });
  if (keys.empty()) return;
  auto step = std::make_unique<Core::MultipleAction>();
  for (const std::wstring& key : keys) step->Add(std::make_unique<Core::EmbeddedFileAction>(*manager, key));
  Documents::Edits::ApplyStep(*document, std::move(step));
  document->OnModified();
  if (services_.markModified) services_.markModified();
  Fill();
  RefreshAfterStep();
}

void AttachmentPaneView::RefreshAfterStep() {
  // The step is on the history: Undo is offered at once, not at the next refresh of the commands.
  if (services_.refresh)
    for (int command : {CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo}) services_.refresh(command);
}

}  // namespace Panes
