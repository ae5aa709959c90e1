#pragma once
// One scan-to-document job, from the wizard's OK to the last page handed to the builder: opens,
// sets up and enables the scanner, takes its images batch by batch on the GUI thread (the
// frame's timer calls ProcessMessage), asks whether to scan more, and lets the builder finish and
// open its result. The owner window is disabled while the scanner works and always enabled again.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/command/command_ids.h"
#include "main/scan/builders/base_file_builder.h"
#include "main/scan/wizard/scan_data.h"
#include "main/scan/wizard/scan_source.h"

namespace Scanner {

class ScanHost;

class CreateFromScannerManager {
 public:
  using SourceFactory = std::function<std::unique_ptr<ScanSource>()>;

  // Without a factory the scanning library is the source.
  CreateFromScannerManager(ScanSource::WindowHandle ownerWindow, ScanHost& host, SourceFactory sources = {});
  ~CreateFromScannerManager();

  // A new job: new settings and a new source, given the program's identity.
  void InitTwain();
  const std::vector<Twain::ScannerInfo>& GetScannerInfoStore();
  void CreateImageFileBuilder();
  void CreateNewPDFFileBuilder();
  void CreateExistPDFFileBuilder();
  // Whether pages may be added to the PDF at the path; tells the user when not.
  bool CheckExistingDocument(std::wstring& path);
  void DisableOwner();
  void StartAcquisition();
  // The acquisition's next step: true when the source took one.
  bool ProcessMessage(const void* message);
  void FinishTransfer();
  bool AskContinue();
  void EndAcquisition(bool failed);
  void ShowScanningError();

  const std::shared_ptr<ScanData>& GetScanData() const { return scanData; }
  const std::shared_ptr<BaseFileBuilder>& GetBuilder() const { return builder; }
  bool IsScanning() const { return scanning_; }

  // The period of the acquisition's timer on the GUI thread's timer service.
  static constexpr unsigned kAcquisitionPeriod = 50;

 private:
  void RemoveTransferFiles();
  // The locked-file question, then the open-file dialog; false when the user declines.
  bool AskForOtherFileName(std::wstring& path);
  // While a job runs, the GUI thread's timer hands the source its turns (nothing else reaches
  // the library, so no window call runs on the scanning thread); no timer without a service.
  void StartTimer();
  void StopTimer();

  std::shared_ptr<ScanData> scanData;
  std::shared_ptr<BaseFileBuilder> builder;
  std::shared_ptr<ScanSource> bridge;
  ScanSource::WindowHandle ownerWindow;
  bool busy = false;
  ScanHost& host_;
  SourceFactory sources_;
  bool scanning_ = false;
  // The last batch's cancel, read before the source is closed.
  bool canceled_ = false;
  bool timerRunning_ = false;
};

}  // namespace Scanner
