/*
 * Converts a list of files to PDF on a worker thread. The GUI side collects rows and settings;
 * Start copies what the batch needs, and StartConversionThread runs RunBatch on it. For each file
 * GetTargetPath settles the output name, then ConvertOneFile works in a temporary folder and
 * copies the finished PDF to its place. Progress, cancellation and completion are announced as
 * events. The callbacks in prompts_ are optional and are tested before each call.
 */
#include "main/dialogs/convert/batch_dialog.h"

#include <algorithm>
#include <cwctype>
#include <system_error>

#include "common/files/file_extension.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace fs = std::filesystem;

namespace {

// Only the last extension is replaced: "a.b.docx" becomes "a.b.pdf".
fs::path WithPdfExtension(fs::path path) { return path.replace_extension(".pdf"); }

}  // namespace

BatchDialog::BatchDialog(BatchPrompts prompts, fs::path temporaryFolder)
    : prompts_(std::move(prompts)), temporary_(std::move(temporaryFolder)) {}

// The worker uses this object's members, so it has to end before they are destroyed. The flag is
// set directly, which fires no event during destruction. RunBatch looks at it between files, so
// this waits for the file in progress.
BatchDialog::~BatchDialog() {
  cancelled_ = true;
  Join();
}

// Derives the control states from saveTo, rows_ and specificFolder_, so it has to run after a
// change to any of them.
void BatchDialog::UpdateControls() {
  if (saveTo != SpecificFolder) {
    folderEnabled = false;
    // Only the shown text is cleared; specificFolder_ is kept and reappears when the choice is
    // switched back.
    folderText.clear();
  } else {
    // The stored folder is fetched when first needed, and again on later updates as long as none
    // is known.
    if (specificFolder_.empty() && prompts_.loadFolder) specificFolder_ = prompts_.loadFolder();
    folderEnabled = true;
    folderText = specificFolder_;
  }
  // With one row and SpecificFolder chosen, Start stays disabled until a folder is set; the other
  // choices need only the row.
  startEnabled = !rows_.empty() && !(saveTo == SpecificFolder && specificFolder_.empty());
  browseEnabled = saveTo == SpecificFolder;
  moveEnabled = rows_.size() > 1;
  removeEnabled = !rows_.empty();
}

void BatchDialog::AddFiles() {
  if (prompts_.openFiles) {
    // The filter only offers kinds of files, so the paths that come back are still checked one by
    // one.
    for (const fs::path& path : prompts_.openFiles(BuildFileFilter()))
      if (IsSupportedFile(path)) AddFileRow(path);
  }
  UpdateControls();
}

// Adds the supported files of a folder and its subfolders. A folder that cannot be opened yields
// no files and is reported like an empty one, with false as the result.
bool BatchDialog::AddFolder(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  // Folders that cannot be listed are passed over.
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // An error from this test does not end the walk: increment resets `error` before the loop
    // condition reads it.
    if (it->is_regular_file(error) && IsSupportedFile(it->path())) found.push_back(it->path());
  }
  if (found.empty()) {
    if (prompts_.ask)
      prompts_.ask(DialogText(L"IDS_FOLDER_EMPTY", L"The folder does not contain supported files"), {Message::Id::Ok},
                   Message::Icon::Information);
  }
  for (const fs::path& path : found) AddFileRow(path);
  UpdateControls();
  return !found.empty();
}

void BatchDialog::ChooseFolder() {
  const fs::path folder = prompts_.browseFolder ? prompts_.browseFolder({}) : fs::path();
  if (!folder.empty()) AddFolder(folder);
}

void BatchDialog::RemoveSelected() {
  ConvertDialog::RemoveSelected();
  UpdateControls();
}

void BatchDialog::RemoveAll() {
  ConvertDialog::RemoveAll();
  UpdateControls();
}

void BatchDialog::OnSaveToChanged(int choice) {
  // A value outside the range leaves the current choice standing. The test relies on the choices
  // being numbered without gaps.
  if (choice >= AskWhenCreating && choice <= SameFolder) saveTo = choice;
  UpdateControls();
}

void BatchDialog::BrowseFolder() {
  const fs::path folder = prompts_.browseFolder
                              ? prompts_.browseFolder(DialogText(L"IDS_CHOOSE_FOLDER", L"Please, choose the folder..."))
                              : fs::path();
  // An empty path, as when there is no browse callback, keeps the folder chosen before.
  if (!folder.empty()) {
    specificFolder_ = Platform::FromPath(folder);
    if (prompts_.saveFolder) prompts_.saveFolder(specificFolder_);
  }
  UpdateControls();
}

