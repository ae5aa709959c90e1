#pragma once
// A stack of saved states: the q/Q stack of the content builder, and what a writer has written
// so far (the writers pop the top entry, compare with it, and push what they wrote). An entry may
// lack either part.
#include <deque>
#include <memory>

namespace Core {

class GraphicsStateParams;
class OutputBuffer;
class TextState;

struct GraphicsStateEntry {
  GraphicsStateEntry() = default;
  GraphicsStateEntry(const GraphicsStateEntry& other);
  GraphicsStateEntry& operator=(const GraphicsStateEntry& other);
  GraphicsStateEntry(GraphicsStateEntry&&) = default;
  GraphicsStateEntry& operator=(GraphicsStateEntry&&) = default;
  ~GraphicsStateEntry();

  std::unique_ptr<GraphicsStateParams> graphics;
  // Shared with the copies of the entry: text states are replaced, never changed, by writers.
  std::shared_ptr<const TextState> text;
};

class GraphicsStateStack {
 public:
  // A copy of the entry on top.
  void Push(const GraphicsStateEntry& entry) { entries_.push_back(entry); }
  void Push(GraphicsStateEntry&& entry) { entries_.push_back(std::move(entry)); }
  // Removes the top entry and hands it out; an empty entry when the stack is empty.
  GraphicsStateEntry Pop();
  bool IsEmpty() const { return entries_.empty(); }
  std::size_t GetSize() const { return entries_.size(); }

  // Ends a written stream: a "Q\n" for every "q" that a clipping left open, and the stack empty.
  void WriteEnd(OutputBuffer& out);

 private:
  std::deque<GraphicsStateEntry> entries_;
};

}  // namespace Core
