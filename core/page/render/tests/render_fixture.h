#pragma once
// Support for the rendering tests: a document over the page tests' fixture whose renderer has a
// given number of workers, callbacks that record the order of pages and can hold a worker at
// BeginRendering until the test lets it go, and a header/footer manager that checks that a page's
// load is heard with the page's load lock free.

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/resources/tests/test_kinds.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/page/page_colontitles.h"
#include "core/page/page/page_lock_order.h"
#include "core/page/page/page_support.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/page_rendering_callback.h"
#include "core/page/render/thumb_renderer.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/locked_data.h"
#include "testing/open_document.h"

namespace RenderTest {

using namespace std::chrono_literals;

// Long enough never to run out on a loaded machine; only a fault makes a test wait for it.
constexpr auto kBound = std::chrono::seconds(10);

// Checks the page lock order while it lives and keeps what went against it; Report() fails the
// test once for each.
class LockOrderWatch {
 public:
  LockOrderWatch() {
    Core::PageLockOrder::SetEnabled(true);
    Core::PageLockOrder::SetViolationHandler([this](const std::string& message) {
      std::lock_guard<std::mutex> hold(lock_);
      violations_.push_back(message);
    });
  }
  ~LockOrderWatch() {
    Core::PageLockOrder::SetViolationHandler(nullptr);
    Core::PageLockOrder::SetEnabled(false);
  }
  LockOrderWatch(const LockOrderWatch&) = delete;
  LockOrderWatch& operator=(const LockOrderWatch&) = delete;
  void Report() {
    std::lock_guard<std::mutex> hold(lock_);
    for (const std::string& violation : violations_) ADD_FAILURE() << violation;
  }

 private:
  std::mutex lock_;
  std::vector<std::string> violations_;
};

// The bitmap's first `rows` rows, 4 bytes a pixel.
inline std::vector<std::uint8_t> TopRows(Graphics::Bitmap& bitmap, int rows) {
  const std::size_t row = static_cast<std::size_t>(bitmap.GetSize().width) * 4u;
  std::vector<std::uint8_t> bytes(row * static_cast<std::size_t>(rows));
  const Graphics::LockedData locked = bitmap.Lock(nullptr, Graphics::LockMode::Read);
  for (int y = 0; y < rows; ++y)
    std::memcpy(bytes.data() + row * static_cast<std::size_t>(y), locked.data + std::ptrdiff_t{y} * locked.stride, row);
  bitmap.Unlock();
  return bytes;
}

// The engine's own services with a page renderer of `workers` workers; null when the file does not
// load.
inline std::unique_ptr<KeloTest::OpenDocument> OpenWithWorkers(const std::filesystem::path& path, unsigned workers) {
  Core::DocumentServices services = Core::EngineServices();
  services.createPageRenderer = [workers](Core::Document& document) {
    return std::unique_ptr<Core::IPageRenderer>(std::make_unique<Core::PageRenderer>(document.GetPDFFile(), workers));
  };
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  if (!document->Load(path)) return nullptr;
  return document;
}

// `colontitles`, when given, is the document's header/footer manager.
inline std::unique_ptr<KeloTest::OpenDocument> OpenWithRenderer(
    const std::filesystem::path& path, Core::PageSupport support, unsigned workers,
    std::shared_ptr<Core::IDocumentColontitles> colontitles = nullptr) {
  Core::DocumentServices services;
  if (colontitles) services.createColontitles = [colontitles](Core::Document&) { return colontitles; };
  services.resourceFactories = Core::TestKinds::Factories();
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  Core::PageSupport::Install(services, std::move(support));
  services.createPageRenderer = [workers](Core::Document& document) {
    return std::unique_ptr<Core::IPageRenderer>(std::make_unique<Core::PageRenderer>(document.GetPDFFile(), workers));
  };
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  document->Load(path);
  return document;
}

// Records the pages whose loads it hears, in order. Hearing a load, it takes its recognition lock
// (as the document's manager does) and has another thread take the page's load lock, as a
// recognition pass that compares that page would: were the load lock still held by the thread
// that loaded the page, both would wait for each other (here until kBound, counted as blocked).
class LoadLockProbe : public Core::IPageColontitles {
 public:
  static constexpr const char* kProbeThreadName = "load-probe";