// Takes a snapshot for the worker, so that later changes to the rows or the check box do not reach
// a running batch. It starts no thread and has to come before StartConversionThread.
bool BatchDialog::Start() {
  inputFiles_.clear();
  for (const Row& row : rows_) inputFiles_.push_back(row.path);
  openAfter_ = openAfterChecked;
  return true;
}

// Office formats depend on what officeInstalled answers, and without that callback they are
// unsupported. The older extensions ask for generation 0, while the newer ones accept either 1 or
// 2. The formats in kAlways need no Office.
bool BatchDialog::IsSupportedFile(const fs::path& path) const {
  const std::wstring extension = Common::LowerExtension(path);
  const auto office = [this](int app, int generation) {
    return prompts_.officeInstalled && prompts_.officeInstalled(app, generation);
  };
  if (extension == L".doc") return office(1, 0);
  if (extension == L".docx") return office(1, 1) || office(1, 2);
  if (extension == L".xls") return office(2, 0);
  if (extension == L".xlsx") return office(2, 1) || office(2, 2);
  if (extension == L".ppt") return office(3, 0);
  if (extension == L".pptx") return office(3, 1) || office(3, 2);
  static const wchar_t* const kAlways[] = {L".txt", L".jpg", L".jpeg", L".bmp", L".gif", L".png", L".cbr", L".cbz"};
  return std::find(std::begin(kAlways), std::end(kAlways), extension) != std::end(kAlways);
}

std::map<unsigned, std::wstring> BatchDialog::BuildFileFilter() const {
  const auto office = [this](int app) { return prompts_.officeInstalled && prompts_.officeInstalled(app, 0); };
  // The map is ordered by key, so key 0, all supported formats, comes first whichever Office kinds
  // are added below.
  std::map<unsigned, std::wstring> kinds = {
      {0, DialogText(L"IDF_ALL_SUPPORTED", L"All Supported Formats")},
      {2048, DialogText(L"IDF_TEXT", L"Text Files")},
      {512, DialogText(L"IDF_BITMAP", L"Bitmap image")},
      {128, DialogText(L"IDF_JPEG", L"JPEG image")},
      {256, DialogText(L"IDF_GIF", L"GIF image")},
      {64, DialogText(L"IDF_PNG", L"PNG image")},
      {8192, DialogText(L"IDF_COMICBOOK", L"ComicBook Files")},
  };
  if (office(1)) kinds[4] = DialogText(L"IDF_MSW", L"MS Word Document");
  if (office(2)) kinds[8] = DialogText(L"IDF_MSE", L"MS Excel Workbook");
  if (office(3)) kinds[16] = DialogText(L"IDF_MSPP", L"MS Power Point Presentation");
  return kinds;
}

bool BatchDialog::StartConversionThread() {
  // A finished thread stays joinable until it is joined, so a second batch needs Join first.
  if (worker_.joinable()) return false;
  worker_ = std::jthread([this] { RunBatch(); });
  return true;
}

// Blocks until the batch has ended. The worker must not call it, since a thread cannot join
// itself.
void BatchDialog::Join() {
  if (worker_.joinable()) worker_.join();
}

// producedFiles_ is filled by the worker without a lock, so call this only after Join.
void BatchDialog::OpenConvertedFiles(const std::function<void(const fs::path&)>& open) const {
  if (!openAfter_ || !open) return;
  for (const fs::path& path : producedFiles_) open(path);
}

std::wstring BatchDialog::GetText() const {
  std::lock_guard lock(textLock_);
  return text_;
}

void BatchDialog::SetProgressText(std::wstring text) {
  {
    // The lock is released before the event fires, because an observer may answer it with GetText,
    // which takes the same lock.
    std::lock_guard lock(textLock_);
    text_ = std::move(text);
  }
  ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
}

// Only the first call returns true and fires the event. The file being converted is not
// interrupted; RunBatch stops before the next one.
bool BatchDialog::Cancel() {
  if (cancelled_.exchange(true)) return false;
  ObserverGUI::Future::Fire({this, PropertyCancelled});
  return true;
}

// True for Yes, or for OK on a box with one button. Without an ask callback the answer is false,
// which ends the retry loops in ConvertOneFile.
bool BatchDialog::Ask(const std::wstring& text, unsigned iconKind, bool yesNo) {
  if (!prompts_.ask) return false;
  const std::vector<int> buttons =
      yesNo ? std::vector<int>{Message::Id::Yes, Message::Id::No} : std::vector<int>{Message::Id::Ok};
  return prompts_.ask(text, buttons, iconKind) == (yesNo ? Message::Id::Yes : Message::Id::Ok);
}

