/*
 * Turns link annotations into records of a rectangle and a target in one pass, dropping a link as
 * soon as it proves unusable. The records keep the order of the input, which later decides between
 * links that cover a phrase equally. The result is a non-null list even when no link qualifies.
 */
#include "main/convert/preprocessing/links/collect_link_annotations.h"

#include <string>

#include "common/text_conversion.h"
#include "core/annots/markup/link_annotation.h"
#include "core/document/actions/pdf_action_launch.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/actions/pdf_action_uri.h"
#include "core/document/files/pdf_file_specification.h"

namespace Converter::Preprocessing {

LinkRecords CollectLinkAnnotations(const std::vector<std::shared_ptr<Core::Annotation>>& links,
                                   const Core::FileHandle& documentFile) {
  auto records = std::make_shared<std::vector<std::shared_ptr<LinkRecord>>>();
  for (const auto& annotation : links) {
    const auto* link = dynamic_cast<const Core::LinkAnnotation*>(annotation.get());
    if (!link || !link->GetActions()) continue;
    const std::shared_ptr<Core::PDFAction> action = link->GetActions()->GetRootAction();
    if (!action) continue;
    std::wstring target;
    // The kind picks the branch and the cast confirms it; if the cast fails, target stays empty
    // and the test below drops the link.
    if (action->GetKind() == Core::PDFAction::kURI) {
      if (const auto* uri = dynamic_cast<const Core::PDFActionURI*>(action.get())) {
        target = Common::AnsiToWide(uri->GetURI());
      }
    } else if (action->GetKind() == Core::PDFAction::kLaunch) {
      const auto* launch = dynamic_cast<const Core::PDFActionLaunch*>(action.get());
      const auto specification = launch ? launch->GetFileSpecification() : nullptr;
      // A relative name such as notes/readme.txt becomes a path beside the document's file.
      if (specification && !specification->GetEmbeddedFile()) target = specification->GetAbsolutePath(documentFile);
    }
    if (target.empty()) continue;
    auto record = std::make_shared<LinkRecord>();
    record->rect = link->GetRect();
    record->target = std::move(target);
    records->push_back(std::move(record));
  }
  return records;
}

}  // namespace Converter::Preprocessing
