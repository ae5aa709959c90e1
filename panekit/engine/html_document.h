#pragma once
// One loaded HTML page: its element tree, styles, layout, painting and events. Elements are named
// by ids that stay unique for the life of the document and are never reused; every call checks
// its ids, so an id whose element is gone answers an empty result and changes nothing. Names
// (selectors, attributes, style properties, tags, methods) and texts are UTF-8.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "panekit/engine/html_value.h"

namespace Platform::Ui {
class BoxPainter;
}

namespace Panekit::Engine {

using ElementId = std::uint64_t;
inline constexpr ElementId kNoElement = 0;

struct ElementRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ElementRect&) const = default;
};

// Where new HTML goes relative to an element.
enum class HtmlPlace : int {
  ReplaceContent = 0,
  InsertAtStart = 1,
  AppendAtEnd = 2,
  ReplaceElement = 3,
  InsertBefore = 4,
  InsertAfter = 5,
};

// Event groups a handler can receive.
enum EventGroup : unsigned {
  kGroupMouse = 0x0001,
  kGroupKey = 0x0002,
  kGroupFocus = 0x0004,
  kGroupDraw = 0x0040,
  kGroupBehavior = 0x0100,
  kGroupMethod = 0x0200,
  kGroupAll = 0xFFFF,
};

enum class EventPhase { Sinking, Bubbling };

class HtmlDocument;

// A behaviour event: `code` and `reason` are the sender's; `target` the element it was sent to,
// `source` the element it is about; `document` the page it happens in.
struct HtmlEvent {
  unsigned code = 0;
  unsigned reason = 0;
  ElementId target = kNoElement;
  ElementId source = kNoElement;
  EventPhase phase = EventPhase::Sinking;
  HtmlDocument* document = nullptr;
};

// Mouse input on its way to `target`: 0 enter, 1 leave, 2 move, 3 up, 4 down, 5 double click; the
// point in page coordinates; buttons 1 main, 2 right, 4 middle (the one that changed for up and
// down, those held for a move); modifiers 1 Shift, 2 Control, 4 Alt.
struct MouseEvent {
  unsigned command = 0;
  ElementId target = kNoElement;
  int x = 0;
  int y = 0;
  unsigned buttons = 0;
  unsigned modifiers = 0;
  EventPhase phase = EventPhase::Sinking;
};

// Key input on its way to the focused element: 0 down, 1 up, 2 character; the virtual key (or the
// character); modifiers as for the mouse.
struct KeyEvent {
  unsigned command = 0;
  ElementId target = kNoElement;
  int keyCode = 0;
  unsigned modifiers = 0;
  EventPhase phase = EventPhase::Sinking;
};

class EventHandler {
 public:
  virtual ~EventHandler() = default;
  // The groups this handler takes.
  virtual unsigned Groups() const { return kGroupAll; }
  // An event passing `self` on its way down to the target and back up; true consumes it.
  virtual bool OnEvent(ElementId self, const HtmlEvent& event) = 0;
  // A method called on `self`'s behaviour; true when handled, with `result` set.
  virtual bool OnMethod(ElementId self, const std::string& name, std::span<const HtmlValue> arguments,
                        HtmlValue& result) {
    (void)self, (void)name, (void)arguments, (void)result;
    return false;
  }
  // As OnMethod, knowing the page; the engine calls this one.
  virtual bool OnCall(HtmlDocument& document, ElementId self, const std::string& name,
                      std::span<const HtmlValue> arguments, HtmlValue& result) {
    (void)document;
    return OnMethod(self, name, arguments, result);
  }
  // Mouse and key input passing `self` on its way down to the target and back up; true consumes it.
  virtual bool OnMouse(HtmlDocument& document, ElementId self, const MouseEvent& event) {
    (void)document, (void)self, (void)event;
    return false;
  }
  virtual bool OnKey(HtmlDocument& document, ElementId self, const KeyEvent& event) {
    (void)document, (void)self, (void)event;
    return false;
  }
  // Draws over `self` once the page has drawn it: `box` is its border box on the painter's
  // surface, and the painter is clipped to the area being drawn.
  virtual void OnDraw(HtmlDocument& document, ElementId self, Platform::Ui::BoxPainter& painter,
                      const ElementRect& box) {
    (void)document, (void)self, (void)painter, (void)box;
  }
  // The handler begins or ends serving `self` as the behaviour the element's style names.
  virtual void OnAttached(HtmlDocument& document, ElementId self) { (void)document, (void)self; }
  virtual void OnDetached(HtmlDocument& document, ElementId self) { (void)document, (void)self; }
};

