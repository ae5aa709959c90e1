// The engine over Tesseract's C API, opened at run time: the library and its data are an add-in
// that most runs never use, and a machine without them still runs the program.

#include <tesseract/capi.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/ocr_engine.h"
#include "platform/shared_library.h"
#include "platform/temp_files.h"

namespace Platform {

namespace {

constexpr const char* kLoadError = "OCR Engine load error";
constexpr const char* kEntryError = "OCR Engine loading error (Proc Address not found)";
constexpr const char* kDefaultLanguage = "eng";

// The entries of the C API that the engine calls.
struct TesseractApi {
  decltype(&TessBaseAPICreate) create = nullptr;
  decltype(&TessBaseAPIDelete) destroy = nullptr;
  decltype(&TessBaseAPIInit3) init = nullptr;
  decltype(&TessBaseAPISetPageSegMode) setPageSegMode = nullptr;
  decltype(&TessBaseAPISetImage) setImage = nullptr;
  decltype(&TessBaseAPISetSourceResolution) setResolution = nullptr;
  decltype(&TessBaseAPISetInputName) setInputName = nullptr;
  decltype(&TessBaseAPIRecognize) recognize = nullptr;
  decltype(&TessBaseAPIAnalyseLayout) analyseLayout = nullptr;
  decltype(&TessBaseAPIClear) clear = nullptr;
  decltype(&TessBaseAPIEnd) end = nullptr;
  decltype(&TessPDFRendererCreate) createPdf = nullptr;
  decltype(&TessDeleteResultRenderer) deleteRenderer = nullptr;
  decltype(&TessResultRendererBeginDocument) beginDocument = nullptr;
  decltype(&TessResultRendererAddImage) addImage = nullptr;
  decltype(&TessResultRendererEndDocument) endDocument = nullptr;
  decltype(&TessMonitorCreate) createMonitor = nullptr;
  decltype(&TessMonitorDelete) deleteMonitor = nullptr;
  decltype(&TessMonitorSetCancelFunc) setCancel = nullptr;
  decltype(&TessMonitorSetCancelThis) setCancelThis = nullptr;
  decltype(&TessMonitorSetProgressFunc) setProgress = nullptr;
  decltype(&TessPageIteratorDelete) deleteIterator = nullptr;
  decltype(&TessPageIteratorNext) nextIterator = nullptr;
  decltype(&TessPageIteratorBoundingBox) boundingBox = nullptr;
  decltype(&TessPageIteratorBlockType) blockType = nullptr;
  // Only for reading chosen blocks: the page shown takes an image of ours, made with the
  // library's own image functions (Tesseract's dependency, reached through its handle).
  decltype(&TessBaseAPISetInputImage) setInputImage = nullptr;
  Pix* (*pixCreate)(int width, int height, int depth) = nullptr;
  // OpenMP's nesting of active teams for the calling thread, where the library was built with
  // OpenMP (reached through its handle). At 0 every parallel region of the library runs on the
  // thread that enters it, whatever team size it asks for: recognition runs one thread per worker,
  // so that workers side by side do not each start a team that spins against the others, whatever
  // OMP_THREAD_LIMIT says.
  void (*setOmpActiveLevels)(int levels) = nullptr;
  std::uint32_t* (*pixGetData)(Pix* pix) = nullptr;
  int (*pixGetWpl)(const Pix* pix) = nullptr;
  void (*pixDestroy)(Pix** pix) = nullptr;
};

template <typename Function>
bool Bind(const SharedLibrary& library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(library.Symbol(name));
  return function != nullptr;
}

bool BindAll(const SharedLibrary& l, TesseractApi& a) {
  return Bind(l, "TessBaseAPICreate", a.create) && Bind(l, "TessBaseAPIDelete", a.destroy) &&
         Bind(l, "TessBaseAPIInit3", a.init) && Bind(l, "TessBaseAPISetPageSegMode", a.setPageSegMode) &&
         Bind(l, "TessBaseAPISetImage", a.setImage) && Bind(l, "TessBaseAPISetSourceResolution", a.setResolution) &&
         Bind(l, "TessBaseAPISetInputName", a.setInputName) && Bind(l, "TessBaseAPIRecognize", a.recognize) &&
         Bind(l, "TessBaseAPIAnalyseLayout", a.analyseLayout) && Bind(l, "TessBaseAPIClear", a.clear) &&
         Bind(l, "TessBaseAPIEnd", a.end) && Bind(l, "TessPDFRendererCreate", a.createPdf) &&
         Bind(l, "TessDeleteResultRenderer", a.deleteRenderer) &&
         Bind(l, "TessResultRendererBeginDocument", a.beginDocument) &&
         Bind(l, "TessResultRendererAddImage", a.addImage) && Bind(l, "TessResultRendererEndDocument", a.endDocument) &&
         Bind(l, "TessMonitorCreate", a.createMonitor) && Bind(l, "TessMonitorDelete", a.deleteMonitor) &&
         Bind(l, "TessMonitorSetCancelFunc", a.setCancel) && Bind(l, "TessMonitorSetCancelThis", a.setCancelThis) &&
         Bind(l, "TessMonitorSetProgressFunc", a.setProgress) && Bind(l, "TessPageIteratorDelete", a.deleteIterator) &&
         Bind(l, "TessPageIteratorNext", a.nextIterator) && Bind(l, "TessPageIteratorBoundingBox", a.boundingBox) &&
         Bind(l, "TessPageIteratorBlockType", a.blockType);
}

// Entries only the reading of chosen blocks needs: a library without them still recognises
// whole pages.
void BindOptional(const SharedLibrary& l, TesseractApi& a) {
  Bind(l, "omp_set_max_active_levels", a.setOmpActiveLevels);
  if (!(Bind(l, "TessBaseAPISetInputImage", a.setInputImage) && Bind(l, "pixCreate", a.pixCreate) &&
        Bind(l, "pixGetData", a.pixGetData) && Bind(l, "pixGetWpl", a.pixGetWpl) &&
        Bind(l, "pixDestroy", a.pixDestroy))) {
    a.setInputImage = nullptr;
  }
}

OcrBlock::Kind KindOf(TessPolyBlockType type) {
  switch (type) {
    case tesseract::PT_FLOWING_TEXT:
    case tesseract::PT_HEADING_TEXT:
    case tesseract::PT_PULLOUT_TEXT:
    case tesseract::PT_VERTICAL_TEXT:
    case tesseract::PT_CAPTION_TEXT:
    case tesseract::PT_EQUATION:
    case tesseract::PT_INLINE_EQUATION: return OcrBlock::Kind::kText;
    case tesseract::PT_FLOWING_IMAGE:
    case tesseract::PT_HEADING_IMAGE:
    case tesseract::PT_PULLOUT_IMAGE: return OcrBlock::Kind::kImage;
    case tesseract::PT_TABLE: return OcrBlock::Kind::kTable;
    case tesseract::PT_HORZ_LINE:
    case tesseract::PT_VERT_LINE: return OcrBlock::Kind::kLine;
    default: return OcrBlock::Kind::kOther;
  }
}

OcrEngineError Failed(const std::string& message) { return OcrEngineError(OcrEngineError::Kind::kFailed, message); }

bool IsRead(OcrBlock::Kind kind) { return kind == OcrBlock::Kind::kText || kind == OcrBlock::Kind::kTable; }

// The pixels with everything outside the text and table blocks among `regions` made white, so
// the engine finds no line there.
std::vector<std::uint8_t> MaskedPixels(const OcrImage& image) {
  std::vector<std::uint8_t> masked(image.pixels.size(), 0xFF);
  const std::size_t row = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
  for (const OcrBlock& block : image.regions) {
    if (!IsRead(block.kind)) continue;
    const int left = std::clamp(std::min(block.left, block.right), 0, image.width);
    const int right = std::clamp(std::max(block.left, block.right), 0, image.width);
    const int top = std::clamp(std::min(block.top, block.bottom), 0, image.height);
    const int bottom = std::clamp(std::max(block.top, block.bottom), 0, image.height);
    for (int y = top; y < bottom; ++y) {
      const std::size_t from = static_cast<std::size_t>(y) * row + static_cast<std::size_t>(left * image.channels);
      const std::size_t count = static_cast<std::size_t>((right - left) * image.channels);
      std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(from), count,
                  masked.begin() + static_cast<std::ptrdiff_t>(from));
    }
  }
  return masked;
}

bool ValidImage(const OcrImage& image) {
  return image.width > 0 && image.height > 0 && (image.channels == 1 || image.channels == 3) &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                                    static_cast<std::size_t>(image.channels);
}

// What the monitor's callbacks reach through its cancel pointer.
struct MonitorContext {
  const OcrEngine::Progress* progress;
  const OcrEngine::Cancel* cancel;
  std::size_t image;
  std::size_t count;
  unsigned last;
};

class TesseractEngine : public OcrEngine {
 public:
  TesseractEngine(std::filesystem::path library, std::filesystem::path dataFolder)
      : libraryPath_(std::move(library)), dataFolder_(std::move(dataFolder)) {}

