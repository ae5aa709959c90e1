#pragma once
// The entry points through which the commands start a recognition; one object (the recognition
// dialog) serves all of them, and each may destroy it.

#include <memory>

namespace Core {
class Document;
class Image;
}  // namespace Core

namespace OCR {

// One image of a page.
class IRecognizeDialog {
 public:
  virtual void Recognize(const std::shared_ptr<Core::Image>& image) = 0;
  virtual ~IRecognizeDialog() = default;
};

// One image whose layout blocks the user corrects before the text is read.
class IRecognizeDialogWithBlockSelection {
 public:
  virtual void Recognize(const std::shared_ptr<Core::Image>& image) = 0;
  virtual ~IRecognizeDialogWithBlockSelection() = default;
};

// Pages of the document that the user chooses.
class IRecognizeDialogWithPageRangeSelection {
 public:
  virtual void Recognize(Core::Document* document) = 0;
  virtual ~IRecognizeDialogWithPageRangeSelection() = default;
  // The page (from 0) the range dialog offers as the current one.
  virtual void SetCurrentPage(int page) = 0;
};

// Every page of the document; true when recognition ran.
class IRecognizeDialogAllPage {
 public:
  virtual bool Recognize(Core::Document* document) = 0;
  virtual ~IRecognizeDialogAllPage() = default;
};

// PDF files the user lists.
class IRecognizeBatchDialog {
 public:
  virtual void Recognize() = 0;
  virtual ~IRecognizeBatchDialog() = default;
};

// An image file the user chooses.
class IRecognizeImageFileDialog {
 public:
  virtual void Recognize() = 0;
  virtual ~IRecognizeImageFileDialog() = default;
};

}  // namespace OCR
