#pragma once
// The images of a piece of content, for the commands that list or export them.

#include <vector>

namespace Core {

class PageElement;
class PageElementSequence;

// Appends every inline image and XObject use of the sequence to `found`, in content order,
// descending into nested sequences and marked content (not into forms).
void CollectImageElements(const PageElementSequence& sequence, std::vector<PageElement*>& found);

}  // namespace Core