  ~TesseractEngine() override {
    DropResult();
    if (handle_) {
      api_.end(handle_);
      api_.destroy(handle_);
    }
  }

  void Load() override {
    std::lock_guard lock(loadMutex_);
    if (loaded_) return;
    SharedLibrary library;
    if (!library.Load(libraryPath_)) throw OcrEngineError(OcrEngineError::Kind::kLibraryMissing, kLoadError);
    TesseractApi api;
    if (!BindAll(library, api)) throw OcrEngineError(OcrEngineError::Kind::kEntryMissing, kEntryError);
    BindOptional(library, api);
    library_ = std::move(library);
    api_ = api;
    loaded_ = true;
  }

  bool IsLoaded() const override { return loaded_.load(); }

  bool IsInstalled(const std::string& language) override {
    // Asked whenever the ribbon updates its recognition commands: opening the library for it
    // would map the engine and its two dozen libraries into every start. A file there that does
    // not open is reported when recognition loads the engine.
    if (!loaded_) {
      std::error_code error;
      if (!std::filesystem::is_regular_file(libraryPath_, error)) return false;
    }
    return HasLanguage(language);
  }

  std::vector<std::string> Languages() const override {
    std::vector<std::string> codes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder_, error)) {
      const auto& path = entry.path();
      if (path.extension() != ".traineddata" || !entry.is_regular_file(error)) continue;
      // Orientation and script detection is no recognition language.
      if (path.stem() == "osd") continue;
      codes.push_back(path.stem().string());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
  }

