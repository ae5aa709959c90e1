#include "main/tools/edit/quick_finder.h"

#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "core/document/document/document.h"
#include "core/text/caret.h"
#include "core/text/quick_find_state.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/tools/edit/edit_tools.h"
#include "main/view/window/document_view.h"
#include "platform/ui/gui_thread.h"

namespace Tools {

namespace {

constexpr int kWarningIcon = 3;

}  // namespace

QuickFinder::QuickFinder(View::DocumentView& view, EditTools& tools)
    : view_(view), tools_(tools), alive_(std::make_shared<QuickFinder*>(this)) {}

QuickFinder::~QuickFinder() {
  alive_.reset();
  // A search still running stops at its next character; its end goes nowhere.
  if (caret_ && worker_.joinable()) caret_->SetQuickFindCancelled(true);
  if (worker_.joinable()) worker_.join();
  connection_.disconnect();
  completion_ = nullptr;
}

void QuickFinder::Start(Core::CCaret& caret, const Core::QuickFindInfo& info) {
  if (!caret.GetDocument().IsLoaded() || IsPending()) return;
  // An earlier search has ended; its thread is done.
  if (worker_.joinable()) worker_.join();
  caret_ = &caret;
  caret.SetCurrentPage(view_.GetCurrentPage() - 1);
  const int tool = view_.GetTool();
  bool continuing = false;
  if (tool == View::DocumentView::kSelectText || tool == View::DocumentView::kEdit) {
    caret.BindPageContainer();
    continuing = view_.GetCaret().IsActive() || caret.HasSelection();
  }
  view_.ClearSelection();
  if (info.backward) caret.SetReverseMode();
  bool switchedTool = false;
  if (tool == View::DocumentView::kHand) {
    view_.RunCommand(CommandId::kCopyMode);
    // Without the command (a view on its own) the tool is set directly.
    if (view_.GetTool() == View::DocumentView::kHand) view_.SetTool(View::DocumentView::kSelectText);
    switchedTool = true;
  }
  const bool backwards = info.backward;
  completion_ = [this, backwards, switchedTool, tool](bool found) { OnFinished(found, backwards, switchedTool, tool); };
  auto context = std::make_shared<Core::QuickFindContext>();
  context->info = info;
  context->continuing = continuing;
  context->restart = newSearch_;
  std::weak_ptr<QuickFinder*> alive = alive_;
  // Runs on the search thread: only the post happens there.
  connection_ = caret.ConnectFindNotification([alive](bool found) {
    Platform::Ui::GuiThread::Post([alive, found] {
      const auto finder = alive.lock();
      if (finder && (*finder)->completion_) (*finder)->completion_(found);
    });
  });
  caret.SetQuickFindCancelled(false);
  Core::CCaret* target = &caret;
  worker_ = std::thread([target, context] { target->QuickFind(context); });
}

void QuickFinder::End() {
  if (worker_.joinable()) worker_.join();
  connection_.disconnect();
  completion_ = nullptr;
  Core::QuickFindState::Instance().ClearRunning();
  Core::QuickFindState::Instance().SetActive(false);
}

void QuickFinder::OnFinished(bool found, bool backwards, bool switchedTool, int previousTool) {
  End();
  Core::CCaret* caret = caret_;
  if (!caret) return;
  // The search thread's binding went with it; the GUI thread reads the match through its own.
  caret->BindPageContainer();
  if (!found && switchedTool) view_.SetTool(previousTool);
  if (backwards) caret->ClearReverseMode();
  view_.RefreshCommands({CommandId::kQuickFind, CommandId::kQuickFindNext, CommandId::kQuickFindPrev});
  if (found) {
    caret->ShowSelection();
    newSearch_ = false;
    tools_.ShowFoundText(view_.GetTool() == View::DocumentView::kEdit);
    return;
  }
  view_.UpdateCaret();
  view_.Invalidate();
  newSearch_ = true;
  Message::Show(Common::kProductNameW, Common::LocalizationManager::Instance().GetString(L"IDS_NO_MATCHES_WERE_FOUND"),
                1, kWarningIcon, &view_.GetWindow());
}

}  // namespace Tools
