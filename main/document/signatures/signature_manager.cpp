/*
 * Keeps a folder of stored signatures, each a PDF with an optional PNG preview of the same stem,
 * and an index of them by PDF path. The constructor scans the folder, Import adds a pair of files
 * and its entry, and GetDocument loads a PDF at first use and caches it in the entry.
 * PlaceSignature and CopyFieldFromStored go through GetDocument, so they work only for indexed
 * paths.
 */
#include "main/document/signatures/signature_manager.h"

#include <algorithm>
#include <exception>
#include <set>
#include <system_error>

#include "common/process/session.h"
#include "common/product_name.h"
#include "core/annots/annotations/appearance_dictionary.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject.h"
#include "core/content/resources/resource.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "platform/module_path.h"
#include "platform/wide_path.h"

namespace Documents {

namespace fs = std::filesystem;

namespace {

// A stored signature or its template: nobody is asked for a password.
class StoredDocument : public Core::Document {
 public:
  StoredDocument() : Core::Document(Core::EngineServices()) {}

 protected:
  // An encrypted file gets false, which turns the request down without a dialog.
  bool RequestPassword() override { return !IsEncrypted(); }
};

fs::path EmptyTemplate() {
  const auto program = Platform::ExecutablePath();
  // Empty when the program's own path is unknown, which Import checks for; whether the template
  // exists shows only when it is loaded.
  return program ? program->parent_path() / "Templates" / "Empty.template" : fs::path();
}

bool Exists(const fs::path& path) {
  std::error_code error;
  // An error while looking counts as absent, since this overload does not throw.
  return fs::exists(path, error);
}

// Page 1 fitted into the preview box on white, as a PNG; false when nothing was written.
bool RenderPreview(Core::Document& document, const fs::path& picture) {
  auto* page = dynamic_cast<Core::Page*>(document.GetPage(0));
  const Math::Point size = document.GetPageSize(0);
  if (!page || size.x <= 0 || size.y <= 0) return false;
  constexpr float box = SignatureManager::kPreviewBox - 2 * SignatureManager::kPreviewMargin;
  // The smaller ratio makes both sides fit and keeps the proportions: with a box of side b, a 200
  // by 100 page gets the scale b/200 and becomes b by b/2.
  const float scale = std::min(box / size.x, box / size.y);
  // Truncation could turn the short side of a very narrow page into 0, so each side is kept at 1
  // pixel or more.
  const int width = std::max(1, static_cast<int>(size.x * scale));
  const int height = std::max(1, static_cast<int>(size.y * scale));
  try {
    auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                     96.0f, 96.0f);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->Clear(0xFFFFFFFF);
    page->EnsureLoaded();
    const Core::DrawingWorkBudget work;
    // The scale is passed times 100: 0.5 becomes 50.
    page->DrawPage(target, scale * 100.0f, 0.0f, Math::Matrix(), false, true, true);
    target->EndPaint();
    bitmap->SaveToFile(Platform::FromPath(picture), L"png");
  } catch (...) {
    // Nothing is rethrown, because a signature without a preview is still usable: Import then
    // leaves the entry's preview empty.
    Core::LogCaught("main/document", "the stored signature's preview was not made");
    return false;
  }
  // The file's presence tells success, which works because MakeFileBase chose a name that had no
  // picture yet.
  return Exists(picture);
}

}  // namespace

// An empty argument selects the default folder. If that is empty too, Load lists nothing and
// Import refuses.
SignatureManager::SignatureManager(fs::path folder)
    : folder_(folder.empty() ? Core::PDFCore::GetImportedSignaturesFolder() : std::move(folder)) {
  Load();
}

void SignatureManager::Load() {
  // Cached documents are dropped with their entries; a caller that still holds a shared pointer
  // keeps its document.
  entries_.clear();
  if (folder_.empty()) return;
  // All paths are collected before any is examined, so a PDF finds its picture whatever order the
  // directory returns them in. An error ends the walk and keeps what was found up to then.
  std::set<fs::path> listed;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
    listed.insert(it->path());
  for (const fs::path& path : listed) {
    // The comparison is exact: "a.PDF" is not listed, while "a.pdf" is, and looks for "a.png".
    if (path.extension() != ".pdf") continue;
    Entry& entry = entries_[path] = Entry{};
    fs::path preview = path;
    preview.replace_extension(".png");
    if (listed.count(preview)) entry.preview = preview;
  }
}

// The pointer refers into the index, so it must not be kept across a Load, which clears the
// entries.
SignatureManager::Entry* SignatureManager::Find(const fs::path& pdf) {
  const auto found = entries_.find(pdf);
  return found == entries_.end() ? nullptr : &found->second;
}

std::shared_ptr<Core::Document> SignatureManager::GetDocument(const fs::path& pdf) {
  Entry* entry = Find(pdf);
  if (!entry) return nullptr;
  if (entry->document) return entry->document;
  try {
    auto document = std::make_shared<StoredDocument>();
    // Only a successful load is cached. After a failure the entry stays empty, null is returned
    // and the next call tries again.
    if (document->Load(pdf)) entry->document = document;
  } catch (const std::exception&) {
    Core::LogCaught("main/document", "a stored signature did not load");
  }
  return entry->document;
}

