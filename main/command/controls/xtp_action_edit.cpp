#include "main/command/controls/xtp_action_edit.h"

#include <algorithm>
#include <utility>

#include "main/command/actions/action.h"
#include "main/command/actions/cstring.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/view_zoom_port.h"

namespace Command {

int XTPActionEdit::LabelFieldWidth(std::wstring_view label, int layout,
                                   const std::function<int(const std::wstring&)>& measure) {
  const std::size_t digit = label.find_first_of(L"0123456789");
  const std::wstring number = digit == std::wstring_view::npos ? std::wstring() : std::wstring(label.substr(digit));
  int width = measure && !number.empty() ? measure(number) : 0;
  if (layout == kFlipperLayout) width *= 2;
  return std::max(width, kMinimumWidth);
}

void XTPActionEdit::Execute() {
  if (const std::shared_ptr<Action>& action = GetAction()) action->Run(Params<CString>(CString(text_)));
}

void XTPActionEdit::FillParams(ActionParams& params) {
  if (auto* text = dynamic_cast<Params<CString>*>(&params)) text->value = CString(text_);
}

void XTPActionEdit::Refresh(const ActionParams& params) {
  const auto* texts = AsParams<std::pair<CString, CString>>(params);
  if (!texts) return;
  const ViewZoomPort* view = GetActiveView<ViewZoomPort>();
  const int layout = view ? view->GetLayout() : 0;
  label_ = texts->value.second;
  text_ = texts->value.first;
  shown_ = text_;
  SetWidth(LabelFieldWidth(label_, layout, measureText));
  Changed();
}

void XTPActionEdit::Revert() {
  text_ = shown_;
  Changed();
}

void XTPActionEdit::Copy(const XTPActionButton& source) {
  CopyState(source);
  if (const auto* edit = dynamic_cast<const XTPActionEdit*>(&source)) {
    text_ = edit->text_;
    shown_ = edit->shown_;
    label_ = edit->label_;
    showLabel_ = edit->showLabel_;
    rightAligned_ = edit->rightAligned_;
    labelFormat_ = edit->labelFormat_;
    measureText = edit->measureText;
  }
  Attach();
}

std::unique_ptr<XTPActionButton> XTPActionEdit::Clone() const {
  auto copy = std::make_unique<XTPActionEdit>(GetAction(), GetId());
  copy->Copy(*this);
  return copy;
}

}  // namespace Command
