#pragma once
// A command-bar button bound to its command's action: it shows the action's state and, when
// used, runs the action itself, with the text of its source control when it has one (the ribbon's
// go-to-page button runs with the typed page number). The menus built from it are data; the GUI
// layer draws them. GUI thread only.

#include <memory>
#include <string>

#include "main/command/action_control.h"

class XTPActionButton : public ActionControl {
 public:
  // `source` is not owned and may be null.
  XTPActionButton(int id, ActionControl* source = nullptr);
  XTPActionButton(std::shared_ptr<Action> action, int id, ActionControl* source = nullptr);
  // An unbound button, as the toolkit's default construction makes it.
  XTPActionButton() = default;

  void Enable() override { enabled_ = true; }
  void Disable() override { enabled_ = false; }
  void Check() override { checked_ = true; }
  void Uncheck() override { checked_ = false; }
  void Show() override { hidden_ = false; }
  void Hide() override { hidden_ = true; }
  void Execute() override;
  bool IsCommandBarControl() const override { return true; }
  void Refresh(const ActionParams&) override {}

  // Takes the other button's state and action and attaches to it.
  virtual void Copy(const XTPActionButton& source);
  virtual std::unique_ptr<XTPActionButton> Clone() const;

  int GetId() const { return id_; }
  bool IsEnabled() const { return enabled_; }
  bool IsChecked() const { return checked_; }
  bool IsHidden() const { return hidden_; }
  const std::wstring& GetCaption() const { return caption_; }
  void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
  // Marks the item as the first of a group: a separator stands before it.
  bool BeginsGroup() const { return beginGroup_; }
  void SetBeginGroup(bool begin) { beginGroup_ = begin; }

 protected:
  void CopyState(const XTPActionButton& source);

 private:
  int id_ = 0;
  ActionControl* source_ = nullptr;
  bool enabled_ = true;
  bool checked_ = false;
  bool hidden_ = false;
  bool beginGroup_ = false;
  std::wstring caption_;
};
