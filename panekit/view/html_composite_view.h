#pragma once
// A view whose page hosts the windows of other views: each hosted view gets a `widget` element
// appended to a placeholder "#frame-holder-N" of the page, the engine places the view's window
// at that element's box with every layout, and the element's visibility shows or hides it.
// ShowView and HideView may be called from any thread; the rest belongs to the GUI thread.

#include <boost/shared_ptr.hpp>
#include <boost/smart_ptr/owner_less.hpp>
#include <boost/weak_ptr.hpp>

#include <functional>
#include <list>
#include <map>
#include <string>

#include "panekit/interfaces/i_composite_view.h"
#include "panekit/view/html_view.h"

namespace Panekit {

class HtmlCompositeView : public HtmlView, public ICompositeView {
 public:
  HtmlCompositeView(const std::wstring& page, const HtmlView::Parameters& parameters);
  HtmlCompositeView(WindowHandle parent, const std::wstring& page, const HtmlView::Parameters& parameters);
  ~HtmlCompositeView() override;

  // HtmlView.
  void OnClose() override;
  void OnDestroy() override;
  // Takes the view's widget out of the page; the view is kept until the engine lets its window go.
  virtual boost::shared_ptr<IView> RemoveView(boost::shared_ptr<IView> view);

  int HandleScriptCall(const Engine::Element& element, ScriptCall& call) override;
  long OnCreateControl(CreateControlParams* params) override;
  long OnDestroyControl(DestroyControlParams* params) override;

  // ICompositeView. A freshly added view stays hidden until ShowView.
  boost::shared_ptr<IView> AddView(int placeholder, boost::shared_ptr<IView> view) override;
  boost::shared_ptr<IView> ShowView(boost::shared_ptr<IView> view) override;
  boost::shared_ptr<IView> HideView(boost::shared_ptr<IView> view) override;

 protected:
  explicit HtmlCompositeView(HtmlView::ProtectedConstruct);

  void _FinalConstruct(const std::wstring& page, const HtmlView::Parameters& parameters);
  void _FinalConstruct(WindowHandle parent, const std::wstring& page, const HtmlView::Parameters& parameters);
  void _FinalConstruct(WindowHandle parent, const std::wstring& page, const HtmlView::Parameters& parameters,
                       std::shared_ptr<IWindowCreationStrategy> creationStrategy);

  // Every hosted view still alive, in the map's order.
  void _ChildForEach(const std::function<void(boost::shared_ptr<IView>)>& f);

 private:
  using Children = std::map<boost::weak_ptr<IView>, std::string, boost::owner_less<boost::weak_ptr<IView>>>;

  void _NotifyChildAboutClose(const boost::weak_ptr<IView>& view);
  void _NotifyChildAboutDestroy(const boost::weak_ptr<IView>& view);
  // The hosted windows leave the composite's window before it goes: they belong to their views.
  void _ReleaseChildWindows();
  void SetVisibility(const boost::shared_ptr<IView>& view, const wchar_t* value);

  Children children;
  std::list<boost::shared_ptr<IView>> removedViews;
};

}  // namespace Panekit
