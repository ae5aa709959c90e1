#include "main/ocr/engine/abby_ocr_impl.h"

#include <algorithm>
#include <iostream>
#include <system_error>

#include "common/installer/installed_products.h"
#include "common/path_helpers.h"
#include "common/text_conversion.h"
#include "graphics/exception.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/ocr/engine/engine_language_names.h"
#include "main/ocr/engine/ocr_image.h"
#include "platform/wide_path.h"
#include "updatemanager/abbyy_ocr_plugin_updater.h"
#include "updatemanager/ocr_product.h"

namespace OCR {

namespace {

constexpr const wchar_t* kOcrProduct = UpdateManager::kOcrPluginName;
constexpr const char* kEngineFile = "addin/OCR/Bin/libtesseract.so.5";

// Created and destroyed under the recursive creation lock; read without it once it exists.
std::recursive_mutex& CreationLock() {
  static std::recursive_mutex lock;
  return lock;
}
std::atomic<ABBYOCRImpl*>& TheAdapter() {
  static std::atomic<ABBYOCRImpl*> adapter{nullptr};
  return adapter;
}
ABBYOCRImpl::EngineFactory& TheFactory() {
  static ABBYOCRImpl::EngineFactory factory;
  return factory;
}

std::unique_ptr<Platform::OcrEngine> MakeEngine() {
  std::lock_guard lock(CreationLock());
  if (TheFactory()) return TheFactory()();
  return Platform::CreateTesseractEngine(ABBYOCRImpl::GetEnginePath(), ABBYOCRImpl::GetDataFolder());
}

}  // namespace

ABBYOCRImpl& ABBYOCRImpl::Instance() {
  if (ABBYOCRImpl* adapter = TheAdapter().load()) return *adapter;
  std::lock_guard lock(CreationLock());
  if (ABBYOCRImpl* adapter = TheAdapter().load()) return *adapter;
  auto* adapter = new ABBYOCRImpl(MakeEngine());
  TheAdapter().store(adapter);
  return *adapter;
}

void ABBYOCRImpl::Shutdown() {
  std::lock_guard lock(CreationLock());
  ABBYOCRImpl* adapter = TheAdapter().exchange(nullptr);
  // Destruction stops and joins the worker; the engine and its library go with the adapter.
  delete adapter;
}

bool ABBYOCRImpl::IsEngineInstalled() {
  if (ABBYOCRImpl* adapter = TheAdapter().load()) {
    std::lock_guard lock(adapter->engineMutex_);
    return adapter->engine_->IsInstalled("eng");
  }
  return MakeEngine()->IsInstalled("eng");
}

std::filesystem::path ABBYOCRImpl::GetEnginePath() {
  std::filesystem::path base;
  if (Common::IsMsiProductInstalled(kOcrProduct)) {
    base = Platform::ToPath(Common::GetMsiProductInstallLocation(kOcrProduct));
  } else {
    try {
      base = PathHelpers::GetModuleFolder();
    } catch (const std::runtime_error&) {}
  }
  std::error_code error;
  if (!base.empty() && std::filesystem::is_regular_file(base / kEngineFile, error)) return base / kEngineFile;
  return Platform::SystemTesseractLibrary();
}

std::filesystem::path ABBYOCRImpl::GetUserDataFolder() { return UpdateManager::OcrProduct::InstalledFolder(); }

std::filesystem::path ABBYOCRImpl::GetDataFolder() {
  const std::filesystem::path own = GetUserDataFolder();
  std::error_code error;
  if (!own.empty() && std::filesystem::is_regular_file(own / "eng.traineddata", error)) return own;
  return Platform::SystemTesseractData();
}

std::string ABBYOCRImpl::GetEngineLoadError() {
  try {
    MakeEngine()->Load();
  } catch (const Platform::OcrEngineError& error) {
    if (error.GetKind() == Platform::OcrEngineError::Kind::kLibraryMissing ||
        error.GetKind() == Platform::OcrEngineError::Kind::kEntryMissing)
      return error.what();
  }
  return {};
}

void ABBYOCRImpl::SetEngineFactory(EngineFactory factory) {
  std::lock_guard lock(CreationLock());
  TheFactory() = std::move(factory);
}

ABBYOCRImpl::ABBYOCRImpl(std::unique_ptr<Platform::OcrEngine> engine) : engine_(std::move(engine)) {
  worker_ = std::thread([this] { WorkerLoop(); });
}

ABBYOCRImpl::~ABBYOCRImpl() {
  stop_ = true;
  {
    std::lock_guard lock(eventMutex_);
    stopEvent_ = true;
  }
  eventChanged_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ABBYOCRImpl::SetParameters(void* owner, const RecognitionParameters& parameters) {
  std::lock_guard lock(documentMutex_);
  owner_ = owner;
  parameters_ = parameters;
  stop_ = false;
}

void ABBYOCRImpl::Connect(const ABBYOCR::StateSignal::slot_type& state,
                          const ABBYOCR::ProgressSignal::slot_type& progress,
                          const ABBYOCR::MessageSignal::slot_type& message) {
  stateSignal_.connect(state);
  progressSignal_.connect(progress);
  messageSignal_.connect(message);
}

void ABBYOCRImpl::StartJob(const std::filesystem::path& output,
                           const std::vector<std::shared_ptr<Core::Image>>& images) {
  std::unique_lock lock(eventMutex_);
  eventChanged_.wait(lock, [this] { return readyEvent_; });
  output_ = output;
  {
    std::lock_guard document(documentMutex_);
    images_ = images;
    chosenBlocks_.reset();
  }
  // Done belongs to the run asked for now: a wait that follows must not see the last run's.
  doneEvent_ = false;
  startEvent_ = true;
  lock.unlock();
  eventChanged_.notify_all();
}

void ABBYOCRImpl::WaitForDone() {
  std::unique_lock lock(eventMutex_);
  eventChanged_.wait(lock, [this] { return doneEvent_; });
}

void ABBYOCRImpl::WorkerLoop() {
  std::unique_lock lock(eventMutex_);
  readyEvent_ = true;
  eventChanged_.notify_all();
  for (;;) {
    eventChanged_.wait(lock, [this] { return stopEvent_ || startEvent_; });
    if (stopEvent_) return;
    startEvent_ = false;
    doneEvent_ = false;
    lock.unlock();
    ExecuteJob();
    lock.lock();
    doneEvent_ = true;
    eventChanged_.notify_all();
  }
}

void ABBYOCRImpl::Report(ABBYOCR::State state) {
  if (stateSignal_(state)) stop_ = true;
}

std::string ABBYOCRImpl::EngineLanguage() {
  std::lock_guard lock(documentMutex_);
  return Common::WideToUtf8(parameters_.language);
}

void ABBYOCRImpl::LoadEngine() {
  Report(ABBYOCR::LoadingEngine);
  std::lock_guard lock(engineMutex_);
  if (engine_->IsLoaded()) return;
  Report(ABBYOCR::LoadingEngine);
  engine_->Load();
  Report(ABBYOCR::LoadingEngine);
}

bool ABBYOCRImpl::TryLoadEngine() {
  std::lock_guard lock(engineMutex_);
  try {
    engine_->Load();
  } catch (const Platform::OcrEngineError&) {
    return false;
  }
  return true;
}

void ABBYOCRImpl::ExecuteJob() {
  std::filesystem::path output;
  std::vector<std::shared_ptr<Core::Image>> images;
  {
    std::lock_guard lock(eventMutex_);
    output = output_;
  }
  {
    std::lock_guard lock(documentMutex_);
    images = images_;
  }
  try {
    if (!stop_) RunJob(output, images);
  } catch (const Platform::OcrEngineError& error) {
    messageSignal_(Common::Utf8ToWide(error.what()));
  } catch (const Graphics::Exception&) {
    messageSignal_(Dialogs::DialogText(L"IDS_RECOGNIZE_FAILED", L"Text recognition failed."));
  } catch (const std::exception& error) {
    messageSignal_(Common::Utf8ToWide(error.what()));
  }
  if (stateSignal_(ABBYOCR::Finished)) stop_ = true;
}

void ABBYOCRImpl::RunJob(const std::filesystem::path& output, const std::vector<std::shared_ptr<Core::Image>>& images) {
  LoadEngine();
  if (stop_) return;
  // The parameters: Tesseract has no window, caption or message language of its own.
  Report(ABBYOCR::LoadingEngine);
  if (stop_) return;

  Report(ABBYOCR::LoadingImages);
  {
    std::lock_guard lock(documentMutex_);
    hasDocument_ = false;
  }
  const std::string language = EngineLanguage();
  if (!language.empty() && !IsLanguageAvailable(Common::Utf8ToWide(language))) {
    // Told apart from a missing engine: the engine is there, its data for this language is not.
    throw Platform::OcrEngineError(Platform::OcrEngineError::Kind::kLanguageMissing,
                                   "OCR language data not installed: " + language);
  }
  engine_->StartDocument(language);
  for (const auto& image : images) {
    Report(ABBYOCR::LoadingImages);
    if (!image) continue;
    std::optional<Platform::OcrImage> pixels = ToOcrImage(image);
    if (!pixels) throw Graphics::Exception("The image cannot be drawn");
    engine_->AddImage(std::move(*pixels));
  }
  {
    std::lock_guard lock(documentMutex_);
    hasDocument_ = true;
  }
  if (stop_) return;

  Report(ABBYOCR::Recognizing);
  if (stop_) return;
  const bool finished =
      engine_->Recognize([this](unsigned percent) { progressSignal_(percent); }, [this] { return stop_.load(); });
  if (!finished) return;
  Report(ABBYOCR::Recognized);
  if (stop_) return;
  // A manual run held at Recognized while the user corrected the blocks: their text is read now.
  std::optional<std::vector<Platform::OcrBlock>> chosen;
  {
    std::lock_guard lock(documentMutex_);
    chosen.swap(chosenBlocks_);
  }
  if (chosen) {
    const auto first = std::find_if(images.begin(), images.end(), [](const auto& image) { return image != nullptr; });
    if (first != images.end() && !RecognizeChosenBlocks(*first, std::move(*chosen))) return;
    if (stop_) return;
  }

  // Page and document synthesis: the engine lays out each page as it recognises it.
  Report(ABBYOCR::SynthesizingPages);
  Report(ABBYOCR::SynthesizingPages);
  if (stop_) return;
  Report(ABBYOCR::SynthesizingDocument);
  Report(ABBYOCR::SynthesizingDocument);
  if (stop_) return;

  Report(ABBYOCR::Exporting);
  engine_->WritePdf(output);
  std::lock_guard lock(documentMutex_);
  images_.clear();
  hasDocument_ = false;
}

std::wstring ABBYOCRImpl::FindLanguageName(const std::wstring& name) {
  if (!TryLoadEngine()) return {};
  const std::string code = EngineLanguageCode(name);
  if (code.empty() || !engine_->HasLanguage(code)) return {};
  return Common::Utf8ToWide(code);
}

bool ABBYOCRImpl::IsLanguageAvailable(const std::wstring& language) {
  if (!TryLoadEngine()) return false;
  return engine_->HasLanguage(Common::WideToUtf8(language));
}

std::shared_ptr<Core::Image> ABBYOCRImpl::CurrentFirstImage() {
  std::lock_guard lock(documentMutex_);
  if (!hasDocument_) return nullptr;
  for (const auto& image : images_) {
    if (image) return image;
  }
  return nullptr;
}

std::vector<Platform::OcrBlock> ABBYOCRImpl::GetCurrentPageBlocks() {
  const std::shared_ptr<Core::Image> first = CurrentFirstImage();
  if (!first || !TryLoadEngine()) return {};
  std::optional<Platform::OcrImage> pixels = ToOcrImage(first);
  if (!pixels) return {};
  return engine_->LayoutBlocks(*pixels, EngineLanguage());
}

void ABBYOCRImpl::AttachViewer(IOCRImageViewer& viewer) {
  const std::shared_ptr<Core::Image> first = CurrentFirstImage();
  if (!first) return;
  if (!viewer.HasPage()) {
    std::vector<Platform::OcrBlock> blocks;
    try {
      blocks = GetCurrentPageBlocks();
    } catch (const std::exception& error) {
      // On the GUI thread, inside the dialog: the page shows without blocks, which the user
      // may draw.
      std::cerr << "recognition: the page's layout failed: " << error.what() << "\n";
    }
    viewer.ShowPage(first, blocks);
    return;
  }
  std::vector<Platform::OcrBlock> blocks = viewer.GetBlocks();
  std::lock_guard lock(documentMutex_);
  chosenBlocks_ = std::move(blocks);
}

bool ABBYOCRImpl::RecognizeChosenBlocks(const std::shared_ptr<Core::Image>& image,
                                        std::vector<Platform::OcrBlock> blocks) {
  std::optional<Platform::OcrImage> pixels = ToOcrImage(image);
  if (!pixels) throw Graphics::Exception("The image cannot be drawn");
  // No block left reads nothing, where no regions at all would read the whole page: a block that
  // is no text keeps the whole page masked.
  if (blocks.empty()) blocks.push_back({Platform::OcrBlock::Kind::kImage, 0, 0, 0, 0});
  pixels->regions = std::move(blocks);
  engine_->StartDocument(EngineLanguage());
  engine_->AddImage(std::move(*pixels));
  Report(ABBYOCR::Recognizing);
  if (stop_) return false;
  return engine_->Recognize([this](unsigned percent) { progressSignal_(percent); }, [this] { return stop_.load(); });
}

}  // namespace OCR
