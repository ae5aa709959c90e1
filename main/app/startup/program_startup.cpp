#include "main/app/startup/program_startup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "common/file_association.h"
#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/fonts/system/interface_face_provider.h"
#include "core/forms/script/script_process.h"
#include "core/forms/signatures/signature_certificate_list.h"
#include "core/objects/base/pdf_core.h"
#include "core/text/paper_sizes.h"
#include "main/app/session/frame_embedding_port.h"
#include "main/app/session/message_port.h"
#include "main/app/session/server_pipe.h"
#include "main/app/startup/application.h"
#include "main/app/startup/html_dialogs_start.h"
#include "main/app/startup/product_messages.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/view_tools_port.h"
#include "main/commands/compare/program_compare_port.h"
#include "main/commands/files/program_combine_port.h"
#include "main/commands/ocr/recognition_services.h"
#include "main/commands/program/welcome_window.h"
#include "main/convert/import/convert_file_to_pdf.h"
#include "main/convert/import/convert_text_file_to_pdf.h"
#include "main/convert/import/new_pdf_document.h"
#include "main/convert/import/office_suite_conversion.h"
#include "main/convert/program_document_exports.h"
#include "main/dialogs/files/open_file_dialog.h"
#include "main/dialogs/files/open_file_from_web_dialog.h"
#include "main/dialogs/forms/button_icon_dialog.h"
#include "main/dialogs/forms/form_template_wizard.h"
#include "main/dialogs/forms/value_list_dlg.h"
#include "main/dialogs/messages/absent_proper_sys_font_dlg.h"
#include "main/dialogs/messages/ask_password_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/program/association_dialog.h"
#include "main/dialogs/security/permission_notice_dialog.h"
#include "main/dialogs/signatures/new_digital_id_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/files/file_open_manager.h"
#include "main/document/files/open_file_from_web.h"
#include "main/document/files/pdf_document.h"
#include "main/document/forms/form_template_answers.h"
#include "main/document/program/program_document_ui.h"
#include "main/document/program/program_script_app_host.h"
#include "main/document/signatures/signature_manager.h"
#include "main/document/text/text_paginator.h"
#include "main/document/text/text_pouring_job.h"
#include "main/frame/windows/button_icon_services.h"
#include "main/frame/windows/document_frame.h"
#include "main/frame/windows/instance_record.h"
#include "main/frame/windows/main_frame.h"
#include "main/ocr/dialogs/abby_recognize_dialog.h"
#include "main/ocr/dialogs/program_recognize_dialog_ui.h"
#include "main/panes/attachments/attachment_pane_view.h"
#include "main/panes/bookmarks/bookmarks_pane.h"
#include "main/panes/layers/layers_view.h"
#include "main/panes/lists/comments_list_view.h"
#include "main/panes/lists/links_view.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/lists/properties_view.h"
#include "main/panes/lists/recent_documents_view.h"
#include "main/panes/lists/signatures_view.h"
#include "main/print/print_setup_dialog.h"
#include "main/ribbon/bar/command_icons.h"
#include "main/ribbon/bar/pdf_ribbon_bar.h"
#include "main/scan/wizard/program_scan_host.h"
#include "main/tools/clipboard/clipboard_helpers.h"
#include "main/webservices/previewers_switcher_proxy.h"
#include "platform/module_path.h"
#include "platform/named_mutex.h"
#include "platform/process_handle.h"
#include "platform/recent_documents.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace App {

namespace {

constexpr char kCoreVersion[] = "5.0.2.1040";
constexpr wchar_t kGraphicsCaption[] = L"Graphics";
constexpr auto kGraphicsFallbackText = Common::JoinText(L"Hardware-accelerated graphics are not available. ",
                                                        Common::kProductNameW, L" draws in software.");

}  // namespace

namespace {

constexpr int kProgramLogo = 2200;

bool LoadProductPicture(int id, Graphics::SmartBitmap& picture) {
  if (id == Dialogs::SplashDialog::kIconId) return Ribbon::CommandIcons::Load(kProgramLogo, 32, picture);
  return Ribbon::CommandIcons::LoadPicture(id, picture);
}

}  // namespace

ProgramStartup::ProgramStartup(MessagePort& messages) : messages_(messages), splash_(&LoadProductPicture) {
  Dialogs::SkinDialog::SetPictureLoader(&Ribbon::CommandIcons::LoadPicture);
}

