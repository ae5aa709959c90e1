#include "main/tools/pages/page_number_inserter.h"

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/text_state.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_string.h"
#include "core/page/actions/inlaid_page_element_action.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "main/tools/pages/page_number_group.h"
#include "main/tools/pages/page_number_step.h"
#include "main/tools/pages/recent_page_resources.h"

namespace Tools {

namespace {

// A page-space point in the displayed frame of a page turned by `rotation` (clockwise, as shown):
// origin at the displayed bottom-left corner of the crop box, y up.
Math::Point ToDisplayed(const Math::Rectangle& crop, int rotation, const Math::Point& p) {
  switch (rotation) {
    case 90: return {p.y - crop.bottom, crop.right - p.x};
    case 180: return {crop.right - p.x, crop.top - p.y};
    case 270: return {crop.top - p.y, p.x - crop.left};
    default: return {p.x - crop.left, p.y - crop.bottom};
  }
}

// A displayed shift as a page-space shift.
Math::Point ToPageShift(int rotation, const Math::Point& d) {
  switch (rotation) {
    case 90: return {-d.y, d.x};
    case 180: return {-d.x, -d.y};
    case 270: return {d.y, -d.x};
    default: return d;
  }
}

}  // namespace

PageNumberInserter::PageNumberInserter(Core::Document& document, PageNumberSettings settings, PageStepRecord record)
    : document_(document),
      settings_(std::move(settings)),
      record_(std::move(record)),
      pageCount_(document.GetPageCount()) {}

std::wstring PageNumberInserter::FormatNumber(int page) const {
  const std::wstring n = std::to_wstring(page + settings_.startNumber);
  const std::wstring total = std::to_wstring(pageCount_ + settings_.startNumber - 1);
  switch (settings_.kind) {
    case PageNumberSettings::kDashed: return L"-" + n + L"-";
    case PageNumberSettings::kOfTotal: return n + L" of " + total;
    case PageNumberSettings::kSlashTotal: return n + L"/" + total;
    case PageNumberSettings::kPageNumber: return L"Page " + n;
    case PageNumberSettings::kPageOfTotal: return L"Page " + n + L" of " + total;
    default: return n;
  }
}

void PageNumberInserter::Place(Core::Page& page, Core::CPhrase& phrase) const {
  const int rotation = page.GetRotation();
  Math::Rectangle crop = page.GetCropBox();
  crop.Normalize();
  const bool turned = rotation == 90 || rotation == 270;
  const float width = turned ? crop.top - crop.bottom : crop.right - crop.left;
  const float height = turned ? crop.right - crop.left : crop.top - crop.bottom;
  // The box as displayed: the phrase already reads upright there.
  Math::Rectangle box = phrase.GetBoundingRect();
  box.Normalize();
  const Math::Point a = ToDisplayed(crop, rotation, Math::Point(box.left, box.bottom));
  const Math::Point b = ToDisplayed(crop, rotation, Math::Point(box.right, box.top));
  const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  const float w = std::max(a.x, b.x) - left, h = std::max(a.y, b.y) - bottom;
  const int position = settings_.position;
  const bool top = position == PageNumberSettings::kTopLeft || position == PageNumberSettings::kTopRight ||
                   position == PageNumberSettings::kTopCentre;
  float x = 0;
  if (position == PageNumberSettings::kTopRight || position == PageNumberSettings::kBottomRight) {
    x = width - w;
  } else if (position == PageNumberSettings::kTopCentre || position == PageNumberSettings::kBottomCentre) {
    x = width / 2 - w / 2;
  }
  const float y = top ? height - h : kBottomGap;
  const Math::Point shift = ToPageShift(rotation, Math::Point(x - left, y - bottom));
  phrase.EditParams().matrix.Translate(shift.x, shift.y, false);
}

std::unique_ptr<Core::BDCElement> PageNumberInserter::BuildElement(Core::Page& page, int index) {
  auto* caret = dynamic_cast<Core::CCaret*>(&document_.GetCaret());
  std::shared_ptr<Core::FontResource> font =
      caret ? caret->GetFontLookup().GetFont({settings_.fontFamily, settings_.fontFlag}, settings_.fontStyle) : nullptr;
  Core::TextState state;
  state.font.SetFont(font);
  if (font) state.font.SetName(page.GetRepository().AddResource(font));
  state.font.SetSize(settings_.fontSize);
  std::string codes;
  if (font)
    for (const wchar_t c : FormatNumber(index)) codes += font->EncodeUnicode(static_cast<char32_t>(c));
  Core::GraphicsStateParams params;
  // Upright as displayed.
  params.matrix.Rotate(static_cast<float>(page.GetRotation()), true);
  auto text = std::make_unique<Core::TextObject>();
  Math::Matrix textMatrix;
  auto phrase = std::make_unique<Core::CPhrase>(text.get(), Core::PDFObjectLiteral(codes), textMatrix, state, params);
  Place(page, *phrase);
  text->AddPhrase(std::move(phrase));
  Core::PDFObjectDictionary properties;
  properties.Set("Type", Core::PDFObjectName("Pagination"));
  properties.Set("Subtype", Core::PDFObjectName("Page numbering"));
  auto element = std::make_unique<Core::BDCElement>("Artifact", &properties);
  element->Append(std::move(text));
  return element;
}

void PageNumberInserter::InsertIntoPages(const std::vector<int>& pages) {
  auto group = std::make_unique<PageNumberGroup>();
  // Redo on a page given back builds its number anew, as here.
  const auto builder = std::make_shared<PageNumberInserter>(*this);
  for (const int index : pages) {
    auto* page = dynamic_cast<Core::Page*>(document_.GetPage(index));
    if (!page) continue;
    // A page nobody has loaded or asked for is loaded only for its number and given back below.
    std::optional<PageLeafState> onlyForNumber = PageNumberStep::LoadForStep(*page);
    std::unique_ptr<Core::BDCElement> element = BuildElement(*page, index);
    std::unique_ptr<PageNumberStep> step;
    {
      const Core::Page::ContentLock hold(*page);
      step = std::make_unique<PageNumberStep>(
          index, std::make_unique<Core::InlaidPageElementAction>(index, hold.GetContent(), std::move(element), *page),
          [builder, index](Core::Page& numbered) { return builder->BuildElement(numbered, index); },
          group->GetRecentResources());
    }
    step->Apply(&document_);
    page->Invalidate();
    page->SetModified(true);
    if (onlyForNumber) {
      // Written into the file as a save would write it, so that its parsed content need not be
      // held until the save: a long document would keep every page's.
      step->GiveBackInserted(*page, std::move(*onlyForNumber));
    }
    group->Add(std::move(step));
  }
  group->GetRecentResources()->Clear();
  if (auto* caret = dynamic_cast<Core::CCaret*>(&document_.GetCaret())) caret->RefreshSelection();
  if (group->IsEmpty()) return;
  record_(std::move(group));
  document_.OnModified();
}

}  // namespace Tools
