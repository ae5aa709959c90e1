#pragma once
// A dialog built from a template, its controls addressed by id. Run through Modal::RunDialog:
// the dialog has its own event loop, which only EndDialog (or PostClose) ends; hiding the dialog
// does not. GUI thread only, except PostClose.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/math/win_rect.h"
#include "platform/ui/dialog_canvas.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/edit_filter.h"
#include "platform/ui/input_event.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/window.h"

namespace Platform::Ui {

// A check box's state; Indeterminate shows a box that is neither checked nor clear.
enum class CheckState { Unchecked, Checked, Indeterminate };

class Dialog : public Window {
 public:
  explicit Dialog(const DialogTemplate& layout);
  ~Dialog() override;

  // Ends the dialog's loop with `result`. Before the loop runs, the next run ends at once with it.
  void EndDialog(int result);
  // EndDialog from any thread, even before the dialog is shown; dropped when the dialog is gone.
  void PostClose(int result);
  // Lets the other windows take input while the loop goes on, and hides the dialog; ResumeModal
  // shows it and makes it modal again.
  void SuspendModal();
  void ResumeModal();
  bool IsRunning() const;
  bool IsSuspended() const;

  // Controls by id. Unknown ids: empty text, false, no effect.
  bool HasItem(int id) const;
  std::wstring ItemText(int id) const;
  void SetItemText(int id, const std::wstring& text);
  bool IsChecked(int id) const;
  void SetChecked(int id, bool checked);
  // Check boxes: IsChecked is true only for Checked. A click on a box the dialog set Indeterminate
  // makes it Checked; the user's clicks never make a box Indeterminate.
  CheckState ItemCheckState(int id) const;
  void SetItemCheckState(int id, CheckState state);
  void EnableItem(int id, bool enabled);
  bool IsItemEnabled(int id) const;
  // Drop-down lists, list boxes and tab controls: their entries (a tab control's tab names), the
  // selected one (-1 for none). The text of an editable drop-down list is its edit text, that of a
  // list box its selected entry's. Selecting a page of a tab control shows the controls on it and
  // hides those on its other pages.
  void SetItemStrings(int id, const std::vector<std::wstring>& entries);
  void SelectItem(int id, int index);
  int SelectedItem(int id) const;
  // List boxes: several entries may be selected (Shift and Ctrl with the mouse and the keys); then
  // SelectedItem is the first of them. The selected entries in row order; SelectItems selects
  // exactly `rows` (as the dialog's own change, no command).
  void SetItemMultiSelect(int id, bool multiple);
  std::vector<int> SelectedItems(int id) const;
  void SelectItems(int id, const std::vector<int>& rows);
  // List boxes: each entry shows the command image of `imageIds` at its index (0, a missing image or
  // an index past the end: an empty square of the same size, so that the texts stay in line) in a
  // `size`-pixel square at its left edge; the rows are `size` pixels high at least.
  void SetItemEntryImages(int id, const std::vector<int>& imageIds, int size);
  // Acts as the user's choice of entry `index` (a page of a tab control): selected, and a command of
  // the control when it is a drop-down list, a list box or a tab control whose page changed.
  void ChooseItem(int id, int index);
  // The tip control `id` shows while the mouse rests on it; empty for none.
  void SetItemToolTip(int id, const std::wstring& text);
  // Drop-down lists: the tip is the box's whole text, shown only while that text is wider than the
  // box shows it and the list is closed.
  void SetItemTipWhenClipped(int id, bool clipped);
  // The tip control `id` would show now; empty for none.
  std::wstring ItemToolTip(int id) const;
  // Acts as a click on button `id` (nothing when the button is disabled).
  void Click(int id);
  // The control's rectangle in the dialog's client pixels.
  Math::RECT ItemRect(int id) const;
  // Pixels of a rectangle in dialog units, with this dialog's font.
  Math::RECT MapDialogRect(const Math::RECT& units) const;