  ~LoadLockProbe() override { Join(); }
  void OnPageLoaded(Core::Page& page) override {
    Core::PageLockOrder::Scope order(Core::PageLockOrder::Lock::Recognition, this);
    std::lock_guard<std::recursive_mutex> recognition(recognition_);
    if (!page.TakeLoadNotice()) return;
    auto taken = std::make_shared<std::promise<void>>();
    std::future<void> done = taken->get_future();
    {
      std::lock_guard<std::mutex> hold(lock_);
      pages_.push_back(&page);
      probes_.emplace_back([&page, taken] {
        // Named, so that a count of the process's threads can leave out a probe still ending
        // after its join (the kernel lists an exiting thread a little longer).
        pthread_setname_np(pthread_self(), kProbeThreadName);
        Core::Page::LoadLockGuard load(page);
        taken->set_value();
      });
    }
    if (done.wait_for(kBound) != std::future_status::ready) {
      std::lock_guard<std::mutex> hold(lock_);
      ++blocked_;
    }
  }
  void WriteToPageContent(Core::Page&, Core::OutputBuffer&) override {}
  std::vector<const Core::Page*> Pages() const {
    std::lock_guard<std::mutex> hold(lock_);
    return pages_;
  }
  int Blocked() const {
    std::lock_guard<std::mutex> hold(lock_);
    return blocked_;
  }
  // Waits for the probing threads (each ends once it has had the load lock).
  void Join() {
    std::vector<std::thread> probes;
    {
      std::lock_guard<std::mutex> hold(lock_);
      probes.swap(probes_);
    }
    for (std::thread& probe : probes) probe.join();
  }

 private:
  std::recursive_mutex recognition_;
  mutable std::mutex lock_;
  std::vector<const Core::Page*> pages_;
  std::vector<std::thread> probes_;
  int blocked_ = 0;
};

// The zoom (per cent) at which a page is drawn at `dpi`, as kelo-bench render draws it.
inline float ZoomForDpi(int dpi) {
  return static_cast<float>(dpi) / 72.0f / (Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch) * 100.0f;
}

inline std::shared_ptr<Graphics::Bitmap> WhiteBitmap(int size, int dpi) {
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(size, size), Graphics::PixelFormat::PARGB32,
                                                   static_cast<float>(dpi), static_cast<float>(dpi));
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  return bitmap;
}

// A cached rendering put on white, as the view puts it on its sheet.
inline std::shared_ptr<Graphics::Bitmap> OnPaper(const std::shared_ptr<Graphics::Bitmap>& rendering, int size,
                                                 int dpi) {
  auto bitmap = WhiteBitmap(size, dpi);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  target.BeginPaint();
  Core::Page::DrawBitmapOnTarget(target, rendering, true);
  target.EndPaint();
  return bitmap;
}

inline Core::PageRenderer& RendererOf(Core::Document& document) {
  return dynamic_cast<Core::PageRenderer&>(*document.GetPageRenderer());
}

inline Core::ThumbRenderer& ThumbsOf(Core::Document& document) {
  return dynamic_cast<Core::ThumbRenderer&>(*document.GetThumbRenderer());
}

// Hands out one callback per page index and records, in order, which were begun and ended.
class Recorder {
 public:
  class Callback : public Core::IPageRenderingCallback {
   public:
    Callback(Recorder& recorder, int index, bool gate) : recorder_(recorder), index_(index), gate_(gate) {}
    void BeginRendering() override { recorder_.Begin(index_, gate_); }
    void EndRendering() override { recorder_.End(index_); }

   private:
    Recorder& recorder_;
    int index_;
    bool gate_;
  };

  // With `gate`, BeginRendering waits until Release.
  Core::IPageRenderingCallback* For(int index, bool gate = false) {
    std::lock_guard<std::mutex> hold(lock_);
    callbacks_.push_back(std::make_unique<Callback>(*this, index, gate));
    return callbacks_.back().get();
  }
  bool WaitHeld() {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, kBound, [this] { return held_ > 0; });
  }
  void Release() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      open_ = true;
    }
    changed_.notify_all();
  }
  bool WaitEnded(std::size_t count) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, kBound, [&] { return ended_.size() >= count; });
  }
  std::vector<int> Begun() const {
    std::lock_guard<std::mutex> hold(lock_);
    return begun_;
  }
  std::vector<int> Ended() const {
    std::lock_guard<std::mutex> hold(lock_);
    return ended_;
  }

 private:
  void Begin(int index, bool gate) {
    std::unique_lock<std::mutex> hold(lock_);
    begun_.push_back(index);
    if (gate) {
      ++held_;
      changed_.notify_all();
      changed_.wait(hold, [this] { return open_; });
      --held_;
    }
  }
  void End(int index) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      ended_.push_back(index);
    }
    changed_.notify_all();
  }

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Callback>> callbacks_;
  std::vector<int> begun_;
  std::vector<int> ended_;
  int held_ = 0;
  bool open_ = false;
};

}  // namespace RenderTest
