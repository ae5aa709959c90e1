#pragma once
// The undoable change of a form field's value: each way the field takes one of the two values,
// and every widget of the field shows it.

#include <memory>
#include <string>

#include "core/document/history/rollable_action.h"

namespace Core {

class IWidgetFieldState;

class FormFieldChangeAction : public RollableAction {
 public:
  FormFieldChangeAction(std::shared_ptr<IWidgetFieldState> field, std::wstring newValue, std::wstring oldValue,
                        int page);

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  std::shared_ptr<IWidgetFieldState> field_;
  std::wstring newValue_;
  std::wstring oldValue_;
};

}  // namespace Core
