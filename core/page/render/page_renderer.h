#pragma once
// Fills the prepared current renderings of pages on worker threads, one per processor the program
// may run on unless a count is given, started when the first page is queued: a document opened to
// be read, converted or saved starts none. The page asked for last is drawn first. Each entry is
// told to its callback before and after its page is drawn, on the worker thread.
//
// Threads: every member may be called from any thread but a worker's own (Stop from a callback
// would wait for itself). Pages and callbacks are borrowed: a page stays until it is withdrawn,
// drawn or the renderer is stopped, a callback until its EndRendering has returned.
//
// A page whose callback SharesBands is drawn by several workers at once: the one that takes it
// parses it and draws bands, and the workers with no page to take draw its other bands
// (SharedBands); a queued page still goes before the bands of one being drawn. Such a page whose
// content is light is drawn by the worker that takes it. A light page drawn in bands, by one
// worker or several, is drawn in bands of the callback's GetLightPageBandBytes.
//
// A worker that finds its page unloaded loads it (waiting for the page loader when the loader has
// it); a page that fails to load or to draw is marked failed, and its end callback still runs.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "core/document/document/document_services.h"
#include "core/page/render/rendering_budget.h"

namespace Core {

class IPageRenderingCallback;
class Page;
class PDFFile;
class SharedBands;

class PageRenderer : public IPageRenderer {
 public:
  // 0 workers: one per processor the program may run on, at least one.
  explicit PageRenderer(PDFFile& file, unsigned workers = 0);
  ~PageRenderer() override;
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  // Queues a page that is neither queued (its first callback stays) nor rendered; render state 2.
  void Enqueue(Page& page, IPageRenderingCallback* callback);
  // Takes a queued page out (render state 0); a page a worker has taken is drawn to the end.
  void Withdraw(Page& page);
  // Empties the queue (render states stay), waits for the workers to finish and joins them.
  void Stop() override;

  std::size_t GetWorkerCount() const;
  std::size_t GetQueueSize() const;
  bool IsQueued(const Page& page) const;
  // Waits until the queue is empty and every worker waits for work; false on time-out.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);
  // What the renderings of the document's unloaded pages and the drawing cache may hold together.
  RenderingBudget& GetRenderingBudget() { return budget_; }

  // On the worker drawing a page whose callback SharesBands: its bands, which idle workers take
  // from now on (no new page waits in the queue), until they are withdrawn. Each helping worker
  // counts a band against the budget.
  void OfferBands(const std::shared_ptr<SharedBands>& bands);
  void WithdrawBands(const SharedBands& bands);
  // How many of the workers (the first ones started) take pages whose bands are shared; the
  // others only draw those pages' bands (and take every other page). Each worker that parses
  // pages keeps in its own heap what its largest page took, so fewer of them hold less. All of
  // them by default; at least one.
  void SetSharedPageWorkers(std::size_t count);

 private:
  struct Entry {
    Page* page;
    IPageRenderingCallback* callback;
    // Its callback shares bands among several workers; the worker that first took it weighed
    // its content; it is heavy, so that its bands are shared (SharedBands).
    bool mayShare;
    bool weighed;
    bool shared;
  };
  // A page whose content is stored in at most so many bytes is parsed in little time and memory:
  // it is drawn by the worker that takes it, as any worker may. On 1,000 pages of text (1.5 KB
  // each) eight workers sharing each page's bands, three of them taking pages, took 1.4 times the
  // time.
  static constexpr std::size_t kLightContentBytes = std::size_t{16} << 10;
  // Whether the page's content is stored in at most kLightContentBytes (may throw).
  static bool IsLight(Page& page);
  // Whether the entry's page is light: as weighed by the worker that took it, else weighed now
  // (one worker, or bands that are not shared); a page that cannot be weighed is not.
  static bool WeighedLight(const Entry& entry);
  // Joins its thread when it goes.
  class Worker {
   public:
    explicit Worker(std::thread thread) : thread_(std::move(thread)) {}
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

   private:
    std::thread thread_;
  };

  void Run(std::size_t index);
  bool Step(std::size_t index);
  void Process(const Entry& entry);
  // Offered bands with some left to take (under the lock); null when there are none.
  std::shared_ptr<SharedBands> BandsToHelpLocked() const;
  void Help(SharedBands& bands);

  std::list<Entry> queue_;
  std::list<std::shared_ptr<SharedBands>> shared_;
  mutable std::mutex lock_;
  std::condition_variable work_;
  std::condition_variable idle_;
  // Starts the workers (under the lock), once; a thread that cannot be started raises, the ones
  // started before it staying at work.
  void StartWorkersLocked();

  std::list<std::shared_ptr<Worker>> workers_;
  std::size_t workerCount_ = 0;
  std::size_t sharedPageWorkers_ = static_cast<std::size_t>(-1);
  int busy_ = 0;
  bool stopped_ = false;
  PDFFile& file_;
  RenderingBudget budget_;
};

}  // namespace Core