  bool HasLanguage(const std::string& language) const override {
    // A code is a plain file name: "eng", "chi_sim", or "eng+fra" for several.
    if (language.empty()) return false;
    std::size_t start = 0;
    while (start <= language.size()) {
      const std::size_t plus = std::min(language.find('+', start), language.size());
      const std::string code = language.substr(start, plus - start);
      if (code.empty() || code.find('/') != std::string::npos || code.front() == '.') return false;
      std::error_code error;
      if (!std::filesystem::is_regular_file(dataFolder_ / (code + ".traineddata"), error)) return false;
      start = plus + 1;
    }
    return true;
  }

  void StartDocument(const std::string& language) override {
    const std::string code = language.empty() ? kDefaultLanguage : language;
    if (!HasLanguage(code)) {
      throw OcrEngineError(OcrEngineError::Kind::kLanguageMissing, "OCR language data not installed: " + code);
    }
    DropResult();
    images_.clear();
    pagesTaken_ = false;
    language_ = code;
  }

  void AddImage(OcrImage image) override {
    if (!ValidImage(image)) throw Failed("OCR Engine: the image is not 8-bit grey or RGB of its size");
    images_.push_back(std::move(image));
  }

  bool Recognize(const Progress& progress, const Cancel& cancel) override {
    Load();
    DropResult();
    if (images_.empty()) return true;
    if (pagesTaken_) throw Failed("OCR Engine: the document was recognized before");
    pagesTaken_ = true;
    Handle(language_);
    std::filesystem::path folder;
    if (PrivateTempFolder(folder)) throw Failed("OCR Engine: no temporary folder");
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path base =
        folder / ("ocr-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    TessResultRenderer* renderer = api_.createPdf(base.c_str(), dataFolder_.c_str(), 0);
    if (!renderer) throw Failed("OCR Engine: the PDF writer could not be made");
    result_ = base;
    result_ += ".pdf";
    struct RendererGuard {
      const TesseractApi& api;
      TessResultRenderer* renderer;
      ~RendererGuard() { api.deleteRenderer(renderer); }
    } rendererGuard{api_, renderer};
    if (!api_.beginDocument(renderer, "")) throw Failed("OCR Engine: the PDF could not be started");

    ETEXT_DESC* monitor = api_.createMonitor();
    struct MonitorGuard {
      const TesseractApi& api;
      ETEXT_DESC* monitor;
      ~MonitorGuard() { api.deleteMonitor(monitor); }
    } monitorGuard{api_, monitor};
    MonitorContext context{&progress, &cancel, 0, images_.size(), 0};
    api_.setCancelThis(monitor, &context);
    // Tesseract asks after every word.
    api_.setCancel(monitor, [](void* data, int) {
      auto* c = static_cast<MonitorContext*>(data);
      return *c->cancel && (*c->cancel)();
    });
    // The monitor is the library's own structure, declared by its header.
    api_.setProgress(monitor, [](ETEXT_DESC* m, int, int, int, int) {
      auto* c = static_cast<MonitorContext*>(m->cancel_this);
      const unsigned part = static_cast<unsigned>(std::clamp(static_cast<int>(m->progress), 0, 100));
      const unsigned total = static_cast<unsigned>((c->image * 100 + part) / c->count);
      if (*c->progress && total != c->last) {
        c->last = total;
        (*c->progress)(total);
      }
      return true;
    });
    for (std::size_t i = 0; i < images_.size(); ++i) {
      context.image = i;
      OcrImage& image = images_[i];
      Pix* shown = nullptr;
      if (image.regions.empty()) {
        api_.setImage(handle_, image.pixels.data(), image.width, image.height, image.channels,
                      image.width * image.channels);
      } else {
        // The engine reads the masked pixels; the page shows the whole image.
        shown = ShownImage(image);
        const std::vector<std::uint8_t> masked = MaskedPixels(image);
        api_.setImage(handle_, masked.data(), image.width, image.height, image.channels, image.width * image.channels);
      }
      api_.setResolution(handle_, std::max(1, image.dpiY));
      // The engine holds its own copy now.
      std::vector<std::uint8_t>().swap(image.pixels);
      OneThreadHere();
      const int status = api_.recognize(handle_, monitor);
      if (cancel && cancel()) {
        if (shown) api_.pixDestroy(&shown);
        api_.clear(handle_);
        DropResult();
        return false;
      }
      if (status != 0) {
        if (shown) api_.pixDestroy(&shown);
        throw Failed("OCR Engine: page " + std::to_string(i + 1) + " could not be recognized");
      }
      // The engine takes the image over.
      if (shown) api_.setInputImage(handle_, shown);
      if (!api_.addImage(renderer, handle_)) {
        throw Failed("OCR Engine: page " + std::to_string(i + 1) + " could not be written");
      }
      api_.clear(handle_);
    }
    if (!api_.endDocument(renderer)) throw Failed("OCR Engine: the PDF could not be finished");
    pages_ = images_.size();
    return true;
  }

  void WritePdf(const std::filesystem::path& path) override {
    if (pages_ == 0 || result_.empty()) throw Failed("OCR Engine: there is no recognized page to export");
    std::ifstream in(result_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw Failed("OCR Engine: the recognized pages could not be read");
    AtomicFile file;
    if (file.Create(path) || file.Write(bytes.data(), bytes.size()) || file.Commit()) {
      throw Failed("OCR Engine: the file could not be written: " + path.string());
    }
  }

  std::vector<OcrBlock> LayoutBlocks(const OcrImage& image, const std::string& language) override {
    Load();
    if (!ValidImage(image)) throw Failed("OCR Engine: the image is not 8-bit grey or RGB of its size");
    const std::string code = language.empty() ? kDefaultLanguage : language;
    if (!HasLanguage(code)) {
      throw OcrEngineError(OcrEngineError::Kind::kLanguageMissing, "OCR language data not installed: " + code);
    }
    // An engine of its own: the viewer may ask while a document is being recognised.
    TessBaseAPI* handle = api_.create();
    struct HandleGuard {
      const TesseractApi& api;
      TessBaseAPI* handle;
      ~HandleGuard() {
        api.end(handle);
        api.destroy(handle);
      }
    } guard{api_, handle};
    if (api_.init(handle, dataFolder_.c_str(), code.c_str()) != 0) throw Failed("OCR Engine: start-up failed");
    api_.setPageSegMode(handle, tesseract::PSM_AUTO);
    api_.setImage(handle, image.pixels.data(), image.width, image.height, image.channels, image.width * image.channels);
    api_.setResolution(handle, std::max(1, image.dpiY));
    std::vector<OcrBlock> blocks;
    OneThreadHere();
    TessPageIterator* it = api_.analyseLayout(handle);
    if (!it) return blocks;
    do {
      OcrBlock block;
      if (!api_.boundingBox(it, tesseract::RIL_BLOCK, &block.left, &block.top, &block.right, &block.bottom)) continue;
      block.kind = KindOf(api_.blockType(it));
      blocks.push_back(block);
    } while (api_.nextIterator(it, tesseract::RIL_BLOCK));
    api_.deleteIterator(it);
    return blocks;
  }

 private:
  // The nesting is an OpenMP setting of the calling thread: set on each worker before it reads.
  void OneThreadHere() const {
    if (api_.setOmpActiveLevels) api_.setOmpActiveLevels(0);
  }

  // The whole image in the library's own form (8 bits grey or 32 bits RGB, packed big end first
  // in 32-bit words), for the page to show. Raises when the library cannot make it.
  Pix* ShownImage(const OcrImage& image) {
    if (!api_.setInputImage) throw Failed("OCR Engine: this library cannot read chosen blocks only");
    Pix* pix = api_.pixCreate(image.width, image.height, image.channels == 1 ? 8 : 32);
    if (!pix) throw Failed("OCR Engine: the image could not be made");
    std::uint32_t* data = api_.pixGetData(pix);
    const int wpl = api_.pixGetWpl(pix);
    for (int y = 0; y < image.height; ++y) {
      std::uint32_t* line = data + static_cast<std::ptrdiff_t>(y) * wpl;
      const std::uint8_t* from = image.pixels.data() + static_cast<std::size_t>(y) * image.width * image.channels;
      if (image.channels == 1) {
        std::fill_n(line, wpl, 0u);
        for (int x = 0; x < image.width; ++x) line[x / 4] |= std::uint32_t{from[x]} << (24 - 8 * (x % 4));
      } else {
        for (int x = 0; x < image.width; ++x, from += 3) {
          line[x] = (std::uint32_t{from[0]} << 24) | (std::uint32_t{from[1]} << 16) | (std::uint32_t{from[2]} << 8);
        }
      }
    }
    return pix;
  }

  // The recognising engine, started in `language` (again only when the language changes).
  void Handle(const std::string& language) {
    if (handle_ && handleLanguage_ == language) return;
    if (!handle_) handle_ = api_.create();
    if (api_.init(handle_, dataFolder_.c_str(), language.c_str()) != 0) {
      handleLanguage_.clear();
      throw Failed("OCR Engine: start-up failed for the language " + language);
    }
    // Pages of several blocks and columns, as the tesseract program reads them.
    api_.setPageSegMode(handle_, tesseract::PSM_AUTO);
    handleLanguage_ = language;
  }

  void DropResult() {
    if (!result_.empty()) {
      std::error_code error;
      std::filesystem::remove(result_, error);
      result_.clear();
    }
    pages_ = 0;
  }

  const std::filesystem::path libraryPath_;
  const std::filesystem::path dataFolder_;
  std::mutex loadMutex_;
  std::atomic<bool> loaded_{false};
  SharedLibrary library_;
  TesseractApi api_;
  TessBaseAPI* handle_ = nullptr;
  std::string handleLanguage_;
  std::string language_ = kDefaultLanguage;
  std::vector<OcrImage> images_;
  std::filesystem::path result_;
  std::size_t pages_ = 0;
  // The images' pixels go to the engine page by page: a document is recognised once.
  bool pagesTaken_ = false;
};

}  // namespace

std::unique_ptr<OcrEngine> CreateTesseractEngine(const std::filesystem::path& library,
                                                 const std::filesystem::path& dataFolder) {
  return std::make_unique<TesseractEngine>(library, dataFolder);
}

std::filesystem::path SystemTesseractLibrary() { return KELO_TESSERACT_LIBRARY; }

std::filesystem::path SystemTesseractData() { return KELO_TESSERACT_DATA; }

}  // namespace Platform
