#pragma once
// The property grid as a window for a pane: a two-column tree of categories and rows with the
// row's editor opened in place over its value cell.

#include <memory>

#include "platform/ui/property_grid_host.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

class PropertyGridWindow : public Window, public PropertyGridHost {
 public:
  PropertyGridWindow();
  ~PropertyGridWindow() override;

  void Clear() override;
  int AddCategory(const std::wstring& caption) override;
  int AddRow(int category, const std::wstring& caption, const std::wstring& value) override;
  std::vector<int> Categories() const override;
  std::vector<int> Children(int category) const override;
  std::wstring GetCaption(int handle) const override;
  void SetExpanded(int category, bool expanded) override;
  bool IsExpanded(int category) const override;
  void SetHidden(int handle, bool hidden) override;
  bool IsHidden(int handle) const override;
  void SetReadOnly(int row, bool readOnly) override;
  bool IsReadOnly(int row) const override;
  void SetValueText(int row, const std::wstring& text) override;
  std::wstring GetValueText(int row) const override;
  bool IsChanged(int row) const override;
  void SetFlags(int row, unsigned flags) override;
  unsigned GetFlags(int row) const override;
  void SetEditLimit(int row, int length) override;
  void SetSpinRange(int row, int low, int high) override;
  void SetMasked(int row, bool masked) override;
  bool IsMasked(int row) const override;
  void SetButtonEnabled(int row, bool enabled) override;
  void SetEntries(int row, const std::vector<Entry>& entries) override;
  std::vector<Entry> GetEntries(int row) const override;
  void SetCurrentEntry(int row, int index) override;
  int GetCurrentEntry(int row) const override;
  void SetOwnerDrawn(int row, bool ownerDrawn) override;
  void SetFontFace(const std::wstring& face) override;

  // What a click on the value cell does: opens the row's in-place editor (the text edit, the
  // drop-down list, or the "..." button beside an optional edit). False for a read-only row or
  // one without an editor.
  bool BeginEdit(int row);
  // The open editor's toolkit widget (an edit, a list or the button's frame), null when none is open.
  void* EditorWidget() const;
  // The text in the open in-place edit; empty when none is open.
  std::wstring EditorText() const;
  // Enter and Escape in the editor: the typed text is committed, or the row keeps its text.
  void CommitEdit();
  void CancelEdit();
  // A click on entry `index` of the row's drop-down, and on its "..." button.
  void PickEntry(int row, int index);
  void PressButton(int row);
  // Where the row's value cell stands in the window; empty while the row is not shown.
  Math::RECT ValueRect(int row) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
