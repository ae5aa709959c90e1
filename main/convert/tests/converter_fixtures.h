#pragma once
// What the conversion tests drive: documents written for the test and opened with the real page
// support, a port that answers from a script, and a converter that records the driver's calls.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "main/convert/base_converter.h"
#include "main/convert/conversion_port.h"
#include "testing/drawing_services.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"

namespace ConverterFixtures {

// A file of 400 x 400 pages, each drawing its content with Helvetica as /F1 and a 1 x 1 grey
// image XObject as /Im0; `extraCatalog` goes into the catalog (page labels, for example).
inline std::filesystem::path WritePages(const std::filesystem::path& path, const std::vector<std::string>& contents,
                                        const std::string& extraCatalog = {}) {
  KeloTest::PdfBuilder pdf;
  const int count = static_cast<int>(contents.size());
  const int image = 4 + 2 * count;
  std::string kids;
  for (int i = 0; i < count; ++i) kids += std::to_string(4 + 2 * i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R " + extraCatalog + " >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  pdf.AddObject(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (int i = 0; i < count; ++i) {
    pdf.AddObject(4 + 2 * i,
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Resources << /Font << /F1 3 0 R "
                  ">> /XObject << /Im0 " +
                      std::to_string(image) + " 0 R >> >> /Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
    pdf.AddStream(5 + 2 * i, "", contents[static_cast<std::size_t>(i)]);
  }
  pdf.AddStream(image, "/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray",
                "\x80");
  pdf.AddXrefSection("/Size " + std::to_string(image + 1) + " /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

// With `colontitles` the document has a header/footer manager.
inline std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path, bool colontitles = false) {
  Core::DocumentServices services = KeloTest::DrawingServices();
  if (colontitles) services.createColontitles = Core::CoreColontitleMng::Factory();
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  document->Load(path);
  return document;
}

// Answers every question with the next scripted answer (No when the script is used up) and keeps
// what was shown.
class ScriptedPort : public Converter::ConversionPort {
 public:
  // Forgets what was shown and asked, with `script` as the answers to come.
  void Restart(std::vector<int> script) {
    std::lock_guard lock(mutex_);
    answers = std::move(script);
    shown.clear(), asked.clear(), askedButtons.clear(), icons.clear();
  }

  void ShowMessage(const std::wstring& text, unsigned iconKind, std::stop_token) override {
    std::lock_guard lock(mutex_);
    shown.push_back(text);
    icons.push_back(iconKind);
  }
  int Ask(const std::wstring& text, const std::vector<int>& buttons, unsigned iconKind, std::stop_token) override {
    std::lock_guard lock(mutex_);
    asked.push_back(text);
    askedButtons = buttons;
    icons.push_back(iconKind);
    if (answers.empty()) return kNo;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }

  std::vector<int> answers;
  std::vector<std::wstring> shown, asked;
  std::vector<int> askedButtons;
  std::vector<unsigned> icons;

 private:
  std::mutex mutex_;
};

// Records the driver's calls as words ("begin", "convert 3", "end keep") and lets a test act in
// each step.
class RecordingConverter : public Converter::BaseConverter {
 public:
  using Converter::BaseConverter::BaseConverter;
  ~RecordingConverter() override { Join(); }

  bool beginAnswer = true;
  bool askOnEnd = true;
  // Called in ConvertPage with the page index; may report progress, cancel or raise.
  std::function<void(RecordingConverter&, Converter::PageData&)> onConvert;
  std::function<void(RecordingConverter&)> onBegin, onEnd;

  std::vector<std::string> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // What the page data held: (page index, element count) per converted page.
  std::vector<std::pair<int, std::size_t>> pages;
  // Whether the page was loaded while it was converted.
  std::vector<bool> loadedWhileConverted;

  using Converter::BaseConverter::SetExtractionProgress;
  using Converter::BaseConverter::SetLoadProgress;
  using Converter::BaseConverter::SetProgress;

 protected:
  bool BeginConversion() override {
    Record("begin");
    if (onBegin) onBegin(*this);
    return beginAnswer;
  }
  void ConvertPage(Converter::PageData& data) override {
    Record("convert " + std::to_string(data.pageIndex));
    pages.emplace_back(data.pageIndex, data.elements.size());
    loadedWhileConverted.push_back(data.page->IsLoaded());
    if (onConvert) onConvert(*this, data);
  }
  void EndConversion() override {
    if (onEnd) onEnd(*this);
    Record(std::string("end ") + (ConfirmSaveAfterCancel(askOnEnd) ? "keep" : "drop"));
  }

 private:
  void Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

}  // namespace ConverterFixtures
