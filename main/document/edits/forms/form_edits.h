#pragma once
// The one way the form tools, the field widgets and the form dialogs change a document's undo
// history: each edit of a field, a widget or the form's orders is one step, a value the document's
// scripts refuse is none, and a change that cannot be undone step by step forgets the history.
// It needs nothing of the program but the engine, so that the widgets and dialogs below the
// document's controller reach it; whoever can tell the document's views passes how. GUI thread
// only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Core {
class Document;
class FormField;
class RollableAction;
}  // namespace Core

namespace Documents::Edits {

class FormEdits {
 public:
  // Hands a committed value to the document's scripts, which store it in the field or refuse it
  // (false).
  using Store = std::function<bool(const std::shared_ptr<Core::FormField>& field, const std::wstring& value)>;

  // With `annotationsChanged`, the views of the document are told after each edit that changed
  // the document; the document must outlive the edits.
  explicit FormEdits(Core::Document& document, std::function<void()> annotationsChanged = {})
      : document_(document), annotationsChanged_(std::move(annotationsChanged)) {}

  // A step its caller has applied becomes one undo step. Nothing for a null step.
  void Record(std::unique_ptr<Core::RollableAction> applied);
  // The step is applied, then recorded as one undo step.
  void Apply(std::unique_ptr<Core::RollableAction> step);
  // The field's value went from `old` to the value it holds now (the other widgets of the field
  // follow it on undo and redo). False, and no step, when the value is `old`.
  bool RecordValue(const std::shared_ptr<Core::FormField>& field, const std::wstring& old, int page);
  // The user committed `value` to a field that held `old`: `store` decides, and the value stored
  // (which the scripts may have changed) is one undo step and the answer. Nothing is recorded, and
  // none answered, when `value` is `old`, when `store` refuses it or when what it stored is `old`.
  std::optional<std::wstring> Commit(const std::shared_ptr<Core::FormField>& field, const std::wstring& value,
                                     const std::wstring& old, int page, const Store& store);
  // The newest step is undone and leaves the history (a creation given up). False when the
  // history has none to undo.
  bool DropLast();
  // After a change that was not recorded (filling a new form, importing or resetting the values)
  // no undo may lead back across it: the history is emptied.
  void Forget();

 private:
  void Changed() const;

  Core::Document& document_;
  std::function<void()> annotationsChanged_;
};

}  // namespace Documents::Edits
