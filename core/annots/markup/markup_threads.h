#pragma once
// Links a page's markup annotations into reply threads and groups after loading: an annotation
// whose IRT names another of the page's annotations hangs under it as a reply, or, with RT
// /Group, joins that annotation's group. Targets may stand anywhere in the page's array. A link
// that would close a loop (IRT cycles in a damaged file) is not made; the annotation stays on
// its own. Replies stay in the page's markup list, so the page writes them back with their IRT.

#include <memory>
#include <vector>

namespace Core {

class Annotation;

void LinkMarkupThreads(const std::vector<std::shared_ptr<Annotation>>& markups);

}  // namespace Core
