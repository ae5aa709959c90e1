#include "common/file_system/scanner.h"

#include "file_system/scanner_impl.h"

namespace Common::FileSystem {

Scanner::Scanner() : impl_(std::make_unique<ScannerImpl>()) {}

Scanner::~Scanner() = default;

void Scanner::Start(std::vector<std::wstring> folders, std::vector<std::wstring> excluded,
                    std::vector<std::wstring> masks) {
  impl_->Start(std::move(folders), std::move(excluded), std::move(masks));
}

void Scanner::Stop() { impl_->Stop(); }

void Scanner::GetFoundFiles(std::vector<std::wstring>& files) const { impl_->GetFoundFiles(files); }

boost::signals2::connection Scanner::ConnectStateChanged(const std::function<void(State::Enumeration)>& callback) {
  return impl_->Connect(callback);
}

}  // namespace Common::FileSystem
