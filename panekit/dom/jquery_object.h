#pragma once
// A selection of zero or more page elements with short chainable operations that find, test,
// read and change them. Operations on "the first" element raise std::out_of_range on an empty
// selection where the table of each says so; operations on all elements do nothing on an empty
// one. Names (selectors, attributes, style properties, tags, methods) are narrow, values wide.
// Every text a getter returns belongs to the caller.

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "panekit/engine/element.h"
#include "panekit/engine/html_document.h"
#include "panekit/engine/html_value.h"

namespace jquery {

using Panekit::Engine::Element;
using Panekit::Engine::HtmlValue;

class object {
 public:
  class child_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = object;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = object;

    child_iterator(const object* owner, unsigned position) : owner_(owner), position_(position) {}
    object operator*() const { return owner_->child(position_); }
    child_iterator& operator++() {
      ++position_;
      return *this;
    }
    bool operator==(const child_iterator& other) const { return position_ == other.position_; }

   private:
    const object* owner_;
    unsigned position_;
  };

  object();
  // The element alone; empty when it is null or stale.
  explicit object(const Element& element);
  // The matches of `selector` under each element of `context`, concatenated.
  object(const std::string& selector, const object& context);
  // One new element of `document`, outside its page until inserted.
  object(const std::shared_ptr<Panekit::Engine::HtmlDocument>& document, const std::string& tag,
         const std::wstring& text);
  object(const object& other);
  object(object&& other) noexcept;
  // Copies the elements; the target keeps nothing else of its own.
  object& operator=(const object& other);
  object& operator=(object&& other) noexcept;
  ~object();
  void swap(object& other) noexcept;

  std::size_t size() const;
  bool is_null() const { return size() == 0; }
  // The first element (a null element when empty).
  Element first() const;
  explicit operator Element() const { return first(); }
  const std::vector<Element>& elements() const;

  // Selecting and testing.
  object query(const std::string& selector) const;
  object& filter(const std::string& selector);
  bool test(const std::string& selector) const;
  object get(unsigned i) const;

  // Navigation.
  object child(unsigned i) const;
  unsigned children_count() const;
  child_iterator childs_begin() const;
  child_iterator childs_end() const;
  object parent() const;
  object next_sibling() const;
  object prev_sibling() const;
  unsigned index() const;
  Panekit::Engine::ElementId get_element_uid() const;

  // Attributes, style, state, visibility.
  object& attr(const std::string& name, const std::wstring& value);
  std::optional<std::wstring> attr(const std::string& name) const;
  object& removeAttr(const std::string& name);
  object& css(const std::string& name, const std::wstring& value);
  std::optional<std::wstring> css(const std::string& name) const;
  object& show(bool visible);
  object& hide();
  bool visible() const;
  object& set_state(unsigned set, unsigned clear, bool update);
  object& set_state_by_reason(unsigned bits, bool on, bool update);
  bool get_state(unsigned bits) const;
  object& update(bool now);

  // Content. `where` is a Panekit::Engine::HtmlPlace (0 replaces the content); an empty text clears
  // the content whatever `where` says.
  std::wstring html(bool outer) const;
  std::wstring text() const;
  object& html(const std::wstring& html, int where = 0);
  object& append_html(const std::wstring& html, int where = 0) { return this->html(html, where); }
  object& html(const wchar_t* html, int where = 0);
  // Text in the narrow encoding of the locale.
  object& html(const char* html, int where = 0);
  object& empty();
  object& remove();

  // Tree edits.
  object& append(object& other);
  object& appendTo(object& target);
  object& appendTo(const Element& parent);
  object& insertBefore(object& target);
  object& insertAfter(object& target);

  // Events, behaviours, values.
  object& post_event(unsigned code, unsigned reason, const Element& source = Element());
  object& send_event(unsigned code, unsigned reason, const Element& source = Element());
  object& attach(std::shared_ptr<Panekit::Engine::EventHandler> handler);
  object& call_behavior_method(const std::string& name, const std::vector<HtmlValue>& arguments);
  // A script method of the first element's behaviour with the arguments before the first undefined
  // one; its result, undefined when none.
  HtmlValue xcall(const char* name, HtmlValue p0 = {}, HtmlValue p1 = {}, HtmlValue p2 = {}, HtmlValue p3 = {},
                  HtmlValue p4 = {}, HtmlValue p5 = {}, HtmlValue p6 = {}, HtmlValue p7 = {}) const;
  // As xcall; undefined as well when no behaviour handled the call.
  HtmlValue xcall_noassert(const char* name, HtmlValue p0 = {}, HtmlValue p1 = {}, HtmlValue p2 = {}, HtmlValue p3 = {},
                           HtmlValue p4 = {}, HtmlValue p5 = {}, HtmlValue p6 = {}, HtmlValue p7 = {}) const;
  object& json_val(const HtmlValue& value);
  HtmlValue json_val() const;
  int json_int() const;
  object& json_int(int n);
  object& json_float(float x);
  // The control's 64-bit value read as ticks of 100 ns since 1601-01-01 00:00.
  boost::posix_time::ptime json_date_time() const;
  // Sets the control's value to the time in those ticks (times before 1601 count as 1601).
  object& json_date_time(const boost::posix_time::ptime& time);

 private:
  explicit object(std::vector<Element> elements);
  std::vector<Element>& Elements();
  const Element& First() const;  // raises the range error on an empty selection
  HtmlValue Call(const char* name, const HtmlValue* arguments, bool* handled) const;
  void InsertAt(object& target, int offset);

  // Created on first use: an object that is never used allocates nothing.
  mutable std::unique_ptr<std::vector<Element>> elements_;
};

}  // namespace jquery
