#include "main/commands/navigation/quick_find_action.h"

#include "core/text/quick_find_state.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/cstring.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"

namespace Commands {

namespace {

struct Session {
  std::wstring text;
  std::optional<bool> backwards;
};

Session& LastSearch() {
  static Session session;
  return session;
}

}  // namespace

QuickFindActionBase::QuickFindActionBase(bool backwards) : backwards_(backwards) {}

const std::wstring& QuickFindActionBase::GetLastText() { return LastSearch().text; }

void QuickFindActionBase::Reset() { LastSearch() = Session{}; }

void QuickFindActionBase::Execute(const Command::ActionParams& params) {
  Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
  Command::ViewTextPort* view = Command::GetActiveView<Command::ViewTextPort>();
  if (!tools || !view) return;
  Session& last = LastSearch();
  if (const auto* text = Command::AsParams<Command::CString>(params); text && !text->value.empty())
    last.text = text->value;
  if (last.text.empty()) return;
  // Without a loaded document nothing searches, and nothing would clear the busy state.
  Command::DocumentPort* document = Command::GetActiveDocument();
  if (!document || !document->IsLoaded()) return;
  Core::QuickFindState& state = Core::QuickFindState::Instance();
  state.SetActive(true);
  state.SetRunning();
  for (const int id :
       {CommandId::kQuickFind, CommandId::kQuickFindNext, CommandId::kQuickFindPrev, CommandId::kEditMode})
    Command::ActionRegistry::Refresh(id);
  if (!last.backwards || *last.backwards != backwards_) view->SetQuickFindNewSearch(true);
  last.backwards = backwards_;
  view->QuickFind(last.text, backwards_);
}

void QuickFindActionBase::Update(const Command::ActionParams&) {
  if (!ActiveViewOrDisable<Command::ViewTextPort>()) return;
  const Core::QuickFindState& state = Core::QuickFindState::Instance();
  SetEnabled(!(state.IsActive() && state.IsRunning()));
}

}  // namespace Commands
