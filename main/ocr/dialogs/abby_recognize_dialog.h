#pragma once
// Where every recognition the user starts begins: it fills the run's settings, checks the pages
// for images and asks when it is worth it, makes the controller and runs it under the modal
// progress window, then opens the result. It has no window of its own; the windows it shows come
// through its port. GUI thread only.
// The recognition engine underneath is Tesseract (platform/ocr); the ABBY name is kept.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main/ocr/dialogs/recognize_dialog_interfaces.h"
#include "main/ocr/dialogs/recognize_dialog_ui.h"
#include "main/ocr/dialogs/recognize_settings.h"

namespace OCR {

class ABBYRecognizeDialog;

// Each interface's entry point reaches its flow in the dialog.
template <class Dialog>
class RecognizeDialogBase : public IRecognizeDialog {
 public:
  void Recognize(const std::shared_ptr<Core::Image>& image) override {
    static_cast<Dialog*>(this)->RecognizeSingleImage(image);
  }
};
template <class Dialog>
class RecognizeDialogWithBlockSelectionBase : public IRecognizeDialogWithBlockSelection {
 public:
  void Recognize(const std::shared_ptr<Core::Image>& image) override {
    static_cast<Dialog*>(this)->RecognizeWithBlockSelection(image);
  }
};
template <class Dialog>
class RecognizeDialogWithPageRangeSelectionBase : public IRecognizeDialogWithPageRangeSelection {
 public:
  void Recognize(Core::Document* document) override { static_cast<Dialog*>(this)->RecognizePageRange(document); }
  void SetCurrentPage(int page) override { currentPage_ = page; }

 protected:
  int currentPage_ = 0;
};
template <class Dialog>
class RecognizeDialogAllPageBase : public IRecognizeDialogAllPage {
 public:
  bool Recognize(Core::Document* document) override { return static_cast<Dialog*>(this)->RecognizeAll(document); }
};
template <class Dialog>
class RecognizeBatchDialogBase : public IRecognizeBatchDialog {
 public:
  void Recognize() override { static_cast<Dialog*>(this)->RecognizeBatch(); }
};
template <class Dialog>
class RecognizeImageFileDialogBase : public IRecognizeImageFileDialog {
 public:
  void Recognize() override { static_cast<Dialog*>(this)->RecognizeImageFile(); }
};

class ABBYRecognizeDialog : public RecognizeDialogBase<ABBYRecognizeDialog>,
                            public RecognizeDialogWithBlockSelectionBase<ABBYRecognizeDialog>,
                            public RecognizeDialogWithPageRangeSelectionBase<ABBYRecognizeDialog>,
                            public RecognizeBatchDialogBase<ABBYRecognizeDialog>,
                            public RecognizeDialogAllPageBase<ABBYRecognizeDialog>,
                            public RecognizeImageFileDialogBase<ABBYRecognizeDialog> {
 public:
  ABBYRecognizeDialog(Platform::Ui::Window* parent, RecognizeDialogUi ui);
  ABBYRecognizeDialog(const ABBYRecognizeDialog&) = delete;
  ABBYRecognizeDialog& operator=(const ABBYRecognizeDialog&) = delete;

  void RecognizeSingleImage(const std::shared_ptr<Core::Image>& image);
  void RecognizeWithBlockSelection(const std::shared_ptr<Core::Image>& image);
  void RecognizePageRange(Core::Document* document);
  bool RecognizeAll(Core::Document* document);
  void RecognizeBatch();
  void RecognizeImageFile();
  // One scanned page into the given PDF, which is not opened.
  void RecognizeImageToFile(const std::shared_ptr<Core::Image>& image, const std::filesystem::path& output);

  // Asks about the images the pages hold; false when there are none or the user cancelled.
  bool CheckPages(Core::Document& document, const std::vector<int>& pages);
  bool CheckAllPages(Core::Document& document);
  // False, after a message naming the file, when the document holds no images.
  bool CheckBatchDocument(Core::Document& document, const std::wstring& fileName);
  bool RecognizePages(Core::Document& document, const std::vector<int>& pages);
  bool RecognizeAllPages(Core::Document& document);
  // Whether the run was cancelled; nothing for an empty list.
  bool RecognizeImages(const std::vector<std::shared_ptr<Core::Image>>& images);

  const RecognizeSettings& Settings() const { return settings_; }

 private:
  // Every single-document flow: a temporary result opened as a new document.
  void BeginSingleDocument();
  void EndSingleDocument();
  // ChooseOutputPath, but for the flow's own temporary file.
  bool ChooseTarget();

  RecognizeSettings settings_;
  RecognizeDialogUi ui_;
  std::wstring ownTemporary_;
};

// Whether recognition can run: the engine is installed.
bool IsRecognitionAvailable();

// The factories of the commands: empty when the engine is not available.
std::shared_ptr<IRecognizeDialog> CreateRecognizeDialog(Platform::Ui::Window* parent, RecognizeDialogUi ui);
std::shared_ptr<IRecognizeDialogWithBlockSelection> CreateRecognizeDialogWithBlockSelection(
    Platform::Ui::Window* parent, RecognizeDialogUi ui);
std::shared_ptr<IRecognizeDialogWithPageRangeSelection> CreateRecognizeDialogWithPageRangeSelection(
    Platform::Ui::Window* parent, RecognizeDialogUi ui);
std::shared_ptr<IRecognizeDialogAllPage> CreateRecognizeDialogAllPage(Platform::Ui::Window* parent,
                                                                      RecognizeDialogUi ui);
std::shared_ptr<IRecognizeBatchDialog> CreateRecognizeBatchDialog(Platform::Ui::Window* parent, RecognizeDialogUi ui);
std::shared_ptr<IRecognizeImageFileDialog> CreateRecognizeImageFileDialog(Platform::Ui::Window* parent,
                                                                          RecognizeDialogUi ui);

}  // namespace OCR
