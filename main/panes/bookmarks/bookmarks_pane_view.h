#pragma once
// The window of a document's bookmarks pane: a tree that moves rows by drag (before, after or
// into), draws its selected text in dark blue, says so when the outline is empty, and takes the
// undo and redo keys while it or its in-place editor has the focus (a rename in progress is
// committed first, as its own step). Its rows take the interface language's face, again on every
// change of language. GUI thread only.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <memory>
#include <string>

#include "main/controls/trees/tree_view.h"
#include "main/dialogs/skin/dialog_font_updater.h"

namespace Panes {

class BookmarksPaneView : public Controls::TreeView, public Dialogs::DialogFontUpdater {
 public:
  static constexpr std::uint32_t kSelectedText = 0xFF15428B;

  struct Services {
    // The document view's undo and redo; unset, the keys go on to the tree.
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<std::wstring()> emptyText;
    std::function<boost::signals2::connection(std::function<void()>)> connectLanguageChanged;
    // The interface language's face; unset, the tree's default face.
    std::function<std::wstring()> faceName;
  };

  explicit BookmarksPaneView(Services services, std::shared_ptr<Controls::TreeTextPainter> painter = nullptr,
                             Metrics metrics = SystemMetrics());
  ~BookmarksPaneView() override;

  // The dialog font again, then the rows repainted with it.
  void OnLanguageChanged();
  // The rows' default font in the interface language's face (an installed face stands in for a
  // missing one); the rows with a style of their own keep it in the new face.
  void UpdateDialogFont() override;

 protected:
  bool PreTranslateKey(const Platform::Ui::InputEvent& event) override;
  void DrawEmpty(Graphics::RenderTarget& target, int width, int height) override;

 private:
  Services services_;
  boost::signals2::scoped_connection language_;
};

}  // namespace Panes
