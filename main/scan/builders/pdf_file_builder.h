#pragma once
// The PDF builders' common part: every scanned image becomes a one-page temporary PDF, kept in
// scan order until the job ends; the builder deletes them when it goes.

#include <filesystem>
#include <memory>
#include <vector>

#include "core/document/info/document_author_info.h"
#include "main/scan/builders/base_file_builder.h"

namespace Core {
class Document;
class Image;
}  // namespace Core

namespace Scanner {

class PDFFileBuilder : public BaseFileBuilder {
 public:
  PDFFileBuilder(ScanData& scanData, ScanHost& host);
  ~PDFFileBuilder() override;

  bool AddImageFiles(const std::vector<Twain::ImagePathAndInfo>& files) override;
  bool AddBitmaps(const std::vector<Twain::BitmapAndInfo>& bitmaps) override;
  void AfterAcquisition() override {}
  std::wstring GetExtension() override { return L"pdf"; }

  const std::vector<std::filesystem::path>& TemporaryPdfs() const { return tempPDFs; }

  // A document with nobody to ask for a password: an encrypted file without an empty user
  // password does not load.
  static std::unique_ptr<Core::Document> NewDocument();

 protected:
  // The one-page PDF of the image, empty when the template does not load or the save fails.
  std::filesystem::path MakePagePdf(const std::shared_ptr<Core::Image>& image, int xDpi, int yDpi);
  // The files' pages after the target's last page, then the target saved to `path`.
  bool InsertAndSave(Core::Document& target, const std::filesystem::path& path,
                     const std::vector<std::filesystem::path>& files);
  // The rest of the temporary PDFs appended to the first.
  bool MergeIntoFirst();
  // Every page of the file after the target's last page.
  bool AppendFile(Core::Document& target, const std::filesystem::path& file);

  std::vector<std::filesystem::path> tempPDFs;
  Core::DocumentAuthorInfo authorInfo;

 private:
  void AddPage(const std::shared_ptr<Core::Image>& image, int xDpi, int yDpi);
};

}  // namespace Scanner
