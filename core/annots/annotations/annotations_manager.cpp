/*
 * Reads a page's annotation array into four family lists plus a list of slots that records what
 * stood at each place, and rebuilds the array from both when saving. Loading fills lists and slots
 * together; later additions and reorderings touch only the lists, and BuildArray reconciles the
 * two. Deletion is a mark on the annotation, which drawing and saving skip. Save writes the array
 * only when it differs from the copy taken at the last read or write.
 */
#include "core/annots/annotations/annotations_manager.h"

#include <algorithm>
#include <array>
#include <new>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/annotations/widget_field_binding.h"
#include "core/annots/markup/markup_threads.h"
#include "core/annots/markup/text_annotation.h"
#include "core/content/elements/draw_context.h"
#include "core/document/document/document.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// The subtypes of markup annotations: the top level of reply threads, drawn over the widgets.
// "PolyLine" is the standard spelling; "Polyline" is read too, as some writers spell it.
constexpr std::array<std::string_view, 14> kMarkupSubtypes = {
    "Text",   "Highlight", "Underline", "Squiggly", "StrikeOut", "Stamp",    "Ink",
    "Square", "Circle",    "Line",      "Caret",    "Polygon",   "PolyLine", "Polyline"};

const PDFObjectDictionary* AsDictionary(const PDFObject* object) {
  return object && object->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(object) : nullptr;
}

// A missing entry, a reference that leads nowhere and a value that is not a name all give the
// empty string, which LoadEntry takes as having no subtype.
std::string NameOf(const PDFObject* object, PDFFile& file) {
  object = object ? object->Resolve(&file) : nullptr;
  return object && object->GetType() == EPOT_Name ? static_cast<const PDFObjectName*>(object)->GetName()
                                                  : std::string();
}

// Either the kind or the subtype name is enough. An object of another class that reports the Text
// subtype is therefore a note too, and DrawnWithPage leaves it out because the cast to
// TextAnnotation fails.
bool IsNote(const Annotation& annotation) {
  return annotation.GetKind() == Annotation::kText || annotation.GetSubtype() == "Text";
}

// A note is drawn with the page only where the context asks for notes and the file gave its
// appearance (other readers draw that; the built-in icon is the view's own).
bool DrawnWithPage(const Annotation& annotation, const DrawContext& context) {
  if (!IsNote(annotation)) return true;
  const auto* note = dynamic_cast<const TextAnnotation*>(&annotation);
  return context.DrawsNotes() && note && note->HasFileAppearance();
}

// False is the cautious answer: it costs Save one more write of the array, while a wrong true
// would lose a change.
bool SameArray(const PDFObjectArray& a, const PDFObjectArray& b) {
  try {
    return a.IsEqual(&b);
  } catch (const std::runtime_error&) {
    // Strings of different kinds do not compare: the array changed.
    return false;
  }
}

}  // namespace

AnnotationsManager::AnnotationsManager() : factory_(AnnotationFactory::Shared()) {}

AnnotationsManager::AnnotationsManager(std::shared_ptr<const AnnotationFactory> factory)
    : factory_(factory ? std::move(factory) : AnnotationFactory::Shared()) {}

AnnotationsManager::~AnnotationsManager() = default;

std::function<std::unique_ptr<IPageAnnotations>(Page&)> AnnotationsManager::PageFactory(
    std::shared_ptr<const AnnotationFactory> factory) {
  // The lambda holds its own share of the factory, so it may outlive the caller's pointer. Each
  // manager it makes gets another share of the same table, not a copy.
  return [factory = std::move(factory)](Page&) -> std::unique_ptr<IPageAnnotations> {
    return std::make_unique<AnnotationsManager>(factory);
  };
}

AnnotationsManager::Family AnnotationsManager::FamilyOf(const std::string& subtype) {
  if (subtype == "Link") return Family::kLink;
  if (subtype == "Widget") return Family::kWidget;
  // Names are compared exactly, case included. "FreeText", for example, matches none of the tests
  // and goes to the others, so it is drawn after the markups.
  if (std::find(kMarkupSubtypes.begin(), kMarkupSubtypes.end(), subtype) != kMarkupSubtypes.end())
    return Family::kMarkup;
  return Family::kOther;
}

AnnotationsManager::List& AnnotationsManager::ListOf(Family family) {
  switch (family) {
    case Family::kMarkup: return markups_;
    case Family::kLink: return links_;
    case Family::kWidget: return widgets_;
    // kKept has no list. Callers pass only what FamilyOf answers or one of the four real families,
    // so this branch stands for kOther.
    default: return others_;
  }
}

