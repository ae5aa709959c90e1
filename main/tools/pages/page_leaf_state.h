#pragma once
// What a page object says of its content: its /Contents and /Resources. A page written back into
// the file and unloaded is given its earlier or later content again by putting these back, with
// nothing read, parsed or written: the streams they name stay in the file's objects.

#include <memory>

namespace Core {
class CPDF_Dictionary;
class PDFObject;
class PdfPage;
}  // namespace Core

namespace Tools {

class PageLeafState {
 public:
  explicit PageLeafState(const Core::PdfPage& leaf);
  PageLeafState(PageLeafState&&) noexcept;
  PageLeafState& operator=(PageLeafState&&) noexcept;
  ~PageLeafState();

  // Whether the page object says what it said when this was taken.
  bool IsOn(const Core::PdfPage& leaf) const;
  // Sets both entries back and stores the page object in the file.
  void PutOn(Core::PdfPage& leaf) const;
  bool HasResources() const { return resources_ != nullptr; }

 private:
  std::unique_ptr<Core::PDFObject> contents_;
  std::unique_ptr<Core::CPDF_Dictionary> resources_;
};

}  // namespace Tools
