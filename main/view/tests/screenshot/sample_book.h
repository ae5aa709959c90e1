#pragma once
// What the screenshots of the book start from: a sample opened by the engine in a document view of
// a real window, shown with its client area about the size asked for, with the manual timer
// service installed while it lives (no animation moves unless the test ticks it).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/tests/gui/view_fixture.h"
#include "platform/manual_timer_service.h"
#include "testing/open_document.h"

namespace ViewScreenshotTest {

inline bool ScreenshotRun() {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  return run && std::strcmp(run, "1") == 0;
}

class SampleBook {
 public:
  SampleBook() : previous_(Platform::TimerService::Install(timers)) {}
  ~SampleBook() {
    view.reset();
    Platform::TimerService::Install(previous_);
  }
  SampleBook(const SampleBook&) = delete;
  SampleBook& operator=(const SampleBook&) = delete;

  // Loads `sample` and shows its view over `host` (a plain test host when null); false when the
  // sample does not load or the window does not take its size.
  bool Open(const std::filesystem::path& sample, int width, int height,
            std::shared_ptr<ViewGuiTest::TestHost> host = nullptr) {
    if (!document.Load(sample)) return false;
    auto pages = std::make_shared<View::CoreDocumentPages>(document);
    View::DocumentViewParts parts;
    parts.pages = pages;
    parts.host = host ? std::move(host) : std::make_shared<ViewGuiTest::TestHost>();
    controller = std::make_shared<ViewTest::FakeController>(pages);
    view = std::make_unique<View::DocumentView>(controller, parts);
    view->GetWindow().Resize(width, height);
    view->GetWindow().Show();
    if (!KeloTest::WaitUntil([&] { return view->GetWindow().ClientRect().right > width - 100; })) return false;
    view->OnInitialUpdate();
    KeloTest::ProcessEvents();
    return true;
  }

  // Paints, waits until the pages of `indices` are rendered and paints them.
  bool PaintRendered(std::initializer_list<int> indices) {
    view->Paint();
    for (int index : indices) {
      const auto& core = dynamic_cast<const Core::Page&>(*document.GetPage(index));
      if (!KeloTest::WaitUntil([&] { return core.IsRendered(); }, std::chrono::seconds(20))) return false;
    }
    view->Paint();
    return true;
  }

  const std::shared_ptr<Platform::ManualTimerService> timers = std::make_shared<Platform::ManualTimerService>();
  KeloTest::OpenDocument document{Core::EngineServices()};
  std::shared_ptr<ViewTest::FakeController> controller;
  std::unique_ptr<View::DocumentView> view;

 private:
  std::shared_ptr<Platform::TimerService> previous_;
};

}  // namespace ViewScreenshotTest
