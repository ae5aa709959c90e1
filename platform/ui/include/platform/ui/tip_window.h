#pragma once
// A small tip shown near the mouse (hover tips over pages and controls): text at a screen point,
// above every window, taking no focus.

#include <cstdint>
#include <string>
#include <vector>

#include "common/math/integer_polygon.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

// A piece of rich tip text in one style; `rgb` 0xRRGGBB counts when `colored`.
struct TipTextRun {
  std::wstring text;
  bool bold = false;
  bool italic = false;
  bool colored = false;
  std::uint32_t rgb = 0;
  bool operator==(const TipTextRun&) const = default;
};

class TipWindow : public Window {
 public:
  TipWindow();
  ~TipWindow() override;

  // Shows `text` with its top-left corner at `screenPoint`, kept on the screen.
  void ShowAt(const std::wstring& text, Math::IntegerPoint screenPoint);
  // Shows the runs one after another, each in its own style, placed as ShowAt does.
  void ShowRichAt(const std::vector<TipTextRun>& runs, Math::IntegerPoint screenPoint);
  // The text shown, without its styles.
  std::wstring Text() const;
  // The runs of the rich text shown; empty while a plain text is shown.
  const std::vector<TipTextRun>& Runs() const { return runs_; }

 private:
  void Place(Math::IntegerPoint screenPoint);

  std::vector<TipTextRun> runs_;
};

}  // namespace Platform::Ui
