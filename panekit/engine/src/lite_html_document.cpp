// The document over litehtml: element ids, restyling after edits, fragments parsed in the context
// of their parent, and the event and value model the framework keeps beside the tree.

#include <litehtml.h>
// litehtml's element headers need the main header first.
#include <el_comment.h>
#include <el_image.h>
#include <el_space.h>
#include <el_text.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Panekit_resources.h"
#include "byte_order_mark.h"
#include "common/caught_exception.h"
#include "common/text_conversion.h"
#include "lite_access.h"
#include "lite_container.h"
#include "media_variable_filter.h"
#include "nesting_bound.h"
#include "panekit/engine/element_state.h"
#include "panekit/engine/html_document.h"
#include "platform/ui/box_painter.h"
#include "selector_text.h"

namespace Panekit::Engine {

namespace {

// A longer selector is cut to this many bytes, not refused.
constexpr std::size_t kMaxSelectorBytes = 4095;

// One context, and so one master sheet, serves every document and every scratch page parsed for a
// fragment. call_once loads the sheet on first use; without the resource the context starts from
// an empty sheet.
litehtml::context& SharedContext() {
  static litehtml::context context;
  static std::once_flag once;
  std::call_once(once, [] {
    const auto css = PanekitModule::ModuleResources().Find(L"CSS", L"master");
    context.load_master_stylesheet(css ? reinterpret_cast<const char*>(css->data()) : "");
  });
  return context;
}

// Nesting is checked before any other code parses the text. Callers take nullopt as "matches
// nothing".
std::optional<std::string> BoundedSelector(std::string_view selector) {
  selector = selector.substr(0, kMaxSelectorBytes);
  if (SelectorTooDeep(selector)) return std::nullopt;
  return DoubleQuoteAttributeValues(selector);
}

// Elements as pages see them: no text runs, comments, generated ::before/::after boxes.
bool IsElementNode(const litehtml::element::ptr& el) {
  // Text runs and comments have no tag name; the test runs for every child walked, so it asks
  // the name instead of the type.
  if (el == nullptr) return false;
  const char* tag = el->get_tagName();
  return tag != nullptr && *tag != '\0' && *tag != ':';
}

// Gives the live list, not a copy. Edits through it bypass litehtml's parent pointers, and
// appendChild or removeChild invalidates iterators into it.
litehtml::elements_vector& ChildrenOf(litehtml::element& el) { return el.*LiteAccess::kChildren; }

// Quotes are escaped just for attributes, which WriteHtml encloses in double quotes. Ampersands
// are replaced whatever follows them, so text that already looks like an entity comes back from
// the parser as the same text.
std::string EscapeText(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      default: out += c;
    }
  }
  return out;
}

bool IsVoidTag(std::string_view tag) {
  static constexpr std::string_view kVoid[] = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                               "input", "link", "meta", "param", "source", "track", "wbr"};
  return std::find(std::begin(kVoid), std::end(kVoid), tag) != std::end(kVoid);
}

// Writes a subtree recursively, leaving out comments and generated boxes. outer concerns the first
// element alone: its descendants are written with their own tags either way.
void WriteHtml(const litehtml::element::ptr& el, std::string& out, bool outer) {
  if (dynamic_cast<litehtml::el_comment*>(el.get()) != nullptr) return;
  // Space runs derive from el_text, so this branch writes them too.
  if (dynamic_cast<litehtml::el_text*>(el.get()) != nullptr) {
    std::string text;
    el->get_text(text);
    out += EscapeText(text, false);
    return;
  }
  const std::string tag = el->get_tagName() != nullptr ? el->get_tagName() : "";
  if (tag.empty() || tag.starts_with(':')) return;
  if (outer) {
    out += '<';
    out += tag;
    if (auto* html = dynamic_cast<litehtml::html_tag*>(el.get())) {
      for (const auto& [name, value] : html->*LiteAccess::kAttributes) {
        out += ' ';
        out += name;
        out += "=\"";
        out += EscapeText(value, true);
        out += '"';
      }
    }
    out += '>';
    // A void element has no content and no end tag.
    if (IsVoidTag(tag)) return;
  }
  // The parser reads the content of these two raw, so escaping it would change it: a ">" in a
  // selector would come back as an entity.
  if (tag == "style" || tag == "script") {
    std::string text;
    el->get_text(text);
    out += text;
  } else {
    for (const auto& child : ChildrenOf(*el)) WriteHtml(child, out, true);
  }
  if (outer) out += "</" + tag + ">";
}

// How fragment HTML is wrapped so that the parser keeps it in the parent's context (rows stay
// rows inside a table body), and the tag whose children are the fragment's nodes.
struct FragmentContext {
  std::string prefix;
  std::string suffix;
  std::string holder;
};

// Outside a table the parser drops row and cell tags, so they get the ancestors they need. Head
// and foot groups can share the tbody wrapping because just the holder's children are used.
FragmentContext ContextFor(std::string_view parentTag) {
  if (parentTag == "table") return {"<table>", "</table>", "table"};
  if (parentTag == "tbody" || parentTag == "thead" || parentTag == "tfoot") {
    return {"<table><tbody>", "</tbody></table>", "tbody"};
  }
  if (parentTag == "tr") return {"<table><tbody><tr>", "</tr></tbody></table>", "tr"};
  return {"", "", "body"};
}

// "Color: red; width:5px;" gives (color, red) and (width, 5px): names are lowercased, both sides
// trimmed, and items without a colon or a name skipped. The first colon splits, so a value may
// contain more. Order and duplicates are kept.
std::vector<std::pair<std::string, std::string>> ParseDeclarations(std::string_view style) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t pos = 0;
  while (pos < style.size()) {
    auto end = style.find(';', pos);
    if (end == std::string_view::npos) end = style.size();
    const auto item = style.substr(pos, end - pos);
    const auto colon = item.find(':');
    if (colon != std::string_view::npos) {
      auto trim = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        return std::string(s);
      };
      std::string name = trim(item.substr(0, colon));
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (!name.empty()) out.emplace_back(name, trim(item.substr(colon + 1)));
    }
    pos = end + 1;
  }
  return out;
}

// Ids map to weakly held elements in entries_, so callers never hold a litehtml pointer. Edits
// merely mark what is stale: sheets to parse, elements or the whole page to restyle, a layout to
// redo. The work happens when Style, Visible, Layout, Draw, MinWidth or an immediate Update needs
// the result. Restyling also attaches and detaches behaviours, so even a reading call such as
// Style can run handler code.
class LiteHtmlDocument final : public HtmlDocument {
 public:
  explicit LiteHtmlDocument(Platform::Ui::BoxPainter& measure) : container_(measure) {}

  ~LiteHtmlDocument() override {
    // Entries may own elements outside the tree, so these are let go before the document they
    // belong to.
    entries_.clear();
    document_.reset();
  }

