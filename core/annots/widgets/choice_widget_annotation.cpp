#include "core/annots/widgets/choice_widget_annotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/annots/annotations/widget_field_state.h"
#include "core/annots/widgets/default_appearance_text.h"
#include "core/annots/widgets/widget_appearance.h"
#include "core/content/color/color.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "graphics/geometry.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"

namespace Core {

namespace {

constexpr std::uint32_t kCombo = 0x20000;
constexpr std::uint32_t kEdit = 0x40000;
// The font size of a list whose DA asks for an automatic one, before it is shrunk to fit.
constexpr float kAutomaticListSize = 10.0f;

constexpr float kDropButtonWidth = 12.0f;

// The room of a scroll bar or drop-down button at the right of a box this wide.
float ButtonRoom(float width) { return std::min(kDropButtonWidth, width / 1.5f); }

}  // namespace

ChoiceWidgetAnnotation::ChoiceWidgetAnnotation(Repository* repository) : VariableTextWidget(repository) {}

ChoiceWidgetAnnotation::ChoiceWidgetAnnotation(const ChoiceWidgetAnnotation& source)
    : VariableTextWidget(source.GetRepository()), dropDownCopy_(true) {
  // The source's dictionary read again, held by the copy alone: it has no object of its own.
  if (const PDFObjectDictionary* read = source.GetSourceDictionary()) WidgetAnnotation::Load(*read, nullptr);
  Annotation::SetRect(source.GetRect());
  SetRotation(source.GetRotation());
  SetDefaultAppearance(source.GetDefaultAppearance());
  SetBorderColor(source.GetBorderColor());
  SetBackgroundColor(source.GetBackgroundColor());
  SetBorderWidth(source.GetEffectiveBorderWidth());
  valueTaken_ = source.valueTaken_;
  if (valueTaken_) {
    SelectItem(source.GetSelectedItem());
    VariableText::SetText(source.GetText());
  }
  WidgetAnnotation::SetTopIndex(0);
  SetField(source.GetField());
  UpdateAppearance();
}

ChoiceWidgetAnnotation::~ChoiceWidgetAnnotation() = default;

bool ChoiceWidgetAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!WidgetAnnotation::Load(dictionary, reference)) return false;
  if (!GetAppearance() && GetField()) {
    UpdateAppearance();
    // Made for drawing only: an untouched widget is written as read.
    SetModified(false);
  }
  return true;
}

bool ChoiceWidgetAnnotation::IsComboBox() const {
  const auto field = GetField();
  return !dropDownCopy_ && field && (field->GetFieldFlags() & kCombo) != 0;
}

bool ChoiceWidgetAnnotation::IsEditable() const {
  const auto field = GetField();
  return field && (field->GetFieldFlags() & kEdit) != 0;
}

void ChoiceWidgetAnnotation::SetEditable(bool on) {
  const auto field = GetField();
  if (!field) return;
  const std::uint32_t flags = field->GetFieldFlags();
  field->SetFieldFlags(on ? flags | kEdit : flags & ~kEdit);
  Touch();
}

std::int32_t ChoiceWidgetAnnotation::GetOptionCount() const {
  const auto field = GetField();
  return field ? static_cast<std::int32_t>(field->GetOptions().size()) : 0;
}

std::wstring ChoiceWidgetAnnotation::OptionText(std::int32_t index) const {
  const auto field = GetField();
  if (!field || index < 0) return {};
  const auto options = field->GetOptions();
  return static_cast<std::size_t>(index) < options.size() ? options[static_cast<std::size_t>(index)].displayText
                                                          : std::wstring();
}

void ChoiceWidgetAnnotation::TakeFieldValue() {
  if (valueTaken_) return;
  const auto field = GetField();
  if (!field) return;
  valueTaken_ = true;
  const std::wstring value = field->GetValue();
  const auto options = field->GetOptions();
  std::int32_t index = -1;
  for (std::size_t i = 0; i < options.size() && index == -1; ++i)
    if (options[i].exportValue == value) index = static_cast<std::int32_t>(i);
  SelectItem(index);
  VariableText::SetText(index >= 0 ? options[static_cast<std::size_t>(index)].displayText : value);
}