// The handler for an element whose computed `behavior` is `name`; null when there is none.
using BehaviorRequest = std::function<std::shared_ptr<EventHandler>(ElementId element, const std::string& name)>;

// The bytes of a resource a page refers to (style sheets, images), by absolute URL; nothing when
// there is none.
using DataRequest = std::function<std::optional<std::vector<unsigned char>>(const std::string& url)>;

class HtmlDocument : public std::enable_shared_from_this<HtmlDocument> {
 public:
  virtual ~HtmlDocument() = default;

  // Replaces the page. Elements of the previous page become stale. False when the bytes are no page.
  virtual bool Load(std::string_view html, const std::string& baseUrl, DataRequest data) = 0;
  virtual ElementId Root() const = 0;
  virtual bool Exists(ElementId element) const = 0;

  // Keeps an element alive while it is out of the tree (created, cloned or detached): each use is
  // released by one Unuse. Elements in the tree live as long as the tree holds them.
  virtual void Use(ElementId element) = 0;
  virtual void Unuse(ElementId element) = 0;

  // Elements under `root` (itself included) that match the selector, in document order. Selectors
  // are cut to 4095 bytes; one nested deeper than the engine parses answers nothing.
  virtual std::vector<ElementId> Select(ElementId root, std::string_view selector) const = 0;
  // Whether the element itself matches.
  virtual bool Matches(ElementId element, std::string_view selector) const = 0;
  virtual ElementId ElementAt(int x, int y) const = 0;

  virtual ElementId Parent(ElementId element) const = 0;
  virtual int ChildCount(ElementId element) const = 0;
  virtual ElementId Child(ElementId element, int index) const = 0;
  // All element children at once, in order.
  virtual std::vector<ElementId> Children(ElementId element) const = 0;
  // Position among its parent's element children; -1 without a parent.
  virtual int Index(ElementId element) const = 0;
  virtual std::string Tag(ElementId element) const = 0;

  virtual std::optional<std::string> Attribute(ElementId element, std::string_view name) const = 0;
  virtual std::vector<std::pair<std::string, std::string>> Attributes(ElementId element) const = 0;
  // A null value removes the attribute.
  virtual void SetAttribute(ElementId element, std::string_view name, const std::optional<std::string>& value) = 0;
  // The computed value of a style property (custom and unknown properties included); nothing when
  // no sheet sets it.
  virtual std::optional<std::string> Style(ElementId element, std::string_view name) const = 0;
  // Sets one property of the element's own style; an empty value removes it.
  virtual void SetStyle(ElementId element, std::string_view name, std::string_view value) = 0;

  virtual unsigned State(ElementId element) const = 0;
  virtual void SetState(ElementId element, unsigned set, unsigned clear) = 0;
  // Shown: the element and all its ancestors are displayed and visible.
  virtual bool Visible(ElementId element) const = 0;

  virtual std::string Html(ElementId element, bool outer) const = 0;
  virtual std::string Text(ElementId element) const = 0;
  virtual void SetHtml(ElementId element, std::string_view html, HtmlPlace place) = 0;
  // Replaces the content with one text.
  virtual void SetText(ElementId element, std::string_view text) = 0;

  // A new element outside the tree, with `text` as its content.
  virtual ElementId Create(std::string_view tag, std::string_view text) = 0;
  // Moves the element under `parent` at element-child `index` (past the end: last).
  virtual void Insert(ElementId element, ElementId parent, int index) = 0;
  virtual void Detach(ElementId element) = 0;
  // A deep copy outside the tree.
  virtual ElementId Clone(ElementId element) = 0;
  // Orders the element children [from, to) of `parent` by `less`, keeping equal ones in order.
  virtual void Sort(ElementId parent, int from, int to, const std::function<bool(ElementId, ElementId)>& less) = 0;

