#include "panekit/dom/jquery_object.h"

#include <cstdlib>
#include <stdexcept>

#include "common/text_conversion.h"
#include "panekit/dom/find_all_elements.h"

namespace jquery {

namespace {

using Panekit::Engine::ElementId;
using Panekit::Engine::HtmlDocument;
using Panekit::Engine::HtmlPlace;
using Panekit::Engine::kNoElement;

[[noreturn]] void RangeError() { throw std::out_of_range("invalid vector<T> subscript"); }

// The position code after the element's last child.
constexpr int kLastPosition = 0x7FFFFFFF;

std::optional<std::wstring> Widened(const std::optional<std::string>& text) {
  return text ? std::optional<std::wstring>(Common::Utf8ToWide(*text)) : std::nullopt;
}

}  // namespace

object::object() = default;

object::object(const Element& element) {
  if (!element.IsNull()) Elements().push_back(element);
}

object::object(const std::string& selector, const object& context) {
  auto& out = Elements();
  for (const auto& element : context.elements()) find_all_elements(element, out, selector.c_str());
}

object::object(const std::shared_ptr<HtmlDocument>& document, const std::string& tag, const std::wstring& text) {
  if (document == nullptr) return;
  const ElementId id = document->Create(tag, Common::WideToUtf8(text));
  if (id != kNoElement) Elements().emplace_back(document, id);
}

object::object(std::vector<Element> elements) {
  std::erase_if(elements, [](const Element& e) { return e.IsNull(); });
  if (!elements.empty()) elements_ = std::make_unique<std::vector<Element>>(std::move(elements));
}

object::object(const object& other) {
  if (other.elements_) elements_ = std::make_unique<std::vector<Element>>(*other.elements_);
}

object::object(object&& other) noexcept = default;

object& object::operator=(const object& other) {
  if (this != &other) Elements() = other.elements();
  return *this;
}

object& object::operator=(object&& other) noexcept = default;

object::~object() = default;

void object::swap(object& other) noexcept { elements_.swap(other.elements_); }

std::vector<Element>& object::Elements() {
  if (!elements_) elements_ = std::make_unique<std::vector<Element>>();
  return *elements_;
}

const std::vector<Element>& object::elements() const {
  if (!elements_) elements_ = std::make_unique<std::vector<Element>>();
  return *elements_;
}

std::size_t object::size() const { return elements_ ? elements_->size() : 0; }

Element object::first() const { return size() == 0 ? Element() : (*elements_)[0]; }

const Element& object::First() const {
  if (size() == 0) RangeError();
  return (*elements_)[0];
}

object object::query(const std::string& selector) const { return object(selector, *this); }

object& object::filter(const std::string& selector) {
  if (size() == 0) return *this;
  std::erase_if(*elements_, [&](const Element& e) {
    const auto document = e.Document();
    return document == nullptr || !document->Matches(e.Id(), selector);
  });
  return *this;
}

bool object::test(const std::string& selector) const {
  const Element& element = First();
  const auto document = element.Document();
  return document != nullptr && document->Matches(element.Id(), selector);
}

object object::get(unsigned i) const {
  if (i >= size()) RangeError();
  return object((*elements_)[i]);
}

object object::child(unsigned i) const {
  const Element& element = First();
  const auto document = element.Document();
  if (document == nullptr) return object();
  return object(element.Sibling(document->Child(element.Id(), static_cast<int>(i))));
}

unsigned object::children_count() const {
  const Element& element = First();
  const auto document = element.Document();
  return document == nullptr ? 0 : static_cast<unsigned>(document->ChildCount(element.Id()));
}

object::child_iterator object::childs_begin() const {
  First();
  return child_iterator(this, 0);
}

object::child_iterator object::childs_end() const { return child_iterator(this, children_count()); }

object object::parent() const {
  const Element& element = First();
  const auto document = element.Document();
  return document == nullptr ? object() : object(element.Sibling(document->Parent(element.Id())));
}

object object::next_sibling() const {
  if (size() == 0) return object();
  const Element& element = First();
  const auto document = element.Document();
  if (document == nullptr) return object();
  const ElementId parent = document->Parent(element.Id());
  if (parent == kNoElement) return object();
  const int index = document->Index(element.Id());
  if (index + 1 >= document->ChildCount(parent)) return object();
  return object(element.Sibling(document->Child(parent, index + 1)));
}

object object::prev_sibling() const {
  if (size() == 0) return object();
  const Element& element = First();
  const auto document = element.Document();
  if (document == nullptr) return object();
  const ElementId parent = document->Parent(element.Id());
  const int index = document->Index(element.Id());
  if (parent == kNoElement || index <= 0) return object();
  return object(element.Sibling(document->Child(parent, index - 1)));
}

unsigned object::index() const {
  const Element& element = First();
  const auto document = element.Document();
  return document == nullptr ? 0 : static_cast<unsigned>(std::max(document->Index(element.Id()), 0));
}

ElementId object::get_element_uid() const { return size() == 0 ? kNoElement : First().Id(); }

object& object::attr(const std::string& name, const std::wstring& value) {
  const std::string text = Common::WideToUtf8(value);
  for (const auto& e : elements()) {
    if (const auto document = e.Document()) document->SetAttribute(e.Id(), name, text);
  }
  return *this;
}

std::optional<std::wstring> object::attr(const std::string& name) const {
  const Element& element = First();
  const auto document = element.Document();
  return document == nullptr ? std::nullopt : Widened(document->Attribute(element.Id(), name));
}

object& object::removeAttr(const std::string& name) {
  for (const auto& e : elements()) {
    if (const auto document = e.Document()) document->SetAttribute(e.Id(), name, std::nullopt);
  }
  return *this;
}

object& object::css(const std::string& name, const std::wstring& value) {
  const std::string text = Common::WideToUtf8(value);
  for (const auto& e : elements()) {
    if (const auto document = e.Document()) document->SetStyle(e.Id(), name, text);
  }
  return *this;
}

std::optional<std::wstring> object::css(const std::string& name) const {
  const Element& element = First();
  const auto document = element.Document();
  return document == nullptr ? std::nullopt : Widened(document->Style(element.Id(), name));
}

object& object::show(bool visible) { return css("visibility", visible ? L"visible" : L"collapse"); }

object& object::hide() { return show(false); }

bool object::visible() const {
  if (size() == 0) return false;
  const auto document = First().Document();
  return document != nullptr && document->Visible(First().Id());
}

object& object::set_state(unsigned set, unsigned clear, bool update) {
  for (const auto& e : elements()) {
    if (const auto document = e.Document()) {
      document->SetState(e.Id(), set, clear);
      if (update) document->Update(e.Id(), true);
    }
  }
  return *this;
}

object& object::set_state_by_reason(unsigned bits, bool on, bool update) {
  return on ? set_state(bits, 0, update) : set_state(0, bits, update);
}

bool object::get_state(unsigned bits) const {
  if (size() == 0) return false;
  const auto document = First().Document();
  return document != nullptr && (document->State(First().Id()) & bits) != 0;
}

object& object::update(bool now) {
  for (const auto& e : elements()) {
    if (const auto document = e.Document()) document->Update(e.Id(), now);
  }
  return *this;
}

std::wstring object::html(bool outer) const {
  const Element& element = First();
  const auto document = element.Document();
  return document == nullptr ? std::wstring() : Common::Utf8ToWide(document->Html(element.Id(), outer));
}

std::wstring object::text() const {
  const Element& element = First();
  const auto document = element.Document();
  return document == nullptr ? std::wstring() : Common::Utf8ToWide(document->Text(element.Id()));
}

object& object::html(const std::wstring& html, int where) {
  const std::string bytes = Common::WideToUtf8(html);
  for (const auto& e : elements()) {
    const auto document = e.Document();
    if (document == nullptr) continue;
    if (bytes.empty()) {
      document->SetText(e.Id(), {});
    } else {
      document->SetHtml(e.Id(), bytes, static_cast<HtmlPlace>(where));
    }
  }
  return *this;
}

object& object::html(const wchar_t* html, int where) {
  return this->html(html == nullptr ? std::wstring() : std::wstring(html), where);
}

object& object::html(const char* html, int where) {
  return this->html(html == nullptr ? std::wstring() : Common::AnsiToWide(html), where);
}

object& object::empty() {
  for (const auto& e : elements()) {
    if (const auto document = e.Document()) document->SetText(e.Id(), {});
  }
  return *this;
}

object& object::remove() {
  for (const auto& e : elements()) {
    if (const auto document = e.Document()) document->Detach(e.Id());
  }
  return *this;
}

object& object::append(object& other) {
  if (other.size() == 0) return *this;
  const Element& parent = First();
  const auto document = parent.Document();
  if (document == nullptr) return *this;
  for (const auto& e : other.elements()) {
    if (e.Document() == document) document->Insert(e.Id(), parent.Id(), kLastPosition);
  }
  return *this;
}

object& object::appendTo(object& target) {
  for (const auto& parent : target.elements()) appendTo(parent);
  return *this;
}

object& object::appendTo(const Element& parent) {
  const auto document = parent.Document();
  if (document == nullptr) return *this;
  for (const auto& e : elements()) {
    if (e.Document() == document) document->Insert(e.Id(), parent.Id(), kLastPosition);
  }
  return *this;
}

void object::InsertAt(object& target, int offset) {
  if (size() == 0) return;
  bool firstTarget = true;
  for (const auto& t : target.elements()) {
    const auto document = t.Document();
    if (document == nullptr) continue;
    const ElementId parent = document->Parent(t.Id());
    if (parent == kNoElement) continue;
    int at = document->Index(t.Id()) + offset;
    for (const auto& e : elements()) {
      if (e.Document() != document) continue;
      // The first target takes the elements themselves, every later one copies of them.
      const ElementId moved = firstTarget ? e.Id() : document->Clone(e.Id());
      const Element hold(document, moved);
      document->Insert(moved, parent, at++);
    }
    firstTarget = false;
  }
}

object& object::insertBefore(object& target) {
  InsertAt(target, 0);
  return *this;
}

object& object::insertAfter(object& target) {
  InsertAt(target, 1);
  return *this;
}

object& object::post_event(unsigned code, unsigned reason, const Element& source) {
  for (const auto& e : elements()) {
    if (const auto document = e.Document()) {
      document->PostEvent(e.Id(), code, reason, source.IsNull() ? e.Id() : source.Id());
    }
  }
  return *this;
}

object& object::send_event(unsigned code, unsigned reason, const Element& source) {
  for (const auto& e : elements()) {
    if (const auto document = e.Document()) {
      document->SendEvent(e.Id(), code, reason, source.IsNull() ? e.Id() : source.Id());
    }
  }
  return *this;
}

object& object::attach(std::shared_ptr<Panekit::Engine::EventHandler> handler) {
  if (size() == 0) return *this;
  if (const auto document = First().Document()) document->AttachHandler(First().Id(), std::move(handler));
  return *this;
}

object& object::call_behavior_method(const std::string& name, const std::vector<HtmlValue>& arguments) {
  for (const auto& e : elements()) {
    if (const auto document = e.Document()) {
      HtmlValue result;
      document->CallMethod(e.Id(), name, arguments, result);
    }
  }
  return *this;
}

HtmlValue object::Call(const char* name, const HtmlValue* arguments, bool* handled) const {
  if (size() == 0 || name == nullptr) return {};
  const auto document = First().Document();
  if (document == nullptr) return {};
  std::size_t count = 0;
  while (count < 8 && !Panekit::Engine::IsUndefined(arguments[count])) ++count;
  HtmlValue result;
  const bool done = document->CallMethod(First().Id(), name, std::span(arguments, count), result);
  if (handled != nullptr) *handled = done;
  return result;
}

HtmlValue object::xcall(const char* name, HtmlValue p0, HtmlValue p1, HtmlValue p2, HtmlValue p3, HtmlValue p4,
                        HtmlValue p5, HtmlValue p6, HtmlValue p7) const {
  const HtmlValue arguments[8] = {p0, p1, p2, p3, p4, p5, p6, p7};
  return Call(name, arguments, nullptr);
}

HtmlValue object::xcall_noassert(const char* name, HtmlValue p0, HtmlValue p1, HtmlValue p2, HtmlValue p3, HtmlValue p4,
                                 HtmlValue p5, HtmlValue p6, HtmlValue p7) const {
  const HtmlValue arguments[8] = {p0, p1, p2, p3, p4, p5, p6, p7};
  bool handled = false;
  HtmlValue result = Call(name, arguments, &handled);
  return handled ? result : HtmlValue{};
}

object& object::json_val(const HtmlValue& value) {
  if (size() == 0) return *this;
  if (const auto document = First().Document()) document->SetValue(First().Id(), value);
  return *this;
}

HtmlValue object::json_val() const {
  if (size() == 0) return {};
  const auto document = First().Document();
  return document == nullptr ? HtmlValue{} : document->Value(First().Id());
}

int object::json_int() const {
  const Element& element = First();
  const auto document = element.Document();
  if (document == nullptr) return 0;
  const HtmlValue value = document->Value(element.Id());
  if (const auto* n = std::get_if<int>(&value)) return *n;
  if (const auto* n = std::get_if<std::int64_t>(&value)) return static_cast<int>(*n);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  if (const auto* x = std::get_if<double>(&value)) return static_cast<int>(*x);
  if (const auto* s = std::get_if<std::wstring>(&value)) return static_cast<int>(std::wcstol(s->c_str(), nullptr, 10));
  return 0;
}

object& object::json_int(int n) { return json_val(HtmlValue(n)); }

object& object::json_float(float x) {
  First();
  return json_val(HtmlValue(static_cast<double>(x)));
}

boost::posix_time::ptime object::json_date_time() const {
  const Element& element = First();
  const auto document = element.Document();
  std::int64_t ticks = 0;
  if (document != nullptr) {
    const HtmlValue value = document->Value(element.Id());
    if (const auto* n = std::get_if<std::int64_t>(&value)) ticks = *n;
  }
  const boost::posix_time::ptime epoch(boost::gregorian::date(1601, 1, 1));
  return epoch + boost::posix_time::microseconds(ticks / 10);
}

object& object::json_date_time(const boost::posix_time::ptime& time) {
  if (size() == 0 || time.is_special()) return *this;
  const boost::posix_time::ptime epoch(boost::gregorian::date(1601, 1, 1));
  const std::int64_t micros = time < epoch ? 0 : (time - epoch).total_microseconds();
  return json_val(HtmlValue(micros * 10));
}

}  // namespace jquery