void AnnotationsManager::Load(const PDFObjectArray& annots, const PDFObjectReference* through, Document& document) {
  // The cast gives null when there is no form or the form offers no binding; LoadWidget then makes
  // widgets that belong to no field.
  Load(annots, through, document.GetPDFFile(), document.GetRepository().get(),
       dynamic_cast<IWidgetFieldBinding*>(document.GetAcroForm()));
}

void AnnotationsManager::Load(const PDFObjectArray& annots, const PDFObjectReference* through, PDFFile& file,
                              Repository* repository, IWidgetFieldBinding* binding) {
  // A second load would append every annotation again to the lists and slots. Reading anew takes a
  // Clear first.
  if (loaded_) return;
  arrayReference_ = through ? CloneAs(*through) : nullptr;
  // Copied before repeats are dropped, so dropping one counts as a change. [7 0 R 7 0 R] is kept
  // here with two entries but rebuilt with one at most, and the next Save writes it.
  written_ = CloneAs(annots);
  slots_.reserve(annots.Size());
  // Each annotation object once: a repeated reference is dropped.
  std::set<std::pair<std::int32_t, std::uint16_t>> seen;
  for (std::size_t i = 0; i < annots.Size(); ++i) {
    const PDFObject& entry = *annots.Get(i);
    if (entry.GetType() == EPOT_Reference) {
      const auto& reference = static_cast<const PDFObjectReference&>(entry);
      // Number and generation together identify an object. Direct dictionaries have no such
      // identity, so each of them is loaded.
      if (!seen.insert({reference.GetNumber(), reference.GetGeneration()}).second) continue;
    }
    LoadEntry(entry, file, repository, binding);
  }
  // Linked only after the loop, when the list is complete: a reply may stand in the array before
  // the annotation it answers.
  LinkMarkupThreads(markups_);
  loaded_ = true;
}

void AnnotationsManager::Keep(const PDFObject& entry) { slots_.push_back(Slot{Family::kKept, nullptr, entry.Clone()}); }

void AnnotationsManager::Place(Family family, std::shared_ptr<Annotation> annotation) {
  // The list takes a copy before the slot takes the pointer by move; the other order would put
  // null in the list. The slot's share keeps the annotation alive after its list drops it, which
  // BuildArray relies on.
  ListOf(family).push_back(annotation);
  slots_.push_back(Slot{family, std::move(annotation), nullptr});
}

void AnnotationsManager::LoadEntry(const PDFObject& entry, PDFFile& file, Repository* repository,
                                   IWidgetFieldBinding* binding) {
  // The annotation takes what it needs from its dictionary, and its appearance forms from theirs:
  // what only they were read for goes again (a page may hold a hundred thousand of them).
  PDFFile::ShortReads reads(file);
  const PDFObjectReference* reference =
      entry.GetType() == EPOT_Reference ? static_cast<const PDFObjectReference*>(&entry) : nullptr;
  const PDFObjectDictionary* dictionary = AsDictionary(reference ? file.LoadObjByRef(*reference) : &entry);
  const std::string subtype = dictionary ? NameOf(dictionary->Get("Subtype"), file) : std::string();
  // Without a usable subtype there is no family to choose, so the entry only holds its place for
  // the next save.
  if (subtype.empty()) return Keep(entry);

  if (subtype == "Popup") {
    // The pop-up of an annotation whose class writes it goes with its parent.
    const PDFObject* parent = dictionary->Get("Parent");
    if (parent && parent->GetType() == EPOT_Reference) {
      const PDFObjectDictionary* owner =
          AsDictionary(file.LoadObjByRef(static_cast<const PDFObjectReference&>(*parent)));
      // Left without a slot on purpose: the parent writes this pop-up, and a kept entry would name
      // it a second time.
      if (owner && factory_->OwnsPopup(NameOf(owner->Get("Subtype"), file))) return;
    }
    return Keep(entry);
  }

  const Family family = FamilyOf(subtype);
  std::shared_ptr<Annotation> annotation;
  try {
    if (family == Family::kWidget) {
      annotation = LoadWidget(*dictionary, reference, repository, binding);
    } else {
      annotation = factory_->Make(subtype, repository, *dictionary);
      // A load that answers false ends like one that throws: the entry is kept as read and no
      // annotation is listed.
      if (!annotation->Load(*dictionary, reference)) annotation = nullptr;
    }
  } catch (const std::bad_alloc&) {
    // bad_alloc is itself a std::exception, so it needs this earlier handler; otherwise a lack of
    // memory would pass for one broken entry.
    throw;
  } catch (const std::exception&) {
    // One broken annotation does not cost the page the others: its entry goes back as read.
    annotation = nullptr;
  }
  if (!annotation) return Keep(entry);
  Place(family, std::move(annotation));
}

