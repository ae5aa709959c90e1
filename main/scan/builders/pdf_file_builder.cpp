#include "main/scan/builders/pdf_file_builder.h"

#include <system_error>

#include "common/process/session.h"
#include "common/product_name.h"
#include "core/content/images/core_image.h"
#include "core/content/images/xobject_image.h"
#include "core/document/document/document.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/objects/write/save_context.h"
#include "core/page/copy/first_page_image.h"
#include "core/page/render/insert_page_context.h"
#include "main/scan/builders/scanned_image.h"
#include "main/scan/wizard/scan_data.h"
#include "main/scan/wizard/scan_host.h"

namespace Scanner {

namespace fs = std::filesystem;

namespace {

class QuietDocument : public Core::Document {
 public:
  QuietDocument() : Core::Document(Core::EngineServices()) {}

 protected:
  // A protected file opens when its user password is empty, as the program's documents do.
  bool RequestPassword() override {
    if (!IsEncrypted()) return true;
    const auto handler = GetPDFFile().GetSecurityHandler();
    return !handler || handler->AuthenticateUser(L"");
  }
};

// The page's side in inches: the given one, else the image's at its resolution (72 dpi without).
float Side(float given, int pixels, int dpi) {
  if (given > 0.0f) return given;
  return static_cast<float>(pixels) / static_cast<float>(dpi >= 1 ? dpi : 72);
}

// With "Optimize" the job's saves use the optimised-save settings; the settings' switches are
// as they were before once the save is over.
class ScanOptimizedSave {
 public:
  explicit ScanOptimizedSave(bool optimize) : optimize_(optimize) {
    if (!optimize_) return;
    Core::OptimizedSaveManager& settings = Core::OptimizedSaveManager::Instance();
    active_ = settings.Active;
    images_ = settings.ImageSettings.Enabled;
    metadata_ = settings.MetadataSettings.Enabled;
    settings.EnableAll();
  }
  ~ScanOptimizedSave() {
    if (!optimize_) return;
    Core::OptimizedSaveManager& settings = Core::OptimizedSaveManager::Instance();
    settings.Active = active_;
    settings.ImageSettings.Enabled = images_;
    settings.MetadataSettings.Enabled = metadata_;
  }
  ScanOptimizedSave(const ScanOptimizedSave&) = delete;
  ScanOptimizedSave& operator=(const ScanOptimizedSave&) = delete;

