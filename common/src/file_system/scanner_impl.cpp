#include "file_system/scanner_impl.h"

#include <stdexcept>

#include "common/text_conversion.h"
#include "platform/thread_priority.h"
#include "platform/wide_path.h"

namespace Common::FileSystem {

namespace fs = std::filesystem;

namespace {

// One POSIX-extended alternative per mask: regular-expression characters stand for themselves,
// "*" for any run of characters and "?" for none or one.
std::wstring MaskPattern(const std::vector<std::wstring>& masks) {
  std::wstring pattern;
  for (const std::wstring& mask : masks) {
    if (!pattern.empty()) pattern += L'|';
    for (const wchar_t c : mask) {
      switch (c) {
        case L'*': pattern += L".*"; break;
        case L'?': pattern += L".?"; break;
        case L'\\': pattern += L"\\\\"; break;
        case L'.':
        case L'[':
        case L'{':
        case L'(':
        case L')':
        case L'+':
        case L'|':
        case L'^':
        case L'$':
          pattern += L'\\';
          pattern += c;
          break;
        default: pattern += c;
      }
    }
  }
  return pattern;
}

}  // namespace

Scanner::ScannerImpl::~ScannerImpl() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    stop_ = true;
  }
  changed_.notify_all();
  JoinScanThread();
}

void Scanner::ScannerImpl::Start(std::vector<std::wstring> folders, std::vector<std::wstring> excluded,
                                 std::vector<std::wstring> masks) {
  if (folders.empty()) throw std::invalid_argument("Paths < 1");
  if (masks.empty()) throw std::invalid_argument("FileMask < 1");
  std::lock_guard threads(threadMutex_);
  {
    std::lock_guard lock(mutex_);
    if (running_) throw std::logic_error("The scanner is running");
    running_ = true;
    stopping_ = completing_ = noMoreWork_ = false;
    queue_.clear();
    busy_ = 0;
    found_.clear();
  }
  // The thread of the last search has ended its work; collect it.
  if (scanThread_.joinable()) {
    if (scanThread_.get_id() == std::this_thread::get_id()) {
      scanThread_.detach();
    } else {
      scanThread_.join();
    }
  }
  stop_ = false;
  mask_.assign(MaskPattern(masks), boost::regex::extended | boost::regex::icase | boost::regex::no_except);
  excluded_.clear();
  for (const std::wstring& folder : excluded) {
    std::error_code error;
    if (fs::is_directory(Platform::ToPath(folder), error)) excluded_.push_back(Platform::ToPath(folder));
  }
  std::vector<fs::path> paths;
  for (const std::wstring& folder : folders) paths.push_back(Platform::ToPath(folder));
  scanThread_ = std::thread(&ScannerImpl::Run, this, std::move(paths));
}

void Scanner::ScannerImpl::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Nothing runs, another Stop is under way, or the search is ending on its own.
    if (!running_ || stopping_ || completing_) return;
    stopping_ = true;
    stop_ = true;
  }
  changed_.notify_all();
  JoinScanThread();
  // Not running from here on, so that a listener told "finished" may start the next search.
  {
    std::lock_guard lock(mutex_);
    running_ = false;
    stopping_ = false;
  }
  stateChanged_(State::Stopped);
  stateChanged_(State::Finished);
}

void Scanner::ScannerImpl::GetFoundFiles(std::vector<std::wstring>& files) const {
  std::lock_guard lock(mutex_);
  files = found_;
}

boost::signals2::connection Scanner::ScannerImpl::Connect(const std::function<void(State::Enumeration)>& callback) {
  return stateChanged_.connect(callback);
}

void Scanner::ScannerImpl::JoinScanThread() {
  std::lock_guard threads(threadMutex_);
  // A listener on the scanning thread cannot wait for its own thread.
  if (scanThread_.joinable() && scanThread_.get_id() != std::this_thread::get_id()) scanThread_.join();
}