void ChoiceWidgetAnnotation::ShowFieldValue(const std::wstring& value) {
  WidgetAnnotation::ShowFieldValue(value);
  SetAppearanceOutdated(false);
  valueTaken_ = true;
  if (IsComboBox()) {
    // Drawn anew even when the text is the same: the stored appearance may show another.
    VariableText::SetText(value);
    UpdateAppearance();
    Touch();
    return;
  }
  const auto field = GetField();
  std::int32_t index = -1;
  if (field) {
    const auto options = field->GetOptions();
    for (std::size_t i = 0; i < options.size() && index == -1; ++i)
      if (options[i].exportValue == value) index = static_cast<std::int32_t>(i);
  }
  SetSelection(index);
}

std::uint32_t ChoiceWidgetAnnotation::SetText(const std::wstring& text) {
  if (valueTaken_ && text == GetText()) return static_cast<std::uint32_t>(GetText().size());
  valueTaken_ = true;
  const std::uint32_t end = VariableText::SetText(text);
  UpdateAppearance();
  Touch();
  return end;
}

void ChoiceWidgetAnnotation::SetTopIndex(std::int32_t index) {
  if (index == GetTopIndex()) return;
  WidgetAnnotation::SetTopIndex(index);
  UpdateAppearance();
}

void ChoiceWidgetAnnotation::SetSelection(std::int32_t index) {
  TakeFieldValue();
  const std::int32_t count = GetOptionCount();
  std::int32_t selected = -1;
  if (index >= 0 && count > 0) selected = std::min(index, count - 1);
  SelectItem(selected);
  valueTaken_ = true;
  if (!IsComboBox()) {
    // The rows shown are known once the list is laid out.
    if (!laidOut_) UpdateAppearance();
    std::int32_t top = GetTopIndex();
    if (selected >= 0 && top > selected) top = selected;
    if (selected >= 0 && visibleRows_ > 0 && selected >= top + visibleRows_) top = selected - visibleRows_ + 1;
    WidgetAnnotation::SetTopIndex(top);
  }
  const auto field = GetField();
  VariableText::SetText(selected >= 0 ? OptionText(selected) : (field ? field->GetValue() : std::wstring()));
  UpdateAppearance();
  Touch();
}

void ChoiceWidgetAnnotation::SelectByText(const std::wstring& text) {
  const auto field = GetField();
  if (field) {
    const auto options = field->GetOptions();
    for (std::size_t i = 0; i < options.size(); ++i) {
      if (options[i].displayText == text) {
        SetSelection(static_cast<std::int32_t>(i));
        return;
      }
    }
  }
  SelectItem(-1);
  SetText(text);
}

std::wstring ChoiceWidgetAnnotation::GetCurrentText() const {
  if (!IsComboBox() && GetSelectedItem() >= 0) return OptionText(GetSelectedItem());
  return GetText();
}

void ChoiceWidgetAnnotation::SelectWithUndo(std::int32_t index) {
  auto command = std::make_shared<SelChangeCommand>(*this, index, GetCurrentText());
  AddCommand(command);
  command->Apply();
}

bool ChoiceWidgetAnnotation::IsOnDropButton(const Math::Point& point) const {
  const float width = WidgetAppearance::RotatedBox(*this).GetWidth();
  const float border = GetEffectiveBorderWidth();
  const float x = ToAppearance(point).x;
  return x > width - border - kDropButtonWidth && x < width - border;
}

