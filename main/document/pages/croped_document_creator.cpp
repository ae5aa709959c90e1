/*
 * Turns a copied document into one holding just the marked areas. Run loads the copy and drops
 * unmarked pages, then CropPage handles the remaining ones in turn, gathering the forms and images
 * found on them in two shared lists. CropForms and CropImages work through those lists afterwards,
 * forms first, because the form croppers are handed the image list too. The worker and the GUI
 * thread share atomics for progress, cancel and done; the result itself is for use once the run
 * has ended.
 */
#include "main/document/pages/croped_document_creator.h"

#include <exception>
#include <map>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/document_services.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/page/copy/crop_page_elements.h"
#include "core/page/copy/page_element_cropper.h"
#include "core/page/page/page.h"

namespace Documents {

namespace {

using CropChangeEvent = ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>;
using CropPropertyEvent = ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>;

constexpr float kWhole = 100.0f;
// Where a page's steps leave its share of the progress: loaded, content cut.
constexpr float kLoadedShare = 0.25f, kCutShare = 0.75f;
// Degrees. CropPage adds a full turn before its second remainder because % keeps the sign in C++:
// a page at 0 in a view turned by 90 gives -90, then 270.
constexpr int kFullTurn = 360;

Math::Rectangle BottomUp(Math::Rectangle rect) {
  rect.Normalize();
  return rect;
}

// Meets the area by at least 0.0001 both ways, or lies inside it.
bool Touches(const Math::Rectangle& area, const Math::Rectangle& rect) {
  // A flat rectangle, such as one of zero height, has no overlap to measure, so the Contains test
  // is what keeps it. Intersect works on a copy because the area is still needed for that test.
  const Math::Rectangle box = BottomUp(rect);
  Math::Rectangle common = area;
  return common.Intersect(box) || area.Contains(box);
}

// The pointer serves as an identity for counting: two uses with the same one draw the same object.
// Null for an element that is not a raster image.
Core::XObject* DrawnBy(const Core::PageElement* use) {
  const auto* raster = dynamic_cast<const Core::RasterImage*>(use);
  return raster ? raster->GetXObject().get() : nullptr;
}

}  // namespace

CropedDocumentCreator::CropedDocumentCreator(CropRequest request, DocumentMaker make)
    : request_(std::move(request)), make_(std::move(make)) {}

// Joins before the members go, since the worker uses them and destroying a joinable std::thread
// ends the program.
CropedDocumentCreator::~CropedDocumentCreator() { Wait(); }

// Assigning to a thread that is still joinable would end the program, hence the wait. After a
// finished run the new thread's Run returns at once.
void CropedDocumentCreator::Start() {
  Wait();
  thread_ = std::thread([this] { Run(); });
}

void CropedDocumentCreator::Wait() {
  if (thread_.joinable()) thread_.join();
}

// Sets the flag and tells the observers, without stopping anything itself; CropPage sees the flag
// at its next test.
bool CropedDocumentCreator::Cancel() {
  if (done_.load() || cancelled_.load()) return false;
  cancelled_.store(true);
  Future::Fire(CropPropertyEvent(this, PropertyCancelled));
  return true;
}

void CropedDocumentCreator::SetProgress(float value) {
  progress_.store(value);
  ProgressModel::Fire(CropChangeEvent(this));
}

bool CropedDocumentCreator::LoadPagesToCrop() {
  result_ = make_ ? make_() : nullptr;
  if (!result_ || !result_->Load(request_.path)) {
    result_.reset();
    return false;
  }
  // With 5 pages and areas for 1, 3 and 7, area 7 is dropped and pages 4, 2 and 0 are deleted. The
  // old pages 1 and 3 are now 0 and 1, in the same order as the map's entries.
  const int count = result_->GetPageCount();
  // Areas of pages the copy does not have are left out.
  for (auto area = request_.areas.begin(); area != request_.areas.end();)
    area = area->first < 0 || area->first >= count ? request_.areas.erase(area) : std::next(area);
  // From the last page down, so that the indices still to test stay valid.
  for (int index = count - 1; index >= 0; --index)
    if (request_.areas.count(index) == 0) result_->DeletePage(index);
  return true;
}

bool CropedDocumentCreator::Run() {
  if (done_.load()) return false;
  try {
    if (LoadPagesToCrop() && !request_.areas.empty()) {
      // The pages the crop loads are not searched for headers and footers.
      Core::IDocumentColontitles* headers = result_->GetColontitleManager();
      if (headers) headers->SetRecogniseOnLoad(false);
      // With 4 areas each page gets 25: the third starts at 50, stands at 56.25 once loaded and
      // 68.75 once cut, and ends at 75.
      const float step = kWhole / static_cast<float>(request_.areas.size());
      int page = 0;
      // The key is the page's index in the source; after the deletions the running position is the
      // one that finds the page.
      for (const auto& [index, area] : request_.areas) {
        if (!CropPage(page, BottomUp(area), static_cast<float>(page) * step, step)) break;
        ++page;
      }
      if (headers) headers->SetRecogniseOnLoad(true);
      // Both also run after a cancel, because the user may still keep the completed pages.
      CropForms();
      CropImages();
    }
  } catch (const std::exception&) {
    // A half-cropped document is not handed out, and the count returns to 0 to agree with the
    // missing result.
    result_.reset();
    completed_ = 0;
  }
  SetProgress(kWhole);
  // Set before the event, so that an observer asking IsDone gets true; reached after a failure or
  // a cancel as well.
  done_.store(true);
  Future::Fire(CropPropertyEvent(this, PropertyDone));
  return true;
}

bool CropedDocumentCreator::CropPage(int index, const Math::Rectangle& area, float start, float step) {
  auto* page = dynamic_cast<Core::Page*>(result_->GetPage(index));
  if (!page) return !cancelled_.load();
  SetProgress(start + step * kLoadedShare);
  if (cancelled_.load()) return false;
  page->Load();
  SetProgress(start + step * kLoadedShare);
  if (cancelled_.load()) return false;
  Core::CropPageElements(*page, area, formEntries_, imageUses_);
  SetProgress(start + step * kCutShare);
  if (cancelled_.load()) return false;
  if (auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations())) {
    // Collects first and removes afterwards, so that no list changes while it is being walked.
    const auto outside = [&area](const Core::AnnotationsManager::List& list) {
      Core::AnnotationsManager::List gone;
      for (const auto& annotation : list)
        if (annotation && !annotation->IsDeleted() && !Touches(area, annotation->GetRect())) gone.push_back(annotation);
      return gone;
    };
    for (const auto& link : outside(annotations->GetLinks())) annotations->RemoveLink(link);
    for (const auto& markup : outside(annotations->GetMarkups())) annotations->RemoveMarkup(markup);
    for (const auto& widget : outside(annotations->GetWidgets())) annotations->Remove(widget);
    for (const auto& other : outside(annotations->GetOthers())) annotations->Remove(other);
  }
  page->GetLeaf().SetCropBox(area);
  // Upright in the new document as the view showed it.
  if (request_.viewRotation % kFullTurn != 0)
    page->SetRotation(((page->GetRotation() - request_.viewRotation) % kFullTurn + kFullTurn) % kFullTurn);
  page->SetModified(true);
  // The page is whole: a cancel from here on keeps it.
  ++completed_;
  SetProgress(start + step);
  // A cancel arriving during the last report stops the loop, though this page already counts as
  // completed.
  return !cancelled_.load();
}