ProgramStartup::~ProgramStartup() {
  if (associationWait_ != 0) Platform::Ui::GuiThread::RemoveIdleHandler(associationWait_);
  StopServerPipe();
  splash_.Close();
  languageListener_.disconnect();
  if (portsInstalled_) Command::InstallWorkspacePorts(previousPorts_);
  // The recognition dialogs' windows reach the file-open manager that goes now.
  Commands::InstallRecognitionServices(Commands::RecognitionServices::Program());
  Converter::Import::SetProgramTextPourer({});
  if (comparePort_) Commands::InstallComparePort(previousComparePort_);
  comparePort_.reset();
  if (combinePort_) Commands::InstallCombinePort(previousCombinePort_);
  combinePort_.reset();
  fileOpen_.reset();
  documents_.reset();
  frame_.reset();
  scanHost_.reset();
  JavaScript::ScriptProcess::Get().SetAppHost(nullptr);
  JavaScript::ScriptProcess::Get().Stop();
  if (pdfCoreStarted_) Core::PDFCore::Shutdown();
}

void ProgramStartup::InitializeJavaScript() {
  // Document scripts run in the script process, started with the first document that has scripts
  // (script_presence.h); the program never starts V8 itself.
  scriptAppHost_ = std::make_unique<Documents::ProgramScriptAppHost>();
  JavaScript::ScriptProcess::Get().SetAppHost(scriptAppHost_.get());
}

bool ProgramStartup::StartLocalization() {
  return Common::LocalizationManager::Instance().Initialize(Platform::Registry::RootKey::CurrentUser);
}

void ProgramStartup::ShowLocalizationFailure() {
  // No text table is loaded: the platform's box, with OK only.
  Platform::Ui::Modal::MessageBox({Common::LocalizationManager::BadInitializedMessage,
                                   Common::LocalizationManager::BadInitializedCaption,
                                   Platform::Ui::MessageBoxType::Ok | Platform::Ui::MessageBoxType::IconError});
}

void ProgramStartup::LockFile(const std::wstring& path) {
  if (!fileLocker_) fileLocker_ = std::make_unique<Common::FileLocker>();
  fileLocker_->Lock(path);
}

void ProgramStartup::UnlockFiles() { fileLocker_.reset(); }

void ProgramStartup::LoadRecentFileList(int entries) {
  recentFiles_ = RecentFileList(static_cast<std::size_t>(entries));
  recentFiles_.Load();
}

void ProgramStartup::InitializePdfCore() {
  if (pdfCoreStarted_) return;
  pdfCoreStarted_ =
      Core::PDFCore::Initialize({&Application::ShowCoreMessage}, kCoreVersion, Application::kMainWindowTitle);
}

void ProgramStartup::LoadOptimizedSaveSettings() {
  Core::OptimizedSaveManager::Instance();
  optimizedSaveSettingsLoaded_ = true;
}

void ProgramStartup::SaveOptimizedSaveSettings() {
  // Only settings this run has loaded are written back.
  if (optimizedSaveSettingsLoaded_) Core::OptimizedSaveManager::Instance().Save();
}

void ProgramStartup::InitializeHtmlDialogs() {
  if (!HtmlDialogsStart::Start()) return;
  htmlDialogsLanguage_ =
      Common::LocalizationManager::Instance().ConnectLanguageChanged(HtmlDialogsStart::FollowLanguage);
}

namespace {

// The toolkit's own dialogs (the file dialog) speak the program's language too.
void FollowToolkitLanguage() {
  const Common::LocalizationManager& languages = Common::LocalizationManager::Instance();
  Platform::Ui::Application::SetLanguage(Common::WideToUtf8(languages.GetLanguageCode(languages.GetCurrentLanguage())));
}

}  // namespace

void ProgramStartup::ApplySavedLanguage() {
  Common::LocalizationManager::Instance().ApplySavedLanguage();
  HtmlDialogsStart::FollowLanguage();
  FollowToolkitLanguage();
}

Graphics::RuntimeParameters ProgramStartup::StartGraphics(const Graphics::RuntimeParameters& requested) {
  Graphics::RuntimeParameters effective = requested;
  Graphics::Startup(requested, &effective);
  return effective;
}

void ProgramStartup::StopGraphics() { Graphics::Shutdown(); }

bool ProgramStartup::CreateMainFrame(bool hiddenMode) {
  hiddenMode_ = hiddenMode;
  // The first document's view draws its rulers in an interface face, found in the table of every
  // installed font, which opens each font file: read beside the frame's building, not after it.
  if (!interfaceFonts_.joinable())
    interfaceFonts_ = std::jthread(
        [] { Core::InterfaceFaceProvider::Instance().GetFace(Core::InterfaceFaceProvider::kDefaultFace); });
  // The commands reach the application and the file-open road through these before the frame
  // builds its controls.
  Command::WorkspacePorts ports;
  ports.application = this;
  ports.fileOpen = this;
  ports.localization = this;
  ports.permissionNotice = this;
  previousPorts_ = Command::InstallWorkspacePorts(ports);
  portsInstalled_ = true;
  auto frame = std::make_unique<Frame::MainFrame>(*this, hiddenMode);
  frame_ = std::move(frame);
  if (!frame_->LoadFrame()) {
    frame_.reset();
    return false;
  }
  frame_->applicationKeys = [](const Platform::Ui::InputEvent& key) {
    Application* application = Application::GetApplication();
    return application && application->PreTranslateKey(key);
  };
  StartDocuments();
  return true;
}

