#pragma once
// The annotations of one page: reads the page's /Annots once, makes one annotation per entry
// through the annotation factory, keeps them in four lists by family (links, widgets in tab
// order, markups, others) and writes the array back. Removing an annotation only marks it
// deleted, so that undo can bring it back.
//
// Writing back keeps the array as it was where nothing changed: entries it does not model or
// could not load go back unchanged and in their places, each annotation is named once, a deleted
// one's entry is dropped, and a family reordered (the widgets' tab order) fills its own places in
// the new order; annotations added since go at the end.
//
// Each entry is read through a scope of short reads (PDFFile::ShortReads): the annotation keeps
// what it takes from its dictionary, and the dictionary is read again when a save needs it.
//
// No lock of its own: the page calls it under its annotation lock, and so must everyone else
// (Page::GetAnnotations waits for the lock before it hands the manager out). The change signals
// are raised on the thread that changes the list.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "core/annots/annotations/annotation_factory.h"
#include "core/page/page/page_annotations.h"

namespace Core {

class Annotation;
class IWidgetFieldBinding;
class Page;
class PDFObjectDictionary;
class Repository;

class AnnotationsManager : public IPageAnnotations {
 public:
  using List = std::vector<std::shared_ptr<Annotation>>;

  // With the program's shared default factory.
  AnnotationsManager();
  // Null falls back to the shared default.
  explicit AnnotationsManager(std::shared_ptr<const AnnotationFactory> factory);
  ~AnnotationsManager() override;
  AnnotationsManager(const AnnotationsManager&) = delete;
  AnnotationsManager& operator=(const AnnotationsManager&) = delete;

  // What the page support installs: every page gets a manager sharing this factory.
  static std::function<std::unique_ptr<IPageAnnotations>(Page&)> PageFactory(
      std::shared_ptr<const AnnotationFactory> factory = AnnotationFactory::Shared());

  // --- IPageAnnotations ---
  bool IsLoaded() const override { return loaded_; }
  void MarkLoaded() override { loaded_ = true; }
  // Nothing when loaded. The widgets' field binding is the document's form when it offers one.
  void Load(const PDFObjectArray& annots, const PDFObjectReference* through, Document& document) override;
  // Writes the new and changed annotations; answers the /Annots value when the array changed
  // (its reference), else the unchanged reference, or null for a direct array that did not
  // change. The modified mark stays.
  std::unique_ptr<PDFObject> Save(PDFFile& file) override;
  // Back to not loaded: the lists and kept entries go.
  void Clear() override;
  // The widgets, then the markups (not the notes), then the others; not the links, nor what is
  // deleted, hidden or in hidden optional content.
  void Draw(const DrawContext& context) override;

  // The load with its parts given separately; `binding` may be null.
  void Load(const PDFObjectArray& annots, const PDFObjectReference* through, PDFFile& file, Repository* repository,
            IWidgetFieldBinding* binding);

  void AddLink(std::shared_ptr<Annotation> annotation);
  void AddMarkup(std::shared_ptr<Annotation> annotation);
  void AddWidget(std::shared_ptr<Annotation> annotation);
  // Replaces the widgets' order by a copy of the list.
  void SetWidgets(const List& widgets);
  void SetWidgetOrder(const List& widgets) { SetWidgets(widgets); }
  // Each marks the annotation deleted and the manager modified; true.
  bool RemoveLink(const std::shared_ptr<Annotation>& annotation);
  bool RemoveMarkup(const std::shared_ptr<Annotation>& annotation);
  bool Remove(const std::shared_ptr<Annotation>& annotation);
  void NotifyMarkupsChanged() { Raise(markupsChanged_); }
  boost::signals2::connection ConnectLinksChanged(const std::function<void()>& slot);
  boost::signals2::connection ConnectMarkupsChanged(const std::function<void()>& slot);

  bool HasLinks() const;
  bool HasMarkups() const;
  const List& GetLinks() const { return links_; }
  const List& GetWidgets() const { return widgets_; }
  const List& GetMarkups() const { return markups_; }
  const List& GetOthers() const { return others_; }
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // Array entries kept as read (not modelled, or failed to load), in array order.
  std::size_t GetKeptEntryCount() const;

 private:
  enum class Family : std::uint8_t { kMarkup, kLink, kWidget, kOther, kKept };
  // One entry of the array as read: an annotation of a family, or an entry kept as it was.
  struct Slot {
    Family family;
    std::shared_ptr<Annotation> annotation;
    std::unique_ptr<PDFObject> kept;
  };

  static Family FamilyOf(const std::string& subtype);
  List& ListOf(Family family);
  void LoadEntry(const PDFObject& entry, PDFFile& file, Repository* repository, IWidgetFieldBinding* binding);
  void Keep(const PDFObject& entry);
  void Place(Family family, std::shared_ptr<Annotation> annotation);
  std::shared_ptr<Annotation> LoadWidget(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference,
                                         Repository* repository, IWidgetFieldBinding* binding);
  std::shared_ptr<PDFObjectArray> BuildArray();

  std::shared_ptr<const AnnotationFactory> factory_;
  std::unique_ptr<PDFObjectReference> arrayReference_;
  // The array as last read or written, to tell whether a save changes it.
  std::unique_ptr<PDFObjectArray> written_;
  bool modified_ = false;
  bool loaded_ = false;
  List links_;
  List widgets_;
  List markups_;
  List others_;
  std::vector<Slot> slots_;
  // Made on the first connection: most pages of a long document never get a listener, and an
  // empty signal still costs a few hundred bytes.
  using Signal = boost::signals2::signal<void()>;
  static void Raise(const std::unique_ptr<Signal>& signal) {
    if (signal) (*signal)();
  }
  std::unique_ptr<Signal> linksChanged_;
  std::unique_ptr<Signal> markupsChanged_;
};

}  // namespace Core
