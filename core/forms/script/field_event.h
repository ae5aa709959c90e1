#pragma once
// One field event as its raiser describes it, and what the field's script answered. The raisers
// (the form-field GUI, the calculation pass) hand these to DocumentScriptContext::RaiseFieldEvent.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/forms/script/engine_control.h"

namespace JavaScript {

class ScriptField;

enum class FieldEventKind {
  kMouseEnter,
  kMouseExit,
  kMouseDown,
  kMouseUp,
  kFocus,
  kBlur,
  kKeystroke,
  kValidate,
  kFormat,
  kCalculate
};

struct FieldEvent {
  FieldEventKind kind = FieldEventKind::kCalculate;
  // Validate and a keystroke at commit: the new value. Otherwise none: the field's own value is used.
  std::optional<std::wstring> value;
  // Keystroke: the text being inserted (empty for a deletion), whether the value is committed, and
  // the editor's selection (either order).
  std::wstring change;
  bool willCommit = false;
  std::optional<std::pair<int, int>> selection;
  // Mouse, focus and blur events: the Ctrl and Shift keys.
  bool modifier = false;
  bool shift = false;
};

struct FieldEventAnswer {
  RunOutcome outcome = RunOutcome::kThrew;
  // Keystroke, Validate and Calculate: false rejects (undefined reads as false).
  bool rc = true;
  // Keystroke: the text to insert.
  std::wstring change;
  // Keystroke at commit and Validate: the value to store; Format: the text to show; Calculate: the
  // value stored when rc.
  std::wstring value;
};

// What a field event's script sees of its field: the field, its name and its value (the event's
// value when it carries one).
struct FieldEventTarget {
  std::shared_ptr<ScriptField> field;
  std::wstring name;
  std::wstring value;
};

// What an event answers when no script sees it: accepted, its change as given, and its value (the
// field's own value when the event carries none).
inline FieldEventAnswer UnansweredEvent(const FieldEvent& event, const std::wstring& fieldValue) {
  FieldEventAnswer answer;
  answer.outcome = RunOutcome::kCompleted;
  answer.change = event.change;
  answer.value = event.value ? *event.value : fieldValue;
  return answer;
}

// The event's name as scripts see it ("Keystroke", "Mouse Up", ...).
const wchar_t* FieldEventName(FieldEventKind kind);

}  // namespace JavaScript