std::shared_ptr<Annotation> AnnotationsManager::LoadWidget(const PDFObjectDictionary& dictionary,
                                                           const PDFObjectReference* reference, Repository* repository,
                                                           IWidgetFieldBinding* binding) {
  // A widget of a form field is shared with that field: its existing object is preferred, so page
  // and form work on the same annotation. A direct dictionary has no object number to look up and
  // gets a widget of its own below.
  if (binding && reference) {
    if (const std::shared_ptr<IWidgetField> field = binding->FindFieldOfWidget(*reference)) {
      if (std::shared_ptr<WidgetAnnotation> widget = field->FindWidget(reference->GetNumber())) return widget;
      // If the field answers null, LoadEntry keeps the array entry as read.
      return field->CreateWidget(dictionary, *reference);
    }
  }
  auto widget = std::make_shared<WidgetAnnotation>(repository);
  // A widget without a usable Rect is still the form's: it stays, drawn as nothing.
  widget->Load(dictionary, reference);
  return widget;
}

// Example: for places W1, L1, W2 and widgets since reordered to W2, W1, the result is W2, L1, W1.
// The link stays where it was and the widgets trade places.
std::shared_ptr<PDFObjectArray> AnnotationsManager::BuildArray() {
  // Each family's current members, in list order, fill that family's places of the array read.
  struct Queue {
    std::vector<Annotation*> order;
    std::size_t next = 0;
  };
  const std::size_t count = markups_.size() + links_.size() + widgets_.size() + others_.size();
  std::unordered_set<const Annotation*> present(count);
  // Indexed by the numeric value of Family: the four listed families must keep the values 0 to 3,
  // with kKept after them.
  std::array<Queue, 4> queues;
  const Family families[] = {Family::kMarkup, Family::kLink, Family::kWidget, Family::kOther};
  for (const Family family : families) {
    for (const auto& annotation : ListOf(family)) {
      if (!annotation || annotation->IsDeleted()) continue;
      // An annotation listed twice, or in two lists, is queued once, for the first family that
      // names it in the order above.
      if (present.insert(annotation.get()).second)
        queues[static_cast<std::size_t>(family)].order.push_back(annotation.get());
    }
  }
  auto array = std::make_shared<PDFObjectArray>();
  std::unordered_set<const Annotation*> written(count);
  const auto write = [&](Annotation* annotation) {
    if (written.insert(annotation).second) annotation->Save(array.get(), nullptr);
  };
  for (const Slot& slot : slots_) {
    if (slot.family == Family::kKept) {
      array->Add(*slot.kept);
      continue;
    }
    // A place whose annotation is gone (deleted, or dropped from its list) goes with it.
    if (!present.count(slot.annotation.get())) {
      slot.annotation->RetainSource();
      continue;
    }
    Queue& queue = queues[static_cast<std::size_t>(slot.family)];
    if (queue.next < queue.order.size()) write(queue.order[queue.next++]);
  }
  for (Queue& queue : queues) {
    // What the slots did not use up was added after the read and goes at the end, family by
    // family. The slots are not extended, so such annotations are appended again at each later
    // save.
    for (; queue.next < queue.order.size(); ++queue.next) write(queue.order[queue.next]);
  }
  return array;
}

std::unique_ptr<PDFObject> AnnotationsManager::Save(PDFFile& file) {
  // A page whose annotations were never read keeps its entry as it is.
  if (!loaded_) return arrayReference_ ? arrayReference_->Clone() : nullptr;
  // Built even when the array turns out unchanged, since saving the members is what writes their
  // own changes; the comparison below covers only the array.
  const std::shared_ptr<PDFObjectArray> array = BuildArray();
  // With no earlier copy, as after MarkLoaded without a Load, only a non-empty array counts as a
  // change. A page that never had annotations thus gets no empty array.
  const bool changed = written_ ? !SameArray(*array, *written_) : array->Size() != 0;
  if (changed) {
    if (arrayReference_) {
      // Keeping the object number leaves existing references to the array valid.
      file.SetIndirectObject(array, arrayReference_->GetNumber());
    } else {
      // A direct or new array becomes an indirect object here, so the page must store the
      // reference returned below. Later saves reuse its number.
      arrayReference_ = CloneAs(*file.AddIndirectObject(array));
    }
    // Without this, the next save would compare against the older array and write again.
    written_ = CloneAs(*array);
  }
  return arrayReference_ ? arrayReference_->Clone() : nullptr;
}