void ProgramStartup::StartDocuments() {
  // Text files convert on whichever thread opens them, off the GUI thread under a progress window
  // when that is the one; the font notice waits for the GUI thread, and one notice object keeps
  // the user's choice not to see it again.
  auto notice = std::make_shared<std::unique_ptr<Dialogs::AbsentProperSysFontDlg>>();
  Converter::Import::SetProgramTextPourer(
      [notice](Core::Document& document, Core::Document& blank, const std::wstring& text) {
        return Documents::PourTextWithProgress(document, blank, text, [notice](const std::u32string& leftOut) {
          // The notice names the characters that were left out.
          std::wstring detail = Dialogs::DialogText(L"IDS_ABSENT_FONT_LEFT_OUT", L"Left out: %1%");
          if (const std::size_t at = detail.find(L"%1%"); at != std::wstring::npos)
            detail.replace(at, 3, Documents::TextPaginator::NameCharacters(leftOut));
          Platform::Ui::GuiThread::Post([notice, detail] {
            if (!*notice)
              *notice = std::make_unique<Dialogs::AbsentProperSysFontDlg>(Dialogs::SkinDialog::MainWindow());
            (*notice)->SetDetail(detail);
            (*notice)->DoModal();
          });
        });
      });
  documentUi_ = std::make_unique<Documents::ProgramDocumentUi>();
  documentWindows_ = std::make_unique<Frame::DocumentFrameFactory>(*frame_);
  Documents::DocumentEnvironment environment = Documents::DocumentEnvironment::Program();
  environment.hidden = hiddenMode_;
  environment.post = [](std::function<void()> task) { Platform::Ui::GuiThread::Post(std::move(task)); };
  environment.defaultPageSize = [] {
    const Application* application = Application::GetApplication();
    const int paper =
        application ? application->GetDefaultPageSize().paper : Command::PageSetupPreferences::kDefaultPaper;
    const Core::PaperDimensions size = Core::GetPaperSize(paper, Core::PaperUnit::Points);
    return Math::Point(size.width, size.height);
  };
  environment.convertToPdf = Converter::Import::ConvertFileToPdf;
  environment.exports = Converter::ProgramDocumentExports();
  environment.propertiesView = [] {
    Controls::PropertyRowServices services = Controls::PropertyRowServices::Program();
    // The pane shows an object of the active document: its view picks the destinations.
    services.editEvents = [](const Controls::EventDialog& events) {
      auto* view = dynamic_cast<Documents::DocumentViewBinding*>(Command::GetActiveView<Command::ViewToolsPort>());
      if (view && events.tree) view->EditActions(events.tree, events.caption, {});
    };
    services.editValueList = [](const Controls::StringPairList& list) -> std::optional<Controls::StringPairList> {
      Dialogs::ValueListDlg dialog(list);
      if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return std::nullopt;
      return dialog.GetValueList();
    };
    services.editIcon = [](Controls::IconDialog& icon) {
      Dialogs::ButtonIconDialog dialog(icon, Frame::ProgramButtonIconServices());
      return dialog.DoModal() == Platform::Ui::DialogResult::Ok;
    };
    services.refreshCommand = [](int id) { Command::ActionRegistry::Refresh(id); };
    services.askPassword = [](const std::wstring& prompt) -> std::optional<std::wstring> {
      Dialogs::AskPasswordDialog dialog(prompt, Dialogs::SkinDialog::MainWindow());
      if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return std::nullopt;
      return dialog.GetPassword();
    };
    services.showMessage = [](const std::wstring& message) {
      Message::Show(Common::kProductNameW, message, Message::Id::Ok, Message::Icon::Warning,
                    Dialogs::SkinDialog::MainWindow());
    };
    services.importCertificate = []() -> std::optional<int> {
      Dialogs::NewDigitalIDDialog dialog(Core::SignatureCertificateList::Instance(),
                                         Dialogs::NewDigitalIDDialog::ChooseDigitalIdFile,
                                         Dialogs::SkinDialog::MainWindow());
      if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return std::nullopt;
      return dialog.GetCertificateIndex();
    };
    return std::make_shared<Panes::PropertiesView>(std::move(services));
  };
  environment.bookmarksPane = [this](const std::weak_ptr<Documents::DocumentController>& document) {
    return Panes::BookmarksPane::Program(
        document, [](Graphics::SmartBitmap& image) { Ribbon::CommandIcons::Load(4605, 16, image); },
        [this] {
          if (Panes::PaneManager* panes = frame_ ? frame_->GetPaneManager() : nullptr)
            panes->ShowPane(Panes::PaneManager::kProperties, true);
        });
  };
  environment.attachmentsPane = [this](const std::weak_ptr<Documents::DocumentController>& document) {
    return Panes::AttachmentPaneView::Program(document, [this](const std::filesystem::path& path) {
      if (fileOpen_) fileOpen_->OpenOrLaunch(path);
    });
  };
  environment.commentsListPane = [](const std::weak_ptr<Documents::DocumentController>& document) {
    return Panes::CommentsListView::Program(document);
  };
  environment.linksPane = [](const std::weak_ptr<Documents::DocumentController>& document) {
    return Panes::LinksView::Program(document);
  };
  environment.signaturesPane = [](const std::weak_ptr<Documents::DocumentController>& document) {
    return Panes::SignaturesView::Program(document);
  };
  environment.layersPane = [](const std::weak_ptr<Documents::DocumentController>& document) {
    return Panes::LayersView::Program(document, [](int id, Graphics::SmartBitmap& picture) {
      return Ribbon::CommandIcons::LoadPicture(id, picture);
    });
  };
  environment.loadIcon = [](int id, int size, Graphics::SmartBitmap& picture) {
    return Ribbon::CommandIcons::Load(id, size, picture);
  };
  environment.openOrLaunch =
      [this](const std::filesystem::path& path) -> std::shared_ptr<Documents::DocumentController> {
    return fileOpen_ ? fileOpen_->OpenOrLaunch(path) : nullptr;
  };
  environment.placeStoredSignature = [this](const std::filesystem::path& pdf, Core::Document& document,
                                            Core::FormField& field,
                                            const Math::Rectangle& rect) -> std::shared_ptr<Core::WidgetAnnotation> {
    const auto store = frame_ ? frame_->GetSignatureStore() : nullptr;
    if (!store) return nullptr;
    auto widget = store->PlaceSignature(pdf, document, field, rect);
    if (widget) store->CopyFieldFromStored(pdf, field);
    return widget;
  };
  environment.isRecent = [this](const std::wstring& path) {
    const auto& entries = recentFiles_.Entries();
    return std::find(entries.begin(), entries.end(), path) != entries.end();
  };
  documents_ = std::make_unique<Documents::DocumentRegistry>([this, environment] {
    ++documentsCreated_;
    return Documents::DocumentController::Create(*documentUi_, environment);
  });
  fileOpen_ = std::make_unique<Documents::FileOpenManager>(*documentUi_, *documents_, *documentWindows_, environment);
  fileOpen_->openFromWeb = [this](const std::wstring& address) -> std::shared_ptr<Documents::DocumentController> {
    std::filesystem::path folder;
    auto controller = Documents::OpenFileFromWeb(address, *fileOpen_, &folder);
    if (controller) downloadFolders_[controller.get()] = folder;
    return controller;
  };
  documents_->onUnregister = [this](const std::shared_ptr<Documents::DocumentController>& controller) {
    OnDocumentClosed(controller);
  };
  Commands::InstallRecognitionServices(Commands::RecognitionServices::Program(
      [this] { return OCR::ProgramRecognizeDialogUi(Dialogs::SkinDialog::MainWindow(), *fileOpen_, *documentUi_); }));
  comparePort_ = std::make_unique<Commands::ProgramComparePort>(*documents_, *fileOpen_, *documentUi_);
  previousComparePort_ = Commands::InstallComparePort(comparePort_.get());
  combinePort_ = std::make_unique<Commands::ProgramCombinePort>(*documents_, *documentUi_);
  previousCombinePort_ = Commands::InstallCombinePort(combinePort_.get());
  // The ribbon was updated before the port was there; combining needs no open document.
  RefreshCommand(CommandId::kCombine);
}