void ChoiceWidgetAnnotation::DrawDropButton(Graphics::RenderTarget& target, bool pressed, bool forced) const {
  if (!forced && !IsVisible()) return;
  const Math::Rectangle& rect = GetRect();
  float border = GetEffectiveBorderWidth();
  if (rect.GetWidth() < 2 * border || rect.GetHeight() < 2 * border) return;
  if (GetBorderStyle() == 2 || GetBorderStyle() == 3) border += 1;
  // Upright space: the rectangle turned back by the widget's rotation about its corner.
  Math::Matrix upright;
  upright.RotateAt(-static_cast<float>(GetRotation()), Math::Point(rect.left, rect.bottom), false);
  const Math::Matrix back = upright.GetInverse();
  Math::Rectangle box(rect.left + border, rect.top - border, rect.right - border, rect.bottom + border);
  upright.TransformRectangle(box);
  box.Normalize();
  const float w = ButtonRoom(box.GetWidth());
  const Math::Rectangle button(box.right - w, box.top, box.right, box.bottom);
  const auto onPage = [&back](float x, float y) {
    Math::Point point(x, y);
    back.TransformPoint(point);
    return Graphics::Point<float>(point.x, point.y);
  };
  auto outline = std::make_shared<Graphics::Geometry>();
  outline->BeginFigure(onPage(button.left, button.bottom));
  outline->LineTo(onPage(button.right, button.bottom));
  outline->LineTo(onPage(button.right, button.top));
  outline->LineTo(onPage(button.left, button.top));
  outline->EndFigureClose();
  const auto shade = pressed ? std::make_shared<Graphics::LinearGradient>(
                                   Graphics::Color(0x8FC6D1DFu), Graphics::Color(0x8F616F95u),
                                   onPage(button.left, button.bottom), onPage(button.right, button.bottom))
                             : std::make_shared<Graphics::LinearGradient>(
                                   Graphics::Color(0x8FEDF0F4u), Graphics::Color(0x8FC6D1DFu),
                                   onPage(button.left, button.bottom), onPage(button.left, button.top));
  target.FillGeometry(outline, std::make_shared<Graphics::GradientBrush>(shade));
  target.StrokeGeometry(outline, std::make_shared<Graphics::SolidBrush>(0x8F616F95u), 0.0f,
                        Graphics::StrokeParameters());
  // The arrow points down the widget's text, turned with it.
  const Graphics::Point<float> centre = onPage((button.left + button.right) / 2, (button.bottom + button.top) / 2);
  const float r = std::min(std::min(button.GetHeight(), w) * 0.5f, 6.0f) * 0.5f;
  const float angle = std::fmod(static_cast<float>(GetRotation()) * std::numbers::pi_v<float> / 180.0f,
                                2.0f * std::numbers::pi_v<float>);
  const float cosine = std::cos(angle);
  const float sine = std::sin(angle);
  const auto turned = [&](float x, float y) {
    return Graphics::Point<float>(centre.x + x * cosine - y * sine, centre.y + x * sine + y * cosine);
  };
  auto arrow = std::make_shared<Graphics::Geometry>();
  arrow->BeginFigure(turned(-r, 0));
  arrow->LineTo(turned(r, 0));
  arrow->LineTo(turned(0, -r));
  arrow->EndFigureClose();
  target.FillGeometry(arrow, std::make_shared<Graphics::SolidBrush>(0x8F445171u));
}

void ChoiceWidgetAnnotation::ClickAt(const Math::Point& point) {
  if (IsComboBox()) return;
  if (!laidOut_) UpdateAppearance();
  const Math::Point at = ToAppearance(point);
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row].bottom <= at.y && at.y <= rows_[row].top) {
      SelectWithUndo(GetTopIndex() + static_cast<std::int32_t>(row));
      return;
    }
  }
}

void ChoiceWidgetAnnotation::UpdateAppearance() {
  const auto field = GetField();
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  if (!field || !document) return;
  TakeFieldValue();
  const std::string da = GetDefaultAppearance().empty() ? field->GetTextAppearance() : GetDefaultAppearance();
  if (dropDownCopy_) OpenList(da);
  std::shared_ptr<XObjectForm> form = WidgetAppearance::NewForm(*this, document->GetRepository(), DefaultResources());
  WidgetAppearance::DrawBackgroundAndBorder(*this, *form);
  if (IsComboBox()) {
    BuildCombo(*form, da);
  } else {
    BuildList(*form, da);
  }
  GetAppearanceDictionary().SetNormal(std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams()));
  SetAppearanceStateName({});
  SetAppearanceMode(GetAppearanceMode());
  InvalidateAppearanceCache();
  Touch();
}