  bool Load(std::string_view html, const std::string& baseUrl, DataRequest data) override {
    // Comes first, because a handler's OnDetached may still ask about the old page.
    DetachBehaviors();
    capture_ = kNoElement;
    // lastId_ is not reset with the maps, so ids held from the previous page are not given to
    // elements of the new one. The media variables stay as well.
    entries_.clear();
    byElement_.clear();
    posted_.clear();
    restyle_.clear();
    restyled_.clear();
    document_.reset();
    // Has to precede parsing: style elements and linked sheets add their text to the container
    // while the page is created, and a later Reset would discard it.
    container_.Reset(baseUrl, std::move(data));
    const std::string text = BoundNesting(WithoutByteOrderMark(html));
    document_ = litehtml::document::createFromUTF8(text.c_str(), &container_, &SharedContext());
    if (document_ == nullptr || document_->root() == nullptr) {
      // With no document, Get finds nothing and the other calls answer as for an unknown element.
      document_.reset();
      return false;
    }
    InitialStates(document_->root());
    stylesDirty_ = true;
    layoutDirty_ = true;
    return true;
  }

  ElementId Root() const override { return document_ ? IdOf(document_->root()) : kNoElement; }

  bool Exists(ElementId id) const override { return Get(id) != nullptr; }

  void Use(ElementId id) override {
    if (const auto el = Get(id)) {
      auto& entry = entries_[id];
      ++entry.uses;
      // The strong reference lets a used element survive being removed from the tree.
      entry.keep = el;
    }
  }

  void Unuse(ElementId id) override {
    const auto found = entries_.find(id);
    if (found == entries_.end() || found->second.uses == 0) return;
    // With two users the first Unuse leaves 1 and the second gives the reference up; an element in
    // the tree then lives on through its parent, while a detached one can be freed.
    if (--found->second.uses == 0) found->second.keep.reset();
  }

  std::vector<ElementId> Select(ElementId root, std::string_view selector) const override {
    std::vector<ElementId> out;
    const auto el = Get(root);
    const auto bounded = BoundedSelector(selector);
    if (el == nullptr || !bounded) return out;
    const auto selectors = SplitSelectorList(*bounded);
    // A single selector skips the set and the tree walk, as litehtml's own result is used
    // directly.
    if (selectors.size() == 1) {
      for (const auto& found : el->select_all(selectors.front())) {
        if (IsElementNode(found)) out.push_back(IdOf(found));
      }
      return out;
    }
    // A list answers each element once, in document order.
    std::unordered_set<const litehtml::element*> matched;
    for (const auto& selector : selectors) {
      for (const auto& found : el->select_all(selector)) matched.insert(found.get());
    }
    CollectInOrder(el, matched, out);
    return out;
  }

  bool Matches(ElementId id, std::string_view selector) const override {
    const auto el = Get(id);
    // Takes a shorter prefix, 2047 bytes, than Select does before the shared checks.
    const auto bounded = BoundedSelector(selector.substr(0, 2047));
    if (el == nullptr || !bounded) return false;
    for (const auto& selector : SplitSelectorList(*bounded)) {
      litehtml::css_selector parsed(nullptr, "");
      // One matching selector of the list is enough; one that does not parse is passed over.
      if (parsed.parse(selector) && el->select(parsed) != litehtml::select_no_match) return true;
    }
    return false;
  }

  ElementId ElementAt(int x, int y) const override {
    if (!document_) return kNoElement;
    // The point serves as both the document and the window position. The hit may be a text run or
    // a generated box, so the loop that follows climbs to the nearest real element.
    auto el = document_->root()->get_element_by_point(x, y, x, y);
    while (el != nullptr && !IsElementNode(el)) el = el->parent();
    return el ? IdOf(el) : kNoElement;
  }

  ElementId Parent(ElementId id) const override {
    const auto el = Get(id);
    const auto parent = el ? el->parent() : nullptr;
    return parent ? IdOf(parent) : kNoElement;
  }

  int ChildCount(ElementId id) const override {
    const auto el = Get(id);
    if (el == nullptr) return 0;
    const auto& children = ChildrenOf(*el);
    return static_cast<int>(std::count_if(children.begin(), children.end(), IsElementNode));
  }

  ElementId Child(ElementId id, int index) const override {
    const auto el = Get(id);
    if (el == nullptr || index < 0) return kNoElement;
    const auto& children = ChildrenOf(*el);
    // index counts elements, while the list also holds text. Too large an index comes back as the
    // list's size and so gives kNoElement.
    const std::size_t at = RawPositionOf(*el, index);
    return at < children.size() ? IdOf(children[at]) : kNoElement;
  }

  std::vector<ElementId> Children(ElementId id) const override {
    std::vector<ElementId> out;
    if (const auto el = Get(id)) {
      for (const auto& child : ChildrenOf(*el)) {
        if (IsElementNode(child)) out.push_back(IdOf(child));
      }
    }
    return out;
  }

  int Index(ElementId id) const override {
    const auto el = Get(id);
    const auto parent = el ? el->parent() : nullptr;
    if (parent == nullptr) return -1;
    int index = 0;
    for (const auto& sibling : ChildrenOf(*parent)) {
      // Compared before counting, so the answer is the number of elements ahead of this one: in
      // text, b, text, i the index of i is 1.
      if (sibling == el) return index;
      if (IsElementNode(sibling)) ++index;
    }
    return -1;
  }

  std::string Tag(ElementId id) const override {
    const auto el = Get(id);
    return el && el->get_tagName() ? el->get_tagName() : "";
  }

