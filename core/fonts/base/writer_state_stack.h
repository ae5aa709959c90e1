#pragma once
// The content writer's record of the state that the operators written so far have established:
// a stack of entries, each with the graphics parameters and the text state in force (either may
// be unknown). The top entry describes the output at the current point.

#include <memory>
#include <optional>
#include <vector>

#include "core/fonts/base/text_state.h"

namespace Core {

class GraphicsStateParams;

struct WriterStateEntry {
  std::shared_ptr<const GraphicsStateParams> graphics;
  std::optional<TextState> text;
};

class WriterStateStack {
 public:
  bool IsEmpty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  // Removes the top entry and answers it; an empty entry when the stack is empty.
  WriterStateEntry Pop();
  void Push(WriterStateEntry entry) { entries_.push_back(std::move(entry)); }
  // The top entry; null when empty.
  const WriterStateEntry* Top() const { return entries_.empty() ? nullptr : &entries_.back(); }

 private:
  std::vector<WriterStateEntry> entries_;
};

}  // namespace Core
