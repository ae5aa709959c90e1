#pragma once
// What kelo-bench analyse prints and draws of a page's phrase groups: one JSON object per page,
// and the groups' boxes drawn over a rendering of the page for review by eye.

#include <memory>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/analysis/text/phrase_group_map.h"
#include "tools/kelo-bench/report_json.h"

namespace Graphics {
class Brush;
class RenderTarget;
}  // namespace Graphics

namespace KeloBench {

// The rectangle's outline, one device pixel wide, through `pageToDevice`; nothing when it is empty.
void StrokeBox(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice, const Math::Rectangle& rect,
               const std::shared_ptr<Graphics::Brush>& brush);

// {"page": N, "cropBox": [l, b, r, t], "rotate": R, "groups": [...]}: each group with its key
// (angle, shear, mirrored), its text, its bounds and its ink rectangle as [left, bottom, right,
// top] in PDF user space, in map order.
Json PhraseGroupsJson(int pageNumber, const Math::Rectangle& cropBox, int rotation, const Core::PhraseGroupMap& map);

// Each group's bounds in blue and its ink rectangle in red, through `pageToDevice`.
void DrawPhraseGroups(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice,
                      const Core::PhraseGroupMap& map);

}  // namespace KeloBench