void ChoiceWidgetAnnotation::BuildCombo(XObjectForm& form, const std::string& da) {
  const auto field = GetField();
  WidgetAppearance::TextSettings settings = WidgetAppearance::ParseDefaultAppearance(da, *form.GetResources());
  const Math::Rectangle box = WidgetAppearance::RotatedBox(*this);
  const float inset = WidgetAppearance::TextInset(*this);
  // The drop-down button's room is kept free whether or not the button is drawn.
  const float width = box.GetWidth() - ButtonRoom(box.GetWidth());
  Math::Rectangle area(inset, inset, inset, inset);
  if (2 * inset <= width && 2 * inset <= box.GetHeight())
    area = Math::Rectangle(inset, box.GetHeight() - inset, width - inset, inset);
  float size = settings.state.font.GetSize();
  if (size <= 0) size = area.GetHeight() * 0.7058823f;
  if (size <= 0) size = 12.0f;
  Attach(area, size, WidgetAppearance::MetricsOf(settings), false, field->GetQuadding());
  Layout();
  WidgetAppearance::AppendText(*this, settings, size, form);
  rows_.clear();
  visibleRows_ = 0;
  scrollBar_ = false;
  laidOut_ = true;
}

void ChoiceWidgetAnnotation::OpenList(const std::string& da) {
  float size = DefaultAppearanceText::GetFontSize(da);
  if (size <= 0) size = kAutomaticListSize;
  const float listHeight = static_cast<float>(GetOptionCount()) * size;
  const Math::Rectangle& rect = GetRect();
  const float p = WidgetAppearance::TextInset(*this);
  // Upright space: the rectangle turned back by the widget's rotation about its corner, where
  // the list runs down from the top inside the border.
  Math::Matrix upright;
  upright.RotateAt(-static_cast<float>(GetRotation()), Math::Point(rect.left, rect.bottom), false);
  Math::Rectangle box(rect.left + p, rect.top - p, rect.right - p, rect.bottom + p);
  upright.TransformRectangle(box);
  box.Normalize();
  box.bottom = box.top - std::min(listHeight, kOpenListMaxHeight);
  if (box.GetHeight() <= 0) box.bottom = box.top - kOpenListEmptyHeight;
  upright.GetInverse().TransformRectangle(box);
  box.Normalize();
  // Not through SetRect: that would lay the list out again.
  Annotation::SetRect(Math::Rectangle(box.left - p, box.top + p, box.right + p, box.bottom - p));
}

