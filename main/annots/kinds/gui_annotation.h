#pragma once
// The on-screen companion of one annotation of a laid-out page: binds the core annotation to its
// page, to the placed page of the view and to the view, and gives the view and its managers the
// page-to-view geometry, the hit test, the drawing, the colour, the deletion and the rows of the
// properties pane. It owns no page content: it can be dropped and rebuilt from the core
// annotation at any time. GUI thread only.

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "main/controls/properties/propertiable.h"

namespace Core {
class Annotation;
class Document;
class Page;
}  // namespace Core

namespace Graphics {
class RenderTarget;
}

namespace View {
class BaseDocumentView;
class PageInfo;
}  // namespace View

namespace Annots {

class GUIAnnotationHost;

class GUIAnnotation : public Controls::Propertiable, public std::enable_shared_from_this<GUIAnnotation> {
 public:
  using Signal = boost::signals2::signal<void()>;

  explicit GUIAnnotation(std::shared_ptr<Core::Annotation> annotation);
  ~GUIAnnotation() override;
  GUIAnnotation(const GUIAnnotation&) = delete;
  GUIAnnotation& operator=(const GUIAnnotation&) = delete;

  // An empty tree; the kinds that show rows build their own.
  std::shared_ptr<Controls::Properties> GetProperties() override;
  virtual void SetPageInfo(std::shared_ptr<View::PageInfo> info) = 0;
  virtual void Draw(Graphics::RenderTarget& target) = 0;
  // Marks the core annotation deleted through its page; records no undo step.
  virtual bool Delete() = 0;
  virtual void TogglePopup() = 0;
  // `point` in page space; the rectangle's border counts as inside.
  virtual bool HitTest(const Math::Point& point) const;
  // The annotation's current appearance in the page-to-view matrix; false when it has none.
  virtual bool DrawAppearance(Graphics::RenderTarget& target);
  // 0x00BBGGRR; 0 for an annotation without colour.
  virtual void SetColor(unsigned long color);
  virtual unsigned long GetColor() const;

  void SetShown(bool shown) { shown_ = shown; }
  bool IsShown() const { return shown_; }
  void SetTransforming(bool transforming) { transforming_ = transforming; }
  bool IsTransforming() const { return transforming_; }
  void SetNeedsRebuild(bool rebuild) { needsRebuild_ = rebuild; }
  bool NeedsRebuild() const { return needsRebuild_; }

  const std::shared_ptr<Core::Annotation>& GetCoreAnnotation() const { return annotation_; }
  Core::Page* GetPage() const { return page_; }
  const std::shared_ptr<View::PageInfo>& GetPageInfo() const { return pageInfo_; }
  View::BaseDocumentView* GetView() const { return view_; }
  const std::shared_ptr<GUIAnnotationHost>& GetHost() const { return host_; }
  // The 0-based number of the bound page; -1 without one.
  int GetPageNumber() const;
  Math::Rectangle GetRect() const;
  Math::Matrix GetPlacementMatrix() const;
  bool IsDeleted() const;
  // Null without a host or an open document.
  Core::Document* GetDocument() const;

  // Page space to view pixels with the page's origin snapped to whole pixels (plus 0.05, so that
  // one-pixel lines fall inside their pixels); the identity without a page.
  Math::Matrix GetPageToViewMatrix() const;
  // The rectangle in view pixels, through the unsnapped placement (invalidation, feedback).
  Math::Rectangle GetViewRect() const;

  // Raised after the colour changed.
  Signal Changed;

 protected:
  // The page-to-view matrix, its page origin snapped or not.
  Math::Matrix PageToView(bool snapped) const;
  void Bind(Core::Page* page, std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
            std::shared_ptr<GUIAnnotationHost> host);
  void SetPageBinding(Core::Page* page, std::shared_ptr<View::PageInfo> info) {
    page_ = page;
    pageInfo_ = std::move(info);
  }

  // Property functions that hold this object weakly: once it is gone they read a default value,
  // call no setter and connect nothing.
  template <typename Self, typename Read>
  auto ReadWeakly(Read read) {
    using Value = std::invoke_result_t<Read, Self&>;
    const std::weak_ptr<Self> weak = std::static_pointer_cast<Self>(weak_from_this().lock());
    return std::function<Value()>([weak, read]() -> Value {
      if (const auto self = weak.lock()) return read(*self);
      return Value{};
    });
  }
  template <typename Value, typename Self, typename Write>
  std::function<void(const Value&)> WriteWeakly(Write write) {
    const std::weak_ptr<Self> weak = std::static_pointer_cast<Self>(weak_from_this().lock());
    return [weak, write](const Value& value) {
      if (const auto self = weak.lock()) write(*self, value);
    };
  }
  template <typename Self>
  Controls::BaseProperty::ConnectFunction ConnectWeakly(Signal Self::*signal) {
    const std::weak_ptr<Self> weak = std::static_pointer_cast<Self>(weak_from_this().lock());
    return [weak, signal](Controls::BaseProperty::Callback callback) -> boost::signals2::connection {
      if (const auto self = weak.lock()) return ((*self).*signal).connect(std::move(callback));
      return {};
    };
  }
  template <typename Self>
  Controls::BaseProperty::Predicate TestWeakly(bool (Self::*test)() const, bool whenGone) {
    const std::weak_ptr<Self> weak = std::static_pointer_cast<Self>(weak_from_this().lock());
    return [weak, test, whenGone] {
      if (const auto self = weak.lock()) return ((*self).*test)();
      return whenGone;
    };
  }
  std::wstring Text(const std::wstring& key) const;

 private:
  std::shared_ptr<Core::Annotation> annotation_;
  Core::Page* page_ = nullptr;
  std::shared_ptr<View::PageInfo> pageInfo_;
  View::BaseDocumentView* view_ = nullptr;
  std::shared_ptr<GUIAnnotationHost> host_;
  bool shown_ = true;
  bool transforming_ = false;
  bool needsRebuild_ = true;
};

}  // namespace Annots
