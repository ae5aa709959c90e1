#include "main/panes/bookmarks/bookmarks_pane_view.h"

#include <cmath>

namespace Panes {

using Platform::Ui::InputEvent;
using Platform::Ui::InputKind;
namespace Modifier = Platform::Ui::Modifier;

BookmarksPaneView::BookmarksPaneView(Services services, std::shared_ptr<Controls::TreeTextPainter> painter,
                                     Metrics metrics)
    : Controls::TreeView(std::move(painter), metrics), services_(std::move(services)) {
  SetSelectedTextColor(kSelectedText);
  dragMode = 2;
  UpdateDialogFont();
  if (services_.connectLanguageChanged) language_ = services_.connectLanguageChanged([this] { OnLanguageChanged(); });
}

BookmarksPaneView::~BookmarksPaneView() { language_.disconnect(); }

void BookmarksPaneView::OnLanguageChanged() {
  UpdateDialogFont();
  Redraw();
}

void BookmarksPaneView::UpdateDialogFont() {
  UpdateFont(services_.faceName ? services_.faceName() : std::wstring(Controls::TreeTextPainter::kDefaultFace));
}

bool BookmarksPaneView::PreTranslateKey(const InputEvent& event) {
  if (event.kind != InputKind::KeyDown) return false;
  const bool control = event.modifiers & Modifier::Control, shift = event.modifiers & Modifier::Shift,
             alt = event.modifiers & Modifier::Alt;
  const int key = event.virtualKey;
  const bool undo = (alt && key == Platform::Ui::VirtualKey::Back) || (control && !shift && key == 'Z');
  const bool redo = (control && key == 'Y') || (control && shift && key == 'Z');
  if (undo && services_.undo) {
    EndEdit(false);
    services_.undo();
    return true;
  }
  if (redo && services_.redo) {
    services_.redo();
    return true;
  }
  return false;
}

void BookmarksPaneView::DrawEmpty(Graphics::RenderTarget& target, int width, int) {
  if (!services_.emptyText) return;
  const std::wstring text = services_.emptyText();
  Controls::TreeTextPainter& painter = GetPainter();
  const Controls::TreeFont& font = *GetFont();
  const Controls::TreeTextSize size = painter.Measure(font, text);
  const float centre = (static_cast<float>(width) - size.width) * 0.5f;
  painter.Draw(target, font, centre > 0 ? centre : 0.0f, 2.0f, GetTextColor(), text);
}

}  // namespace Panes
