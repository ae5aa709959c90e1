#pragma once
// The small window that stays up while the user picks the target of a "Go to a Page" action in a
// document view: it says how, and its Cancel (or close box) gives the pick up. Modeless and one per
// process: a pick begun over one document may end with a click in another document's view. GUI
// thread only.

#include <boost/signals2/connection.hpp>
#include <functional>
#include <memory>

#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class Document;
class PDFActionTree;
}  // namespace Core

namespace Dialogs {

class SelectDestinationDialog : public SkinDialog {
 public:
  static constexpr int kHelpText = 5575;

  // What the picker knows of the view a pick began in (the views sit above the dialogs).
  struct PickView {
    const void* id = nullptr;
    // The document whose action waits for its target.
    Core::Document* document = nullptr;
    // The view to the picking tool (with the keyboard focus), and back to its ordinary tool.
    std::function<void()> beginTool;
    std::function<void()> resetTool;
  };

  // The single picker, built on first use.
  static SelectDestinationDialog& Instance();
  // Whether the picker has been built and its window shows now.
  static bool IsShown() { return built_ && built_->IsVisible(); }

  // Keeps the waiting tree, the view and what runs when the pick ends (told whether an action was
  // added: the hidden host comes back), clears the cancelled state and shows the window.
  void Show(std::shared_ptr<Core::PDFActionTree> tree, PickView view, std::function<void(bool added)> ended);
  // The view to the picking tool; the process-wide picking state is on until the pick ends.
  void BeginPicking();
  // Ends a pick: the view back to its ordinary tool, the host told, the window hidden.
  void Finish(bool added = false);
  // The user gives the pick up: the tree stays as it was.
  void OnCancel();
  // The pick's view goes away: forgotten without a word to it, the pick given up.
  void Abandon();

  // A pick under way and not given up.
  static bool IsPickingActive();
  bool IsCancelled() const { return cancelled_; }
  Core::Document* GetDocument() const { return view_.document; }
  const void* GetViewId() const { return view_.id; }
  std::shared_ptr<Core::PDFActionTree> GetActionTree() const { return tree_; }
  // A click is being turned into a target (a question or a save may be up meanwhile): another
  // click waits for it to end.
  bool IsBusy() const { return busy_; }
  void SetBusy(bool busy) { busy_ = busy; }

  // Abandon, when the picker exists and works on the view `id`.
  static void AbandonView(const void* id);

  // A pick under way is given up, as its Cancel does (a window that closes meanwhile must not go
  // while the dialog waiting for the pick is still open); false when none is.
  static bool CancelActivePick();

  // Caption, help and button texts in the interface language.
  void RefreshTexts();

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnClose() override;

 private:
  SelectDestinationDialog();
  ~SelectDestinationDialog() override;

  void ConnectLanguage();

  std::shared_ptr<Core::PDFActionTree> tree_;
  PickView view_;
  std::function<void(bool)> ended_;
  bool cancelled_ = false;
  bool busy_ = false;
  bool initialized_ = false;
  boost::signals2::scoped_connection languageChanged_;
  static bool pickingActive_;
  static SelectDestinationDialog* built_;
};

}  // namespace Dialogs
