#pragma once
// The IconList's images as the toolkit's pixmaps, for the widgets of platform/ui.

#include <QPixmap>

namespace Platform::Ui {

// The image of `id` at `size` pixels; a null pixmap when there is none.
QPixmap CommandPixmap(int id, int size);
// The image at `index` of an icon strip at `size` pixels; a null pixmap when there is none.
QPixmap StripPixmap(int strip, int index, int size);

}  // namespace Platform::Ui