  std::optional<std::string> Attribute(ElementId id, std::string_view name) const override {
    const auto el = Get(id);
    if (el == nullptr) return std::nullopt;
    const char* value = el->get_attr(Lower(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  std::vector<std::pair<std::string, std::string>> Attributes(ElementId id) const override {
    std::vector<std::pair<std::string, std::string>> out;
    if (auto* tag = dynamic_cast<litehtml::html_tag*>(Get(id).get())) {
      for (const auto& [name, value] : tag->*LiteAccess::kAttributes) out.emplace_back(name, value);
    }
    return out;
  }

  void SetAttribute(ElementId id, std::string_view name, const std::optional<std::string>& value) override {
    auto* tag = dynamic_cast<litehtml::html_tag*>(Get(id).get());
    if (tag == nullptr) return;
    const std::string key = Lower(name);
    if (value) {
      tag->set_attr(key.c_str(), value->c_str());
    } else {
      // litehtml keeps the split class names apart from the attribute map; erasing the attribute
      // alone would leave class rules matching.
      if (key == "class") (tag->*LiteAccess::kClassValues).clear();
      (tag->*LiteAccess::kAttributes).erase(key);
    }
    // Value prefers a stored value over the attribute, so the old one must go for the new
    // attribute to show.
    if (key == "value") entries_[id].value.reset();
    MarkRestyle(id);
  }

  std::optional<std::string> Style(ElementId id, std::string_view name) const override {
    const auto el = Get(id);
    if (el == nullptr) return std::nullopt;
    // Pending edits are applied first, or the answer would describe the style before them.
    const_cast<LiteHtmlDocument*>(this)->RestyleIfNeeded();
    // The false asks litehtml not to fall back on the parent, so a property that no rule sets for
    // this element gives nullopt.
    const char* value = el->get_style_property(Lower(name).c_str(), false, nullptr);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  void SetStyle(ElementId id, std::string_view name, std::string_view value) override {
    const auto el = Get(id);
    if (el == nullptr) return;
    const char* current = el->get_attr("style");
    auto declarations = ParseDeclarations(current ? current : "");
    const std::string key = Lower(name);
    // The old declaration is removed and the new one appended: setting color to blue in
    // "color:red;width:5px" gives "width:5px;color:blue;". An empty value removes the property.
    std::erase_if(declarations, [&](const auto& d) { return d.first == key; });
    if (!value.empty()) declarations.emplace_back(key, std::string(value));
    std::string style;
    for (const auto& [property, text] : declarations) style += property + ":" + text + ";";
    SetAttribute(id, "style", style);
  }

  unsigned State(ElementId id) const override {
    const auto found = entries_.find(id);
    return found != entries_.end() && Get(id) ? found->second.state : 0;
  }

  void SetState(ElementId id, unsigned set, unsigned clear) override {
    const auto el = Get(id);
    if (el == nullptr) return;
    auto& entry = entries_[id];
    // set is applied last and wins for a bit in both masks. State 0110 with set 0001 and clear
    // 0010 becomes 0101.
    const unsigned next = (entry.state & ~clear) | set;
    // Visits each changed bit until the shift runs out to zero. A bit without a pseudo-class name
    // is stored but not passed to litehtml.
    for (unsigned bit = 1; bit != 0; bit <<= 1) {
      if (((entry.state ^ next) & bit) == 0) continue;
      const auto name = PseudoClassOfState(bit);
      if (!name.empty()) el->set_pseudo_class(std::string(name).c_str(), (next & bit) != 0);
    }
    if (entry.state != next) MarkRestyle(id);
    entry.state = next;
  }

  bool Visible(ElementId id) const override {
    auto el = Get(id);
    if (el == nullptr) return false;
    const_cast<LiteHtmlDocument*>(this)->RestyleIfNeeded();
    // One hidden ancestor hides the element, and the climb must end at the page's root; a detached
    // subtree runs out of parents first.
    for (; el != nullptr; el = el->parent()) {
      if (!el->is_visible()) return false;
      if (el == document_->root()) return true;
    }
    return false;  // out of the tree
  }

  std::string Html(ElementId id, bool outer) const override {
    std::string out;
    if (const auto el = Get(id)) WriteHtml(el, out, outer);
    return out;
  }

  std::string Text(ElementId id) const override {
    std::string out;
    if (const auto el = Get(id)) el->get_text(out);
    return out;
  }

  void SetHtml(ElementId id, std::string_view html, HtmlPlace place) override {
    const auto el = Get(id);
    if (el == nullptr) return;
    const bool outside =
        place == HtmlPlace::ReplaceElement || place == HtmlPlace::InsertBefore || place == HtmlPlace::InsertAfter;
    // The three outside places work in the element's parent, so on the root they do nothing. The
    // other places work in the element itself.
    const auto parent = outside ? el->parent() : el;
    if (parent == nullptr) return;
    auto nodes = ParseFragment(parent->get_tagName() ? parent->get_tagName() : "", html);
    auto& children = ChildrenOf(*parent);
    std::size_t at = children.size();
    // Asked before any removal, because afterwards the children can no longer be walked to find
    // their behaviours.
    bool removedBehavior = place == HtmlPlace::ReplaceElement && HoldsBehavior(el);
    switch (place) {
      case HtmlPlace::ReplaceContent:
        for (const auto& child : children) removedBehavior = removedBehavior || HoldsBehavior(child);
        RemoveAllChildren(*parent);
        at = 0;
        break;
      case HtmlPlace::InsertAtStart: at = 0; break;
      case HtmlPlace::AppendAtEnd: break;
      case HtmlPlace::ReplaceElement:
      // The new nodes go in front of the old element, which therefore still marks the place while
      // they are inserted.
      case HtmlPlace::InsertBefore: at = RawIndex(*parent, el); break;
      case HtmlPlace::InsertAfter: at = RawIndex(*parent, el) + 1; break;
    }
    // at advances with each node to keep the fragment's order.
    for (auto& node : nodes) InsertRaw(parent, node, at++);
    if (place == HtmlPlace::ReplaceElement) DetachElement(el);
    EditedUnder(parent, removedBehavior);
  }

  void SetText(ElementId id, std::string_view text) override {
    const auto el = Get(id);
    if (el == nullptr) return;
    // Empty text just clears the element. Plain text gets its nodes directly, and the rest is
    // escaped and goes through the parser.
    if (text.empty() || IsPlainText(el, text)) {
      bool removedBehavior = false;
      for (const auto& child : ChildrenOf(*el)) removedBehavior = removedBehavior || HoldsBehavior(child);
      RemoveAllChildren(*el);
      AppendPlainText(el, text);
      EditedUnder(el, removedBehavior);
      return;
    }
    SetHtml(id, EscapeText(text, false), HtmlPlace::ReplaceContent);
  }

  ElementId Create(std::string_view tag, std::string_view text) override {
    if (!document_) return kNoElement;
    const auto el = document_->create_element(Lower(tag).c_str(), litehtml::string_map());
    if (el == nullptr) return kNoElement;
    const ElementId id = IdOf(el);
    // Nothing else owns the new element yet and the entry's own pointer is weak, so without this
    // it would be gone on return. Insert drops the reference again.
    entries_[id].keep = el;
    if (!text.empty()) SetText(id, text);
    return id;
  }

  void Insert(ElementId id, ElementId parentId, int index) override {
    const auto el = Get(id);
    const auto parent = Get(parentId);
    // Refuses to put an element into itself or into one of its own descendants, which would make a
    // cycle.
    if (el == nullptr || parent == nullptr || el == parent || parent->is_ancestor(el)) return;
    // Removed before the index is worked out, so index counts the remaining siblings: moving a to
    // index 1 among a, b, c gives b, a, c.
    if (const auto old = el->parent()) old->removeChild(el);
    InsertRaw(parent, el, index < 0 ? ChildrenOf(*parent).size() : RawPositionOf(*parent, index));
    // The tree owns the element now; the extra reference stays only while someone uses it.
    if (auto& entry = entries_[id]; entry.uses == 0) entry.keep.reset();
    stylesDirty_ = true;
  }

  void Detach(ElementId id) override {
    if (const auto el = Get(id)) DetachElement(el);
  }

  ElementId Clone(ElementId id) override {
    const auto el = Get(id);
    if (el == nullptr) return kNoElement;
    std::string html;
    // Copies by writing HTML and parsing it again, so attributes and content carry over, but
    // handlers, values set through SetValue and states without an attribute do not.
    WriteHtml(el, html, true);
    const auto parent = el->parent();
    for (auto& node : ParseFragment(parent && parent->get_tagName() ? parent->get_tagName() : "", html)) {
      if (!IsElementNode(node)) continue;
      const ElementId copy = IdOf(node);
      // Holds the copy until it is inserted or used, as in Create.
      entries_[copy].keep = node;
      return copy;
    }
    return kNoElement;
  }

  void Sort(ElementId parentId, int from, int to, const std::function<bool(ElementId, ElementId)>& less) override {
    const auto parent = Get(parentId);
    if (parent == nullptr) return;
    auto elements = ElementChildren(*parent);
    // from and to form a half-open range of element indices, clamped to the children there are;
    // fewer than two elements need no sorting.
    from = std::clamp(from, 0, static_cast<int>(elements.size()));
    to = std::clamp(to, from, static_cast<int>(elements.size()));
    if (to - from < 2) return;
    std::vector<std::size_t> slots;
    // The raw positions of the sorted elements are remembered so that text between them stays put:
    // b, text, a has slots 0 and 2 and becomes a, text, b.
    for (int i = from; i < to; ++i) slots.push_back(RawIndex(*parent, elements[i]));
    std::vector<litehtml::element::ptr> range(elements.begin() + from, elements.begin() + to);
    // Stable, so elements that compare equal keep their order.
    std::stable_sort(range.begin(), range.end(), [&](const auto& a, const auto& b) { return less(IdOf(a), IdOf(b)); });
    auto& children = ChildrenOf(*parent);
    for (std::size_t i = 0; i < slots.size(); ++i) children[slots[i]] = range[i];
    stylesDirty_ = true;
  }

  void SetMediaVariable(const std::string& name, const std::string& value) override {
    const auto found = variables_.find(name);
    // Setting the same value again is common to skip here, because a change means filtering and
    // parsing all the sheets anew.
    if (found != variables_.end() && found->second == value) return;
    variables_[name] = value;
    sheetsDirty_ = true;
    stylesDirty_ = true;
  }

  std::optional<std::string> MediaVariable(const std::string& name) const override {
    const auto found = variables_.find(name);
    return found == variables_.end() ? std::nullopt : std::optional<std::string>(found->second);
  }

  int Layout(int width) override {
    if (!document_) return 0;
    // Must come first, since a restyle is what sets layoutDirty_ for the test below.
    RestyleIfNeeded();
    if (layoutDirty_ || width != width_) {
      width_ = std::max(width, 1);
      // height_ is still that of the previous layout here; the new height is known after render.
      container_.SetViewport(width_, height_);
      document_->render(width_);
      layoutDirty_ = false;
    }
    height_ = document_->height();
    return height_;
  }

  ElementRect Location(ElementId id) const override {
    auto el = Get(id);
    if (el == nullptr) return {};
    if (el->get_display() == litehtml::display_table_row) {
      // litehtml places a row's cells, not the row: its box is the union of theirs.
      ElementRect box;
      bool any = false;
      for (const auto& cell : ElementChildren(*el)) {
        const ElementRect r = Location(IdOf(cell));
        if (!any) {
          box = r;
          any = true;
          continue;
        }
        // The right and bottom edges are taken before x and y move, since they depend on the old
        // ones. Cells at x 0 and 40, 40 and 60 wide, 20 and 30 high, give a box 100 wide and 30
        // high.
        const int right = std::max(box.x + box.width, r.x + r.width);
        const int bottom = std::max(box.y + box.height, r.y + r.height);
        box.x = std::min(box.x, r.x);
        box.y = std::min(box.y, r.y);
        box.width = right - box.x;
        box.height = bottom - box.y;
      }
      return box;
    }
    if (el->get_display() == litehtml::display_inline) {
      // An inline element has no box of its own: its line boxes, placed in its parent's frame.
      litehtml::position::vector boxes;
      el->get_inline_boxes(boxes);
      if (boxes.empty()) return {};
      const auto origin = el->parent() != nullptr ? el->parent()->get_placement() : litehtml::position();
      int left = boxes[0].left(), top = boxes[0].top(), right = boxes[0].right(), bottom = boxes[0].bottom();
      for (const auto& box : boxes) {
        left = std::min(left, box.left());
        top = std::min(top, box.top());
        right = std::max(right, box.right());
        bottom = std::max(bottom, box.bottom());
      }
      return {origin.x + left, origin.y + top, right - left, bottom - top};
    }
    // litehtml's placement is the content box, and the answer includes padding and border. Content
    // at x 15 and 100 wide, with padding 10 and border 5 on each side, gives x 0 and width 130.
    const auto pos = el->get_placement();
    return {pos.x - el->padding_left() - el->border_left(), pos.y - el->padding_top() - el->border_top(),
            pos.width + el->padding_left() + el->padding_right() + el->border_left() + el->border_right(),
            pos.height + el->padding_top() + el->padding_bottom() + el->border_top() + el->border_bottom()};
  }

  int MinWidth(ElementId id) override {
    if (Get(id) == nullptr) return 0;
    const int width = width_;
    RestyleIfNeeded();
    // At a width of one pixel the content shrinks as far as it can, and what it still takes is the
    // minimum. The second render puts the previous width back.
    document_->render(1);
    const int answer = Location(id).width;
    document_->render(std::max(width, 1));
    return answer;
  }

  int MinHeight(ElementId id, int width) override {
    if (Get(id) == nullptr) return 0;
    const int previous = width_;
    // Lays the page out at the asked width to measure, then returns to the earlier one; both calls
    // may restyle and run behaviours.
    Layout(width);
    const int answer = Location(id).height;
    Layout(previous);
    return answer;
  }

  void Update(ElementId id, bool now) override {
    if (Get(id) == nullptr) return;
    // The element and what lies below it; changes elsewhere are marked by the edits themselves.
    MarkRestyle(id);
    if (!now) return;
    RestyleIfNeeded();
    // A width of zero means that no layout has been done yet, so there is nothing to bring up to
    // date.
    if (width_ > 0) Layout(width_);
  }

  int ScrollToView(ElementId id, int viewTop, int viewHeight) const override {
    if (Get(id) == nullptr) return viewTop;
    const ElementRect box = Location(id);
    // A box above the view, or taller than it, is aligned by its top. For a view at 100 of height
    // 200, a box at 350 of height 40 sits below it and gives 350 + 40 - 200 = 190.
    if (box.y < viewTop || box.height > viewHeight) return box.y;
    if (box.y + box.height > viewTop + viewHeight) return box.y + box.height - viewHeight;
    return viewTop;
  }

  void Draw(Platform::Ui::BoxPainter& painter, int x, int y, const ElementRect& clip) override {
    if (!document_) return;
    // A page that was never laid out takes the clip's width.
    if (StylesDirty() || layoutDirty_) Layout(width_ > 0 ? width_ : clip.width);
    const litehtml::position area(clip.x, clip.y, clip.width, clip.height);
    // The container's clip calls need this painter while the page is drawn; it is taken away
    // afterwards so that none keeps a pointer to it.
    container_.SetDrawing(&painter);
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), x, y, &area);
    container_.SetDrawing(nullptr);
    // Handlers draw after the page and so over it.
    DrawHandlers(painter, x, y, clip);
  }

  bool SendEvent(ElementId target, unsigned code, unsigned reason, ElementId source) override {
    std::vector<ElementId> path;
    // The path is fixed before the first handler runs, target first and root last, so a handler
    // that edits the tree does not change the route.
    for (auto el = Get(target); el != nullptr; el = el->parent()) path.push_back(IdOf(el));
    if (path.empty()) return false;
    HtmlEvent event{code, reason, target, source == kNoElement ? target : source, EventPhase::Sinking, this};
    return Route(path, event, kGroupBehavior,
                 [&](EventHandler& handler, ElementId id, const HtmlEvent& e) { return handler.OnEvent(id, e); });
  }

  void PostEvent(ElementId target, unsigned code, unsigned reason, ElementId source) override {
    if (Get(target) == nullptr) return;
    // The notice is given when the queue stops being empty: three posts in a row raise it once,
    // and the DispatchPosted that follows sends all three.
    const bool first = posted_.empty();
    posted_.push_back({code, reason, target, source, EventPhase::Sinking, this});
    if (first && postNotice_) postNotice_();
  }

  bool SendMouse(const MouseEvent& input) override {
    // A copy, because Route writes the phase into the event.
    MouseEvent event = input;
    return Route(
        PathOf(event.target), event, kGroupMouse,
        [&](EventHandler& handler, ElementId id, const MouseEvent& e) { return handler.OnMouse(*this, id, e); });
  }

  bool SendKey(const KeyEvent& input) override {
    KeyEvent event = input;
    return Route(PathOf(event.target), event, kGroupKey,
                 [&](EventHandler& handler, ElementId id, const KeyEvent& e) { return handler.OnKey(*this, id, e); });
  }

  void SetCapture(ElementId id) override { capture_ = Get(id) != nullptr ? id : kNoElement; }

  // Checked again on reading, as the element may have gone since it took the capture.
  ElementId Capture() const override { return Get(capture_) != nullptr ? capture_ : kNoElement; }

  unsigned HandlerGroups(ElementId id) const override {
    const auto found = entries_.find(id);
    if (found == entries_.end() || Get(id) == nullptr) return 0;
    unsigned groups = 0;
    for (const auto& handler : found->second.handlers) groups |= handler->Groups();
    return groups;
  }

  void SetBehaviorRequest(BehaviorRequest request) override {
    behaviorRequest_ = std::move(request);
    // Makes the next restyle cover the whole page, so that SyncBehaviors asks the new request
    // about every element in it.
    stylesDirty_ = true;
  }

  void SetPostNotice(std::function<void()> notice) override { postNotice_ = std::move(notice); }

  void ScrollIntoView(ElementId id, bool smooth) override {
    if (Get(id) != nullptr && scrollRequest_) scrollRequest_(id, smooth);
  }

  void SetScrollRequest(std::function<void(ElementId, bool)> request) override { scrollRequest_ = std::move(request); }

  void DispatchPosted() override {
    // Events posted while dispatching wait for the next call.
    auto queue = std::exchange(posted_, {});
    // The queue is already empty here, so an event posted by a handler raises the post notice
    // again. An event whose target has gone gets an empty path and is dropped.
    for (const auto& event : queue) SendEvent(event.target, event.code, event.reason, event.source);
  }

  void AttachHandler(ElementId id, std::shared_ptr<EventHandler> handler) override {
    if (Get(id) != nullptr && handler != nullptr) entries_[id].handlers.push_back(std::move(handler));
  }

  void DetachHandler(ElementId id, const std::shared_ptr<EventHandler>& handler) override {
    const auto found = entries_.find(id);
    if (found != entries_.end()) std::erase(found->second.handlers, handler);
  }

  bool CallMethod(ElementId id, const std::string& name, std::span<const HtmlValue> arguments,
                  HtmlValue& result) override {
    const auto found = entries_.find(id);
    if (found == entries_.end() || Get(id) == nullptr) return false;
    // Copied because OnCall may attach or detach handlers. The last attached handler is asked
    // first, and the first to accept ends the search.
    const auto handlers = found->second.handlers;
    for (auto at = handlers.rbegin(); at != handlers.rend(); ++at) {
      try {
        if (((*at)->Groups() & kGroupMethod) != 0 && (*at)->OnCall(*this, id, name, arguments, result)) return true;
      } catch (...) {
        // A behaviour's failure stays with the behaviour: the call counts as not handled.
        Common::LogCaught("panekit/engine", "a behaviour's method \"" + name + "\" failed; taken as not handled");
      }
    }
    return false;
  }

  HtmlValue Value(ElementId id) const override {
    if (Get(id) == nullptr) return Undefined{};
    // A value set by the program or a control comes before the value attribute, which is read as
    // text.
    if (const auto found = entries_.find(id); found != entries_.end() && found->second.value) {
      return *found->second.value;
    }
    if (const auto text = Attribute(id, "value")) return Common::Utf8ToWide(*text);
    return Undefined{};
  }

  void SetValue(ElementId id, const HtmlValue& value) override {
    if (Get(id) != nullptr) entries_[id].value = value;
  }

 private:
  // What the document keeps beside one element. Entries stay after their element has died and are
  // cleared by Load, so finding one does not prove that the element exists; Get does.
  struct Entry {
    // Weak, so that having an id does not keep an element alive.
    std::weak_ptr<litehtml::element> element;
    litehtml::element::ptr keep;  // held while used, or created/detached and not yet used
    int uses = 0;
    unsigned state = 0;
    std::vector<std::shared_ptr<EventHandler>> handlers;
    std::optional<HtmlValue> value;
    // The behaviour the element's style names, and the handler it got (one of `handlers`).
    std::string behaviorName;
    std::shared_ptr<EventHandler> behavior;
  };

  static std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
  }

  // Turns an id into an element. Null covers no id, no document, an unknown id and an element that
  // has been freed.
  litehtml::element::ptr Get(ElementId id) const {
    if (id == kNoElement || !document_) return nullptr;
    const auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : found->second.element.lock();
  }

  ElementId IdOf(const litehtml::element::ptr& el) const {
    if (el == nullptr) return kNoElement;
    // An address can be reused after its element was freed. The id is therefore trusted only when
    // its entry still leads to this very element; otherwise a new id replaces the mapping.
    if (const auto found = byElement_.find(el.get()); found != byElement_.end()) {
      const auto entry = entries_.find(found->second);
      if (entry != entries_.end() && entry->second.element.lock() == el) return found->second;
    }
    const ElementId id = ++lastId_;
    entries_[id].element = el;
    byElement_[el.get()] = id;
    return id;
  }

  void CollectInOrder(const litehtml::element::ptr& el, const std::unordered_set<const litehtml::element*>& matched,
                      std::vector<ElementId>& out) const {
    if (matched.contains(el.get()) && IsElementNode(el)) out.push_back(IdOf(el));
    for (const auto& child : ChildrenOf(*el)) CollectInOrder(child, matched, out);
  }

  static std::vector<litehtml::element::ptr> ElementChildren(litehtml::element& el) {
    std::vector<litehtml::element::ptr> out;
    for (const auto& child : ChildrenOf(el)) {
      if (IsElementNode(child)) out.push_back(child);
    }
    return out;
  }

  // Where element child `index` of `parent` sits among all its children; the end when it has
  // fewer. Walks the list in place: copying it made every append to a long list cost its length.
  static std::size_t RawPositionOf(litehtml::element& parent, int index) {
    const auto& children = ChildrenOf(parent);
    // There are at most as many elements as children, so an index past the raw count needs no
    // walk. In text, a, text, b element 1 sits at position 3.
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) return children.size();
    int seen = 0;
    for (std::size_t at = 0; at < children.size(); ++at) {
      if (!IsElementNode(children[at])) continue;
      if (seen++ == index) return at;
    }
    return children.size();
  }

