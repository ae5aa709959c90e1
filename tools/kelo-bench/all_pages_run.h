#pragma once
// Renders every page on the page renderer's workers, a bounded number of pages in flight, each
// page's rendering and content dropped once it is written (or discarded). With `bandBytes` the
// workers draw the pages in bands of about that many bytes, which are written out (or discarded)
// as they come, so that a worker holds a band rather than a whole page bitmap; the files are
// written strip by strip either way, so no whole output page is held. Light pages drawn by several
// workers come in bands of `lightBandBytes` (at most `bandBytes`). Without annotations the
// bands of a heavy page are drawn by every idle worker from its one parse (SharedBands), and come
// here one at a time, in order, from whichever worker drew them.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/content/resources/page_repository.h"
#include "core/page/render/page_rendering_callback.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/enumerations.h"
#include "tools/kelo-bench/page_png_output.h"

namespace Core {
class Document;
}

namespace KeloBench {

class AllPagesRun {
 public:
  // `pattern` names the output files ("%d" becomes the page number); empty discards the pixels.
  AllPagesRun(Core::Document& document, int dpi, std::string pattern, std::size_t inFlight, bool annotations,
              Graphics::RuntimeMode::Enum mode, std::size_t bandBytes, std::size_t lightBandBytes);

  // The bytes of each band when `workers` draw at once: the workers share one budget, each band
  // within [kMinBandBytes, kMaxBandBytes].
  static std::size_t BandBytesFor(unsigned workers) {
    return std::clamp(kBandBudget / std::max(workers, 1u), kMinBandBytes, kMaxBandBytes);
  }
  // The same for light pages (drawn by one worker each, their bands not shared), from a smaller
  // budget.
  static std::size_t LightBandBytesFor(unsigned workers) {
    return std::clamp(kLightBandBudget / std::max(workers, 1u), kMinLightBandBytes, kMaxLightBandBytes);
  }

  // Answers the page numbers that could not be drawn.
  std::vector<int> Run();
  // The pages (numbered from 1, ascending) whose drawing stopped at its work budget and shows
  // what was drawn before; known once Run has returned.
  std::vector<int> StoppedPages() const { return stopped_; }

  // Told on a worker, under the run's lock, as each page is counted done (its number, whether it
  // was drawn): by then its file is whole and the run may end. Set before Run.
  void OnPageCounted(std::function<void(int, bool)> told) { counted_ = std::move(told); }

 private:
  // Each worker draws its bands into a bitmap of one band's rows that it keeps for the next band
  // and page; each band walks the page's content again, skipping the text, images and paths that
  // lie wholly outside its rows, and the glyphs of a line that reach none of them. Before paths
  // were skipped, eight workers on a page of curves at 150 dpi took 3.4 times the processor time of
  // one worker drawing whole pages in bands of 288 KiB (56 rows), 1.7 times in bands of 1 MiB (200
  // rows). Bands that were views of a page bitmap, their memory moved on from band to band, cost
  // seven workers on 1,000 pages of text 1.7-2.2 s of system time in bands of 1 MiB, 4.5 s in bands
  // of 4 MiB. With glyphs skipped, eight workers in bands of 512 KiB (100 rows) took about the
  // processor time of bands of 1 MiB on text (2.8 s against 2.7-2.85 s) and a tenth more on curves,
  // for 4 MiB less; in bands of 256 KiB a third more on both for 2 MiB less again. Up to two
  // workers have the largest bands, more share the budget.
  static constexpr std::size_t kMaxBandBytes = std::size_t{2048} << 10;
  static constexpr std::size_t kMinBandBytes = std::size_t{384} << 10;
  static constexpr std::size_t kBandBudget = std::size_t{4096} << 10;
  // A light page's bands cost little beside its parse, and each worker's band bitmap is most of
  // what a worker adds to the process: eight workers on 1,000 pages of text at 150 dpi in bands of
  // 256 KiB held 19.3 MB instead of 20.7 (17.8 instead of 19.3 on 100 pages of bitmap Type 3 text)
  // for a seventh to a quarter more processor time and a tenth more elapsed time; in bands of 192
  // KiB half a megabyte less again for a tenth more processor time, in bands of 128 KiB another
  // half for a quarter more. Heavy pages keep their larger bands: in bands of 256 KiB eight workers
  // took 1.4-1.5 times as long on pages of curves.
  static constexpr std::size_t kLightBandBudget = std::size_t{1536} << 10;
  static constexpr std::size_t kMinLightBandBytes = std::size_t{192} << 10;
  // One worker alone draws light pages in bands of 768 KiB, as two workers do: on the samples and
  // 1,000 pages of text bands of 1 MiB held 1.4 MB less than bands of 2 MiB on the text and 2 MB
  // less on bitmap Type 3 text, for about 5 % more processor time on the text and none on the
  // Type 3 text. Bands of 768 KiB held 0.9 MB less again on a 709-pixel square page at 150 dpi
  // (three bands of 237 rows instead of 369 and 340), 0.2 MB less on the text and the Type 3 text,
  // for about 4 % more processor time on the text (2 % more instructions) and none measurable on
  // the Type 3 text (4.5 % more instructions: each band looks at every line of a page again, while
  // each glyph is drawn once and composited only into the bands it reaches); bands of 512 KiB
  // saved another 0.2 MB for 12 % more processor time than bands of 1 MiB on the text and on the
  // Type 3 text.
  static constexpr std::size_t kMaxLightBandBytes = std::size_t{768} << 10;

