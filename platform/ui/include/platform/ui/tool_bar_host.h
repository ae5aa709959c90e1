#pragma once
// A fixed toolbar as the frame's code sees it: a row of buttons, edits with a label behind the
// field and pictures, indexed left to right from 0. Using a control reports its index through
// onExecute. GUI thread only.

#include <functional>
#include <string>

#include "platform/ui/edit_metrics.h"

namespace Platform::Ui {

class ToolBarHost {
 public:
  enum class ControlKind { Button, Edit, Bitmap };

  virtual ~ToolBarHost() = default;

  // Appends a control after the last; its index.
  virtual int AddControl(int id, ControlKind kind) = 0;
  virtual int GetControlCount() const = 0;
  virtual int GetId(int index) const = 0;
  virtual ControlKind GetKind(int index) const = 0;
  virtual void SetCaption(int index, const std::wstring& text) = 0;
  virtual std::wstring GetCaption(int index) const = 0;
  virtual void SetTooltip(int index, const std::wstring& text) = 0;
  virtual std::wstring GetTooltip(int index) const = 0;
  virtual void SetDescription(int index, const std::wstring& text) = 0;
  virtual std::wstring GetDescription(int index) const = 0;
  virtual void SetEnabled(int index, bool enabled) = 0;
  virtual bool IsEnabled(int index) const = 0;
  virtual void SetChecked(int index, bool checked) = 0;
  virtual bool IsChecked(int index) const = 0;
  virtual void SetHidden(int index, bool hidden) = 0;
  virtual bool IsHidden(int index) const = 0;
  virtual void SetBeginGroup(int index, bool begin) = 0;
  virtual void SetWidth(int index, int width) = 0;
  virtual void SetText(int index, const std::wstring& text) = 0;
  virtual std::wstring GetText(int index) const = 0;
  virtual void SetLabel(int index, const std::wstring& label) = 0;
  virtual void SetRightAligned(int index, bool right) = 0;
  // Icons of the bar's buttons, in pixels.
  virtual void SetIconSize(int size) = 0;
  virtual int MeasureText(const std::wstring& text) const = 0;

  // Measures the edits (no caption or image shows on this bar); unset, they keep the toolkit's
  // layout. Set it before the edits are added.
  EditMeasureFunction measureEdit;

  std::function<void(int index)> onExecute;
  std::function<void(int index, const std::wstring& text)> onTextChanged;
};

}  // namespace Platform::Ui
