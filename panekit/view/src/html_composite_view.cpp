#include "panekit/view/html_composite_view.h"

#include <boost/format.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <stdexcept>

#include "common/text_conversion.h"
#include "panekit/view/window_creation_strategy_default.h"
#include "panekit/view/window_style.h"
#include "platform/ui/surface_window.h"

namespace Panekit {

namespace {

constexpr char kCompositeWidgetSelector[] = "widget[guid='uuid-%1%']";
constexpr char kCompositePlaceholderSelector[] = "#frame-holder-%1%";
constexpr wchar_t kCompositeGuidValue[] = L"uuid-%1%";
constexpr char kCompositeWidgetTag[] = "widget";
constexpr char kCompositeGuidAttribute[] = "guid";
constexpr char kCompositeVisibility[] = "visibility";
constexpr wchar_t kCompositeVisible[] = L"visible";
constexpr wchar_t kCompositeCollapse[] = L"collapse";
constexpr WindowStyle::Bits kCompositeChildStyle = 0x56000000;

Platform::Ui::SurfaceWindow* CompositeSurfaceOf(IView& view) {
  return dynamic_cast<Platform::Ui::SurfaceWindow*>(view.GetWindowHandler());
}

}  // namespace

HtmlCompositeView::HtmlCompositeView(const std::wstring& page, const HtmlView::Parameters& parameters)
    : HtmlView(HtmlView::ProtectedConstruct{}) {
  _FinalConstruct(nullptr, page, parameters);
}

HtmlCompositeView::HtmlCompositeView(WindowHandle parent, const std::wstring& page,
                                     const HtmlView::Parameters& parameters)
    : HtmlView(HtmlView::ProtectedConstruct{}) {
  _FinalConstruct(parent, page, parameters);
}

HtmlCompositeView::HtmlCompositeView(HtmlView::ProtectedConstruct) : HtmlView(HtmlView::ProtectedConstruct{}) {}

HtmlCompositeView::~HtmlCompositeView() {
  _ReleaseChildWindows();
  removedViews.clear();
  children.clear();
}

void HtmlCompositeView::_FinalConstruct(const std::wstring& page, const HtmlView::Parameters& parameters) {
  _FinalConstruct(nullptr, page, parameters);
}

void HtmlCompositeView::_FinalConstruct(WindowHandle parent, const std::wstring& page,
                                        const HtmlView::Parameters& parameters) {
  _FinalConstruct(parent, page, parameters, std::make_shared<WindowCreationStrategyDefault>(0x860F0000, 0, 0x000B));
}

void HtmlCompositeView::_FinalConstruct(WindowHandle parent, const std::wstring& page,
                                        const HtmlView::Parameters& parameters,
                                        std::shared_ptr<IWindowCreationStrategy> creationStrategy) {
  HtmlView::_FinalConstruct(parent, page, parameters, std::move(creationStrategy));
}

boost::shared_ptr<IView> HtmlCompositeView::AddView(int placeholder, boost::shared_ptr<IView> view) {
  if (!view) return view;
  if (auto* surface = CompositeSurfaceOf(*view)) surface->SetParentWindow(GetWindowHandler());
  if (auto html = boost::dynamic_pointer_cast<HtmlView>(view)) {
    html->SetWindowStyle(false, ~WindowStyle::Bits{0});
    html->SetWindowStyle(true, kCompositeChildStyle);
  }
  static boost::uuids::random_generator generate;
  const std::string uuid = boost::uuids::to_string(generate());
  children[view] = (boost::format(kCompositeWidgetSelector) % uuid).str();

  const std::string holder = (boost::format(kCompositePlaceholderSelector) % placeholder).str();
  const jquery::object matches = query(holder);
  const Engine::Element parent = matches.size() != 0 ? matches.first() : Engine::Element();

  const auto document = PageDocument();
  if (document) {
    jquery::object widget(document, kCompositeWidgetTag, L"");
    widget.attr(kCompositeGuidAttribute, (boost::wformat(kCompositeGuidValue) % Common::Utf8ToWide(uuid)).str());
    if (!parent.IsNull()) widget.appendTo(parent);
    if (widget.size() != 0) widget.css(kCompositeVisibility, kCompositeCollapse);
  }
  UpdateWindow();
  return view;
}

void HtmlCompositeView::SetVisibility(const boost::shared_ptr<IView>& view, const wchar_t* value) {
  const std::string& selector = children[view];
  if (!selector.empty()) {
    jquery::object matches = query(selector);
    if (matches.size() != 0) matches.css(kCompositeVisibility, value);
  }
  UpdateWindow();
}

boost::shared_ptr<IView> HtmlCompositeView::ShowView(boost::shared_ptr<IView> view) {
  if (NeedInvoke()) {
    BeginInvoke([this, view] { ShowView(view); });
    return view;
  }
  if (!view) return view;
  view->OnShow();
  SetVisibility(view, kCompositeVisible);
  return view;
}

boost::shared_ptr<IView> HtmlCompositeView::HideView(boost::shared_ptr<IView> view) {
  if (NeedInvoke()) {
    BeginInvoke([this, view] { HideView(view); });
    return view;
  }
  if (!view) return view;
  view->OnHide();
  SetVisibility(view, kCompositeCollapse);
  return view;
}

boost::shared_ptr<IView> HtmlCompositeView::RemoveView(boost::shared_ptr<IView> view) {
  if (!view) return view;
  static_cast<ICompositeView*>(this)->HideView(view);
  const std::string& selector = children[view];
  // Kept before the widget goes: the engine lets the window go as the page is laid out again.
  removedViews.push_back(view);
  if (!selector.empty()) {
    jquery::object matches = query(selector);
    if (matches.size() != 0) matches.remove();
  }
  UpdateWindow();
  return view;
}

long HtmlCompositeView::OnCreateControl(CreateControlParams* params) {
  if (params == nullptr || params->element.IsNull()) return 0;
  const auto document = params->element.Document();
  if (!document) return 0;
  for (const auto& [weak, selector] : children) {
    if (selector.empty() || !document->Matches(params->element.Id(), selector)) continue;
    const auto view = weak.lock();
    if (!view) throw std::runtime_error("placing widget failed");
    params->outControlWindow = view->GetWindowHandler();
    break;
  }
  return 0;
}

long HtmlCompositeView::OnDestroyControl(DestroyControlParams* params) {
  if (params == nullptr || params->controlWindow == nullptr) return 0;
  for (auto it = removedViews.begin(); it != removedViews.end(); ++it) {
    if ((*it)->GetWindowHandler() != params->controlWindow) continue;
    // The view may go with its entry: held until both are erased.
    const boost::shared_ptr<IView> view = *it;
    for (auto child = children.begin(); child != children.end();) {
      if (!child->first.owner_before(boost::weak_ptr<IView>(view)) &&
          !boost::weak_ptr<IView>(view).owner_before(child->first)) {
        child = children.erase(child);
      } else {
        ++child;
      }
    }
    removedViews.erase(it);
    break;
  }
  return 0;
}

void HtmlCompositeView::_NotifyChildAboutClose(const boost::weak_ptr<IView>& view) {
  if (const auto alive = view.lock()) alive->OnClose();
}

void HtmlCompositeView::_NotifyChildAboutDestroy(const boost::weak_ptr<IView>& view) {
  if (const auto alive = view.lock()) alive->OnDestroy();
}

void HtmlCompositeView::OnClose() {
  // Copies: a hook may add or remove views.
  const Children hosted = children;
  for (const auto& [view, selector] : hosted) _NotifyChildAboutClose(view);
  const auto removed = removedViews;
  for (const auto& view : removed) _NotifyChildAboutClose(view);
}

void HtmlCompositeView::OnDestroy() {
  const Children hosted = children;
  for (const auto& [view, selector] : hosted) _NotifyChildAboutDestroy(view);
  const auto removed = removedViews;
  for (const auto& view : removed) _NotifyChildAboutDestroy(view);
  _ReleaseChildWindows();
}

void HtmlCompositeView::_ReleaseChildWindows() {
  const WindowHandle own = GetWindowHandler();
  if (own == nullptr) return;
  const auto release = [own](const boost::shared_ptr<IView>& view) {
    auto* surface = view ? CompositeSurfaceOf(*view) : nullptr;
    if (surface == nullptr || !surface->IsChild() || surface->Options().owner != own) return;
    surface->Hide();
    surface->SetParentWindow(nullptr);
  };
  for (const auto& [view, selector] : children) release(view.lock());
  for (const auto& view : removedViews) release(view);
}

void HtmlCompositeView::_ChildForEach(const std::function<void(boost::shared_ptr<IView>)>& f) {
  const Children hosted = children;
  for (const auto& [view, selector] : hosted) {
    if (const auto alive = view.lock()) f(alive);
  }
}

int HtmlCompositeView::HandleScriptCall(const Engine::Element& element, ScriptCall& call) {
  return HtmlView::HandleScriptCall(element, call);
}

}  // namespace Panekit
