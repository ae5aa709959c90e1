#pragma once
// Unpacking a whole archive into a folder step by step, so that the caller can show progress.
// Entries whose names would leave the folder are skipped, as are damaged ones (no file of theirs
// appears).

#include <memory>
#include <string>

class IUnpackProcess {
 public:
  IUnpackProcess() = default;
  IUnpackProcess(const IUnpackProcess&) = default;
  IUnpackProcess& operator=(const IUnpackProcess&) = default;

  virtual void Next() = 0;
  // 0 to 100.
  virtual int Progress() = 0;
  virtual bool IsDone() = 0;

 protected:
  ~IUnpackProcess() = default;
};

namespace Zip {

class UnZipProcess : public IUnpackProcess {
 public:
  // Raises Zip::CantOpenFile when the archive cannot be opened.
  UnZipProcess(const std::wstring& archive, const std::wstring& folder);
  ~UnZipProcess();
  UnZipProcess(const UnZipProcess&) = delete;
  UnZipProcess& operator=(const UnZipProcess&) = delete;

  void Next() override;
  // 100 for an archive without entries.
  int Progress() override;
  bool IsDone() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Zip
