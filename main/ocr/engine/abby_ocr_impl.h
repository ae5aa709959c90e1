#pragma once
// The process-wide OCR engine adapter: one worker thread on which every run happens, the engine
// opened on the first run and kept, the callbacks as three signals, and the stop flag.
// The recognition engine underneath is Tesseract (platform/ocr); the ABBY name is kept.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "main/ocr/engine/abby_ocr.h"
#include "main/ocr/engine/ocr_image_viewer.h"
#include "platform/ocr_engine.h"

namespace OCR {

class ABBYOCRImpl {
 public:
  using EngineFactory = std::function<std::unique_ptr<Platform::OcrEngine>()>;

  // The adapter, created (with its worker) on first use.
  static ABBYOCRImpl& Instance();
  // Stops the worker and destroys the adapter with its engine; nothing when there is none.
  static void Shutdown();
  // The engine library opens and the English data is installed.
  static bool IsEngineInstalled();
  // "addin/OCR/Bin/libtesseract.so.5" in the OCR add-in's folder (the installed product "Kelo PDF
  // OCR", else the program's folder) when it is there, else the system's library.
  static std::filesystem::path GetEnginePath();
  // Where the OCR add-in puts its language data: "kelo-pdf-5/ocr" in the user's data folder.
  static std::filesystem::path GetUserDataFolder();
  // The add-in's folder when it holds the English data, else the system's language data.
  static std::filesystem::path GetDataFolder();
  // Why the engine library does not open (its load error); empty when it opens.
  static std::string GetEngineLoadError();
  // The engine of every adapter made from now on; an empty factory gives Tesseract at
  // GetEnginePath with the language data of GetDataFolder.
  static void SetEngineFactory(EngineFactory factory);

  ~ABBYOCRImpl();
  ABBYOCRImpl(const ABBYOCRImpl&) = delete;
  ABBYOCRImpl& operator=(const ABBYOCRImpl&) = delete;

  void SetParameters(void* owner, const RecognitionParameters& parameters);
  void Connect(const ABBYOCR::StateSignal::slot_type& state, const ABBYOCR::ProgressSignal::slot_type& progress,
               const ABBYOCR::MessageSignal::slot_type& message);
  void StartJob(const std::filesystem::path& output, const std::vector<std::shared_ptr<Core::Image>>& images);
  void WaitForDone();
  void RequestStop() { stop_ = true; }

  // The engine's name of a listed language name; empty without engine or match.
  std::wstring FindLanguageName(const std::wstring& name);
  bool IsLanguageAvailable(const std::wstring& language);
  // The layout of the current document's first page for the block viewer; empty without one.
  std::vector<Platform::OcrBlock> GetCurrentPageBlocks();
  // The block-selection dialog's data exchange: a viewer without a page is shown the current
  // document's first page and its layout; from a viewer showing one, its blocks are taken, and
  // the held run reads only those before it exports. Nothing without a current document.
  void AttachViewer(IOCRImageViewer& viewer);

 private:
  explicit ABBYOCRImpl(std::unique_ptr<Platform::OcrEngine> engine);

  void WorkerLoop();
  void ExecuteJob();
  void RunJob(const std::filesystem::path& output, const std::vector<std::shared_ptr<Core::Image>>& images);
  void LoadEngine();
  bool TryLoadEngine();
  // Reports a state; a true answer sets the stop flag, which stays set for the rest of the run.
  void Report(ABBYOCR::State state);
  std::string EngineLanguage();
  std::shared_ptr<Core::Image> CurrentFirstImage();
  // Recognises the current document's first image again, reading only the chosen blocks; false
  // when stopped.
  bool RecognizeChosenBlocks(const std::shared_ptr<Core::Image>& image, std::vector<Platform::OcrBlock> blocks);

  std::unique_ptr<Platform::OcrEngine> engine_;
  std::mutex engineMutex_;

  // The worker's four events: stop, start, ready, done (manual reset).
  std::mutex eventMutex_;
  std::condition_variable eventChanged_;
  bool stopEvent_ = false;
  bool startEvent_ = false;
  bool readyEvent_ = false;
  bool doneEvent_ = false;

  // The owner and the parameters (Tesseract has no window, caption or message language of its
  // own: only the language is used), guarded with the document by documentMutex_.
  void* owner_ = nullptr;
  RecognitionParameters parameters_;
  std::filesystem::path output_;
  // The images of the current document: kept after a run that stopped or failed, cleared after
  // an export.
  std::vector<std::shared_ptr<Core::Image>> images_;
  bool hasDocument_ = false;
  // The blocks a viewer handed back for the current document's first page; none: the whole page.
  std::optional<std::vector<Platform::OcrBlock>> chosenBlocks_;
  std::mutex documentMutex_;

  ABBYOCR::StateSignal stateSignal_;
  ABBYOCR::ProgressSignal progressSignal_;
  ABBYOCR::MessageSignal messageSignal_;
  std::atomic<bool> stop_{false};

  std::thread worker_;
};

}  // namespace OCR