  // Media variables: conditions such as `@media locale == "fr"` in the page's style sheets.
  virtual void SetMediaVariable(const std::string& name, const std::string& value) = 0;
  virtual std::optional<std::string> MediaVariable(const std::string& name) const = 0;

  // Lays the page out `width` pixels wide (restyling first when the tree or a style changed);
  // answers the page's height.
  virtual int Layout(int width) = 0;
  // The element's border box in page coordinates after the last layout.
  virtual ElementRect Location(ElementId element) const = 0;
  // The narrowest the element's border box can be laid out, and its height at `width`.
  virtual int MinWidth(ElementId element) = 0;
  virtual int MinHeight(ElementId element, int width) = 0;
  // Restyles the element (and what lies below it) and lays out again at the last width (with `now` at once, else at the
  // next Layout or Draw); `now` restyles even before the first layout.
  virtual void Update(ElementId element, bool now) = 0;
  // The top a view `viewHeight` pixels high, now showing the page from `viewTop`, scrolls to so
  // that the element is in sight: unchanged when it already is, its top when it lies above or is
  // taller than the view, else so that its bottom is the view's.
  virtual int ScrollToView(ElementId element, int viewTop, int viewHeight) const = 0;
  virtual void Draw(Platform::Ui::BoxPainter& painter, int x, int y, const ElementRect& clip) = 0;

  // Events sink from the root to `target` and bubble back; the first handler that answers true
  // consumes it. Send dispatches now and answers whether it was handled; Post queues it for
  // DispatchPosted.
  virtual bool SendEvent(ElementId target, unsigned code, unsigned reason, ElementId source) = 0;
  virtual void PostEvent(ElementId target, unsigned code, unsigned reason, ElementId source) = 0;
  virtual void DispatchPosted() = 0;
  virtual void AttachHandler(ElementId element, std::shared_ptr<EventHandler> handler) = 0;
  virtual void DetachHandler(ElementId element, const std::shared_ptr<EventHandler>& handler) = 0;
  // Mouse and key input sink from the root to the target and bubble back through the handlers
  // that take the group; the first that answers true consumes it.
  virtual bool SendMouse(const MouseEvent& event) = 0;
  virtual bool SendKey(const KeyEvent& event) = 0;
  // The element that takes the mouse wherever the pointer is (the host sends it every mouse
  // event); kNoElement releases it.
  virtual void SetCapture(ElementId element) = 0;
  virtual ElementId Capture() const = 0;
  // The groups the element's handlers take together.
  virtual unsigned HandlerGroups(ElementId element) const = 0;
  // Elements whose computed `behavior` names something get the handler `request` answers when they
  // are styled in the page, and lose it when they leave the page or the name changes.
  virtual void SetBehaviorRequest(BehaviorRequest request) = 0;
  // Called when an event is posted while none waits, so that the host arranges DispatchPosted.
  virtual void SetPostNotice(std::function<void()> notice) = 0;
  // Asks the host that shows the page to bring the element into sight (smoothly when asked);
  // `request` is how the host hears it.
  virtual void ScrollIntoView(ElementId element, bool smooth) = 0;
  virtual void SetScrollRequest(std::function<void(ElementId element, bool smooth)> request) = 0;
  // Calls a method of the element's behaviours (its handlers, last attached first).
  virtual bool CallMethod(ElementId element, const std::string& name, std::span<const HtmlValue> arguments,
                          HtmlValue& result) = 0;

  // A control's value (an input's starts as its "value" attribute).
  virtual HtmlValue Value(ElementId element) const = 0;
  virtual void SetValue(ElementId element, const HtmlValue& value) = 0;
};

// A document over the litehtml engine. Fonts are made and text measured through `measure`, which
// must outlive the document; the engine's default style sheet comes first.
std::shared_ptr<HtmlDocument> MakeHtmlDocument(Platform::Ui::BoxPainter& measure);

}  // namespace Panekit::Engine
