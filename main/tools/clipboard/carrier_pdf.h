#pragma once
// A one-page PDF file that carries copied objects by value through the clipboard, so that they
// stay valid after their document, or the program that copied them, is gone. The carrier reads
// from a private temporary file of its own, removed with it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Core {
class Document;
class Page;
}  // namespace Core

namespace Tools {

class CarrierPdf {
 public:
  // A carrier of one empty 612 x 792 page; null when it cannot be made.
  static std::unique_ptr<CarrierPdf> MakeBlank();
  // The carrier the bytes hold; null when they do not read as a file with a page.
  static std::unique_ptr<CarrierPdf> Read(const std::string& bytes);
  ~CarrierPdf();
  CarrierPdf(const CarrierPdf&) = delete;
  CarrierPdf& operator=(const CarrierPdf&) = delete;

  Core::Document& GetDocument() { return *document_; }
  // The first page, its annotations loaded.
  Core::Page& GetPage() { return *page_; }
  // The carrier saved, as bytes; none when the save fails.
  std::optional<std::string> Write();

 private:
  CarrierPdf();
  bool Load(const std::string& bytes);

  std::filesystem::path path_;
  std::unique_ptr<Core::Document> document_;
  Core::Page* page_ = nullptr;
};

}  // namespace Tools