// Makes a field name usable as one path component by dropping separators, control characters and
// pairs of dots: "A/B..C" becomes "ABC" and "a...b" becomes "a.b". A name with nothing left but
// dots and spaces, or nothing at all, becomes "Signature".
std::wstring SignatureManager::SafeFileName(const std::wstring& fullName) {
  std::wstring name;
  for (wchar_t c : fullName) {
    if (c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F) continue;
    name += c;
  }
  for (std::size_t at = name.find(L".."); at != std::wstring::npos; at = name.find(L"..")) name.erase(at, 2);
  // A name of dots alone ("." stands for the folder itself) is no file name.
  if (std::all_of(name.begin(), name.end(), [](wchar_t c) { return c == L'.' || c == L' '; })) name.clear();
  return name.empty() ? L"Signature" : name;
}

fs::path SignatureManager::MakeFileBase(const std::wstring& fullName) const {
  const std::wstring name = SafeFileName(fullName);
  // Tries "Name", "Name(1)", "Name(2)" and so on. Both files must be absent, so that a picture
  // left without its PDF is not overwritten. The name is only looked up, not reserved.
  for (int counter = 0;; ++counter) {
    const std::wstring stem = counter == 0 ? name : name + L"(" + std::to_wstring(counter) + L")";
    const fs::path base = folder_ / Platform::ToPath(stem);
    fs::path pdf = base, picture = base;
    // Appended rather than set with replace_extension, which would cut a name such as "J. Smith"
    // down to "J.pdf".
    pdf += ".pdf";
    picture += ".png";
    if (!Exists(pdf) && !Exists(picture)) return base;
  }
}

fs::path SignatureManager::Import(Core::Document& source, Core::FormField& field) {
  if (folder_.empty()) return {};
  // The look comes from the normal appearance of the field's first widget; a field without one
  // cannot be stored, and an empty path is returned.
  const auto widget = field.GetFirstWidget();
  const auto element = widget ? widget->GetAppearanceDictionary().GetNormal() : nullptr;
  const std::shared_ptr<Core::Resource> appearance = element ? element->GetXObject() : nullptr;
  const fs::path templatePath = EmptyTemplate();
  if (!appearance || templatePath.empty()) return {};
  auto document = std::make_shared<StoredDocument>();
  const fs::path base = MakeFileBase(field.GetFullName());
  fs::path pdf = base;
  pdf += ".pdf";
  fs::path picture = base;
  picture += ".png";
  try {
    // The template supplies the document that receives the appearance as its first page; the
    // source is needed because the appearance belongs to it.
    if (!document->Load(templatePath) || !document->ImportFormAsFirstPage(appearance, source)) return {};
    // Set before Save so that the author details are written to the file.
    document->SetAuthorInfo({Common::GetCurrentUserName(), Common::kProductNameW, L""});
    Core::SaveContext context;
    // Save reports success with 0.
    if (document->Save(pdf, false, context) != 0) return {};
  } catch (const std::exception&) {
    Core::LogCaught("main/document", "a signature was not stored");
    return {};
  }
  // The index changes only after the PDF has been saved, so a failed import leaves no entry
  // behind.
  Entry& entry = entries_[pdf] = Entry{};
  if (RenderPreview(*document, picture)) entry.preview = picture;
  // Keeping the document spares GetDocument from loading the new file again.
  entry.document = document;
  return pdf;
}

std::shared_ptr<Core::SignatureWidgetAnnotation> SignatureManager::PlaceSignature(const fs::path& pdf,
                                                                                  Core::Document& target,
                                                                                  Core::FormField& field,
                                                                                  const Math::Rectangle& rect) {
  const std::shared_ptr<Core::Document> stored = GetDocument(pdf);
  if (!stored) return nullptr;
  try {
    // The stored page becomes a form XObject created by the target document, which the new widget
    // then shows.
    std::shared_ptr<Core::XObjectForm> picture = target.CreateFormXObjectFromPage(*stored, 0);
    if (!picture) return nullptr;
    auto widget = std::make_shared<Core::SignatureWidgetAnnotation>(target.GetRepository().get(), rect);
    widget->SetRect(rect);
    field.AddWidget(widget);
    // The look is set before UpdateAppearance, so that it is there when the appearance is built.
    widget->SetStoredLook(picture);
    widget->UpdateAppearance();
    return widget;
  } catch (const std::exception&) {
    Core::LogCaught("main/document", "a stored signature was not placed");
    return nullptr;
  }
}

bool SignatureManager::CopyFieldFromStored(const fs::path& pdf, Core::FormField& field) {
  const std::shared_ptr<Core::Document> stored = GetDocument(pdf);
  // A document that did not load, one without a form and a form without fields all end in false,
  // with the field unchanged.
  auto* form = stored ? dynamic_cast<Core::AcroForm*>(stored->GetAcroForm()) : nullptr;
  const auto source = form ? form->GetFirstField() : nullptr;
  if (!source) return false;
  // An empty stored name leaves the field's own name in place, whereas the alternate name is
  // copied even when empty.
  if (!source->GetName().empty()) field.SetName(source->GetName());
  field.SetAlternateName(source->GetAlternateName());
  return true;
}

}  // namespace Documents
