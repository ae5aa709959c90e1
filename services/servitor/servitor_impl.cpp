#include "services/servitor/servitor_impl.h"

#include <algorithm>
#include <cwctype>
#include <system_error>

#include "common/conversion/event_names.h"
#include "common/dll/mapi_dll.h"
#include "common/files/file_tests.h"
#include "common/product_name.h"
#include "common/text_conversion.h"
#include "platform/child_process.h"
#include "platform/named_event.h"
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
  std::lock_guard lock(jobsLock_);
  jobs_.emplace_back([this, context, psFile, module] { ProcessJob(context, psFile, module); });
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
      ~EndActions() {
        if (!succeeded) SignalFailure(context.ConversionId);
        DeletePsFile(context.PsFile);
      }
    } end{context};
    try {
      std::wstring name = settings.OutputFile;
      CleanOutputName(name);
      if (name.empty()) name = kDefaultName;
      context.ConversionSetts.OutputFile = name;

      const std::wstring output = GetOutputPath(context);
      if (output.empty()) {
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
      ResaveInWorkspace(output);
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
  if (context.ConversionSetts.ChooseFile) {
    for (;;) {
      if (!AskOutputFile(name)) return {};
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
    std::error_code ignored;
    std::filesystem::create_directory(request.folder, ignored);
    request.fileName = Platform::FromPath(proposal);
  }
  if (request.fileName.size() > kMaxProposal) request.fileName.clear();
  const auto result = Platform::Ui::GuiThread::Send([&request] { return Platform::Ui::Modal::FileDialog(request); });
  if (!result.accepted || result.paths.empty()) {
    name.clear();
    return false;
  }
  std::wstring chosen = Platform::FromPath(result.paths.front());
  std::wstring extension = Platform::FromPath(result.paths.front().extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  if (extension != L".pdf") chosen += L".pdf";
  name = chosen;
  return true;
}

void ServitorImpl::MakeDefaultOutputPath(std::wstring& name) {
  const std::filesystem::path fileName =
      name.empty() ? Platform::ToPath(kDefaultName) : Platform::ToPath(WithPdfExtension(name)).filename();
  const std::filesystem::path folder = GetDefaultOutputFolder();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directory(folder, error);
    if (error) throw std::filesystem::filesystem_error("cannot create the output folder", folder, error);
  }
  name = Platform::FromPath(folder / fileName);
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
