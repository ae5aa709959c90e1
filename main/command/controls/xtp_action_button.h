#pragma once
// A command-bar button bound to its command's action: it shows the action's state and, when
// used, runs the action itself, with the text of its source control when it has one (the ribbon's
// go-to-page button runs with the typed page number). The menus built from it are data; the GUI
// layer draws them and hears of every change through `onChange`. GUI thread only.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include <functional>
#include <memory>
#include <string>

#include "main/command/controls/action_control.h"

namespace Command {

class XTPActionButton : public ActionControl {
 public:
  // The control's display style: the bar's choice, caption alone, icon alone, or both.
  static constexpr int kStyleAutomatic = 0;
  static constexpr int kStyleCaption = 1;
  static constexpr int kStyleIcon = 2;
  static constexpr int kStyleIconAndCaption = 3;

  // `source` is not owned and may be null.
  XTPActionButton(int id, ActionControl* source = nullptr);
  XTPActionButton(std::shared_ptr<Action> action, int id, ActionControl* source = nullptr);
  // An unbound button, as the toolkit's default construction makes it.
  XTPActionButton() = default;

  void Enable() override { Set(enabled_, true); }
  void Disable() override { Set(enabled_, false); }
  void Check() override { Set(checked_, true); }
  void Uncheck() override { Set(checked_, false); }
  void Show() override { Set(hidden_, false); }
  void Hide() override { Set(hidden_, true); }
  void Execute() override;
  bool IsCommandBarControl() const override { return true; }
  void Refresh(const ActionParams&) override {}

  // Takes the other button's state and action and attaches to it.
  virtual void Copy(const XTPActionButton& source);
  virtual std::unique_ptr<XTPActionButton> Clone() const;

  int GetId() const { return id_; }
  // The toolkit id differs from the command's only where a control stands in for another one.
  void SetId(int id) { id_ = id; }
  bool IsEnabled() const { return enabled_; }
  bool IsChecked() const { return checked_; }
  bool IsHidden() const { return hidden_; }
  const std::wstring& GetCaption() const { return caption_; }
  void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
  const std::wstring& GetTooltip() const { return tooltip_; }
  void SetTooltip(std::wstring tooltip) { tooltip_ = std::move(tooltip); }
  const std::wstring& GetDescription() const { return description_; }
  void SetDescription(std::wstring description) { description_ = std::move(description); }
  // Marks the item as the first of a group: a separator stands before it.
  bool BeginsGroup() const { return beginGroup_; }
  void SetBeginGroup(bool begin) { beginGroup_ = begin; }
  int GetStyle() const { return style_; }
  void SetStyle(int style) { style_ = style; }
  int GetWidth() const { return width_; }
  void SetWidth(int width) { width_ = width; }
  int GetHeight() const { return height_; }
  void SetHeight(int height) { height_ = height; }
  // The id whose image the control shows; its own id when 0.
  int GetIconId() const { return iconId_ ? iconId_ : id_; }
  void SetIconId(int id) { iconId_ = id; }
  ActionControl* GetSource() const { return source_; }

  // Told after every change of the shown state or value; not copied.
  std::function<void(const XTPActionButton&)> onChange;

 protected:
  void CopyState(const XTPActionButton& source);
  void Changed() {
    if (onChange) onChange(*this);
  }

 private:
  void Set(bool& field, bool value) {
    if (field == value) return;
    field = value;
    Changed();
  }

  int id_ = 0;
  ActionControl* source_ = nullptr;
  bool enabled_ = true;
  bool checked_ = false;
  bool hidden_ = false;
  bool beginGroup_ = false;
  int style_ = kStyleAutomatic;
  int width_ = 0;
  int height_ = 0;
  int iconId_ = 0;
  std::wstring caption_;
  std::wstring tooltip_;
  std::wstring description_;
};

}  // namespace Command
