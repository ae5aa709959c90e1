#pragma once
// The text-recognition engine as the OCR adapter drives it: load, languages, one document of page
// images, recognition with progress and cancel, the searchable PDF (one page per image: the image
// with invisible text over it), and the layout blocks of one image for the block viewer. The
// adapter runs every step of a document on one thread; Load and the language questions may come
// from any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

// A block of the page layout, in pixels of the image (right and bottom exclusive).
struct OcrBlock {
  enum class Kind { kText, kImage, kTable, kLine, kOther };
  Kind kind = Kind::kOther;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// One page image: 8-bit grey (1 channel) or RGB (3 channels), rows top down without padding.
// With `regions`, only the text and table blocks among them are read (the blocks a user kept);
// the page still shows the whole image.
struct OcrImage {
  int width = 0;
  int height = 0;
  int channels = 1;
  std::vector<std::uint8_t> pixels;
  int dpiX = 300;
  int dpiY = 300;
  std::vector<OcrBlock> regions;
};

// Every failure of the engine; the kind tells the engine's own problems from missing data.
class OcrEngineError : public std::runtime_error {
 public:
  enum class Kind { kLibraryMissing, kEntryMissing, kLanguageMissing, kFailed };
  OcrEngineError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind GetKind() const { return kind_; }

 private:
  Kind kind_;
};

class OcrEngine {
 public:
  // Progress of the recognition of the whole document, in per cent.
  using Progress = std::function<void(unsigned)>;
  // Asked often during recognition (at least once per line of text); true stops it.
  using Cancel = std::function<bool()>;

  virtual ~OcrEngine() = default;

  // Opens the engine; nothing when it is open. Raises kLibraryMissing or kEntryMissing.
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // The engine's library is there (or open) and the language's data is there; the library is
  // not opened for the question.
  virtual bool IsInstalled(const std::string& language) = 0;
  // The codes of the installed recognition languages, sorted.
  virtual std::vector<std::string> Languages() const = 0;
  virtual bool HasLanguage(const std::string& language) const = 0;

  // A new, empty document recognised in `language` (empty: the engine's default); forgets the
  // previous one. Raises kLanguageMissing when the language's data is not installed.
  virtual void StartDocument(const std::string& language) = 0;
  virtual void AddImage(OcrImage image) = 0;
  // Recognises every image of the document, once per document (the engine may let go of each
  // image's pixels when it has taken them); false when `cancel` stopped it.
  virtual bool Recognize(const Progress& progress, const Cancel& cancel) = 0;
  // Writes the recognised document as PDF at `path`, replacing what is there only once it is
  // complete. Raises kFailed when there is nothing recognised to write or the file cannot be
  // written.
  virtual void WritePdf(const std::filesystem::path& path) = 0;
  // The layout of one image, without recognising its text.
  virtual std::vector<OcrBlock> LayoutBlocks(const OcrImage& image, const std::string& language) = 0;
};

// The engine over Tesseract's C API in the shared library at `library`, opened on Load, with its
// language data in `dataFolder`.
std::unique_ptr<OcrEngine> CreateTesseractEngine(const std::filesystem::path& library,
                                                 const std::filesystem::path& dataFolder);
// Where the system installs Tesseract's library and its language data.
std::filesystem::path SystemTesseractLibrary();
std::filesystem::path SystemTesseractData();

}  // namespace Platform
