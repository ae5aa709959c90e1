/*
 * Keeps the saved states as values: copying an entry clones its graphics state but shares its text
 * state.
 */
#include "core/content/elements/graphics_state_stack.h"

#include "core/content/elements/graphics_state_params.h"
#include "core/objects/base/output_buffer.h"

namespace Core {

GraphicsStateEntry::GraphicsStateEntry(const GraphicsStateEntry& other)
    : graphics(other.graphics ? std::make_unique<GraphicsStateParams>(*other.graphics) : nullptr), text(other.text) {}

GraphicsStateEntry& GraphicsStateEntry::operator=(const GraphicsStateEntry& other) {
  if (this != &other) {
    graphics = other.graphics ? std::make_unique<GraphicsStateParams>(*other.graphics) : nullptr;
    text = other.text;
  }
  return *this;
}

// Defined here because deleting through the unique_ptr needs the complete GraphicsStateParams.
GraphicsStateEntry::~GraphicsStateEntry() = default;

GraphicsStateEntry GraphicsStateStack::Pop() {
  if (entries_.empty()) return {};
  GraphicsStateEntry top = std::move(entries_.back());
  entries_.pop_back();
  return top;
}

// Three entries give two Q operators; one or none gives no Q. The empty case is tested first
// because size() - 1 would wrap around.
void GraphicsStateStack::WriteEnd(OutputBuffer& out) {
  // Every entry below the top stands for the state outside a "q" a clipping opened.
  for (std::size_t open = entries_.empty() ? 0 : entries_.size() - 1; open > 0; --open) out.WriteString("Q\n");
  // The next state written is then compared with the defaults.
  entries_.clear();
}

}  // namespace Core