  static std::size_t RawIndex(litehtml::element& parent, const litehtml::element::ptr& child) {
    auto& children = ChildrenOf(parent);
    return static_cast<std::size_t>(std::find(children.begin(), children.end(), child) - children.begin());
  }

  static void InsertRaw(const litehtml::element::ptr& parent, const litehtml::element::ptr& node, std::size_t at) {
    if (const auto old = node->parent()) old->removeChild(node);
    // appendChild sets the parent and may decline the node, so the node is added at the end first
    // and moved afterwards. Putting n at 1 in a, b, c makes a, b, c, n and then a, n, b, c.
    parent->appendChild(node);
    auto& children = ChildrenOf(*parent);
    // Text runs and style elements keep no element children: the node stays out of the tree.
    if (children.empty() || children.back() != node) {
      node->parent(nullptr);
      return;
    }
    // The last position is the node's own after the append, so a larger one leaves it at the end.
    at = std::min(at, children.size() - 1);
    std::rotate(children.begin() + static_cast<std::ptrdiff_t>(at), children.end() - 1, children.end());
  }

  // Text that the parser would make into words and single spaces only, under a parent that keeps
  // text where it is: no control characters, no ideographs (the parser makes each a word of its
  // own), no table parts (whose text the parser moves out).
  static bool IsPlainText(const litehtml::element::ptr& el, std::string_view text) {
    const std::string tag = Lower(el->get_tagName() != nullptr ? el->get_tagName() : "");
    if (tag == "table" || tag == "tbody" || tag == "thead" || tag == "tfoot" || tag == "tr") return false;
    if (tag == "style" || tag == "script" || tag == "textarea" || tag == "title") return false;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      // In UTF-8 the lead bytes 0xE4 to 0xE9 begin the characters U+4000 to U+9FFF, where the
      // common ideographs lie. Other letters in that range merely take the slower way through the
      // parser.
      if (byte < 0x20 || byte == 0x7F || (byte >= 0xE4 && byte <= 0xE9)) return false;
    }
    return true;
  }

  // The parser's nodes for plain text, made without parsing a page for each text (a page per
  // cell made filling a long table slow): each word a text run, each space a space run.
  void AppendPlainText(const litehtml::element::ptr& el, std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t space = text.find(' ', at);
      const std::size_t end = space == std::string_view::npos ? text.size() : space;
      // Two spaces in a row leave an empty word, which makes no text run: "a  b" becomes a, space,
      // space, b.
      if (end > at) {
        const std::string word(text.substr(at, end - at));
        InsertRaw(el, std::make_shared<litehtml::el_text>(word.c_str(), document_), ChildrenOf(*el).size());
      }
      if (space == std::string_view::npos) break;
      InsertRaw(el, std::make_shared<litehtml::el_space>(" ", document_), ChildrenOf(*el).size());
      at = space + 1;
    }
  }

  // Whether the element or one below it serves a behaviour.
  bool HoldsBehavior(const litehtml::element::ptr& el) const {
    // Looks the id up without IdOf, which would create entries for elements nobody has asked
    // about.
    if (const auto found = byElement_.find(el.get()); found != byElement_.end()) {
      const auto entry = entries_.find(found->second);
      if (entry != entries_.end() && entry->second.behavior != nullptr) return true;
    }
    for (const auto& child : ChildrenOf(*el)) {
      if (HoldsBehavior(child)) return true;
    }
    return false;
  }

  // The content under `parent` changed: it and what lies below it are styled again, not the
  // page (a cell's new text would restyle every row of a long table). Only a restyle of the
  // whole page takes the behaviours of removed elements away, so removing one asks for that.
  void EditedUnder(const litehtml::element::ptr& parent, bool removedBehavior) {
    if (removedBehavior) {
      stylesDirty_ = true;
    } else {
      MarkRestyle(IdOf(parent));
    }
  }

  void RemoveAllChildren(litehtml::element& el) {
    // A copy, because removeChild shortens the list being walked.
    const auto children = ChildrenOf(el);
    for (const auto& child : children) el.removeChild(child);
  }

  void DetachElement(const litehtml::element::ptr& el) {
    const auto parent = el->parent();
    if (parent == nullptr) return;
    auto& entry = entries_[IdOf(el)];
    if (entry.uses == 0) entry.keep = el;  // a detached element stays for whoever holds its id next
    parent->removeChild(el);
    // Marks the whole page, which also lets SyncBehaviors take away the behaviours that left with
    // the element.
    stylesDirty_ = true;
  }

  // The nodes of an HTML fragment, made by this document and parsed as the content of a
  // `parentTag` element, not yet in the tree.
  std::vector<litehtml::element::ptr> ParseFragment(std::string_view parentTag, std::string_view html) {
    std::vector<litehtml::element::ptr> out;
    if (!document_) return out;
    // Parsed as a page of its own: litehtml's in-place fragment parser wraps the nodes in a whole
    // page and rebuilds the table structure of every table the document ever made, moving rows
    // that the program placed. The nodes then move over to this document.
    const FragmentContext context = ContextFor(Lower(parentTag));
    const std::string text = "<html><body>" + context.prefix + BoundNesting(html) + context.suffix + "</body></html>";
    // The scratch page shares the container, so a style element in the fragment adds its sheet to
    // the page's sheets, and the next restyle parses them again.
    const auto scratch = litehtml::document::createFromUTF8(text.c_str(), &container_, &SharedContext());
    const auto holder = scratch && scratch->root() ? scratch->root()->select_one(context.holder) : nullptr;
    if (holder == nullptr) return out;
    // Another copied list, as the loop takes the nodes out of the holder.
    out = ChildrenOf(*holder);
    for (const auto& node : out) {
      holder->removeChild(node);
      // The scratch document ends with this call, so each node and all below it must point to this
      // document before that.
      Adopt(node);
      InitialStates(node);
    }
    return out;
  }

  void Adopt(const litehtml::element::ptr& node) {
    (*node).*LiteAccess::kDocument = document_;
    for (const auto& child : ChildrenOf(*node)) Adopt(child);
  }

  // Controls start in the states their attributes ask for: checked, disabled, read-only; links
  // with a target are links.
  void InitialStates(const litehtml::element::ptr& el) {
    if (IsElementNode(el)) {
      unsigned state = 0;
      // Presence counts, not the value: disabled="false" disables as well.
      if (el->get_attr("checked") != nullptr) state |= kStateChecked;
      if (el->get_attr("disabled") != nullptr) state |= kStateDisabled;
      if (el->get_attr("readonly") != nullptr) state |= kStateReadOnly;
      if (el->get_attr("href") != nullptr && litehtml::t_strcasecmp(el->get_tagName(), "a") == 0) state |= kStateLink;
      if (state != 0) SetState(IdOf(el), state, 0);
    }
    for (const auto& child : ChildrenOf(*el)) InitialStates(child);
  }

  static void ReapplyImageAttributes(const litehtml::element::ptr& el) {
    if (auto* image = dynamic_cast<litehtml::el_image*>(el.get())) image->parse_attributes();
    for (const auto& child : ChildrenOf(*el)) ReapplyImageAttributes(child);
  }

  void ClearUsedStyles(const litehtml::element::ptr& el) {
    if (auto* tag = dynamic_cast<litehtml::html_tag*>(el.get())) (tag->*LiteAccess::kUsedStyles).clear();
    for (const auto& child : ChildrenOf(*el)) ClearUsedStyles(child);
  }

  // Restyles until attaching behaviours changes nothing more (each may edit the page it attaches
  // to); a page whose behaviours keep changing it stops after a few passes.
  void RestyleIfNeeded() {
    for (int pass = 0; pass < 8; ++pass) {
      // Stops when nothing was stale, when no behaviour came or went, or when the changes left no
      // styles to redo. A nested call made by a handler ends here too, since SyncBehaviors refuses
      // to run inside itself.
      if (!Restyle() || !SyncBehaviors() || !StylesDirty()) return;
    }
  }

  // Whether the page was styled again.
  bool Restyle() {
    if (!document_) return false;
    // Sheets can arrive from the page, a link or a fragment; the flag is read here so that each of
    // them leads to one rebuild.
    if (container_.TakeSheetsChanged()) sheetsDirty_ = true;
    if (sheetsDirty_) {
      styles_.clear();
      const auto prepare = [this](std::string_view sheet) {
        // Works from the inside out: media variables first, so that the later steps see just the
        // blocks that apply. Imported sheets get the same treatment through BeginSheetPass.
        return DropLongSelectors(DoubleQuoteAttributeValues(DropTooDeepRules(FilterMediaVariables(sheet, variables_))));
      };
      container_.BeginSheetPass(prepare);
      // A copy: nothing may add to the container's list while it is read.
      const auto sheets = container_.StyleSheets();
      for (const auto& sheet : sheets) {
        styles_.parse_stylesheet(prepare(sheet.text).c_str(), sheet.baseUrl.c_str(), document_, nullptr);
      }
      container_.EndSheetPass();
      // Sorting waits until all sheets are in, because the order of rules by specificity spans
      // them.
      styles_.sort_selectors();
      // Rules that select by a sibling make a change to one element restyle the whole page.
      siblingRules_ = false;
      // A plain character search, so "~=" in an attribute selector counts too; that costs a wider
      // restyle and nothing else.
      for (const auto& sheet : sheets)
        siblingRules_ = siblingRules_ || sheet.text.find_first_of("+~") != std::string::npos;
      // Has litehtml evaluate the media conditions of the sheets just parsed.
      document_->media_changed();
      sheetsDirty_ = false;
      // New rules may apply to any element, so marking single ones would not do.
      stylesDirty_ = true;
    }
    if (!StylesDirty()) return false;
    restyled_.clear();
    if (stylesDirty_ || siblingRules_) {
      restyle_.clear();
      restyled_.push_back(document_->root());
    } else {
      // The exchange empties restyle_ before styling, so that marks made by behaviours later are
      // seen as new work.
      restyled_ = TopMostInPage(std::exchange(restyle_, {}));
    }
    for (const auto& el : restyled_) RestyleTree(el);
    stylesDirty_ = false;
    layoutDirty_ = true;
    return true;
  }

  // Only states and attributes changed: their elements and what lies below them are styled
  // again (what a selector can see of a change when no rule selects by a sibling).
  void MarkRestyle(ElementId id) {
    // Once the whole page is due, single marks add nothing.
    if (!stylesDirty_) restyle_.insert(id);
  }

  bool StylesDirty() const { return stylesDirty_ || !restyle_.empty(); }

  // The elements of `ids` in the page that lie under none of the others.
  std::vector<litehtml::element::ptr> TopMostInPage(const std::unordered_set<ElementId>& ids) const {
    std::vector<litehtml::element::ptr> out;
    const auto root = document_->root();
    for (const ElementId id : ids) {
      const auto el = Get(id);
      if (el == nullptr) continue;
      bool covered = false, inPage = false;
      for (auto up = el; up != nullptr; up = up->parent()) {
        // With a table and one of its cells both marked, the cell is covered and just the table is
        // restyled. Without this the cell would be styled twice.
        if (up != el && ids.contains(IdOf(up))) covered = true;
        if (up == root) inPage = true;
      }
      // Detached elements are left out; inserting one marks the whole page.
      if (inPage && !covered) out.push_back(el);
    }
    return out;
  }

  void RestyleTree(const litehtml::element::ptr& el) {
    // The steps follow the cascade: old results go first, then come the master sheet, the page's
    // sheets and, in parse_styles, the element's own style attribute, so that later sources
    // override earlier ones.
    ClearUsedStyles(el);
    el->refresh_styles();
    // Restyling forgets the sizes an image's width and height attributes gave it; they come
    // before the sheets again, which may override them.
    ReapplyImageAttributes(el);
    el->apply_stylesheet(SharedContext().master_css());
    el->apply_stylesheet(styles_);
    el->parse_styles(false);
    el->init();
  }

  std::vector<ElementId> PathOf(ElementId target) const {
    std::vector<ElementId> path;
    for (auto el = Get(target); el != nullptr; el = el->parent()) path.push_back(IdOf(el));
    return path;
  }

  // Down the path (root last in `path`) and back up, to the handlers of `group`.
  template <class Event, class Call>
  bool Route(const std::vector<ElementId>& path, Event& event, unsigned group, const Call& call) {
    if (path.empty()) return false;
    event.phase = EventPhase::Sinking;
    // For the path cell, row, table the event sinks through table, row, cell and then bubbles
    // through cell, row, table, so the target is reached twice. The first handler to answer true
    // ends the route, even before the target has seen the event.
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
      if (Deliver(*at, event, group, call)) return true;
    }
    event.phase = EventPhase::Bubbling;
    for (const ElementId id : path) {
      if (Deliver(id, event, group, call)) return true;
    }
    return false;
  }

  template <class Event, class Call>
  bool Deliver(ElementId id, const Event& event, unsigned group, const Call& call) {
    const auto found = entries_.find(id);
    if (found == entries_.end()) return false;
    // The copy keeps handlers alive and the loop valid when one detaches itself or another. A
    // handler detached meanwhile still gets this event.
    const auto handlers = found->second.handlers;
    for (const auto& handler : handlers) {
      try {
        if ((handler->Groups() & group) != 0 && call(*handler, id, event)) return true;
      } catch (...) {
        // A behaviour's failure stays with the behaviour: the event goes on.
        Common::LogCaught("panekit/engine", "a behaviour failed on an event; the event goes on");
      }
    }
    return false;
  }

  // The handlers that draw, over their shown elements, in document order.
  void DrawHandlers(Platform::Ui::BoxPainter& painter, int x, int y, const ElementRect& clip) {
    std::vector<std::pair<ElementId, std::shared_ptr<EventHandler>>> drawing;
    // Handlers are gathered before anything else runs, because Visible may restyle and so add
    // entries while the map is being walked.
    for (const auto& [id, entry] : entries_) {
      for (const auto& handler : entry.handlers) {
        if ((handler->Groups() & kGroupDraw) != 0) drawing.emplace_back(id, handler);
      }
    }
    if (drawing.empty()) return;
    // Also removes handlers of elements outside the page, for which there is no place in the
    // order.
    std::erase_if(drawing, [&](const auto& item) { return !Visible(item.first); });
    std::unordered_map<ElementId, std::size_t> order;
    if (!drawing.empty()) {
      std::size_t at = 0;
      ForEachInOrder(document_->root(), [&](const litehtml::element::ptr& el) { order[IdOf(el)] = at++; });
    }
    // The entries come from an unordered map, so document order is restored here; being stable,
    // the sort keeps several handlers of one element as they were attached.
    std::stable_sort(drawing.begin(), drawing.end(),
                     [&](const auto& a, const auto& b) { return order[a.first] < order[b.first]; });
    painter.PushClip({clip.x, clip.y, clip.width, clip.height}, {});
    for (const auto& [id, handler] : drawing) {
      ElementRect box = Location(id);
      // Location answers in page coordinates; x and y are where the page is being drawn.
      box.x += x;
      box.y += y;
      try {
        handler->OnDraw(*this, id, painter, box);
      } catch (...) {
        // A behaviour that cannot draw leaves the element as the page drew it.
        Common::LogCaught("panekit/engine", "a behaviour failed to draw its element");
      }
    }
    painter.PopClip();
  }

  template <class Visit>
  static void ForEachInOrder(const litehtml::element::ptr& el, const Visit& visit) {
    if (IsElementNode(el)) visit(el);
    for (const auto& child : ChildrenOf(*el)) ForEachInOrder(child, visit);
  }

  void DropBehavior(ElementId id) {
    const auto found = entries_.find(id);
    if (found == entries_.end() || found->second.behavior == nullptr) return;
    // The entry is cleaned before OnDetached is called, so a nested DropBehavior finds nothing to
    // do. The local pointer keeps the handler alive until its call ends.
    const auto handler = std::exchange(found->second.behavior, nullptr);
    found->second.behaviorName.clear();
    std::erase(found->second.handlers, handler);
    try {
      handler->OnDetached(*this, id);
    } catch (...) {
      // The element goes without its behaviour whatever the behaviour makes of it.
      Common::LogCaught("panekit/engine", "a behaviour failed as it was detached");
    }
  }

  void DetachBehaviors() {
    // Ids are collected first, because OnDetached may change entries_.
    std::vector<ElementId> attached;
    for (const auto& [id, entry] : entries_) {
      if (entry.behavior != nullptr) attached.push_back(id);
    }
    for (const ElementId id : attached) DropBehavior(id);
  }

  static std::string Trimmed(const char* text) {
    std::string_view view = text != nullptr ? text : "";
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front()))) view.remove_prefix(1);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back()))) view.remove_suffix(1);
    return std::string(view);
  }

  // Gives each element of the page the behaviour its style names now; whether any changed.
  bool SyncBehaviors() {
    // OnAttached may ask for a style and so restyle from within; the flag stops that from starting
    // a second round over the same elements.
    if (!document_ || syncing_) return false;
    syncing_ = true;
    // After a partial restyle only the restyled elements can have changed their behaviour.
    const bool whole = restyled_.size() == 1 && restyled_.front() == document_->root();
    // Holds its own references, as a nested restyle replaces restyled_ while the loop below runs.
    std::vector<litehtml::element::ptr> inPage;
    for (const auto& el : restyled_) CollectElements(el, inPage);
    std::unordered_set<ElementId> present;
    // Gives every element its id now, since IdOf may insert into entries_, which the next loop
    // walks.
    for (const auto& el : inPage) present.insert(IdOf(el));
    std::vector<ElementId> leaving;
    for (const auto& [id, entry] : entries_) {
      // A partial restyle did not look at the rest of the page, so an absent element proves
      // nothing then.
      if (whole && entry.behavior != nullptr && !present.contains(id)) leaving.push_back(id);
    }
    bool changed = !leaving.empty();
    for (const ElementId id : leaving) DropBehavior(id);
    for (const auto& el : inPage) {
      const ElementId id = IdOf(el);
      // With no request set the name is empty, so behaviours attached earlier are dropped.
      const std::string name = behaviorRequest_ ? Trimmed(el->get_style_property("behavior", false, nullptr)) : "";
      if (entries_[id].behaviorName == name) continue;
      changed = true;
      DropBehavior(id);
      if (name.empty()) continue;
      // Stored before the handler is made, so a behaviour that cannot be made is not asked for
      // again at each restyle while the name stays the same.
      entries_[id].behaviorName = name;
      std::shared_ptr<EventHandler> handler;
      try {
        handler = behaviorRequest_(id, name);
      } catch (...) {
        // An element whose behaviour cannot be made is shown without one.
        Common::LogCaught("panekit/engine", "the behaviour \"" + name + "\" could not be made; the element has none");
      }
      // The request may have removed the element, so it is looked up again.
      if (handler == nullptr || Get(id) == nullptr) continue;
      auto& entry = entries_[id];
      entry.behavior = handler;
      // Registered before OnAttached, so the handler can already receive events that its own setup
      // causes.
      entry.handlers.push_back(handler);
      try {
        handler->OnAttached(*this, id);
      } catch (...) {
        // As for events: the behaviour's failure stays with it.
        Common::LogCaught("panekit/engine", "the behaviour \"" + name + "\" failed as it was attached");
      }
    }
    syncing_ = false;
    return changed;
  }

  static void CollectElements(const litehtml::element::ptr& el, std::vector<litehtml::element::ptr>& out) {
    if (el == nullptr) return;
    if (IsElementNode(el)) out.push_back(el);
    for (const auto& child : ChildrenOf(*el)) CollectElements(child, out);
  }

  // Declared before document_ and so destroyed after it: litehtml gives its fonts back to the
  // container when the document ends.
  LiteContainer container_;
  litehtml::document::ptr document_;
  litehtml::css styles_;
  MediaVariables variables_;
  // Mutable because const queries hand out ids, and IdOf records each new one.
  mutable std::unordered_map<ElementId, Entry> entries_;
  // The address serves as a key and is not followed, since its element may be gone.
  mutable std::unordered_map<const litehtml::element*, ElementId> byElement_;
  mutable ElementId lastId_ = 0;
  std::deque<HtmlEvent> posted_;
  std::function<void()> postNotice_;
  std::function<void(ElementId, bool)> scrollRequest_;
  BehaviorRequest behaviorRequest_;
  ElementId capture_ = kNoElement;
  bool syncing_ = false;
  // Elements whose states or attributes changed since the last restyle, the elements restyled
  // last, and whether the sheets have rules that select by a sibling.
  std::unordered_set<ElementId> restyle_;
  std::vector<litehtml::element::ptr> restyled_;
  bool siblingRules_ = false;
  bool sheetsDirty_ = true;
  // Set for the whole page, whereas restyle_ lists single elements; StylesDirty joins the two.
  bool stylesDirty_ = true;
  bool layoutDirty_ = true;
  // Zero until the first layout; Update and Draw test for that.
  int width_ = 0;
  int height_ = 0;
};

}  // namespace

// The document keeps a reference to measure and uses it up to its destruction, so the painter must
// outlive every holder of the returned pointer.
std::shared_ptr<HtmlDocument> MakeHtmlDocument(Platform::Ui::BoxPainter& measure) {
  return std::make_shared<LiteHtmlDocument>(measure);
}

}  // namespace Panekit::Engine