Math::Rectangle ChoiceWidgetAnnotation::BuildList(XObjectForm& form, const std::string& da) {
  const auto field = GetField();
  WidgetAppearance::TextSettings settings = WidgetAppearance::ParseDefaultAppearance(da, *form.GetResources());
  // Each option is measured and drawn in the DA font and, for the characters it lacks, the
  // fallback fonts, as a combo's text is.
  const VariableText::Metrics metrics = WidgetAppearance::MetricsOf(settings);
  const auto options = field->GetOptions();
  const auto count = static_cast<std::int32_t>(options.size());
  const bool automatic = settings.state.font.GetSize() <= 0;
  float size = automatic ? kAutomaticListSize : settings.state.font.GetSize();

  const Math::Rectangle whole = WidgetAppearance::RotatedBox(*this);
  float p = WidgetAppearance::TextInset(*this);
  if (2 * p > whole.GetWidth()) p = whole.GetWidth() / 2;
  if (2 * p > whole.GetHeight()) p = whole.GetHeight() / 2;
  const float height = whole.GetHeight() - 2 * p;
  const std::int32_t quadding = field->GetQuadding();
  const auto textWidth = [&](const std::wstring& text, float at) {
    float width = 0;
    if (metrics.advance)
      for (const wchar_t c : text) width += metrics.advance(c);
    return width * at;
  };

  float width = 0;
  // A list of automatic size whose widest row is too wide is laid out once more, smaller.
  for (int pass = 0; pass < 2; ++pass) {
    width = whole.GetWidth() - 2 * p;
    scrollBar_ = false;
    visibleRows_ = count;
    if (static_cast<float>(count) * size > height) {
      scrollBar_ = true;
      visibleRows_ = std::max(1, static_cast<std::int32_t>(std::floor(height / size)));
    } else {
      WidgetAnnotation::SetTopIndex(0);
    }
    if (visibleRows_ < count && scrollBar_) width -= ButtonRoom(width);
    float widest = 0;
    for (const auto& option : options) widest = std::max(widest, textWidth(option.displayText, size));
    if (pass == 0 && automatic && width > 0 && widest > width) {
      size = kAutomaticListSize * width / widest;
      continue;
    }
    break;
  }
  const std::int32_t top = std::clamp(GetTopIndex(), 0, std::max(0, count - 1));
  WidgetAnnotation::SetTopIndex(top);

  auto clipPath = std::make_shared<VectorImage>(GraphicsStateParams());
  clipPath->AppendRectangle(p, p, std::max(0.0f, width), std::max(0.0f, height));
  clipPath->SetPaintKind(EPK_None);
  const std::shared_ptr<CClipping> clip = CClipping::With(nullptr, std::make_shared<CVector_Clip_Object>(clipPath));
  auto text = std::make_unique<TextObject>(clip);
  TextState state = settings.state;
  state.font.SetSize(size);
  const std::shared_ptr<Color> fill = settings.params.fillColor ? settings.params.fillColor : Color::CreateGray(0);
  rows_.clear();
  Math::Rectangle selection;
  bool selectionShown = false;
  // The row after the last whole one shows in part, under the clip.
  const std::int32_t last = std::min(top + visibleRows_, count - 1);
  for (std::int32_t index = top; index <= last; ++index) {
    const float rowTop = p + height - size * static_cast<float>(index - top);
    // A row wholly below the clip is left out.
    if (rowTop <= p + 0.01f) break;
    const float rowBottom = rowTop - size;
    rows_.push_back({rowBottom, rowTop});
    const std::wstring& shown = options[static_cast<std::size_t>(index)].displayText;
    const float lineWidth = textWidth(shown, size);
    float x = p;
    if (quadding == 1) x += (width - lineWidth) * 0.5f;
    if (quadding == 2) x += width - lineWidth;
    if (index == GetSelectedItem()) {
      selection = Math::Rectangle(p, rowTop, p + width, rowBottom);
      selectionShown = true;
    }
    if (!state.font.GetFont() || shown.empty()) continue;
    // The glyphs sit inside their row: the descent above the row's bottom.
    WidgetAppearance::AppendRuns(*text, settings, state, fill, shown, x, rowBottom - metrics.descent * size, 1.0f,
                                 *form.GetResources());
  }
  laidOut_ = true;

  PageElementSequence& content = *form.GetContent();
  if (selectionShown) {
    GraphicsStateParams params;
    params.fillColor = Color::CreateRGB(0.0f, 0.0667f, 1.0f);
    params.fillAlpha = 0.247f;
    params.clipping = clip;
    auto highlight = std::make_unique<VectorImage>(params);
    highlight->AppendRectangle(selection.left, selection.bottom, selection.GetWidth(), selection.GetHeight());
    highlight->SetPaintKind(EPK_Fill);
    content.Append(std::move(highlight));
  }
  auto marked = std::make_unique<BMCElement>("Tx");
  if (!text->GetPhrases().empty()) marked->Append(std::move(text));
  content.Append(std::move(marked));
  return selectionShown ? selection : Math::Rectangle();
}

}  // namespace Core
