#pragma once
// What every widget's generated appearance shares: a new form XObject (an isolated transparency
// group) whose box is the widget rectangle turned by the widget's rotation, whose resources fall
// back on the form's default resources, and whose content starts with the background fill and
// the border (solid, dashed, beveled, inset or underline); and the text settings of the default
// appearance (DA) read against those resources. An appearance is always built from scratch.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/annots/widgets/variable_text.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/fonts/base/text_state.h"

namespace Core {

class FallbackFonts;
class FontLookup;
class FontResource;
class IWidgetFieldState;
class PageRepository;
class TextObject;
class Color;
class Repository;
class WidgetAnnotation;
class XObjectForm;

class WidgetAppearance {
 public:
  struct TextSettings {
    TextState state;
    GraphicsStateParams params;
    // The fonts for the characters the DA font lacks; null without a DA font.
    std::shared_ptr<FallbackFonts> fallback;
  };

  // The widget rectangle's size turned by the rotation: (0, 0, W', H').
  static Math::Rectangle RotatedBox(const WidgetAnnotation& widget);
  // Turns the appearance space into the rotated box's corner at the origin.
  static Math::Matrix FormMatrix(const WidgetAnnotation& widget);
  // Carries the appearance onto the page: the form matrix, then the form's box onto the widget
  // rectangle, as an appearance is drawn.
  static Math::Matrix AppearanceMatrix(const WidgetAnnotation& widget);
  // A new empty form with box, matrix, group and resources whose parent is `defaultResources`.
  static std::shared_ptr<XObjectForm> NewForm(const WidgetAnnotation& widget, const std::shared_ptr<Repository>& store,
                                              const std::shared_ptr<PageRepository>& defaultResources);
  // What DrawFrame drew: the border's style (0 without a border), its width (at most half the
  // box; 0 for an underline) and the box's size, for the bevels drawn inside the border.
  struct Frame {
    GraphicsStateParams params;
    float width = 0, height = 0, borderWidth = 0;
    std::int32_t style = 0;
  };
  // Appends the background and the border, square or round (an ellipse in the box); an
  // underline border is one line along the bottom. Bevels are left to the caller.
  static Frame DrawFrame(const WidgetAnnotation& widget, XObjectForm& form, bool round);
  // Appends the background and the square border with its bevels to the form's content.
  static void DrawBackgroundAndBorder(const WidgetAnnotation& widget, XObjectForm& form);
  // The text state and colour a DA text sets, its font resolved through `resources`. A font
  // subset (ABCDEF+Name) is replaced by the installed font of its family when there is one.
  static TextSettings ParseDefaultAppearance(const std::string& text, PageRepository& resources);
  // Border width plus 1, and 1 more for beveled and inset borders.
  static float TextInset(const WidgetAnnotation& widget);
  // The installed font of a subset font's family and style (the family found by the name without
  // its ABCDEF+ tag, fontconfig's aliases included), made once per face and document; null when
  // the font is no subset or nothing installed fits.
  static std::shared_ptr<FontResource> InstalledFontFor(Repository* repository, FontResource& subset);
  // The document's ZapfDingbats font (one object per document, made on first use); null without
  // a file.
  static std::shared_ptr<FontResource> ZapfDingbats(Repository* repository);
  // The advances and the vertical extent of the text state's font at size 1; the defaults when
  // it has no font.
  static VariableText::Metrics MetricsOf(const TextState& state);
  // The same, each character measured in the font that shows it (nothing for one none shows).
  static VariableText::Metrics MetricsOf(const TextSettings& settings);
  // The document's lookup of installed fonts (one per document, made on first use); null without
  // a document.
  static std::shared_ptr<FontLookup> DocumentFontLookup(Repository* repository);
  // The visible laid-out lines of the text, in the settings' font at `size` and the fallback fonts
  // for the characters it lacks (one phrase per run of one font), as one text object in a "Tx"
  // marked-content section appended to the form (an empty section without a font).
  static void AppendText(VariableText& text, const TextSettings& settings, float size, XObjectForm& form);
  // One line of text from (x, baseline) at `scale`, in `state`'s font and the fallback fonts for
  // the characters it lacks, one phrase per run of one font (fonts added to `resources`).
  static void AppendRuns(TextObject& object, const TextSettings& settings, const TextState& state,
                         const std::shared_ptr<Color>& fill, std::wstring_view line, float x, float baseline,
                         float scale, PageRepository& resources);
};

}  // namespace Core