Scanner::ScanHost* ProgramStartup::ScanHost() {
  if (!scanHost_ && fileOpen_ && documents_)
    scanHost_ = std::make_unique<Scanner::ProgramScanHost>(
        *fileOpen_, *documents_, [this](const std::filesystem::path& path) { documentUi_->ShellOpen(path); },
        Converter::Import::EmptyTemplatePath(),
        [this](const std::shared_ptr<Core::Image>& image, const std::filesystem::path& output) {
          if (!OCR::IsRecognitionAvailable()) return false;
          OCR::ABBYRecognizeDialog recognizer(
              Dialogs::SkinDialog::MainWindow(),
              OCR::ProgramRecognizeDialogUi(Dialogs::SkinDialog::MainWindow(), *fileOpen_, *documentUi_));
          recognizer.RecognizeImageToFile(image, output);
          std::error_code error;
          return std::filesystem::is_regular_file(output, error);
        });
  return scanHost_.get();
}

std::uint32_t ProgramStartup::MainWindowHandle() { return frame_ ? frame_->Window().Id().value : 0; }

void ProgramStartup::StartServerPipe(const std::wstring& pipeName) {
  if (!frame_ || serverPipe_) return;
  embeddingPort_ = std::make_unique<FrameEmbeddingPort>(*frame_);
  serverPipe_ = std::make_unique<ServerPipe>(pipeName, *embeddingPort_);
  serverPipe_->Start();
}

