#pragma once
// A property grid as its owner sees it: categories that expand and hide, each holding rows of a
// caption and a value text. A row edits its value in place (a text edit with a length limit, a
// number edit with a spin range, a drop-down of entries) or through a "..." button that its owner
// answers. A row whose text differs from the one it was added with is shown in bold. Items are
// named by handles that the host gives out; Clear ends them all. GUI thread only.

#include <functional>
#include <string>
#include <vector>

#include "common/math/win_rect.h"
#include "platform/ui/dialog_canvas.h"

namespace Platform::Ui {

class PropertyGridHost {
 public:
  // Button flags of a row.
  static constexpr unsigned kEdit = 1, kDialogButton = 2, kDropDown = 4;

  struct Entry {
    std::wstring text;
    int data = 0;
    bool operator==(const Entry&) const = default;
  };

  virtual ~PropertyGridHost() = default;

  virtual void Clear() = 0;
  // Appended after the categories already there; 0 when `caption` cannot be added.
  virtual int AddCategory(const std::wstring& caption) = 0;
  // Appended as the category's last row; 0 when `category` is none.
  virtual int AddRow(int category, const std::wstring& caption, const std::wstring& value) = 0;
  virtual std::vector<int> Categories() const = 0;
  virtual std::vector<int> Children(int category) const = 0;
  virtual std::wstring GetCaption(int handle) const = 0;

  virtual void SetExpanded(int category, bool expanded) = 0;
  virtual bool IsExpanded(int category) const = 0;
  virtual void SetHidden(int handle, bool hidden) = 0;
  virtual bool IsHidden(int handle) const = 0;
  virtual void SetReadOnly(int row, bool readOnly) = 0;
  virtual bool IsReadOnly(int row) const = 0;

  // The shown text; a masked row shows one "*" for each character.
  virtual void SetValueText(int row, const std::wstring& text) = 0;
  virtual std::wstring GetValueText(int row) const = 0;
  // Whether the text differs from the one the row was added with (drawn in bold).
  virtual bool IsChanged(int row) const = 0;

  virtual void SetFlags(int row, unsigned flags) = 0;
  virtual unsigned GetFlags(int row) const = 0;
  // The in-place edit takes at most `length` characters; 0: no limit.
  virtual void SetEditLimit(int row, int length) = 0;
  // The row edits a whole number between `low` and `high` with a spin button; what is not a
  // number commits as 0.
  virtual void SetSpinRange(int row, int low, int high) = 0;
  virtual void SetMasked(int row, bool masked) = 0;
  virtual bool IsMasked(int row) const = 0;
  // The "..." button does nothing while disabled.
  virtual void SetButtonEnabled(int row, bool enabled) = 0;

  virtual void SetEntries(int row, const std::vector<Entry>& entries) = 0;
  virtual std::vector<Entry> GetEntries(int row) const = 0;
  // -1: none.
  virtual void SetCurrentEntry(int row, int index) = 0;
  virtual int GetCurrentEntry(int row) const = 0;
  // The value cell and the drop-down entries are drawn by onDrawValue and onDrawEntry.
  virtual void SetOwnerDrawn(int row, bool ownerDrawn) = 0;

  virtual void SetFontFace(const std::wstring& face) = 0;

  // The user chose an entry or typed a text (the current entry already set for a choice); false
  // keeps the row's text as it is and ends the commit.
  std::function<bool(int row, const std::wstring& text)> onAfterEdit;
  // A new text was stored as the row's value.
  std::function<void(int row, const std::wstring& text)> onValueChanged;
  // The "..." button was pressed.
  std::function<void(int row)> onButton;
  // Owner-drawn rows: the value cell, and entry `entry` of the drop-down, inside `rect`.
  std::function<void(int row, DialogCanvas& canvas, const Math::RECT& rect)> onDrawValue;
  std::function<void(int row, int entry, DialogCanvas& canvas, const Math::RECT& rect)> onDrawEntry;
};

}  // namespace Platform::Ui
