#pragma once
// Where an edit control's field and the label behind it go once the theme has measured the
// control: shared by the ribbon's and the toolbar's edits.

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

#include "platform/ui/edit_metrics.h"

namespace Platform::Ui {

inline void PlaceEditField(QLineEdit& edit, QLabel& trailing, const EditLayout& layout, int ownLabelWidth) {
  const int field = std::max(layout.width - layout.labelInFront - ownLabelWidth - 12, 1);
  edit.setMinimumWidth(0);
  edit.setMaximumWidth(QWIDGETSIZE_MAX);
  edit.setGeometry(layout.labelInFront + 3, 1, field, std::max(layout.height - 2, 1));
  trailing.setGeometry(layout.width - ownLabelWidth, 2, ownLabelWidth, std::max(layout.height - 4, 1));
}

}  // namespace Platform::Ui