void ProgramStartup::StopServerPipe() {
  if (serverPipe_) serverPipe_->Stop();
  serverPipe_.reset();
  embeddingPort_.reset();
}

void ProgramStartup::ConnectLanguageChanged() {
  languageListener_ = Common::LocalizationManager::Instance().ConnectLanguageChanged([] {
    FollowToolkitLanguage();
    if (Application* application = Application::GetApplication()) application->OnLanguageChanged();
  });
}

void ProgramStartup::LoadDocument(const std::wstring& path) { LoadDocument(Platform::ToPath(path)); }

void ProgramStartup::LoadDocument(const std::filesystem::path& path) {
  if (!fileOpen_) return RefuseDocuments(Platform::FromPath(path));
  NoteOpened(fileOpen_->LoadDocument(path));
  PostOpenUpdates();
}

bool ProgramStartup::LoadSentDocument(const std::filesystem::path& path) {
  if (!fileOpen_) return false;
  const auto controller = fileOpen_->LoadDocument(path);
  NoteOpened(controller);
  PostOpenUpdates();
  const bool opened = controller != nullptr;
  return opened;
}

void ProgramStartup::NoteOpened(const std::shared_ptr<Documents::DocumentController>& controller) {
  const Documents::PDFDocument* document = controller ? controller->GetDocument() : nullptr;
  // Documents the program made (new, converted, downloaded) are no file of the user's to remember.
  if (!document || document->IsUnsavedNew() || document->GetPathName().empty()) return;
  const std::filesystem::path path = document->GetPathName();
  recentFiles_.Add(path);
  recentFiles_.Save();
  Platform::RecentDocument entry;
  entry.file = Common::WideToUtf8(Platform::FromPath(path));
  entry.mimeType = "application/pdf";
  entry.application = Common::WideToUtf8(Application::kMainWindowTitle);
  const auto program = Platform::ExecutablePath();
  entry.exec = "'" + (program ? program->string() : std::string("kelo-pdf-5")) + "' %u";
  Platform::AddRecentDocument(entry);
  if (Panes::RecentDocumentsView* recent = frame_ ? frame_->GetRecentDocuments() : nullptr)
    recent->AddOpenDocument(Platform::FromPath(path));
}

void ProgramStartup::OnDocumentClosed(const std::shared_ptr<Documents::DocumentController>& controller) {
  const Documents::PDFDocument* document = controller->GetDocument();
  if (const auto download = downloadFolders_.find(controller.get()); download != downloadFolders_.end()) {
    // The downloaded copy goes with its document, unless the user saved into its folder.
    const std::filesystem::path folder = download->second;
    downloadFolders_.erase(download);
    const std::wstring saved = document ? Platform::FromPath(document->GetPathName()) : std::wstring();
    if (saved.empty() || saved.rfind(Platform::FromPath(folder) + L"/", 0) != 0) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  }
  if (const auto temporary = temporaryFiles_.find(controller.get()); temporary != temporaryFiles_.end()) {
    // Kept only when the user saved the document over it.
    const std::filesystem::path file = temporary->second;
    temporaryFiles_.erase(temporary);
    if (!document || document->GetPathName() != file) {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
    }
  }
  if (!document) return;
  if (!document->IsUnsavedNew() && !document->GetPathName().empty()) {
    if (Panes::RecentDocumentsView* recent = frame_ ? frame_->GetRecentDocuments() : nullptr)
      recent->AddRecentDocument(Platform::FromPath(document->GetPathName()));
  }
}

void ProgramStartup::CloseAllDocuments() {
  if (!documents_) return;
  // Each close changes the registry: the walk starts again from the beginning.
  for (bool closed = true; closed;) {
    closed = false;
    for (const auto& controller : documents_->Documents()) {
      if (const Documents::PDFDocument* document = controller->GetDocument()) {
        documents_->Unregister(document);
        closed = true;
        break;
      }
    }
  }
  RefreshAllCommands();
}

Platform::Ui::WindowId ProgramStartup::FirstDocumentView() {
  const auto controllers =
      documents_ ? documents_->Documents() : std::vector<std::shared_ptr<Documents::DocumentController>>{};
  if (controllers.empty() || !controllers.front()->GetDocument()) return {};
  const auto* window = dynamic_cast<const Frame::DocumentFrame*>(controllers.front()->window.get());
  return window ? window->ViewWindowId() : Platform::Ui::WindowId{};
}

Platform::Ui::WindowId ProgramStartup::DocumentWindowByNumber(std::int32_t number) {
  if (!documents_ || number != documentsCreated_) return {};
  for (const auto& controller : documents_->Documents()) {
    if (!controller->GetDocument()) continue;
    const auto* window = dynamic_cast<const Frame::DocumentFrame*>(controller->window.get());
    return window ? window->ChildWindowId() : Platform::Ui::WindowId{};
  }
  return {};
}