// The factory and the signals stay, so listeners remain connected through a reload; they are not
// told of the clearing.
void AnnotationsManager::Clear() {
  arrayReference_.reset();
  written_.reset();
  modified_ = false;
  loaded_ = false;
  links_.clear();
  widgets_.clear();
  markups_.clear();
  others_.clear();
  slots_.clear();
}

// List order is paint order: where annotations overlap, the later one covers the earlier.
void AnnotationsManager::Draw(const DrawContext& context) {
  for (const auto& widget : widgets_) {
    if (widget && !widget->IsDeleted()) widget->DrawIfVisible(context, false);
  }
  for (const auto& markup : markups_) {
    if (markup && !markup->IsDeleted() && DrawnWithPage(*markup, context)) markup->DrawIfVisible(context, false);
  }
  for (const auto& other : others_) {
    if (other && !other->IsDeleted()) other->DrawIfVisible(context, false);
  }
}

void AnnotationsManager::AddLink(std::shared_ptr<Annotation> annotation) {
  links_.push_back(std::move(annotation));
  modified_ = true;
  // Raised last, because listeners run inside this call and may read the list and the modified
  // mark. The new link has no slot, so it is saved at the end of the array.
  Raise(linksChanged_);
}

void AnnotationsManager::AddMarkup(std::shared_ptr<Annotation> annotation) {
  markups_.push_back(std::move(annotation));
  modified_ = true;
  Raise(markupsChanged_);
}

// Widgets have no change signal; the modified mark is the only notice of an addition or a new
// order.
void AnnotationsManager::AddWidget(std::shared_ptr<Annotation> annotation) {
  widgets_.push_back(std::move(annotation));
  modified_ = true;
}

void AnnotationsManager::SetWidgets(const List& widgets) {
  // Only the list changes, not the slots. A widget missing from the new list loses its place in
  // the saved array even though it is not marked deleted.
  widgets_ = widgets;
  modified_ = true;
}

// The annotation stays in links_, so whoever walks GetLinks must test IsDeleted. Null marks
// nothing, but still raises the signal and sets the modified mark.
bool AnnotationsManager::RemoveLink(const std::shared_ptr<Annotation>& annotation) {
  if (annotation) annotation->SetDeleted(true);
  Raise(linksChanged_);
  modified_ = true;
  return true;
}

bool AnnotationsManager::RemoveMarkup(const std::shared_ptr<Annotation>& annotation) {
  if (annotation) annotation->SetDeleted(true);
  Raise(markupsChanged_);
  modified_ = true;
  return true;
}

// Works for every family, as it touches no list, but raises no signal; listeners for links or
// markups hear only of the two removals above.
bool AnnotationsManager::Remove(const std::shared_ptr<Annotation>& annotation) {
  if (annotation) annotation->SetDeleted(true);
  modified_ = true;
  return true;
}

boost::signals2::connection AnnotationsManager::ConnectLinksChanged(const std::function<void()>& slot) {
  if (!linksChanged_) linksChanged_ = std::make_unique<Signal>();
  return linksChanged_->connect(slot);
}

boost::signals2::connection AnnotationsManager::ConnectMarkupsChanged(const std::function<void()>& slot) {
  if (!markupsChanged_) markupsChanged_ = std::make_unique<Signal>();
  return markupsChanged_->connect(slot);
}

bool AnnotationsManager::HasLinks() const {
  // The size would not do: a list whose members are all deleted counts as having none.
  return std::any_of(links_.begin(), links_.end(), [](const auto& link) { return link && !link->IsDeleted(); });
}

bool AnnotationsManager::HasMarkups() const {
  return std::any_of(markups_.begin(), markups_.end(),
                     [](const auto& markup) { return markup && !markup->IsDeleted(); });
}

// Repeated references and pop-ups left to their parent got no slot, so they are not counted.
std::size_t AnnotationsManager::GetKeptEntryCount() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.family == Family::kKept; }));
}

}  // namespace Core
