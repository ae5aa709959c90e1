#pragma once
// One print job's worker: the chosen pages, in order or reversed, each drawn with the document's
// page drawing onto a sheet of its own, the progress posted before each page. A stop request is
// seen before each page and abandons the job; a page that cannot be drawn ends it as failed.
// Without high-quality printing each page goes to its sheet as a picture at kLowQualityDpi.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/math/matrix.h"
#include "main/print/print_settings.h"
#include "main/view/print/print_placement.h"

namespace Core {
class Document;
}
namespace Dialogs {
class PrintProgressSink;
}
namespace Graphics {
class RenderTarget;
}
namespace Platform {
class Event;
}

namespace Printing {

class PrintSheets;

class PrintJob {
 public:
  static constexpr float kLowQualityDpi = 150.0f;

  enum class Outcome { Printed, Stopped, Failed };

  // The document's Draw: page index, target, zoom, angle, the matrix put before the page's, content,
  // annotations.
  using DrawPage = std::function<bool(int, const std::shared_ptr<Graphics::RenderTarget>&, float, float,
                                      const Math::Matrix&, bool, bool)>;

  struct Hooks {
    Dialogs::PrintProgressSink* percent = nullptr;
    std::function<void(const std::wstring&)> progressText;
    // A page's label by index; empty: its number is shown.
    std::function<std::wstring(int)> label;
    // Asked once, before the first page (it may show its notice); false prints at low quality.
    std::function<bool()> highQuality;
    // Without it, the document's own Draw.
    DrawPage draw;
  };

  PrintJob(Core::Document& document, PrintSettings settings, PrintSheets& sheets, Hooks hooks);

  // The page loop on the calling thread; `stopRequested` is asked before each page. The sheets
  // are finished when every page is drawn, else aborted.
  Outcome PrintPages(const std::function<bool()>& stopRequested);

  // The text shown while the entry at `position` (0-based) of `total` prints.
  static std::wstring ProgressText(const std::wstring& label, int position, int total);
  // How the settings put pages on paper.
  static View::PrintPlacement::Choice PlacementChoice(const PrintSettings& settings);

 private:
  bool PrintPage(int index, bool highQuality);

  Core::Document& document_;
  PrintSettings settings_;
  PrintSheets& sheets_;
  Hooks hooks_;
};

}  // namespace Printing
