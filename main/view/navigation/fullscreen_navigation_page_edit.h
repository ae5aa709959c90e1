#pragma once
// A page box of the full-screen navigation bar, bound to an edit of the bar's controls by id: it
// takes digits only, empties itself when it takes the focus (until the bar writes the pages again)
// and, on Enter, raises PageEntered with the number typed. A text that is not a whole decimal
// number that fits 32 bits (empty, pasted letters, too large) is ignored without a message, and
// so is a negative one. GUI thread only.

#include <boost/signals2/signal.hpp>
#include <functional>
#include <optional>
#include <string_view>

namespace Platform::Ui {
class Dialog;
}

namespace View {

class FullscreenNaviPageEdit {
 public:
  FullscreenNaviPageEdit() = default;
  FullscreenNaviPageEdit(const FullscreenNaviPageEdit&) = delete;
  FullscreenNaviPageEdit& operator=(const FullscreenNaviPageEdit&) = delete;

  // Edit `id` of `dialog` becomes this box; the dialog outlives the binding.
  void Bind(Platform::Ui::Dialog& dialog, int id);
  int GetId() const { return id_; }

  boost::signals2::connection ConnectPageEntered(const std::function<void(int page)>& handler);

  // The number of a whole text: decimal digits with an optional minus sign, within 32 bits signed.
  static std::optional<int> ParsePage(std::wstring_view text);

 private:
  bool OnChar(char32_t c);

  Platform::Ui::Dialog* dialog_ = nullptr;
  int id_ = 0;
  boost::signals2::signal<void(int)> pageEntered_;
};

}  // namespace View
