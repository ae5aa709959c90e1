#include "services/servitor/servitor_impl.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <system_error>

#include "common/conversion/event_names.h"
#include "common/dll/mapi_dll.h"
#include "common/files/file_tests.h"
#include "common/product_name.h"
#include "common/text_conversion.h"
#include "platform/child_process.h"
#include "platform/file_lock.h"
#include "platform/named_event.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/user_folders.h"
#include "platform/wide_path.h"

namespace Servitor {
namespace {

constexpr wchar_t kDefaultName[] = L"Output.pdf";
constexpr auto kDialogTitleText = Common::JoinText(L"Set output file name for ", Common::kProductNameW);
constexpr auto& kDialogTitle = kDialogTitleText.text;
// The longest name the save dialog proposes; a longer one is proposed empty.
constexpr std::size_t kMaxProposal = 4096;

void SetEvent(const std::wstring& name) {
  Platform::ErrorCode error = Platform::Error::Success;
  if (auto event = Platform::NamedEvent::Open(Common::WideToUtf8(name), error)) event->Set();
}

std::wstring WithPdfExtension(const std::wstring& name) {
  if (name.empty()) return name;
  std::filesystem::path path = Platform::ToPath(name);
  path.replace_extension(".pdf");
  return Platform::FromPath(path);
}

}  // namespace

ServitorImpl::ServitorImpl(std::filesystem::path programFolder, std::unique_ptr<SystemTrayIcon> trayIcon)
    : programFolder_(std::move(programFolder)), trayIcon_(std::move(trayIcon)) {}

ServitorImpl::~ServitorImpl() {
  JoinJobs();
  std::lock_guard lock(mailLock_);
  if (mailThread_ && mailThread_->joinable()) mailThread_->join();
}

void ServitorImpl::StartJob(const Common::Conversion::ConversionContext& context, const std::wstring& psFile,
                            ServitorModule* module) {
  // Held shared for the job's time: the conversion service hands over no file held so.
  Platform::ErrorCode error = Platform::Error::Success;
  std::shared_ptr<Platform::FileLock> held = Platform::FileLock::Acquire(
      Platform::ToPath(context.PsFile.empty() ? psFile : context.PsFile), Platform::FileLock::Kind::Shared, error);
  std::lock_guard lock(jobsLock_);
  jobs_.emplace_back([this, context, psFile, module, held] { ProcessJob(context, psFile, module); });
}

void ServitorImpl::RequestStop() {
  stopping_ = true;
  // One dialog after another, the innermost first: each ends once its loop has control again.
  struct CancelDialogs {
    void operator()() const {
      if (Platform::Ui::Modal::CancelInnermost()) Platform::Ui::GuiThread::Post(CancelDialogs{});
    }
  };
  Platform::Ui::GuiThread::Post(CancelDialogs{});
}

void ServitorImpl::JoinJobs() {
  std::vector<std::thread> jobs;
  {
    std::lock_guard lock(jobsLock_);
    jobs.swap(jobs_);
  }
  for (auto& job : jobs) job.join();
}

void ServitorImpl::ProcessJob(Common::Conversion::ConversionContext context, std::wstring psFile,
                              ServitorModule* module) {
  const ServitorModule::LockHolder held(module);
  const auto& settings = context.ConversionSetts;
  bool failedEarly = false;
  {
    // Run on every way out: the failure event unless the job succeeded, then the spool file goes.
    struct EndActions {
      const Common::Conversion::ConversionContext& context;
      bool succeeded = false;
      bool keepPsFile = false;
      ~EndActions() {
        if (!succeeded) SignalFailure(context.ConversionId);
        if (!keepPsFile) DeletePsFile(context.PsFile);
      }
    } end{context};
    try {
      std::wstring name = settings.OutputFile;
      CleanOutputName(name);
      if (name.empty()) name = kDefaultName;
      context.ConversionSetts.OutputFile = name;

      const std::wstring output = GetOutputPath(context);
      if (output.empty()) {
        // Not the user's cancel: the engine ends, and its next start converts the job.
        if (stopping_) {
          end.keepPsFile = true;
          return;
        }
        if (settings.ShowBaloon) NotifyCanceled(output);
        return;
      }
      if (settings.ShowBaloon) NotifyStarted(output);
      {
        std::lock_guard converting(conversion_);
        if (!converter_.Convert(Platform::ToPath(psFile), Platform::ToPath(output), settings.Title)) {
          if (settings.ShowBaloon) NotifyFailed(output);
          return;
        }
      }
      KeepPrivate(output);
      ResaveInWorkspace(output);
      KeepPrivate(output);
      if (settings.SendMailAfterConvert) StartMail(module, output);
      if (settings.ShowBaloon) NotifyFinished(output);
      if (settings.ShowResultingPDF) OpenResult(output);
      SignalSuccess(context.ConversionId);
      end.succeeded = true;
    } catch (const std::exception&) {
      // A file-system error, or any other (no documents folder, no memory, no dialog): the job
      // fails as a whole.
      failedEarly = true;
    }
  }
  if (failedEarly && settings.ShowBaloon) NotifyFailed(context.ConversionSetts.OutputFile);
}

std::wstring ServitorImpl::GetOutputPath(Common::Conversion::ConversionContext& context) {
  std::wstring name = context.ConversionSetts.OutputFile;
  // Without a display no dialog can be shown: the print is kept in the default folder, beside
  // what is there, and the notification says where.
  if (context.ConversionSetts.ChooseFile && !Platform::Ui::Application::Exists()) {
    MakeDefaultOutputPath(name);
    return FreeName(name);
  }
  if (context.ConversionSetts.ChooseFile) {
    for (;;) {
      if (stopping_ || !AskOutputFile(name)) return {};
      if (Common::GetFileUseState(name) != Common::FileUseState::Locked) return name;
      NotifyLocked(name);
    }
  }
  if (Platform::ToPath(name).is_absolute()) return name;
  MakeDefaultOutputPath(name);
  return name;
}

bool ServitorImpl::AskOutputFile(std::wstring& name) {
  const std::filesystem::path proposal = Platform::ToPath(WithPdfExtension(name));
  Platform::Ui::FileDialogRequest request;
  request.save = true;
  request.title = kDialogTitle;
  request.filters = {{L"Portable Document Format", L"*.pdf"}};
  request.filterIndex = 0;
  if (proposal.is_absolute()) {
    request.folder = proposal.parent_path();
    request.fileName = Platform::FromPath(proposal.filename());
  } else {
    // Made for the dialog as for a job without one: the dialog would otherwise open in the folder
    // above it, and the first print of a new user would land outside the output folder.
    request.folder = GetDefaultOutputFolder();
    try {
      MakeDefaultOutputFolder(request.folder);
    } catch (const std::filesystem::filesystem_error&) {
      // The dialog opens in the nearest folder there is.
    }
    request.fileName = Platform::FromPath(proposal);
  }
  if (request.fileName.size() > kMaxProposal) request.fileName.clear();
  // The question is asked of the file that is written, with its ".pdf".
  request.acceptName = [](const std::filesystem::path& path, int) { return AskReplace(ChosenPdf(path)); };
  const auto result = Platform::Ui::GuiThread::Send([this, &request] {
    // A dialog asked for while the engine ends is never shown.
    return stopping_ ? Platform::Ui::FileDialogResult{} : Platform::Ui::Modal::FileDialog(request);
  });
  if (!result.accepted || result.paths.empty()) {
    name.clear();
    return false;
  }
  name = Platform::FromPath(ChosenPdf(result.paths.front()));
  return true;
}

std::filesystem::path ServitorImpl::ChosenPdf(const std::filesystem::path& chosen) {
  std::wstring extension = Platform::FromPath(chosen.extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  if (extension == L".pdf") return chosen;
  std::filesystem::path withPdf = chosen;
  withPdf += ".pdf";
  return withPdf;
}

bool ServitorImpl::AskReplace(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error) && !error) return true;
  Platform::Ui::MessageBoxRequest question;
  question.caption = Common::kProductNameW;
  question.text = Platform::FromPath(path.filename()) + L" already exists.\nDo you want to replace it?";
  question.type = Platform::Ui::MessageBoxType::YesNo | Platform::Ui::MessageBoxType::IconWarning |
                  Platform::Ui::MessageBoxType::DefaultButton2;
  return Platform::Ui::Modal::MessageBox(question) == Platform::Ui::DialogResult::Yes;
}

