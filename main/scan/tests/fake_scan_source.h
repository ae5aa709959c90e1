#pragma once
// A scanner in code for the wizard and the manager: the listed sources are the test's, and an
// acquisition hands out the test's pages at the first turn.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/scan/wizard/scan_host.h"
#include "main/scan/wizard/scan_source.h"

namespace KeloTest {

struct FakeScanSource : Scanner::ScanSource {
  void Init(WindowHandle, const std::string&, const std::string&, const std::string&, const std::string&) override {}
  const std::vector<Twain::ScannerInfo>& GetScannerInfoStore() override { return scanners; }
  bool OpenDSourceManager() override { return true; }
  bool SetCurrentSource(const std::string& name) override {
    for (const Twain::ScannerInfo& info : scanners)
      if (info.name == name) return true;
    return false;
  }
  bool OpenDSource() override {
    if (opensLeft == 0) return false;
    if (opensLeft > 0) --opensLeft;
    return open = true;
  }
  bool UseDuplex() override { return true; }
  void SetColorMode(Twain::ScannerInfo::ColorMode) override {}
  void SetPaparSize(float, float) override {}
  bool SetDPI(int) override { return true; }
  void SwitchToFileTransferMode() override {}
  void SetResultBMPPath(const std::string&) override {}
  bool Enable(bool) override { return true; }
  bool ProcessMessage(const void*, WindowHandle) override {
    if (complete) return false;
    complete = true;
    return true;
  }
  bool IsDSourceOpen() const override { return open; }
  bool IsComplite() const override { return complete; }
  bool IsCanceled() const override { return false; }
  void Reset() override { complete = false; }
  const std::vector<Twain::BitmapAndInfo>& GetBitmapStore() const override { return bitmaps; }
  const std::vector<Twain::ImagePathAndInfo>& GetImagePathStore() const override { return files; }
  void CloseAll() override { open = false; }

  std::vector<Twain::ScannerInfo> scanners;
  std::vector<Twain::BitmapAndInfo> bitmaps;
  std::vector<Twain::ImagePathAndInfo> files;
  bool open = false;
  bool complete = false;
  int opensLeft = -1;  // how often the source still opens; -1 always
};

// A host that answers nothing and records the messages.
struct QuietScanHost : Scanner::ScanHost {
  void EnableOwner(bool enabled) override { ownerEnabled = enabled; }
  void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
  bool AskYesNo(const std::wstring& text) override {
    messages.push_back(text);
    return yesAnswers-- > 0;
  }
  int AskButtons(const std::wstring& text, const std::vector<std::pair<std::wstring, int>>&) override {
    messages.push_back(text);
    return buttonAnswer;
  }
  bool ChooseSaveFile(std::filesystem::path&, const std::wstring&, const std::wstring&) override { return false; }
  bool ChooseOpenFile(std::filesystem::path& path, const std::wstring&, const std::wstring&) override {
    if (openChoice.empty()) return false;
    path = openChoice;
    return true;
  }
  bool RecognizeImageToFile(const std::shared_ptr<Core::Image>& image, const std::filesystem::path& output) override {
    ++recognitions;
    return recognizer && recognizer(image, output);
  }
  std::wstring Text(const std::wstring&, const std::wstring& fallback) override { return fallback; }
  void OpenAsNew(const std::filesystem::path& path, const std::wstring&, bool) override { opened.push_back(path); }
  void OpenFile(const std::filesystem::path& path) override { opened.push_back(path); }
  bool IsOpenInWorkspace(const std::filesystem::path&) override { return false; }
  bool OpenDocumentAllowsInsert(const std::filesystem::path&) override { return false; }
  bool AppendToOpenDocument(const std::filesystem::path&, Core::Document&) override { return false; }
  void ShowFiles(const std::filesystem::path& path) override { shown.push_back(path); }
  std::filesystem::path TemporaryFolder() override { return temporary; }
  std::filesystem::path EmptyTemplatePath() override { return templatePath; }

  bool ownerEnabled = true;
  int buttonAnswer = 0;
  int yesAnswers = 0;
  std::filesystem::path openChoice;
  int recognitions = 0;
  std::function<bool(const std::shared_ptr<Core::Image>&, const std::filesystem::path&)> recognizer;
  std::vector<std::wstring> messages;
  std::vector<std::filesystem::path> opened;
  std::vector<std::filesystem::path> shown;
  std::filesystem::path temporary;
  std::filesystem::path templatePath;
};

// A flatbed of 8.5 x 14 inches with every colour mode, the given resolutions and file transfer.
inline Twain::ScannerInfo FlatbedInfo(const std::string& name = "bed") {
  Twain::ScannerInfo info;
  info.name = name;
  info.colorModes = {Twain::ScannerInfo::BlackAndWhite, Twain::ScannerInfo::Grayscale, Twain::ScannerInfo::Color};
  info.physicalWidth = 8.5f;
  info.physicalHeight = 14.0f;
  info.paperSizes = {L"Letter", L"Legal", L"A4"};
  info.dpis = {75, 150, 300, 600, 700, 1200};
  info.currentDpi = 150;
  info.fileTransfer = true;
  return info;
}

}  // namespace KeloTest
