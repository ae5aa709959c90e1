#pragma once
// What the host's GUI tests share: the test pages, a view that answers as a dialog, and a plain
// window to own it.

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <string>
#include <utility>

#include "panekit/storage/file_system_storage.h"
#include "panekit/view/html_event_params.h"
#include "panekit/view/html_view.h"
#include "panekit/view/window_creation_strategy_default.h"
#include "platform/ui/surface_window.h"
#include "platform/wide_path.h"

namespace host_test {

inline std::filesystem::path Pages() {
  return std::filesystem::path(KELO_SOURCE_DIR) / "panekit/host/tests/gui/data/pages";
}

inline Panekit::HtmlView::Parameters ParametersWith(boost::shared_ptr<Panekit::IGuiLoop> loop = {}) {
  auto storage = boost::make_shared<Panekit::FileSystemStorage>();
  storage->SetBaseDir(Platform::FromPath(Pages()));
  Panekit::HtmlView::Parameters parameters;
  parameters.storage = storage;
  parameters.guiLoop = std::move(loop);
  return parameters;
}

// A frameless popup view whose OK answers 1 and whose Cancel or close answers 2.
class DialogView : public Panekit::HtmlView {
 public:
  explicit DialogView(const std::wstring& page, const Parameters& parameters = ParametersWith())
      : HtmlView(page, parameters, std::make_shared<Panekit::WindowCreationStrategyDefault>(0x86000000, 0, 0)) {}

  int HandleEvent(const Panekit::Engine::Element&, Panekit::BehaviorEventParams& params) override {
    if ((params.cmd & Panekit::BehaviorEvent::Sinking) != 0 || params.cmd != Panekit::BehaviorEvent::ButtonClick) {
      return 0;
    }
    if (params.he.Id() == Id("#ok")) Answer(1);
    if (params.he.Id() == Id("#cancel")) Answer(2);
    return 0;
  }
  void OnClose() override {
    if (!answered_) SetDialogResult(2);
  }

  Panekit::Engine::ElementId Id(const std::string& selector) const {
    const auto found = query(selector);
    return found.size() == 0 ? Panekit::Engine::kNoElement : found.elements().front().Id();
  }
  // The centre of the element's box in the window.
  std::pair<int, int> CentreOf(const std::string& selector) const {
    const auto box = PageDocument()->Location(Id(selector));
    return {box.x + box.width / 2, box.y + box.height / 2};
  }

 private:
  void Answer(int result) {
    answered_ = true;
    Close(result);
  }
  bool answered_ = false;
};

class BlankHandler : public Platform::Ui::SurfaceWindowHandler {
 public:
  void OnPaint(Platform::Ui::PaintSurface&, const Math::RECT&) override {}
};

}  // namespace host_test