 private:
  bool optimize_;
  bool active_ = false;
  bool images_ = false;
  bool metadata_ = false;
};

}  // namespace

PDFFileBuilder::PDFFileBuilder(ScanData& scanData, ScanHost& host)
    : BaseFileBuilder(scanData, host), authorInfo{Common::GetCurrentUserName(), Common::kProductNameW, {}} {}

PDFFileBuilder::~PDFFileBuilder() {
  for (const fs::path& path : tempPDFs) {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
}

std::unique_ptr<Core::Document> PDFFileBuilder::NewDocument() { return std::make_unique<QuietDocument>(); }

fs::path PDFFileBuilder::MakePagePdf(const std::shared_ptr<Core::Image>& image, int xDpi, int yDpi) {
  try {
    auto document = NewDocument();
    if (!document->Load(host->EmptyTemplatePath())) return {};
    // The page takes its size from the image's resolution: a chosen paper size becomes the
    // resolution that stretches the image over it.
    const bool noResolution = xDpi < 1 || yDpi < 1;
    const bool noSize = scanData->pageWidth <= 0.0f && scanData->pageHeight <= 0.0f;
    if (!(noResolution && noSize)) {
      const float width = Side(scanData->pageWidth, image->GetWidth(), xDpi);
      const float height = Side(scanData->pageHeight, image->GetHeight(), yDpi);
      image->SetResolution(static_cast<float>(image->GetWidth()) / width,
                           static_cast<float>(image->GetHeight()) / height);
    }
    // Stored in the mode it was scanned in and without loss; only an optimised save the user
    // asked for encodes it otherwise.
    Core::FillFirstPageWithXObject(*document, std::make_shared<Core::XObjectImage>(image, Core::FilterCode::Flate));
    document->SetAuthorInfo(authorInfo);
    const fs::path path = host->TemporaryFolder() / (Core::PDFCore::MakeTempFileName("pdf").filename());
    Core::SaveContext context;
    const ScanOptimizedSave optimized(scanData->optimize);
    if (document->Save(path, false, context) != 0) {
      std::error_code ignored;
      fs::remove(path, ignored);
      return {};
    }
    return path;
  } catch (...) {
    Core::LogCaught("main/scan", "the scanned pages' document was not saved");
    return {};
  }
}

void PDFFileBuilder::AddPage(const std::shared_ptr<Core::Image>& image, int xDpi, int yDpi) {
  if (scanData->recognize) {
    const fs::path path = host->TemporaryFolder() / (Core::PDFCore::MakeTempFileName("pdf").filename());
    if (xDpi > 0 && yDpi > 0) image->SetResolution(static_cast<float>(xDpi), static_cast<float>(yDpi));
    std::error_code error;
    if (host->RecognizeImageToFile(image, path) && fs::is_regular_file(path, error)) {
      tempPDFs.push_back(path);
      return;
    }
    // No searchable page was made: the page is kept as the scanned image, not lost.
    fs::remove(path, error);
  }
  tempPDFs.push_back(MakePagePdf(image, xDpi, yDpi));
}

bool PDFFileBuilder::AddBitmaps(const std::vector<Twain::BitmapAndInfo>& bitmaps) {
  int pages = 0;
  for (const Twain::BitmapAndInfo& entry : bitmaps) {
    if (entry.bitmap == nullptr) continue;
    // Colour and grey pages are whitened; line art stays as scanned.
    const std::shared_ptr<Core::Image> image =
        ScannedImage(*entry.bitmap, scanData->colorMode != Twain::ScannerInfo::BlackAndWhite);
    if (!image) continue;
    AddPage(image, entry.xDpi, entry.yDpi);
    ++pages;
  }
  return pages > 0;
}

bool PDFFileBuilder::AddImageFiles(const std::vector<Twain::ImagePathAndInfo>& files) {
  int pages = 0;
  for (const Twain::ImagePathAndInfo& entry : files) {
    std::shared_ptr<Core::Image> image;
    try {
      image = Core::Image::LoadFromFile(entry.path);
    } catch (...) {
      Core::LogCaught("main/scan", "a scanned image file did not load");
    }
    if (image) {
      AddPage(image, entry.xDpi, entry.yDpi);
      ++pages;
    }
    std::error_code ignored;
    fs::remove(entry.path, ignored);
  }
  return pages > 0;
}

bool PDFFileBuilder::AppendFile(Core::Document& target, const fs::path& file) {
  auto source = NewDocument();
  if (file.empty() || !source->Load(file)) return false;
  std::vector<int> pages(static_cast<std::size_t>(source->GetPageCount()));
  for (std::size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int>(i);
  Core::InsertPageContext context(-1);
  return target.InsertPages(*source, target.GetPageCount() - 1, pages, context);
}

bool PDFFileBuilder::InsertAndSave(Core::Document& target, const fs::path& path, const std::vector<fs::path>& files) {
  try {
    bool inserted = true;
    for (const fs::path& file : files) inserted = AppendFile(target, file) && inserted;
    target.SetAuthorInfo(authorInfo);
    Core::SaveContext context;
    const ScanOptimizedSave optimized(scanData->optimize);
    return target.Save(path, false, context) == 0 && inserted;
  } catch (...) {
    Core::LogCaught("main/scan", "the scanned pages were not added to the document");
    return false;
  }
}

bool PDFFileBuilder::MergeIntoFirst() {
  if (tempPDFs.size() < 2) return true;
  auto first = NewDocument();
  if (tempPDFs.front().empty() || !first->Load(tempPDFs.front())) return false;
  return InsertAndSave(*first, tempPDFs.front(), {tempPDFs.begin() + 1, tempPDFs.end()});
}

}  // namespace Scanner
