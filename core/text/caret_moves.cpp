// The caret's moves: one per key of the document view, all through MoveTo, which extends the
// selection while the extend flag is set (changing the marks only where the selection changes)
// and otherwise collapses it at the target; and placing the caret at a mouse point.

#include <algorithm>
#include <mutex>
#include <utility>

#include "core/content/text/phrase.h"
#include "core/text/caret.h"
#include "core/text/locked_read.h"

namespace Core {

namespace {

// Marks or unmarks the symbols of [from, to).
void Mark(const CCaret& caret, const TextPosition& from, const TextPosition& to, bool shown) {
  if (!(from < to)) return;
  caret.ForEachSymbol(from, to, [shown](const TextPosition& at) {
    ReadUnderLock(at, [&] {
      const Symbol* symbol = at.GetSymbol();
      if (symbol && symbol->phrase)
        symbol->phrase->GetChars().SetSelected(static_cast<std::size_t>(symbol->index), shown);
    });
  });
}

std::pair<TextPosition, TextPosition> Ordered(const TextPosition& a, const TextPosition& b) {
  return b < a ? std::make_pair(b, a) : std::make_pair(a, b);
}

}  // namespace

void CCaret::MoveTo(const TextPosition& target) {
  std::lock_guard lock(quickFindLock_);
  MoveWithinLock(target);
}

void CCaret::MoveWithinLock(const TextPosition& target) {
  const PageContainer* bound = GetBoundContainer();
  if (!bound) return;
  const TextPosition end = bound->End();
  const auto isNone = [&](const TextPosition& at) { return !at.IsSet() || at == end; };
  TextPosition& anchor = Anchor();
  const TextPosition old = isNone(Position()) ? target : Position();
  if (isNone(anchor)) anchor = target;
  if (extendSelection_) {
    const auto [a, b] = Ordered(anchor, old);
    const auto [c, d] = Ordered(anchor, target);
    if (a < c) Mark(*this, a, std::min(c, b), false);
    if (c < a) Mark(*this, c, std::min(a, d), true);
    if (b < d) Mark(*this, std::max(b, c), d, true);
    if (d < b) Mark(*this, std::max(d, a), b, false);
  } else {
    const auto [a, b] = Ordered(anchor, old);
    Mark(*this, a, b, false);
    anchor = target;
  }
  PlaceAnchor(TextPosition(anchor));
  Position() = target;
  SetSearchPlaces(target);
}

void CCaret::MoveBy(const std::function<bool(const TextPosition& position, TextPosition& target)>& step) {
  std::lock_guard lock(quickFindLock_);
  const TextPosition position = GetPosition();
  if (!GetBoundContainer() || !position.IsSet()) return;
  TextPosition target;
  if (step(position, target)) MoveWithinLock(target);
}

namespace {

// Stepping back from the first symbol leaves a position where it is.
bool IsFirst(const TextPosition& at) { return at.Retreated(1) == at; }

}  // namespace

void CCaret::MoveLeft() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.Retreated(1);
    return target != at;
  });
}

void CCaret::MoveRight() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.Advanced(1);
    return !target.IsEnd();
  });
}

void CCaret::MoveLineUp() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.LineUp();
    return !target.IsEnd();
  });
}

void CCaret::MoveLineDown() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.LineDown();
    return !target.IsEnd();
  });
}

void CCaret::MoveWordLeft() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    if (IsFirst(at)) return false;
    target = at.WordStart();
    return true;
  });
}

void CCaret::MoveWordRight() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.NextWordStart();
    // In the last word: its last symbol, the document's.
    if (target.IsEnd()) target = target.Retreated(1);
    return true;
  });
}

void CCaret::MoveLineStart() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.LineStart();
    return true;
  });
}

void CCaret::MoveLineEnd() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.LineEnd();
    return true;
  });
}

void CCaret::MoveBlockStart() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.Truncated();
    return true;
  });
}

void CCaret::MoveBlockEnd() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.BlockEnd();
    return true;
  });
}

void CCaret::MovePageStart() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.PageStart();
    return true;
  });
}

void CCaret::MovePageEnd() {
  MoveBy([](const TextPosition& at, TextPosition& target) {
    target = at.PageEnd();
    return true;
  });
}

void CCaret::PlaceAtPhrasePoint(const PageContainer& container, int page, const CPhrase* phrase,
                                const Math::Point& point) {
  std::lock_guard lock(quickFindLock_);
  const TextPosition target = container.NearestInWord(page, phrase, point);
  if (target.IsEnd()) {
    // Nothing there: the caret keeps its fields and this thread lets go of the text.
    SetBoundContainer(nullptr);
    return;
  }
  if (GetBoundContainer() != &container) {
    Anchor() = Position() = container.End();
    SetBoundContainer(&container);
  }
  MoveWithinLock(target);
}

}  // namespace Core