void ProgramStartup::RegisterInstance(Platform::Ui::WindowId mainWindow) {
  instanceRecord_ = std::make_unique<Frame::InstanceRecord>();
  instanceRecord_->Register(mainWindow, [this](std::uint32_t message, const std::string& payload) {
    return frame_ ? frame_->OnInstanceMessage(message, payload) : std::int32_t{-1};
  });
}

void ProgramStartup::RemoveInstance() {
  if (instanceRecord_) instanceRecord_->Unregister();
}

bool ProgramStartup::IsAnotherInstanceRunning() {
  Platform::ErrorCode error = 0;
  instanceMutex_ = Platform::NamedMutex::Create(Common::kProductName, error);
  return error == Platform::Error::AlreadyExists;
}

void ProgramStartup::HandOverToRunningInstance(const CommandLineInfoEx& commandLine) {
  const std::uint32_t handler = Common::Settings::ReadHandler();
  if (!Frame::InstanceRecord::IsWindow(handler)) return;
  if (commandLine.shellCommand == ShellCommand::FileOpen) {
    for (const std::wstring& file : commandLine.fileNames) {
      // The running instance has another working folder: it gets the path from here.
      std::error_code ignored;
      const std::filesystem::path absolute = std::filesystem::absolute(Platform::ToPath(file), ignored);
      Common::Settings::WriteFileToOpen(
          Frame::InstanceRecord::HandOverText(absolute.empty() ? Platform::ToPath(file) : absolute));
      // Answered once the path has been read, so the next one may be written.
      Frame::InstanceRecord::Send(handler, FrameMessage::HandOver);
    }
  }
  Frame::InstanceRecord::Send(handler, FrameMessage::Restore);
}

void ProgramStartup::ClosePreviousInstances() {
  std::vector<std::uint32_t> windows;
  std::vector<std::unique_ptr<Platform::ProcessHandle>> processes;
  for (const Common::Settings::RuntimeInstance& instance : Common::Settings::ReadRuntimeInstances()) {
    const auto window = static_cast<std::uint32_t>(instance.mainWindowHandle.value_or(0));
    if (window == 0) continue;
    if (!Frame::InstanceRecord::IsWindow(window)) {
      // Left by an instance that ended without closing.
      Common::Settings::DeleteRuntimeInstance(instance.keyName);
      continue;
    }
    windows.push_back(window);
    Platform::ErrorCode error = 0;
    if (instance.processId) {
      if (auto process = Platform::ProcessHandle::Open(static_cast<std::uint32_t>(*instance.processId), error))
        processes.push_back(std::move(process));
    }
  }
  for (const std::uint32_t window : windows) Frame::InstanceRecord::Send(window, FrameMessage::Close);
  if (processes.empty()) return;
  std::chrono::milliseconds wait{10000};
  if (const char* value = std::getenv("KELO_PDF_CLOSE_WAIT_MS")) wait = std::chrono::milliseconds(std::atoi(value));
  std::vector<Platform::ProcessHandle*> handles;
  for (const auto& process : processes) handles.push_back(process.get());
  if (Platform::ProcessHandle::WaitAll(handles, wait)) return;
  for (Platform::ProcessHandle* process : handles) {
    // A record may name a process id that another program has taken over since: that one lives.
    if (!process->HasEnded() && process->RunsThisProgram()) process->Terminate();
  }
}

void ProgramStartup::ReSaveFile(const std::wstring& path) {
  Documents::PDFDocument::ResaveFile(Platform::ToPath(path));
}

bool ProgramStartup::QueryCloseDocuments() {
  if (!documents_) return true;
  for (const auto& controller : documents_->Documents())
    if (!controller->SaveModified()) return false;
  return true;
}

// The panes show the document of the active document window, drawn by its engine set-up.
Panes::ThumbnailPane::Document ProgramStartup::ActivePaneDocument() {
  return frame_ ? frame_->GetActivePaneDocument() : Panes::ThumbnailPane::Document{};
}

Platform::Ui::Window* ProgramStartup::ActivePropertiesWindow() {
  return frame_ ? frame_->GetActivePropertiesWindow() : nullptr;
}

void ProgramStartup::SaveDocumentStates() {
  if (!documents_) return;
  for (const auto& controller : documents_->Documents()) {
    controller->SaveLastViewedPage();
    // Documents the program made (new, converted) have no file of the user's to remember.
    const Documents::PDFDocument* document = controller->GetDocument();
    if (document && !document->IsUnsavedNew() && !document->GetPathName().empty())
      recentFiles_.Add(document->GetPathName());
  }
  recentFiles_.Save();
}

bool ProgramStartup::IsPdfFile(const std::wstring& path) {
  std::wstring extension = Platform::FromPath(Platform::ToPath(path).extension());
  std::transform(extension.begin(), extension.end(), extension.begin(), [](wchar_t c) { return std::towlower(c); });
  return extension == L".pdf";
}

void ProgramStartup::RunCommand(int id) { Command::ActionRegistry::Run(id); }

