#pragma once
// What the tab order of form fields counts and sorts by: the live (not deleted) widgets of a list,
// and reading order, the higher widget first and on exactly one height the one further left. There
// is no tolerance: a widget 0.01 higher comes first wherever its left edge lies.

#include <memory>
#include <vector>

namespace Core {
class Annotation;
}

namespace Tools {

int CountLiveAnnotations(const std::vector<std::shared_ptr<Core::Annotation>>& annotations);
// Whether `a` comes before `b` in reading order (the tops and left edges of their rectangles).
bool IsBeforeInTabOrder(const Core::Annotation& a, const Core::Annotation& b);

}  // namespace Tools
