#pragma once
// What the text blocks of one page may hold. The builders split the page's phrases at spaces in
// place: every word and every space becomes a phrase of the page content with a word part or a
// separator of its own, some 700 bytes each, and a file of a few kilobytes can show one string of
// millions of words. A page's blocks hold at most kMaxRuns such runs: the line that reaches the
// ceiling ends with its last run within it, what it had after that and the lines after it get no
// block, and the build ends with TextBlockLimitReached, the blocks made before kept. Pages of real
// text stay far below it (a dense page holds a few thousand runs).
//
// The outermost build on a thread opens the budget (Scope), the builds it leads to share it;
// without an open budget nothing is counted. Threads: each thread builds under a budget of its own.
#include <cstddef>
#include <string>
#include <vector>

#include "core/analysis/text/line_group.h"
#include "core/textmodel/text_block_limit_reached.h"

namespace Core {

class CPhrase;

class TextBlockLimit {
 public:
  static constexpr std::size_t kMaxRuns = std::size_t{1} << 19;

  // Opens the thread's budget of `maxRuns` when none is open, else shares the open one.
  class Scope {
   public:
    explicit Scope(std::size_t maxRuns = kMaxRuns);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    // At the end of the outermost build: raises TextBlockLimitReached, naming the ceiling and the
    // characters left out, when it was reached.
    void Finish() const;
    // What Finish would raise, for a caller that keeps the blocks and reports the ceiling itself;
    // empty while the open budget (whoever opened it) is not spent.
    std::string Reached() const;

   private:
    bool outermost_;
  };

  // Before the builders split the line's phrases (in reading order): where the runs their splits
  // would make pass what the open budget has left, the phrase that reaches it is split after its
  // last run within it (when it is in a text object; else it goes whole) and the list ends there,
  // the characters taken out of the list counted as left out and the budget spent.
  static void FitLine(std::vector<CPhrase*>& phrases);
  // Counts the runs of a line split after FitLine against the open budget.
  static void Charge(std::size_t runs);
  // Whether the open budget is spent: the builders take no more lines.
  static bool Spent();
  // Counts the characters of groups a build gives up at the ceiling as left out.
  static void LeaveOut(const LineGroups& groups);
  // The runs SplitAtSpaces and SplitSpacedCharacters make of the phrase.
  static std::size_t RunsOf(const CPhrase& phrase);
};

}  // namespace Core
