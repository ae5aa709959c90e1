#pragma once
// A modal dialog that leads through a sequence of pages: the step list on the left (one entry per
// shown step), the current step's page on the right under its title, and Back, Next (Finish on the
// last step) and Cancel below. Next and Back skip steps that are hidden or disabled; a click in the
// step list goes to any enabled step without asking the pages. Finish asks every step's page,
// from the first, whether it can finish; the first that cannot becomes the current step and the
// wizard stays open. A subclass creates its pages and steps in AddPages. GUI thread only.

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "main/dialogs/forms/wizard_frame_page.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class WizardFrame : public SkinDialog {
 public:
  static constexpr int kTemplateId = 8000, kStepList = 8000, kBack = 8001, kNext = 8002, kTitle = 7999;
  // Step cursors before the first step and past the last.
  static constexpr int kBeforeFirst = -1, kPastLast = -2;

  struct Step {
    std::wstring caption;
    int id = 0;
    bool enabled = true;
    bool visible = true;
  };

  explicit WizardFrame(Platform::Ui::Window* parent = nullptr);
  ~WizardFrame() override;

  // Appends a step for the page (its window is placed in the frame); the step stays valid while the
  // frame lives, for the caller to hide or disable.
  Step& AddStep(const std::wstring& caption, int id, std::shared_ptr<WizardFramePage> page);
  Step* FindStep(int id);
  // Shows, hides, enables or disables a step and redraws the step list.
  void SetStepVisible(int id, bool visible);
  void SetStepEnabled(int id, bool enabled);
  // The index of the current step (kPastLast after Finish), and its page.
  int GetCurrentIndex() const { return current_; }
  WizardFramePage* GetCurrentPage() const { return PageAt(current_); }
  const std::deque<Step>& GetSteps() const { return steps_; }
  // The captions the step list shows.
  std::vector<std::wstring> StepListTexts() const;
  // Makes step `index` current, as a click on it in the step list does; false (nothing changes)
  // for a step that is hidden or disabled.
  bool GoToStep(int index);
  // Sets the Next button's text: "Finish" when `finish`, else "Next".
  void ShowFinish(bool finish);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  // Creates the pages and their steps, in order.
  virtual void AddPages() = 0;

 private:
  bool Usable(int index) const;
  int NextIndex(int index) const;
  int PrevIndex(int index) const;
  WizardFramePage* PageAt(int index) const;
  void ShowCurrentStep();
  void ShowStepList();
  void OnNext();
  void OnBack();
  void OnStepChosen();

  std::deque<Step> steps_;
  std::map<int, std::shared_ptr<WizardFramePage>> pages_;
  // The step list's rows: the indices of the shown steps.
  std::vector<int> listed_;
  int previous_ = kBeforeFirst;
  int current_ = 0;
  bool showing_ = false;
};

}  // namespace Dialogs
