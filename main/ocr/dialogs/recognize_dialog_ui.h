#pragma once
// The windows of the recognition dialog's flows: the message box, the modal progress window over
// a controller, the page-range, block-selection, file-list and image-file dialogs, and opening
// PDF files and images. The program fills it from its own windows; tests answer in code.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "main/ocr/dialogs/recognition_ui.h"
#include "main/ocr/engine/ocr_image_viewer.h"
#include "platform/ocr_engine.h"

namespace Core {
class Document;
class Image;
}  // namespace Core

namespace OCR {

class ABBYRecognizeBaseController;

struct RecognizeDialogUi {
  struct BatchChoice {
    std::vector<std::filesystem::path> files;
    // 1: into the output folder under the file's name; 2: beside the file, named with the
    // prefix; anything else: asked for each file.
    int outputMode = 0;
    std::filesystem::path outputFolder;
    bool openResult = false;
  };
  using Buttons = std::vector<std::pair<std::wstring, int>>;

  RecognitionUi recognition;
  // A message box titled with the product name, over the main window; the id of the button.
  std::function<int(const std::wstring& text, const Buttons& buttons, unsigned iconKind)> showMessage;
  // The modal progress window over the controller: `start` runs once the window exists; it
  // returns when the controller is done.
  std::function<void(ABBYRecognizeBaseController& controller, const std::function<void()>& start)> runProgress;
  // The page-range dialog; the chosen pages (from 0), nothing on Cancel.
  std::function<std::optional<std::vector<int>>(int pageCount, int currentPage)> choosePages;
  // The block-selection dialog: `exchange` runs each time the dialog exchanges its data (as it
  // opens, and again on Recognize), with the dialog that hosts the viewer; 1 to recognise, 2 on
  // Cancel.
  std::function<int(const std::function<void(IABBYOCRVisualDialog&)>& exchange)> selectBlocks;
  std::function<std::optional<BatchChoice>()> chooseBatch;
  std::function<std::optional<std::filesystem::path>()> chooseImageFile;
  // Raises what opening raises.
  std::function<std::unique_ptr<Core::Document>(const std::filesystem::path& path)> openPdf;
  // Null when the file is not an image it reads.
  std::function<std::shared_ptr<Core::Image>(const std::filesystem::path& path)> loadImage;
  // Ends annotation moves and the multi-selection of the active view before pages are changed.
  std::function<void()> clearTransforming;
};

}  // namespace OCR
