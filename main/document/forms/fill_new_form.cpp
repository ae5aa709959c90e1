/*
 * Fills the first page of an open form in a fixed order: text blocks, buttons, logo, then the
 * date. Text is typed through the document's caret, while pictures are inserted at the front of
 * the page content, so that a later picture is drawn beneath an earlier one. Steps that find no
 * usable page or date field return quietly, but an unreadable button template or logo throws and
 * ends the run there. The undo history is cleared last, because it must cover everything written
 * before it.
 */
#include "main/document/forms/fill_new_form.h"

#include <ctime>
#include <memory>
#include <stdexcept>
#include <utility>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "common/text_conversion.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/link_annotation.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "core/text/text_position.h"
#include "core/textmodel/font_attributes.h"
#include "core/textmodel/text_block.h"
#include "main/document/edits/forms/form_edits.h"
#include "main/document/text/caret_binding.h"
#include "platform/wide_path.h"

namespace Documents {

namespace NewFormSteps {

using namespace NewFormLayout;

constexpr std::uint32_t kBlackText = 0xFF000000u;
constexpr char32_t kParagraph = 13;

// A button template read for its picture alone: nobody is asked for a password.
class TemplateDocument : public Core::Document {
 public:
  TemplateDocument() : Core::Document(Core::EngineServices()) {}

 protected:
  bool RequestPassword() override { return true; }
};

// Null when the document has no pages or the page is of another type, so callers test the result
// before use. The page is loaded here, which spares them doing it.
Core::Page* FirstPage(Core::Document& document) {
  if (document.GetPageCount() < 1) return nullptr;
  auto* page = dynamic_cast<Core::Page*>(document.GetPage(0));
  if (page) page->EnsureLoaded();
  return page;
}

// The text and a paragraph break at the caret; a character no installed font shows is left out.
void TypeTextLine(Core::CCaret& caret, const std::wstring& text) {
  // The try block surrounds a single character, so one that has no font is skipped and the rest of
  // the line is still typed. Other exceptions pass through to the caller.
  for (const wchar_t character : text) {
    try {
      caret.TypeCharacter(static_cast<char32_t>(character));
    } catch (const Core::AbsentProperSystemFontException&) {}
  }
  // Typed after the last line of a block too, not only between lines.
  caret.TypeCharacter(kParagraph);
}

// A text block of `width` at the point of the first page, holding the lines that are not empty.
void WriteBlock(Core::Document& document, const Math::Point& at, float width, bool black,
                const std::vector<std::wstring>& lines) {
  Core::Page* page = FirstPage(document);
  auto* caret = dynamic_cast<Core::CCaret*>(&document.GetCaret());
  if (!page || !caret) return;
  page->PrepareTextBlocks();
  if (!page->AreTextBlocksBuilt()) return;
  CaretBinding binding(*caret);
  Core::FontAttributes attributes;
  // Without a default font the family and style stay unset, and just the size and perhaps the
  // colour are applied.
  if (const auto font = caret->GetFontLookup().GetDefaultFont()) {
    attributes.family = font->GetFamily();
    attributes.style = font->GetStyle();
  }
  attributes.size = kTextSize;
  // The conference block keeps the caret's colour.
  if (black) attributes.SetColor(kBlackText);
  caret->ApplyTextProperties(attributes);
  // The count is kept to prove that a block was really added. If it has not risen by exactly one,
  // the function leaves before typing, so the text cannot land in a block that was there already.
  const int blocks = page->GetTextBlockCount();
  caret->CreateTextBlock(caret->GetPageContainer(), 0, at);
  if (page->GetTextBlockCount() != blocks + 1) return;
  // The width is given in page units but set in the block's own. Both ends of the top edge are
  // mapped into the block and their x values subtracted: for the company block these are page x
  // 112 and 362.
  if (Core::TextBlock* block = caret->GetPosition().GetTextBlock())
    block->SetWidth(block->FromPage(Math::Point(at.x + width, at.y)).x - block->FromPage(at).x);
  for (const std::wstring& line : lines)
    if (!line.empty()) TypeTextLine(*caret, line);
  caret->RefreshSelection();
}

// The separator goes in only when something has been joined already, so an empty part leaves no
// stray comma: "1 Main St", "" and "OR" give "1 Main St, OR".
std::wstring Joined(const std::vector<std::wstring>& parts) {
  std::wstring joined;
  for (const std::wstring& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += L", ";
    joined += part;
  }
  return joined;
}

// The first page of the template as a picture whose lower right corner is (right, bottom), under a
// link that runs the script.
void AddButton(Core::Document& document, const std::filesystem::path& path, float right, const std::wstring& script) {
  Core::Page* page = FirstPage(document);
  if (!page) return;
  TemplateDocument source;
  // Both failures are raised before the page's content or annotations are touched, so a bad
  // template leaves no half-made button on the page.
  if (path.empty() || !source.Load(path))
    throw std::runtime_error("The button template \"" + path.string() + "\" cannot be read.");
  const std::shared_ptr<Core::XObjectForm> form = document.CreateFormXObjectFromPage(source, 0);
  if (!form) throw std::runtime_error("The button template \"" + path.string() + "\" has no page.");
  // The form's matrix may scale or turn its box, so the size is taken after the transformation,
  // and normalizing keeps width and height from being negative.
  Math::Rectangle box = form->GetBBox();
  form->GetMatrix().TransformRectangle(box);
  box.Normalize();
  const float width = box.GetWidth(), height = box.GetHeight();
  // The button grows leftwards and upwards from its corner. A template 100 wide and 22 high with
  // right at 460 covers x 360 to 460 and y 740 to 762.
  const Math::Rectangle rect(right - width, kButtonBottom + height, right, kButtonBottom);
  Core::GraphicsStateParams params;
  // A pure shift: the picture keeps the template's size, and the link below uses the same
  // rectangle, so the clickable area matches what is drawn.
  params.matrix = Math::Matrix(1, 0, 0, 1, rect.left, rect.bottom);
  auto picture = std::make_unique<Core::RasterImage>(page->GetRepository().AddResource(form), form, params);
  {
    // The inner braces end the content lock before the page is marked as modified and its
    // renderings are dropped.
    Core::Page::ContentLock lock(*page);
    // Drawn first, under the template's own content.
    lock.GetContent().Insert(std::move(picture), 0);
  }
  auto link = std::make_shared<Core::LinkAnnotation>(document.GetRepository().get(), document.GetRoot().get());
  link->SetRect(rect);
  link->SetBorderWidth(0);
  link->GetActions()->AddJavaScript(script);
  // The annotations are loaded before the page is asked for their manager, to which the link is
  // then added.
  page->LoadAnnotations();
  if (auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations())) annotations->AddLink(link);
  page->SetModified(true);
  page->DropRenderings();
}

void PlaceCompanyLogo(Core::Document& document, const std::filesystem::path& path) {
  Core::Page* page = FirstPage(document);
  if (path.empty() || !page) return;
  // An empty path means no logo and is no error, but a path that gives no image, or one without
  // width or height, throws before the page is changed.
  const std::shared_ptr<Core::Image> image = Core::Image::LoadFromFile(path);
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0)
    throw std::runtime_error("The logo \"" + path.string() + "\" cannot be read.");
  std::unique_ptr<Core::RasterImage> element = page->CreateImageElement(image, Core::Image::LoadAlphaFromFile(path));
  // The image's unit square onto the logo's square.
  element->EditParams().matrix = Math::Matrix(kLogoSize, 0, 0, kLogoSize, kLogoLeft, kLogoBottom);
  {
    Core::Page::ContentLock lock(*page);
    lock.GetContent().Insert(std::move(element), 0);
  }
  page->SetModified(true);
  page->DropRenderings();
}

