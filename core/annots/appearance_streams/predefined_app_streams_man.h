#pragma once
// The built-in appearances of one document: the note icons and the standard stamps, each built
// once into a form XObject of the document (an isolated transparency group with fresh resources)
// from the compressed drawings of predefined_drawings.h, and kept as long as the manager.
//
// Threads: every call may come from any thread (render workers draw the icons). Each icon is
// built once, by its first caller, while later callers wait for it. A stamp asked for with
// GetStampAppearance is built on the calling thread, never by waiting for the loader; callers
// asking for the same stamp at once share one build. PeekStampAppearance never waits: it hands
// the stamp to the loader thread. The stamp map is guarded by the loader's mutex; building runs
// outside it, against the document's repository, which has its own lock.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>

#include "common/math/rectangle.h"
#include "core/annots/appearance_streams/stamp_loader.h"
#include "core/document/document/document_services.h"

namespace Core {

class Document;
class RasterImage;
class Repository;

class PredefinedAppStreamsMan : public IPredefinedAppStreams {
 public:
  // `onStampsBuilt` runs on the loader thread each time it has built its queue.
  explicit PredefinedAppStreamsMan(std::shared_ptr<Repository> repository, StampLoader::Report onStampsBuilt = {});
  // Stops the loader, then lets the icons and stamps go.
  ~PredefinedAppStreamsMan() override;
  PredefinedAppStreamsMan(const PredefinedAppStreamsMan&) = delete;
  PredefinedAppStreamsMan& operator=(const PredefinedAppStreamsMan&) = delete;

  // The document service: a manager over each loaded repository.
  static std::function<std::unique_ptr<IPredefinedAppStreams>(Document&)> Factory(
      StampLoader::Report onStampsBuilt = {});

  std::shared_ptr<RasterImage> GetNoteIcon() override;
  std::shared_ptr<RasterImage> GetNoteIconDown() override;
  std::shared_ptr<RasterImage> GetStampAppearance(std::int32_t index) override;
  std::shared_ptr<RasterImage> PeekStampAppearance(std::int32_t index) override;
  // Also waits for the stamps being built on request. A class that overrides
  // BuildStampAppearance calls it in its own destructor.
  void Stop() override;

  // Builds the stamp's element and keeps it under the index unless one is kept already; answers
  // the element kept. Empty once stopped. Raises what building raises (a drawing that does not
  // inflate, a closed repository).
  virtual std::shared_ptr<RasterImage> BuildStampAppearance(std::int32_t index);

  StampLoader& GetLoader() { return loader_; }

 private:
  friend class StampLoader;

  // Under the loader's mutex: the index is kept, or a caller is building it.
  bool IsKeptOrBuildingLocked(std::int32_t index) const;
  // A drawing element for a new form of the box holding the inflated drawing; `withOverlays`
  // (the icons) adds two empty forms of the same box drawn after it.
  std::shared_ptr<RasterImage> BuildForm(std::span<const std::uint8_t> drawing, const Math::Rectangle& box,
                                         bool withOverlays) const;
  std::shared_ptr<RasterImage> Icon(bool down);

  std::shared_ptr<Repository> repository_;
  std::map<std::int32_t, std::shared_ptr<RasterImage>> stamps_;
  // Indices being built by GetStampAppearance callers; the others asking wait for them.
  std::set<std::int32_t> building_;
  std::condition_variable built_;
  bool stopped_ = false;
  std::mutex iconLocks_[2];
  std::shared_ptr<RasterImage> icons_[2];
  StampLoader loader_;
};

}  // namespace Core