  // Controls made or changed after construction; rectangles in client pixels. A control added
  // with an id in use replaces the old one.
  void AddControl(const DialogControl& control, const Math::RECT& pixels);
  void RemoveItem(int id);
  void ShowItem(int id, bool shown);
  bool IsItemVisible(int id) const;
  void MoveItem(int id, const Math::RECT& pixels);
  // Moves every control of the dialog (those without an id and hidden ones too) and every embedded
  // window by (dx, dy) client pixels, keeping their sizes; nothing is clamped to the client area.
  void OffsetControls(int dx, int dy);
  // The most characters an edit takes.
  void SetItemLimit(int id, int characters);
  // Edits and labels: the text lies against the right edge.
  void SetItemRightAligned(int id);
  // Labels and check boxes: the text breaks into lines at the control's width instead of running
  // past it.
  void SetItemWrapped(int id);
  // The control's text at `percent` of the dialog font's size, kept when the face changes.
  void SetItemTextScale(int id, int percent);
  // Where control `id` lays out its text (client pixels): a label's inside, the part of a check box
  // or radio button beside its box, a push button's inside, a group box's title.
  Math::RECT ItemTextRect(int id) const;
  // The extent the control's text takes there: one line, or the lines of a wrapped text broken at
  // the width of ItemTextRect.
  TextSize ItemTextExtent(int id) const;
  // What edit `id` lets in as it is typed; an empty filter lets everything in.
  void SetItemFilter(int id, const EditFilter& filter);
  // Edit `id` gets spin buttons: they and the up and down keys step its whole number by one within
  // [low, high]; what is typed is left to the edit's filter. A slider takes [low, high] as its
  // positions.
  void SetItemSpinRange(int id, int low, int high);
  // Steps the spin of edit `id` as a click on its up (1) or down (-1) button does; moves a slider
  // one position as an arrow key does (a command of the slider when it moved).
  void StepItem(int id, int direction);
  // What runs when edit `id` takes the keyboard focus, before the edit's own handling.
  void SetItemFocusHandler(int id, std::function<void()> handler);
  // What runs when edit `id` has lost the keyboard focus.
  void SetItemLeaveHandler(int id, std::function<void()> handler);
  // Offers a character to edit `id` as if typed, then the key release; whether it went in.
  bool TypeInItem(int id, char32_t c);
  // Push buttons: drawn without a frame (only their image and text on the dialog's background),
  // and the command image `imageId` at `size` pixels (false, and no image, when there is none).
  void SetItemFlat(int id, bool flat);
  bool IsItemFlat(int id) const;
  bool SetItemImage(int id, int imageId, int size);
  // Push buttons drawn by pictures alone, from the button's top left: normal, under the mouse, held
  // down and disabled (a missing held or hot one stands back for the hot or the normal one; null
  // or empty: missing). False, and nothing changed, when the normal picture is missing.
  bool SetItemPictures(int id, const std::array<PaintSurface*, 4>& pictures);
  // The picture a button shows now: 0 normal, 1 hot, 2 held down, 3 disabled; -1 without pictures.
  int ItemPictureShown(int id) const;
  // Only the controls show and take the mouse: the window's shape becomes the union of its
  // controls' rectangles (hidden ones too); elsewhere what lies under the dialog shows through.
  void ClipToItems();
  // Each key pressed on the dialog or on one of its controls is told to `watcher` (its virtual key)
  // before it goes on to its normal handling. Empty: none is told.
  void WatchKeyPresses(std::function<void(int virtualKey)> watcher);
  // Keys pressed and released on the dialog or on any of its controls go to `target` instead,
  // except while one of `ownItems` has the focus: those take every key themselves, Enter included,
  // and what they leave goes no further.
  // The controls then take the focus only from a click or FocusItem, never from the activation of
  // the window they lie in. Null: every key stays.
  void RouteKeys(Window* target, const std::vector<int>& ownItems);
  // Places another window among the controls under `id` (client pixels); it stays the caller's,
  // handed back when removed or when the dialog goes.
  void EmbedWindow(int id, Window& child, const Math::RECT& pixels);
  // The button that Enter clicks; it gets the focus. 0: none.
  void SetDefaultItem(int id);
  int DefaultItem() const;
  void FocusItem(int id);
  // Progress bars: a position of 0 to 100, or a busy animation without position. Sliders: a
  // position within their range (clamped into it); setting it is no command.
  void SetItemPosition(int id, int position);
  int ItemPosition(int id) const;
  void SetItemBusy(int id, bool busy);
  bool IsItemBusy(int id) const;

  // The window: its client size, its frame in desktop pixels, its place, its close box.
  void SetClientSize(int width, int height);
  // The window takes any size its container gives it (a dialog used as a pane); OnSize follows.
  void SetResizable();
  // A resizable window is not made smaller than this client size.
  void SetMinimumClientSize(int width, int height);
  Math::RECT WindowRect() const;
  void MoveTo(int x, int y);
  void SetCloseBox(bool shown);
  bool HasCloseBox() const;

  // The font of the dialog and its controls: the face, and the extent of a text in it.
  void SetFontFace(const std::wstring& face);
  std::wstring FontFace() const;
  TextSize MeasureText(const std::wstring& text, unsigned style = TextStyle::Normal) const;

  // Own background: OnRenderBackground draws it once per client size (and again after
  // RefreshBackground); the picture is kept and shown at every paint.
  void UseOwnBackground();
  void RefreshBackground();

 protected:
  // After the controls exist, before the dialog shows.
  virtual void OnInitDialog() {}
  // A button was clicked. The default ends the dialog with Ok or Cancel for those ids; true when
  // handled.
  virtual bool OnCommand(int id);
  // The text of edit `id` changed (typed, pasted or set).
  virtual void OnEditChanged(int /*id*/) {}
  // The close box (or the window system) asks the dialog to close. The default is Cancel.
  virtual void OnClose();
  // Draws the own background (see UseOwnBackground).
  virtual void OnRenderBackground(DialogCanvas&) {}
  // Mouse moves, left button presses and releases over the dialog's own surface, and the mouse
  // leaving it (kind MouseMove with position -1, -1).
  virtual void OnMouse(const InputEvent&) {}
  // The client area took a new size.
  virtual void OnSize(int /*width*/, int /*height*/) {}

 private:
  friend class Modal;
  // Shows the dialog and runs its loop until it ends; the result.
  int RunLoop(Window* parent);
  void* Create(const DialogControl& control);

  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