void Scanner::ScannerImpl::Run(std::vector<fs::path> folders) {
  stateChanged_(State::Started);
  {
    std::lock_guard lock(mutex_);
    for (fs::path& folder : folders) queue_.push_back(std::move(folder));
  }
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < kWorkerCount; ++i) workers.emplace_back(&ScannerImpl::Work, this);
  bool completed = false;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stop_ || (queue_.empty() && busy_ == 0); });
    noMoreWork_ = true;
    completing_ = completed = !stopping_;
  }
  changed_.notify_all();
  for (std::thread& worker : workers) worker.join();
  // A stopped search is ended by Stop, which tells the listeners.
  if (!completed) return;
  {
    std::lock_guard lock(mutex_);
    running_ = false;
    completing_ = false;
  }
  stateChanged_(State::Completed);
  stateChanged_(State::Finished);
}

void Scanner::ScannerImpl::Work() {
  Platform::SetLowestThreadPriority();
  for (;;) {
    fs::path folder;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stop_ || noMoreWork_ || !queue_.empty(); });
      if (stop_ || queue_.empty()) return;
      folder = std::move(queue_.front());
      queue_.pop_front();
      ++busy_;
    }
    std::vector<std::wstring> found;
    Walk(folder, found);
    {
      std::lock_guard lock(mutex_);
      found_.insert(found_.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
      --busy_;
    }
    changed_.notify_all();
  }
}

// Depth first, each folder's entries in the order the file system lists them. A folder that cannot
// be opened or read is left and the walk goes on.
void Scanner::ScannerImpl::Walk(const fs::path& folder, std::vector<std::wstring>& found) {
  std::error_code error;
  std::vector<fs::directory_iterator> open;
  fs::directory_iterator first(folder, error);
  if (error) return;
  open.push_back(std::move(first));
  while (!open.empty() && !stop_) {
    fs::directory_iterator& current = open.back();
    if (current == fs::directory_iterator()) {
      open.pop_back();
      continue;
    }
    const fs::directory_entry entry = *current;
    current.increment(error);
    if (error) current = fs::directory_iterator();

    // Links are never followed; one to a file counts as that file.
    std::error_code typeError;
    const bool link = entry.is_symlink(typeError);
    const bool directory = entry.is_directory(typeError) && !typeError;
    if (directory) {
      if (link || IsExcluded(entry.path()) || HandOut(entry.path())) continue;
      fs::directory_iterator inside(entry.path(), error);
      if (!error) open.push_back(std::move(inside));
    } else if (!entry.path().empty() && MatchesMask(entry.path())) {
      found.push_back(Platform::FromPath(entry.path()));
    }
  }
}

bool Scanner::ScannerImpl::IsExcluded(const fs::path& folder) const {
  for (const fs::path& excluded : excluded_) {
    std::error_code error;
    if (fs::equivalent(folder, excluded, error) && !error) return true;
  }
  return false;
}

bool Scanner::ScannerImpl::MatchesMask(const fs::path& file) const {
  if (mask_.status() != 0) return false;
  try {
    return boost::regex_match(Platform::FromPath(file.filename()), mask_);
  } catch (const std::runtime_error&) {
    // A pattern too costly for this name.
    return false;
  }
}

bool Scanner::ScannerImpl::HandOut(const fs::path& folder) {
  {
    std::lock_guard lock(mutex_);
    if (stop_ || !queue_.empty() || busy_ >= kWorkerCount) return false;
  }
  // An empty folder is not worth a hand-over.
  std::error_code error;
  if (fs::directory_iterator(folder, error) == fs::directory_iterator() || error) return false;
  {
    std::lock_guard lock(mutex_);
    if (stop_ || noMoreWork_ || !queue_.empty() || busy_ >= kWorkerCount) return false;
    queue_.push_back(folder);
  }
  changed_.notify_all();
  return true;
}

}  // namespace Common::FileSystem