void ServitorImpl::MakeDefaultOutputPath(std::wstring& name) {
  const std::filesystem::path fileName =
      name.empty() ? Platform::ToPath(kDefaultName) : Platform::ToPath(WithPdfExtension(name)).filename();
  const std::filesystem::path folder = GetDefaultOutputFolder();
  MakeDefaultOutputFolder(folder);
  name = Platform::FromPath(folder / fileName);
}

std::wstring ServitorImpl::FreeName(const std::wstring& path) {
  const std::filesystem::path wanted = Platform::ToPath(path);
  std::error_code error;
  if (!std::filesystem::exists(wanted, error)) return path;
  for (int number = 2;; ++number) {
    std::filesystem::path next = wanted;
    next.replace_filename(wanted.stem().string() + " (" + std::to_string(number) + ")" + wanted.extension().string());
    if (!std::filesystem::exists(next, error)) return Platform::FromPath(next);
  }
}

void ServitorImpl::MakeDefaultOutputFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return;
  // Made 0700 from the start, never open to others for a moment.
  if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    throw std::filesystem::filesystem_error("cannot create the output folder", folder,
                                            std::error_code(errno, std::generic_category()));
  }
}

void ServitorImpl::KeepPrivate(const std::wstring& path) {
  std::error_code ignored;
  std::filesystem::permissions(Platform::ToPath(path),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ignored);
}

