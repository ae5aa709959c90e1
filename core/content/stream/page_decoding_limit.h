#pragma once
// What one page may hold of the text its content shows. Shown strings become characters as the
// content is read, and a small file can show a great many of them (one string of tens of
// megabytes, a TJ array of millions of strings); past the limit the page's parse ends with
// PageDecodingLimitExceeded instead of taking the machine's memory. The outermost parse on a
// thread (the page's) opens the budget, the parses it leads to (the forms its content loads) share
// it, and the budget grows with the content parsed: a minimum, or so many bytes per content byte,
// whichever is more.
//
// Threads: the settings are process-wide and may be changed from any thread; each thread parses
// under a budget of its own.
#include <cstddef>
#include <functional>
#include <stdexcept>

namespace Core {

class PageDecodingLimitExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PageDecodingLimit {
 public:
  struct Settings {
    // What any page may hold, however short its content.
    std::size_t minimumBytes = std::size_t{64} << 20;
    // What a page may hold per byte of its content (the content parser's own goal).
    std::size_t bytesPerContentByte = 16;
  };

  static Settings GetSettings();
  static void SetSettings(const Settings& settings);

  // Opens the thread's budget when none is open, else adds the content to the open one.
  class Scope {
   public:
    explicit Scope(std::size_t contentBytes);
    // For content parsed as it is decoded, whose size is known only once it is read through: the
    // budget counts none of it until a charge would pass the budget without it, and then asks
    // `size` (which reads the content through) once. The budget so passes where it would with the
    // size given first.
    explicit Scope(std::function<std::size_t()> size);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    // At the end of the outermost parse: raises the error once more when the budget was passed
    // in a parse that handled it (a form that then did not load), so the page learns of it.
    void Finish() const;
    // The content was read through: its size, as `size` would tell it (nothing once asked).
    void SetSize(std::size_t contentBytes);

   private:
    friend class PageDecodingLimit;
    void Add(std::size_t contentBytes);

    bool outermost_;
    std::function<std::size_t()> size_;  // while the size is still to be learned
  };

  // Counts `bytes` against the thread's budget; past it, raises PageDecodingLimitExceeded and the
  // budget stays passed. Without an open budget, nothing.
  static void Charge(std::size_t bytes);
  // Takes `bytes` charged before off the thread's budget, for text that is no longer held (a piece
  // of content drawn and dropped). Without an open budget, nothing.
  static void GiveBack(std::size_t bytes);

  // A bound on the elements and shown strings that one page's parse places, for a reader that keeps
  // records of its own for every element (a converter): open on the thread while it lives (0 for
  // none); one opened inside another keeps the smaller bound.
  class ElementCap {
   public:
    explicit ElementCap(std::size_t elements);
    ~ElementCap();
    ElementCap(const ElementCap&) = delete;
    ElementCap& operator=(const ElementCap&) = delete;

   private:
    std::size_t previous_;
  };
  // Counts elements placed in the page's parse against the thread's cap: true once past it, and
  // the parse is to end there (what was placed before stays).
  static bool PlaceElements(std::size_t count);
  static std::size_t GetElementCap();
};

}  // namespace Core