void ProgramStartup::CloseWelcomeWindow() { Commands::WelcomeWindow::Instance().Close(); }

void ProgramStartup::BringWelcomeWindowToTop() { Commands::WelcomeWindow::Instance().BringToTop(); }

void ProgramStartup::RefreshCommand(int id) { Command::ActionRegistry::Refresh(id); }

void ProgramStartup::RefreshAllCommands() { Command::ActionRegistry::RefreshAll(); }

void ProgramStartup::PostOpenUpdates() {
  RefreshAllCommands();
  if (hiddenMode_ || !frame_) return;
  if (const Ribbon::PDFRibbonBar* ribbon = frame_->GetRibbon(); ribbon && ribbon->IsEditTabSelected())
    RunCommand(CommandId::kEditMode);
}

bool ProgramStartup::IsPdfHandler() {
  const Common::FileAssociation association(Application::kMainWindowTitle, Application::kMainWindowTitle,
                                            Common::Settings::Keys::SettingsPath);
  return association.IsCurrentHandler();
}

void ProgramStartup::ShowAssociationDialog() {
  // Never over another box: a key meant for that one would answer this question.
  if (Platform::Ui::Modal::Depth() > 0) {
    if (associationWait_ == 0) {
      associationWait_ = Platform::Ui::GuiThread::AddIdleHandler([this] {
        if (Platform::Ui::Modal::Depth() > 0) return;
        Platform::Ui::GuiThread::RemoveIdleHandler(std::exchange(associationWait_, 0));
        ShowAssociationDialog();
      });
    }
    return;
  }
  Dialogs::AssociationDialog dialog(
      [](const Common::Aidwarden::PreviewerSwitcherContext& request) {
        AidwardenProxyLib::PreviewersSwitcherProxy::Instance().Switch(request);
      },
      frame_ ? &frame_->Window() : nullptr);
  dialog.DoModal();
}

int ProgramStartup::RestoreAndShowMainWindow() {
  int show = 0;
  if (frame_) frame_->RestoreWindowPlacement(show);
  return show;
}

void ProgramStartup::ShowGraphicsFailureMessage() {
  std::wstring text = Common::LocalizationManager::Instance().GetString(L"IDS_GPU_GRAPHICS_ERROR");
  // Tables without the text still say what happened.
  if (text.empty()) text = kGraphicsFallbackText.text;
  // Drawing is in software on this platform by design: the normal case goes to the log, and no
  // box holds up the start.
  std::fprintf(stderr, "%s: %s\n", Common::WideToUtf8(kGraphicsCaption).c_str(), Common::WideToUtf8(text).c_str());
}

Command::FramePort* ProgramStartup::GetMainFrame() { return frame_.get(); }

bool ProgramStartup::IsHiddenMode() const { return hiddenMode_; }

void ProgramStartup::CreateNewDocument() {
  const auto program = Platform::ExecutablePath();
  if (!fileOpen_) return;
  fileOpen_->CreateNewDocument(program ? program->parent_path() : std::filesystem::path());
  PostOpenUpdates();
}

void ProgramStartup::CreateFromTemplate() {
  if (!fileOpen_) return RefuseDocuments(L"");
  Dialogs::FormTemplateWizard wizard([]() -> std::optional<std::filesystem::path> {
    const Common::FilterBuilder::DescriptionMap types{
        {0, Dialogs::DialogText(L"IDF_ALL_SUPPORTED", L"All Supported Formats")},
        {64, Dialogs::DialogText(L"IDF_PNG", L"PNG image")},
        {128, Dialogs::DialogText(L"IDF_JPEG", L"JPEG image")},
        {256, Dialogs::DialogText(L"IDF_GIF", L"GIF image")},
        {512, Dialogs::DialogText(L"IDF_BITMAP", L"Bitmap image")},
    };
    Dialogs::OpenFileDialog dialog(types);
    if (dialog.DoModal() != Platform::Ui::DialogResult::Ok || dialog.IsLink()) return std::nullopt;
    return Platform::ToPath(dialog.GetPathName());
  });
  if (wizard.DoModal() != Platform::Ui::DialogResult::Ok) return;
  if (!wizard.UsesTemplate()) return CreateNewDocument();
  const int index = wizard.GetTemplateIndex();
  if (index < 0 || index >= static_cast<int>(std::size(Dialogs::FormTemplateWizard::kTemplateNames))) return;
  Documents::FormTemplateAnswers answers;
  answers.companyName = wizard.GetCompanyName();
  answers.logoPath = wizard.GetLogoPath();
  answers.address = wizard.GetAddress();
  answers.city = wizard.GetCity();
  answers.state = wizard.GetState();
  answers.zip = wizard.GetZip();
  answers.country = wizard.GetCountry();
  answers.phone = wizard.GetPhone();
  answers.fax = wizard.GetFax();
  answers.website = wizard.GetWebsite();
  answers.conferenceName = wizard.GetConferenceName();
  answers.conferenceDate = wizard.GetConferenceDate();
  answers.conferenceLocation = wizard.GetConferenceLocation();
  answers.addEmailButton = wizard.GetAddEmailButton();
  answers.returnEmail = wizard.GetReturnEmail();
  answers.addPrintButton = wizard.GetAddPrintButton();
  const auto program = Platform::ExecutablePath();
  fileOpen_->CreateNewForm(program ? program->parent_path() : std::filesystem::path(),
                           Dialogs::FormTemplateWizard::kTemplateNames[index], answers);
  PostOpenUpdates();
}