  class Callback : public Core::IPageRenderingCallback {
   public:
    explicit Callback(AllPagesRun& run) : run_(run) {}
    // Before the page is queued; the callback serves one page at a time.
    void Assign(int index) { index_ = index; }
    void BeginRendering() override {}
    // The run may end as soon as Done has counted the page: nothing here comes after it.
    void EndRendering() override { run_.Done(index_, *this); }
    std::size_t GetBandBytes() const override { return run_.bandBytes_; }
    std::size_t GetLightPageBandBytes() const override { return run_.lightBandBytes_; }
    // Bands come one at a time, in order, whichever worker drew them.
    bool SharesBands() const override { return !run_.annotations_; }
    bool WantsAnnotationsOverBands() const override { return run_.annotations_; }
    bool WantsNotesOverBands() const override { return run_.annotations_; }
    void BandDrawn(const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top, int bottom) override {
      if (!run_.Band(index_, *this, target, top, bottom)) bandFailed_ = true;
    }
    void DrawingStopped() override { run_.Stopped(index_); }

    // The page's file as its bands come (only when written out).
    std::unique_ptr<PagePngOutput> output_;
    bool bandFailed_ = false;

   private:
    AllPagesRun& run_;
    int index_ = 0;
  };

  // On a worker, after rows [top, bottom) of the page (and its annotations, when asked) were
  // drawn into the target's bitmap: onto white and into the file when the page is written out.
  bool Band(int index, Callback& callback, const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top,
            int bottom);
  std::unique_ptr<PagePngOutput> NewOutput(int index);
  // On a worker, after the page was drawn (or failed).
  void Done(int index, Callback& callback);
  void Stopped(int index);
  // Counts the page and hands its callback back for the next page.
  void Finish(int index, bool drawn, Callback& callback);

  Core::Document& document_;
  const int dpi_;
  const float zoom_;
  const std::string pattern_;
  const std::size_t limit_;
  const bool annotations_;
  const Graphics::RuntimeMode::Enum mode_;
  const std::size_t bandBytes_;
  const std::size_t lightBandBytes_;
  // One callback for each page in flight, not each page of the document: those not in use wait in
  // `idle_` (under the lock).
  std::vector<std::unique_ptr<Callback>> callbacks_;
  std::vector<Callback*> idle_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::size_t busy_ = 0;
  std::vector<int> failed_;
  std::vector<int> stopped_;
  std::function<void(int, bool)> counted_;
  static constexpr std::size_t kKeptResources = 16;
  std::deque<std::unique_ptr<Core::PageRepository>> recent_;
};

}  // namespace KeloBench
