#pragma once
// The actions of one event (a new link's, say): the action list editor with a Close button. Every
// edit goes to the action tree at once; closing neither confirms nor undoes anything. While a
// destination is picked in the document view the dialog stays hidden and the other windows take
// input; it comes back when the pick ends. GUI thread only.

#include <memory>
#include <string>

#include "main/dialogs/actions/pdf_action_control.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class FormEventDialog : public SkinDialog {
 public:
  FormEventDialog(std::shared_ptr<Core::PDFActionTree> actions, std::wstring caption,
                  PDFActionControl::Services services, Platform::Ui::Window* parent = nullptr);
  ~FormEventDialog() override;

  PDFActionControl& GetActionControl() { return page_; }
  // The pick of a destination began (the dialog hides) or ended (it shows again).
  void SuspendForPick();
  void ResumeAfterPick();

 protected:
  void OnInitDialog() override;

 private:
  std::shared_ptr<Core::PDFActionTree> actions_;
  std::wstring caption_;
  PDFActionControl page_;
};

}  // namespace Dialogs