Command::PageSetupPreferences ProgramStartup::GetDefaultPageSize() const {
  const Application* application = Application::GetApplication();
  return application ? application->GetDefaultPageSize() : Command::PageSetupPreferences{};
}

void ProgramStartup::PrintSetup() { Printing::PrintSetupDialog::Run(Dialogs::SkinDialog::MainWindow()); }

bool ProgramStartup::ClipboardHasPastableData() const { return Tools::HasClipboardContent(); }

void ProgramStartup::SetDefaultPageSize(const Command::PageSetupPreferences& settings) {
  if (Application* application = Application::GetApplication()) application->SetDefaultPageSize(settings);
}

bool ProgramStartup::IsWordAvailable() const {
  return Converter::Import::IsOfficeSuiteModuleInstalled(Converter::Import::OfficeSuiteModule::Writer);
}

bool ProgramStartup::IsExcelAvailable() const {
  return Converter::Import::IsOfficeSuiteModuleInstalled(Converter::Import::OfficeSuiteModule::Calc);
}

bool ProgramStartup::IsPowerPointAvailable() const {
  return Converter::Import::IsOfficeSuiteModuleInstalled(Converter::Import::OfficeSuiteModule::Impress);
}

std::optional<std::wstring> ProgramStartup::AskWebAddress() {
  Dialogs::OpenFileFromWebDialog dialog(Dialogs::SkinDialog::MainWindow());
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return std::nullopt;
  return dialog.Address();
}

bool ProgramStartup::OpenFileFromWeb(const std::wstring& address) {
  if (!fileOpen_) return false;
  if (!fileOpen_->openFromWeb(address)) return false;
  PostOpenUpdates();
  return true;
}

bool ProgramStartup::OpenWithDialog(const Command::FileFilterMap&) {
  const auto controller = fileOpen_ ? fileOpen_->ChooseAndOpen() : nullptr;
  NoteOpened(controller);
  const bool opened = controller != nullptr;
  // The commands follow the document that is now active.
  if (opened) PostOpenUpdates();
  return opened;
}

bool ProgramStartup::OpenPath(const std::filesystem::path& path) {
  const bool opened = fileOpen_ && fileOpen_->LoadDocument(path) != nullptr;
  if (opened) PostOpenUpdates();
  return opened;
}

bool ProgramStartup::OpenAsTemporary(const std::filesystem::path& path, const std::wstring& title) {
  std::shared_ptr<Documents::DocumentController> controller;
  try {
    controller = fileOpen_ ? fileOpen_->Open(path, title, true, true) : nullptr;
  } catch (const std::exception& error) {
    Message::ShowTextNarrow(error.what());
  }
  if (!controller) return false;
  temporaryFiles_[controller.get()] = path;
  PostOpenUpdates();
  return true;
}

bool ProgramStartup::OpenAs(const std::filesystem::path& path, const std::wstring& title) {
  bool opened = false;
  try {
    opened = fileOpen_ && fileOpen_->Open(path, title, true, false) != nullptr;
  } catch (const std::runtime_error&) {
    return false;
  }
  if (opened) PostOpenUpdates();
  return opened;
}

std::wstring ProgramStartup::NextDocumentName(const std::wstring& base, bool commit) {
  return fileOpen_ ? fileOpen_->NumberedTitle(base, commit) : base + L" 1";
}

std::wstring ProgramStartup::GetString(std::string_view key) {
  return Common::LocalizationManager::Instance().GetString(std::wstring(key.begin(), key.end()));
}

std::wstring ProgramStartup::LoadStringById(int id) {
  return Common::LocalizationManager::Instance().LoadStringById(id);
}

void ProgramStartup::RunModal(Command::PermissionDialog& notice) {
  Dialogs::PermissionNoticeDialog dialog(notice, Dialogs::SkinDialog::MainWindow());
  dialog.DoModal();
}

void ProgramStartup::RefuseDocuments(const std::wstring& detail) {
  std::wstring text = kNoDocumentsMessage.text;
  if (!detail.empty()) text += L"\n\n" + detail;
  messages_.ShowMessage(text, Application::kMainWindowTitle,
                        Platform::Ui::MessageBoxType::Ok | Platform::Ui::MessageBoxType::IconInformation);
}

}  // namespace App
