#pragma once
// The free-hand pencil of one view: each press starts a stroke on the page under the pointer, and
// the strokes that follow each other on one page are handed over together, as one set, once the
// pencil rests for two seconds (or a press lands on another page or between pages). Colour, width
// and opacity are kept in the user's settings from one run to the next. GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/math/point.h"
#include "common/timers/timer.h"
#include "common/timers/timer_event_handler.h"

namespace Common::Settings {
class ISettingsNode;
}

namespace Graphics {
class RenderTarget;
}

namespace View {
class DocumentView;
}

namespace Tools {

class Pencil : public Common::TimerEventHandler {
 public:
  struct Params {
    // 0x00BBGGRR: red.
    std::uint32_t color = 0x0000FF;
    float width = 1.0f;
    // Per cent.
    std::int32_t opacity = 100;

    template <typename Archive>
    void serialize(Archive& archive, unsigned /*version*/) {
      archive& color& width& opacity;
    }
  };
  using Stroke = std::vector<Math::Point>;
  using Strokes = std::vector<std::shared_ptr<Stroke>>;
  // Turns a committed set into an annotation on the 0-based page.
  using CommitHandler = std::function<void(int page, const Strokes& strokes)>;

  static constexpr unsigned kCommitDelay = 2000;
  // A stored value larger than this is not read.
  static constexpr std::size_t kMaxStoredParams = 4096;

  // `settings` is the node that keeps the "Pencil" value (null: nothing is read or kept).
  Pencil(View::DocumentView& view, std::shared_ptr<Common::Settings::ISettingsNode> settings, CommitHandler commit);
  ~Pencil() override;

  // The "Annotation Settings" node of the user's settings.
  static std::shared_ptr<Common::Settings::ISettingsNode> DefaultSettings();
  // Boost's binary archive of the parameters; false (the parameters untouched) when the bytes are
  // not one.
  static bool DecodeParams(const std::string& bytes, Params& params);
  static bool EncodeParams(const Params& params, std::string& bytes);

  void LoadParams();
  void SaveParams();
  void SetColor(std::uint32_t color);
  void SetWidth(float width);
  void SetOpacity(std::int32_t percent);
  std::uint32_t GetColor() const { return params_.color; }
  float GetWidth() const { return params_.width; }
  // 0 to 1.
  float GetOpacity() const;

  void SetDrawing(bool drawing) { drawing_ = drawing; }
  // Points in view client pixels.
  void BeginStroke(const Math::Point& point, int page);
  void AddPoint(const Math::Point& point);
  // Hands the pending strokes over (when their page is still shown) and drops them.
  void Commit();
  void OnTimer(Common::Timer& timer) override;

  int GetPage() const { return page_; }
  const Strokes& GetStrokes() const { return strokes_; }
  // The pending strokes over the view, in the pencil's colour and width.
  void Draw(Graphics::RenderTarget& target);

 private:
  View::DocumentView& view_;
  std::shared_ptr<Common::Settings::ISettingsNode> settings_;
  CommitHandler commit_;
  Common::Timer timer_;
  Strokes strokes_;
  int current_ = -1;
  int page_ = -1;
  bool drawing_ = false;
  Params params_;
};

}  // namespace Tools
