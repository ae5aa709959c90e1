#pragma once
// The facade through which every text recognition starts. A run turns an ordered list of page
// images into a searchable PDF at the output path, on the adapter's worker thread, and reports
// its states in order (every run ends with Finished), its progress and its messages through the
// callbacks. The callbacks run on the worker thread: a caller that shows anything posts to the
// GUI thread from them. A state callback that answers true stops the run at the next step; one
// that blocks inside the Recognized report holds the run there.
// The recognition engine underneath is Tesseract (platform/ocr); the ABBY name is kept.

#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Core {
class Image;
}

namespace OCR {

struct RecognitionParameters {
  std::wstring caption;
  // Written into the document information of the exported PDF.
  std::wstring productName;
  std::wstring userName;
  // The engine's own name of the recognition language (GetEngineLanguageName).
  std::wstring language;
  std::int32_t messagesLanguage = 0;
};

class ABBYOCR {
 public:
  enum State : int {
    LoadingEngine = 0,
    LoadingImages = 1,
    Recognizing = 2,
    Recognized = 3,
    SynthesizingPages = 4,
    SynthesizingDocument = 5,
    Exporting = 6,
    // 7 is never reported.
    Finished = 8,
  };

  // The state signal's answer is that of the last callback called.
  struct LastAnswer {
    using result_type = bool;
    template <typename Iterator>
    bool operator()(Iterator first, Iterator last) const {
      bool answer = false;
      for (; first != last; ++first) answer = *first;
      return answer;
    }
  };
  using StateSignal = boost::signals2::signal<bool(State), LastAnswer>;
  using ProgressSignal = boost::signals2::signal<void(unsigned)>;
  using MessageSignal = boost::signals2::signal<void(const std::wstring&)>;

  // Hands the owner and the parameters to the adapter and clears its stop flag: made before
  // every run.
  ABBYOCR(void* owner, const RecognitionParameters& parameters);

  // Connects copies of the callbacks, after those connected before; a slot that tracks an object
  // is disconnected when the object goes.
  void SetCallbacks(const StateSignal::slot_type& state, const ProgressSignal::slot_type& progress,
                    const MessageSignal::slot_type& message);
  // Starts a run and returns without waiting for it. A caller starts a run only after the
  // previous one has ended (WaitForEngine or the Finished report).
  void Recognize(const std::filesystem::path& output, const std::vector<std::shared_ptr<Core::Image>>& images);
  // Waits until a run ends; before any run, until one has been started and has ended.
  void WaitForEngine();
  // Asks the running run to stop: it ends at the engine's next check (within a line of text
  // while recognising) or at the next step.
  void Stop();
};

// The engine's own name of a recognition language as the interface lists it ("French" gives
// "fra"); empty when the engine is not installed or lacks the language.
std::wstring GetEngineLanguageName(const std::wstring& language);
// Stops the worker, destroys the adapter and unloads the engine (at the program's exit).
void ShutdownEngine();

}  // namespace OCR