std::filesystem::path ServitorImpl::GetDefaultOutputFolder() {
  const std::filesystem::path documents = Platform::GetDocumentsFolder();
  if (documents.empty()) {
    throw std::filesystem::filesystem_error("the user's documents folder is unknown",
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  }
  return documents / Common::kProductFilesFolder.text;
}

void ServitorImpl::CleanOutputName(std::wstring& name) {
  if (Platform::ToPath(name).is_absolute()) return;
  std::erase_if(name, [](wchar_t c) { return std::wstring_view(L"/\\:*?\"<>|").find(c) != std::wstring_view::npos; });
  // Blanks and dots in front make names that vanish or hide, and only dots name folders; blanks at
  // the end vanish.
  const std::size_t first = name.find_first_not_of(L" .");
  const std::size_t end = name.find_last_not_of(L' ');
  name = first == std::wstring::npos ? std::wstring() : name.substr(first, end - first + 1);
}

void ServitorImpl::NotifyStarted(const std::wstring& path) { trayIcon_->ShowBalloon(path + L" conversion started."); }

void ServitorImpl::NotifyFinished(const std::wstring& path) {
  trayIcon_->ShowBalloon(L"Converting is finished.\n Resulting file is available by the following path: " + path);
}

void ServitorImpl::NotifyFailed(const std::wstring& path) {
  trayIcon_->ShowBalloon(path.empty() ? L"Conversion failed!" : path + L" conversion failed!");
}

void ServitorImpl::NotifyCanceled(const std::wstring& path) {
  trayIcon_->ShowBalloon(path.empty() ? L"Conversion canceled!" : path + L" conversion canceled!");
}

void ServitorImpl::NotifyLocked(const std::wstring& path) {
  trayIcon_->ShowBalloon(path.empty() ? L"File is locked. Please choose another file location or file name."
                                      : path + L" is locked. Please choose another file location or file name.");
}

void ServitorImpl::SignalSuccess(const std::wstring& conversionId) {
  SetEvent(Common::Conversion::GetSuccessEventName(conversionId));
}

void ServitorImpl::SignalFailure(const std::wstring& conversionId) {
  SetEvent(Common::Conversion::GetFailEventName(conversionId));
}

void ServitorImpl::DeletePsFile(const std::wstring& path) {
  const std::filesystem::path file = Platform::ToPath(path);
  if (!file.is_absolute()) return;
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

void ServitorImpl::StartMail(ServitorModule* module, const std::wstring& path) {
  std::lock_guard lock(mailLock_);
  // One hand-over at a time: the next waits until the user closed the previous compose window.
  if (mailThread_ && mailThread_->joinable()) mailThread_->join();
  mailThread_ = std::make_shared<std::thread>(&ServitorImpl::SendMailThread, module, path);
}

void ServitorImpl::SendMailThread(ServitorModule* module, std::wstring path) {
  if (path.empty()) return;
  const ServitorModule::LockHolder held(module);
  const Common::MAPIDll mail;
  if (!mail.IsAvailable()) return;
  mail.SendMail({}, {}, {}, "", "", {Platform::ToPath(path)});
}

void ServitorImpl::ResaveInWorkspace(const std::wstring& path) const {
  // The workspace program loads the PDF, saves it in place and ends; its answer is not needed.
  Platform::RunProgram(WorkspaceProgram(), {Common::WideToUtf8(path), "-cc"}, programFolder_);
}

void ServitorImpl::OpenResult(const std::wstring& path) const {
  Platform::ChildProcess open;
  open.Start(WorkspaceProgram(), {Common::WideToUtf8(path)}, programFolder_);
}

}  // namespace Servitor