void FillDateField(Core::Document& document) {
  auto* form = dynamic_cast<Core::AcroForm*>(document.GetAcroForm());
  const auto field = form ? form->FindField(L"date") : nullptr;
  // A template without a field named "date" is accepted and simply gets no date.
  if (!field) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[128] = {};
  // Month, day and year in two digits each, in local time: eight characters, well within the
  // buffer.
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  field->SetValue(Common::Utf8ToWide(text), nullptr);
}

}  // namespace NewFormSteps

std::vector<std::wstring> CompanyLines(const FormTemplateAnswers& answers) {
  std::vector<std::wstring> lines = {answers.companyName,
                                     NewFormSteps::Joined({answers.address, answers.city, answers.state}),
                                     NewFormSteps::Joined({answers.country, answers.zip}),
                                     NewFormSteps::Joined({answers.phone, answers.fax}), answers.website};
  // A joined group is empty only when all its parts are, so this drops whole lines and keeps the
  // order of the rest.
  std::erase_if(lines, [](const std::wstring& line) { return line.empty(); });
  return lines;
}

std::wstring EmailScript(const std::wstring& address) {
  std::wstring escaped;
  for (const wchar_t character : address) {
    // A quote would end the script string and a backslash would start an escape, so each gets a
    // backslash in front: o'neil becomes o\'neil.
    if (character == L'\\' || character == L'\'') escaped += L'\\';
    escaped += character;
  }
  return L"this.mailDoc(true, '" + escaped + L"');";
}

// The order of the picture steps decides what covers what: each goes to the front of the content,
// so the logo, placed last, is drawn first. An exception from a button or the logo skips all later
// steps, including the date and the clearing of the history.
void FillNewForm(Core::Document& document, const FormTemplateAnswers& answers, const TemplatePaths& templates) {
  using namespace NewFormLayout;
  NewFormSteps::WriteBlock(document, Math::Point(kCompanyX, kCompanyY), kCompanyWidth, true, CompanyLines(answers));
  // One conference answer is enough for the block; its three answers stay on separate lines,
  // unlike the joined company ones.
  if (!answers.conferenceName.empty() || !answers.conferenceLocation.empty() || !answers.conferenceDate.empty())
    NewFormSteps::WriteBlock(document, Math::Point(kConferenceX, kConferenceY), kConferenceWidth, false,
                             {answers.conferenceName, answers.conferenceLocation, answers.conferenceDate});
  // With no lookup function the path is empty, which AddButton reports as an unreadable template.
  // The lookup runs only for a button that was asked for.
  const auto path = [&](const char* name) { return templates ? templates(name) : std::filesystem::path(); };
  if (answers.addEmailButton)
    NewFormSteps::AddButton(document, path("SubmitByeEmail"), kEmailButtonRight, EmailScript(answers.returnEmail));
  if (answers.addPrintButton)
    NewFormSteps::AddButton(document, path("PrintForm"), kPrintButtonRight, L"this.print(true);");
  if (!answers.logoPath.empty()) NewFormSteps::PlaceCompanyLogo(document, Platform::ToPath(answers.logoPath));
  NewFormSteps::FillDateField(document);
  // The form is the document's starting point: no undo takes it apart.
  Edits::FormEdits(document).Forget();
  document.OnModified();
}

}  // namespace Documents
