#pragma once
// The navigation bar of the full-screen book: a translucent picture over the document view near
// its bottom edge, with the page buttons, the full-screen button and a page box for each page of
// the open spread. It fades out after five seconds and comes back when the pointer is over it.
// Keys pressed while a bar button has the focus act on the view; only the page boxes take typing.
//
// The view creates it (construct, CreateSubstrate, Show, Place, then the page numbers) and ends it
// with Close before releasing it. A closed bar never touches the view again, and its fading stops
// with it. GUI thread only.

#include <array>
#include <boost/signals2/connection.hpp>
#include <memory>

#include "main/dialogs/skin/fadener.h"
#include "main/dialogs/skin/layered_dialog.h"
#include "main/view/navigation/fullscreen_navigation_dialog_substrate.h"

namespace View {

class FullscreenNavigationDialog : public Dialogs::LayeredDialog {
 public:
  using PictureLoader = FullscreenNavigationDialogSubstrate::PictureLoader;

  // What the bar uses of the document view it lies over.
  class View {
   public:
    virtual ~View() = default;
    // The view's window: the bar's parent, where the keys of its buttons go.
    virtual Platform::Ui::Window& GetViewWindow() = 0;
    virtual int GetPageCount() = 0;
    // Refuses 0 and numbers above the page count without a message.
    virtual void GoToPage(int page) = 0;
    virtual void FocusView() = 0;
    // Writes the pages the view shows now into the bar.
    virtual void RefreshFullscreenNavigation() = 0;
  };

  // The fading starts now; no window exists yet.
  FullscreenNavigationDialog(View& view, PictureLoader loader);
  ~FullscreenNavigationDialog() override;

  // Makes the controls and takes their picture for the bar's.
  void CreateSubstrate();
  // Puts the bar's top left at (x, y) of the view's client area.
  void Place(int x, int y);
  // Whether the bar stands elsewhere than it was placed (the user dragged it).
  bool WasDragged() const;
  // 1-based pages of the open spread; a page outside the document empties its box.
  void UpdatePageNumbers(int left, int right);
  // A page number typed into a box: the view goes there, takes the focus and shows its pages.
  void OnPageEntered(int page);
  // Hides the bar and stops its fading and its key routing for good.
  void Close();
  bool IsClosed() const { return view_ == nullptr; }

  FullscreenNavigationDialogSubstrate* GetSubstrate() const { return substrate_.get(); }
  Dialogs::Fadener* GetFader() const { return fader_.get(); }

 protected:
  bool OnInitDialog() override;

 private:
  View* view_;
  PictureLoader loader_;
  std::unique_ptr<Dialogs::Fadener> fader_;
  std::shared_ptr<FullscreenNavigationDialogSubstrate> substrate_;
  std::array<boost::signals2::scoped_connection, 2> pageEntered_;
  bool placed_ = false;
  Math::IntegerPoint placedAt_;
};

}  // namespace View
