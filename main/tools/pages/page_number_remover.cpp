/*
 * Walks a page's content tree for page-number artifacts, turns each hit into a removal action and
 * applies the actions page by page. RemoveFromPages loads a page, has RemoveFromPage search it and
 * build the removals, then applies them itself and adds them to an outer group. That group reaches
 * the recorder already applied and only when some page changed, whereas the report is made either
 * way.
 */
#include "main/tools/pages/page_number_remover.h"

#include <string_view>
#include <utility>

#include "common/product_name.h"
#include "core/content/elements/bdc_element.h"
#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "core/page/actions/inlaid_page_element_action.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Tools {

namespace {

// The object may be an indirect reference, so it is resolved before its type is looked at. A
// missing, unresolvable or non-name value is no match, and the type test has to precede the
// unchecked cast.
bool IsNamed(const Core::PDFObject* object, Core::IObjectSource* file, std::string_view name) {
  const Core::PDFObject* resolved = object ? object->Resolve(file) : nullptr;
  return resolved && resolved->GetType() == Core::EPOT_Name &&
         static_cast<const Core::PDFObjectName*>(resolved)->GetName() == name;
}

// The page numbers of a page's content with the sequences that hold them, in content order.
class PageNumberSearch final : public Core::EditablePageElementVisitor {
 public:
  using Found = std::pair<Core::PageElementSequence*, Core::BDCElement*>;

  // `properties` is the page's /Properties resource dictionary; may be null.
  PageNumberSearch(const Core::PDFObjectDictionary* properties, Core::IObjectSource* file)
      : properties_(properties), file_(file) {}

  // A hit is recorded with the sequence that holds it and is not entered, so a number nested in
  // another goes out with the outer one. Other marked content is walked as a sequence of its own.
  void VisitBDC(Core::BDCElement& element) override {
    if (IsPageNumber(element)) {
      found_.emplace_back(parent_, &element);
      return;
    }
    VisitSequence(element);
  }
  void VisitSequence(Core::PageElementSequence& sequence) override {
    for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
      // Set anew for each child, as walking the previous one may have left it on a nested
      // sequence. With the children [group, number], it would otherwise still point at the group
      // when the number is recorded.
      parent_ = &sequence;
      sequence.GetChild(i)->Accept(*this);
    }
  }
  const std::vector<Found>& GetFound() const { return found_; }

 private:
  bool IsPageNumber(const Core::BDCElement& element) const {
    if (element.IsPageNumberingArtifact()) return true;
    // From here on the element only names its properties, and the name has to be looked up in the
    // page's /Properties. Inline properties were already judged by the test above.
    if (element.GetTag() != "Artifact" || element.GetProperties() || element.GetPropertiesName().empty() ||
        !properties_)
      return false;
    const Core::PDFObject* named = properties_->Get(element.GetPropertiesName());
    const Core::PDFObject* resolved = named ? named->Resolve(file_) : nullptr;
    if (!resolved || resolved->GetType() != Core::EPOT_Dictionary) return false;
    const auto& dictionary = static_cast<const Core::PDFObjectDictionary&>(*resolved);
    return IsNamed(dictionary.Get("Type"), file_, "Pagination") &&
           IsNamed(dictionary.Get("Subtype"), file_, "Page numbering");
  }

  const Core::PDFObjectDictionary* properties_;
  Core::IObjectSource* file_;
  Core::PageElementSequence* parent_ = nullptr;
  std::vector<Found> found_;
};

}  // namespace

PageNumberRemover::PageNumberRemover(Core::Document& document, Report report, PageStepRecord record)
    : document_(document), report_(std::move(report)), record_(std::move(record)) {
  // With a default put in here, RemoveFromPages can call report_ without a test. record_ gets no
  // default and must be callable once a number is removed.
  if (!report_)
    report_ = [](const std::wstring& text) {
      Message::Show(Common::kProductNameW, text, Message::Id::Ok, Message::Icon::Information,
                    Dialogs::SkinDialog::MainWindow());
    };
}

std::wstring PageNumberRemover::ResultText(int count) {
  if (count == 0)
    return Dialogs::DialogText(L"ID_REMOVE_PAGE_NUMBERS_NO_NUMBERING", L"Numbering is not found in the page range");
  if (count == 1) return Dialogs::DialogText(L"ID_REMOVE_PAGE_NUMBERS_ONE_PAGE", L"Numbering is removed from 1 page");
  std::wstring text = Dialogs::DialogText(L"ID_REMOVE_PAGE_NUMBERS_COUNT", L"Numbering is removed from %1% pages");
  if (const auto at = text.find(L"%1%"); at != std::wstring::npos) text.replace(at, 3, std::to_wstring(count));
  return text;
}

std::unique_ptr<Core::MultipleAction> PageNumberRemover::RemoveFromPage(int index) {
  auto* page = dynamic_cast<Core::Page*>(document_.GetPage(index));
  if (!page) return nullptr;
  Core::IObjectSource* file = &document_.GetPDFFile();
  const Core::PDFObjectDictionary* properties = nullptr;
  // A gap anywhere on the way to the dictionary leaves `properties` null; then only elements that
  // IsPageNumberingArtifact accepts are found.
  if (Core::CPDF_Dictionary* resources = page->GetLeaf().GetResources()) {
    if (const Core::PDFObjectDictionary* dictionary = resources->Get_Dictionary(file)) {
      const Core::PDFObject* entry = dictionary->Get("Properties");
      const Core::PDFObject* resolved = entry ? entry->Resolve(file) : nullptr;
      if (resolved && resolved->GetType() == Core::EPOT_Dictionary)
        properties = static_cast<const Core::PDFObjectDictionary*>(resolved);
    }
  }
  PageNumberSearch search(properties, file);
  // Covers the search and the building of the actions, since both use pointers into the content.
  // It ends on return, before RemoveFromPages applies anything.
  const Core::Page::ContentLock hold(*page);
  search.VisitSequence(hold.GetContent());
  if (search.GetFound().empty()) return nullptr;
  // The actions are all built before the first is applied. With numbers at 2 and 5 of one
  // sequence, taking out 5 first leaves the other at 2; the opposite order would shift 5 to 4.
  auto group = std::make_unique<Core::MultipleAction>();
  // Last first: a removal never moves the index of one still to come.
  for (auto it = search.GetFound().rbegin(); it != search.GetFound().rend(); ++it)
    group->Add(std::make_unique<Core::InlaidPageElementAction>(index, *it->first, *it->second, *page));
  return group;
}

int PageNumberRemover::RemoveFromPages(const std::vector<int>& pages) {
  auto group = std::make_unique<Core::MultipleAction>();
  int count = 0;
  for (const int index : pages) {
    auto* page = dynamic_cast<Core::Page*>(document_.GetPage(index));
    if (!page) continue;
    // Has to come before RemoveFromPage, which reads the content without loading the page.
    page->EnsureLoaded();
    std::unique_ptr<Core::MultipleAction> removal = RemoveFromPage(index);
    if (!removal) continue;
    removal->Apply(&document_);
    group->Add(std::move(removal));
    page->Invalidate();
    page->SetModified(true);
    ++count;
  }
  if (auto* caret = dynamic_cast<Core::CCaret*>(&document_.GetCaret())) caret->RefreshSelection();
  if (count > 0) {
    record_(std::move(group));
    document_.OnModified();
  }
  report_(ResultText(count));
  return count;
}

}  // namespace Tools