void CropedDocumentCreator::CropForms() {
  // A form drawn by more than one listed use (a use kept whole included) stays whole.
  std::map<const Core::XObject*, int> uses;
  for (const Core::CroppedFormEntry& entry : formEntries_)
    for (const Core::PageElement* use : entry.uses) ++uses[DrawnBy(use)];
  // Marking is finished before any cutting starts, because an entry may share its form with a
  // later one. A form listed on two pages counts 2, so both entries lose their exclusive mark and
  // neither is cut.
  for (Core::CroppedFormEntry& entry : formEntries_)
    for (const Core::PageElement* use : entry.uses)
      if (uses[DrawnBy(use)] > 1) entry.exclusive = false;
  for (Core::CroppedFormEntry& entry : formEntries_) {
    auto* use = entry.uses.empty() ? nullptr : dynamic_cast<Core::RasterImage*>(entry.uses.front());
    if (!entry.exclusive || !use) continue;
    Core::PageElementCropper cropper(entry.rectangle, formEntries_, true, &imageUses_);
    cropper.VisitRasterImage(*use);
    // Nothing of the form is left: its use goes.
    const auto form = std::dynamic_pointer_cast<Core::XObjectForm>(use->GetXObject());
    // Missing content is not taken for empty: the use is removed just when the content exists and
    // holds no elements.
    if (form && form->GetContent() && form->GetContent()->GetCount() == 0 && entry.owningSequence)
      entry.owningSequence->Remove(use);
  }
}

// Uses that do not cross an edge are counted too: an image cut by the edge in one place and listed
// whole in another counts 2 and is left alone.
void CropedDocumentCreator::CropImages() {
  std::map<const Core::XObject*, int> uses;
  for (const Core::CroppedImageUse& image : imageUses_) ++uses[DrawnBy(image.use)];
  for (const Core::CroppedImageUse& image : imageUses_)
    if (image.crossing && uses[DrawnBy(image.use)] == 1)
      Core::PageElementCropper::CropImage(*image.use, image.rectangle);
}

void CropedDocumentCreator::KeepCompletedPages(bool keep) {
  if (!result_) return;
  if (!keep || completed_ == 0) {
    result_.reset();
    return;
  }
  // With 5 pages and 2 completed, pages 4, 3 and 2 go and 0 and 1 stay. Must come before
  // TakeResult, after which there is no result to trim.
  for (int index = result_->GetPageCount() - 1; index >= completed_; --index) result_->DeletePage(index);
}

}  // namespace Documents
