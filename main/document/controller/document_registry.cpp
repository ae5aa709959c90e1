/*
 * Keeps one controller per open document. Open puts a fresh controller in the opening slot, lets
 * the caller's function load through it, then moves it into the locked map. A guard empties the
 * slot on every way out, exceptions included; otherwise each later Open would throw.
 */
#include "main/document/controller/document_registry.h"

#include <stdexcept>

namespace Documents {

std::shared_ptr<DocumentController> DocumentRegistry::Open(const OpenFunction& open) {
  if (opening_) throw std::logic_error("The attempt to simultaneously open two documents.");
  opening_ = factory_();
  struct SlotGuard {
    std::shared_ptr<DocumentController>& slot;
    ~SlotGuard() { slot.reset(); }
  } guard{opening_};
  // This copy keeps the controller alive should Unregister with null empty the slot during the
  // load.
  const std::shared_ptr<DocumentController> controller = opening_;
  PDFDocument* document = open(controller);
  if (!document) return nullptr;
  std::lock_guard lock(lock_);
  // For a document already in the map, emplace changes nothing: the earlier controller is returned
  // and the new one dropped.
  auto [entry, added] = documents_.emplace(document, controller);
  return entry->second;
}

std::shared_ptr<DocumentController> DocumentRegistry::GetDocumentController(const PDFDocument* document) const {
  if (!document) return opening_;
  std::lock_guard lock(lock_);
  const auto found = documents_.find(document);
  return found == documents_.end() ? nullptr : found->second;
}

void DocumentRegistry::Unregister(const PDFDocument* document) {
  if (!document) {
    opening_.reset();
    return;
  }
  // Holds the controller beyond the erase, so the callback can run outside the lock and call the
  // registry again; the mutex is not recursive.
  std::shared_ptr<DocumentController> leaving;
  {
    std::lock_guard lock(lock_);
    const auto found = documents_.find(document);
    if (found == documents_.end()) return;
    leaving = found->second;
    documents_.erase(found);
  }
  if (onUnregister) onUnregister(leaving);
}

std::vector<std::shared_ptr<DocumentController>> DocumentRegistry::Documents() const {
  std::lock_guard lock(lock_);
  std::vector<std::shared_ptr<DocumentController>> result;
  for (const auto& [document, controller] : documents_) result.push_back(controller);
  return result;
}

}  // namespace Documents
