#pragma once
// The buttons of a message box, left to right: a caption and the id the box ends with.

#include <string>
#include <utility>
#include <vector>

namespace Message {

namespace Id {
inline constexpr int Ok = 1, Cancel = 2, Yes = 6, No = 7, Close = 8, ChangeAll = 9;
}  // namespace Id

namespace Icon {
inline constexpr unsigned None = 0, Error = 1, Warning = 2, Information = 3, Question = 4;
}  // namespace Icon

class Buttons {
 public:
  struct Entry {
    std::wstring caption;
    int id = 0;
  };

  // Appends a button with the caller's caption.
  Buttons& Add(std::wstring caption, int id) {
    entries_.push_back({std::move(caption), id});
    return *this;
  }
  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

// The translated caption of a standard button id (OK, Cancel, Yes, No, Close, Change All); empty
// for any other id.
std::wstring StandardCaption(int id);

// Appends the standard button of `id` and returns the list, so that calls chain.
Buttons& MakeButtons(Buttons& buttons, int id);

}  // namespace Message