void BatchDialog::RunBatch() {
  producedFiles_.clear();
  float percent = 0.0f;
  for (const fs::path& source : inputFiles_) {
    if (IsCancelled()) break;
    SetProgressText(Platform::FromPath(source.filename()) + L" ");
    const fs::path target = GetTargetPath(source);
    if (!target.empty() && ConvertOneFile(source, target)) producedFiles_.push_back(target);
    // A skipped file moves the bar as well.
    percent += 100.0f / static_cast<float>(inputFiles_.size());
    // Four files give 25, 50, 75 and 100; with three, the first step shows 33 because fractions
    // are cut off. The clamp keeps rounding in the running sum from passing 100.
    progress_ = std::clamp(static_cast<int>(percent), 0, 100);
    ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
  }
  // Work copies go after a cancel as after the last file.
  RemoveTemporaryFolders();
  // Set after the cleanup and before the event, so an observer of PropertyDone finds the batch
  // finished. A cancelled batch gets here too.
  done_ = true;
  ObserverGUI::Future::Fire({this, PropertyDone});
}

// Returns where the PDF goes, or an empty path to skip the file. For "a/report.docx",
// SpecificFolder gives "report.pdf" in that folder and SameFolder gives "a/report.pdf". The
// question about replacing is put only for such derived names, not for one picked through savePdf.
fs::path BatchDialog::GetTargetPath(const fs::path& source) {
  const std::wstring proposed = Platform::FromPath(source.stem()) + L".pdf";
  const auto chooseAnother = [this, &source]() -> fs::path {
    return prompts_.savePdf ? prompts_.savePdf(Platform::FromPath(source.stem())) : fs::path();
  };
  fs::path target;
  std::error_code error;
  switch (saveTo) {
    case AskWhenCreating: target = prompts_.savePdf ? prompts_.savePdf(proposed) : fs::path(); break;
    case SpecificFolder: target = Platform::ToPath(specificFolder_) / WithPdfExtension(source.filename()); break;
    default: target = WithPdfExtension(source); break;
  }
  if (saveTo != AskWhenCreating && !target.empty() && fs::exists(target, error)) {
    const std::wstring question =
        Platform::FromPath(target) + L" " +
        DialogText(L"ID_ALREADY_EXISTS_REPLACE", L"already exists. Do you want to replace it?");
    if (!Ask(question, Message::Icon::Warning, true)) target = chooseAnother();
  }
  // A missing target is not an error for exists. This skips a file whose target's state could not
  // be determined.
  if (error) return {};
  // Each newly chosen name is tested again; the loop ends with a name not in use or an empty path.
  while (!target.empty() && prompts_.inUse && prompts_.inUse(target)) {
    Ask(DialogText(L"IDS_DEST_FILE_LOCKED", L"Destination file is locked. Do you want to specify another file name?"),
        Message::Icon::Warning, false);
    target = chooseAnother();
  }
  return target;
}

bool BatchDialog::ConvertOneFile(const fs::path& source, const fs::path& target) {
  const std::wstring extension = Common::LowerExtension(source);
  if (extension.empty()) return false;
  // A folder of its own per file: the work copy and the PDF made from it.
  std::error_code error;
  const fs::path folder = temporary_ / Platform::ToPath(Common::NewUniqueName());
  fs::create_directories(folder, error);
  if (error) return false;
  const fs::path pdf = folder / target.filename();
  // replace_extension changes its object in place, hence the copy of `pdf`. A target "report.pdf"
  // from a .docx source gives the work copy "report.docx" beside it.
  const fs::path work = fs::path(pdf).replace_extension(Platform::ToPath(extension));
  if (!fs::copy_file(source, work, fs::copy_options::overwrite_existing, error) || error) {
    // The folder is not yet in temporaryFolders_, so it has to be removed here.
    fs::remove_all(folder, error);
    return false;
  }
  // Registered before converting, so every later return leaves the folder to
  // RemoveTemporaryFolders.
  temporaryFolders_.push_back(folder);

  while (!prompts_.convert || !prompts_.convert(work, pdf)) {
    if (!Ask(DialogText(L"ID_BATCHDLG_CONVERTION_ERROR", L"Conversion Error. Do you want to try again?"),
             Message::Icon::Warning, true))
      return false;
  }
  // The result takes the target's place whole: the old file or the complete new one, never a part.
  while (Platform::CopyFileOver(pdf, target) != Platform::Error::Success) {
    // A retry repeats only the copy, as the converted PDF is still in the work folder.
    if (!Ask(DialogText(L"ID_BATCHDLG_ACCESS_DENIED",
                        L"You can not access the target folder. Do you want to try again?"),
             Message::Icon::Warning, true))
      return false;
  }
  return true;
}

void BatchDialog::RemoveTemporaryFolders() {
  for (const fs::path& folder : temporaryFolders_) {
    std::error_code ignored;
    // A folder that cannot be removed does not keep the others from being removed.
    fs::remove_all(folder, ignored);
  }
  temporaryFolders_.clear();
}

}  // namespace Dialogs
