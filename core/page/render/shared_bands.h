#pragma once
// The bands of one page that several render workers draw at once. The worker that draws the page
// parses it once, offers its bands through the renderer and draws them too; idle workers take
// bands one at a time, from the top, and read the same parsed content. Whichever worker drew it,
// each band is handed on in order from the top: a worker done with a band waits until the band
// above it is handed on. The page's content so stays parsed once, on one page instead of one per
// worker, and is given back when its last band is done.
//
// Threads: every member may be called from any thread. The drawing worker holds the page's locks
// and its file access for every band: a helper takes none of them, and never waits for anything
// but the bands above its own.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace Core {

class Page;

class SharedBands {
 public:
  // What a helper runs on its own thread: takes bands (Take) and draws them until none is left.
  using Work = std::function<void()>;

  // `count` bands of `page`, each about `bandBytes` of pixels.
  SharedBands(const Page& page, int count, std::size_t bandBytes, Work help);
  SharedBands(const SharedBands&) = delete;
  SharedBands& operator=(const SharedBands&) = delete;

  const Page& GetPage() const { return page_; }
  std::size_t GetBandBytes() const { return bandBytes_; }
  // Whether a band is left to take.
  bool HasBandsLeft() const;

  // The next band, from the top; -1 once all are taken or the drawing is closed.
  int Take();
  // After band `index` was drawn: waits until every band above it is handed on, then runs
  // `handOn` unless the drawing has failed. An exception from `handOn` fails the drawing.
  void HandOn(int index, const std::function<void()>& handOn);
  // Band `index` could not be drawn: the drawing fails and the bands below it are not handed
  // on, but the workers that drew them go on.
  void Fail(int index);
  bool Failed() const;
  // A helper drew a band past the drawing's work budget.
  void NoteStopped();
  bool Stopped() const;

  // On a worker that found bands left: runs the help unless the drawing was closed meanwhile;
  // false when it was. `leaving` runs after the help, before the drawing worker may close (the
  // helper gives back what it counted for its band there); it must not raise.
  bool Help(const std::function<void()>& leaving = {});
  // On the drawing worker, when it takes no band any more: no band is taken from now on, and it
  // waits until the helpers are done.
  void Close();

 private:
  // Moves the turn past `index` (under the lock).
  void PassLocked(int index);

  const Page& page_;
  const int count_;
  const std::size_t bandBytes_;
  const Work help_;
  mutable std::mutex lock_;
  std::condition_variable changed_;
  int next_ = 0;
  // The band whose turn it is to be handed on.
  int turn_ = 0;
  int helpers_ = 0;
  bool closed_ = false;
  bool failed_ = false;
  bool stopped_ = false;
};

}  // namespace Core
