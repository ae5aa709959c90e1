#include "main/tools/clipboard/comment_clipboard.h"

#include <array>
#include <cstring>
#include <limits>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotation_factory.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/document/document/document.h"
#include "core/document/document/reference_map.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_reference.h"
#include "core/page/page/page.h"
#include "main/tools/clipboard/carrier_pdf.h"

namespace Tools::CommentClipboard {

namespace {

constexpr std::array<char, 4> kCommentMagic{'K', 'A', 'C', 'M'};
constexpr std::uint32_t kCommentVersion = 1;
constexpr std::size_t kCommentHeader = 12;
// Entries that tie a comment to its page and thread: left behind.
constexpr const char* kPageTies[] = {"P", "Popup", "IRT", "Parent", "StructParent"};

void PutWord(std::string& block, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) block[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
std::uint32_t GetWord(const std::string& block, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(block[at + i])) << (8 * i);
  return value;
}

// The comment's dictionary as a save writes it (its object written into the source's file as the
// next save would, so that every kind's own entries are there), without its ties to the page.
std::unique_ptr<Core::PDFObjectDictionary> DictionaryOf(Core::Document& source, Core::Annotation& comment) {
  const std::unique_ptr<Core::PDFObject> saved = comment.Save(nullptr, nullptr);
  const Core::PDFObject* written = saved.get();
  // Comments with a pop-up answer nothing: their object is where their reference says.
  const Core::PDFObjectReference* reference = dynamic_cast<const Core::PDFObjectReference*>(written);
  if (!written) reference = comment.GetReference();
  if (reference) written = source.GetPDFFile().LoadObjByRef(*reference);
  const auto* dictionary = dynamic_cast<const Core::PDFObjectDictionary*>(written);
  if (!dictionary) return nullptr;
  auto copy = std::make_unique<Core::PDFObjectDictionary>(*dictionary);
  for (const char* key : kPageTies) copy->Detach(key);
  return copy;
}

// A copy in `to` of the dictionary of `from`, every object it refers to copied by value, and the
// annotation made of it there; null when it does not load.
std::shared_ptr<Core::Annotation> Carry(Core::Document& from, const Core::PDFObjectDictionary& dictionary,
                                        Core::Document& to, Core::ReferenceMap& map) {
  std::unique_ptr<Core::PDFObject> copied = to.CloneExternalValue(from, dictionary, map);
  auto* copy = dynamic_cast<Core::PDFObjectDictionary*>(copied.get());
  if (!copy) return nullptr;
  const std::string subtype = copy->GetSubtype(&to.GetPDFFile());
  std::shared_ptr<Core::PDFObjectDictionary> shared(static_cast<Core::PDFObjectDictionary*>(copied.release()));
  const std::shared_ptr<Core::PDFObjectReference> reference = to.GetPDFFile().AddIndirectObject(shared);
  const auto made = Core::AnnotationFactory::Shared()->Make(subtype, to.GetRepository().get(), *shared);
  if (!made || !made->Load(*shared, reference.get())) return nullptr;
  // New in its document: written with the page that takes it.
  made->SetModified(true);
  return made;
}

}  // namespace

bool IsCommentBlock(const std::string& block) {
  return block.size() >= kCommentHeader && std::memcmp(block.data(), kCommentMagic.data(), kCommentMagic.size()) == 0;
}

std::optional<std::string> Encode(Core::Document& source,
                                  const std::vector<std::shared_ptr<Core::Annotation>>& comments) {
  try {
    const std::unique_ptr<CarrierPdf> carrier = CarrierPdf::MakeBlank();
    if (!carrier || carrier->GetDocument().GetPageCount() != 1) return std::nullopt;
    Core::Page& page = carrier->GetPage();
    auto* list = dynamic_cast<Core::AnnotationsManager*>(&page.GetAnnotations());
    if (!list) return std::nullopt;
    Core::ReferenceMap map;
    bool any = false;
    for (const auto& comment : comments) {
      if (!comment || comment->IsDeleted()) continue;
      const auto dictionary = DictionaryOf(source, *comment);
      if (!dictionary) continue;
      const auto carried = Carry(source, *dictionary, carrier->GetDocument(), map);
      if (!carried) continue;
      if (carried->GetKind() == Core::Annotation::kLink)
        list->AddLink(carried);
      else
        list->AddMarkup(carried);
      any = true;
    }
    if (!any) return std::nullopt;
    page.SetModified(true);
    const std::optional<std::string> file = carrier->Write();
    if (!file || file->size() > std::numeric_limits<std::uint32_t>::max() - kCommentHeader) return std::nullopt;
    std::string block(kCommentHeader, '\0');
    std::memcpy(block.data(), kCommentMagic.data(), kCommentMagic.size());
    PutWord(block, 4, kCommentVersion);
    PutWord(block, 8, static_cast<std::uint32_t>(file->size()));
    return block + *file;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<std::shared_ptr<Core::Annotation>> Decode(const std::string& block, Core::Document& target) {
  std::vector<std::shared_ptr<Core::Annotation>> made;
  if (!IsCommentBlock(block) || GetWord(block, 4) != kCommentVersion ||
      GetWord(block, 8) != block.size() - kCommentHeader)
    return made;
  try {
    const std::unique_ptr<CarrierPdf> held = CarrierPdf::Read(block.substr(kCommentHeader));
    if (!held) return made;
    Core::Document& carrier = held->GetDocument();
    auto* list = dynamic_cast<Core::AnnotationsManager*>(&held->GetPage().GetAnnotations());
    if (!list) return made;
    Core::ReferenceMap map;
    for (const Core::AnnotationsManager::List* family : {&list->GetMarkups(), &list->GetLinks()}) {
      for (const auto& comment : *family) {
        if (!comment || comment->GetKind() == Core::Annotation::kPopup || !comment->GetReference()) continue;
        const auto* read =
            dynamic_cast<const Core::PDFObjectDictionary*>(carrier.GetPDFFile().LoadObjByRef(*comment->GetReference()));
        if (!read) continue;
        Core::PDFObjectDictionary dictionary(*read);
        for (const char* key : kPageTies) dictionary.Detach(key);
        if (auto carried = Carry(carrier, dictionary, target, map)) made.push_back(std::move(carried));
      }
    }
  } catch (const std::exception&) {
    made.clear();
  }
  return made;
}

}  // namespace Tools::CommentClipboard
