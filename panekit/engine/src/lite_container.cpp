/*
 * Answers litehtml's callbacks with calls on the measuring painter, the painter being drawn to and
 * the page's data request. Image and sheet addresses go through Resolve, so loading an image and
 * finding it later build the same cache key. Style elements and linked sheets collect in sheets_,
 * and a flag tells the document to parse them again. Between BeginSheetPass and EndSheetPass,
 * import_css hands sheet text straight to the parser instead of collecting it. Clips take effect
 * while a drawing painter is set.
 */
#include "lite_container.h"
// litehtml's element headers need the main header first.
#include <el_style.h>

#include "byte_order_mark.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace Panekit::Engine {

namespace {

// Each channel is widened to 32 bits before its shift, because an alpha of 128 or more shifted as
// an int would reach the sign bit. Alpha 255, red 18, green 52, blue 86 give 0xFF123456.
std::uint32_t ToArgb(const litehtml::web_color& color) {
  return (std::uint32_t{color.alpha} << 24) | (std::uint32_t{color.red} << 16) | (std::uint32_t{color.green} << 8) |
         std::uint32_t{color.blue};
}

Platform::Ui::BoxRect ToRect(const litehtml::position& pos) { return {pos.x, pos.y, pos.width, pos.height}; }

// The values are matched by position: corners clockwise from the top left, x before y in each.
Platform::Ui::BoxRadii ToRadii(const litehtml::border_radiuses& r) {
  return {r.top_left_x,     r.top_left_y,     r.top_right_x,   r.top_right_y,
          r.bottom_right_x, r.bottom_right_y, r.bottom_left_x, r.bottom_left_y};
}

Platform::Ui::BoxSide ToSide(const litehtml::border& border) {
  using Platform::Ui::LineStyle;
  LineStyle style = LineStyle::Solid;
  switch (border.style) {
    case litehtml::border_style_none:
    case litehtml::border_style_hidden: style = LineStyle::None; break;
    case litehtml::border_style_dotted: style = LineStyle::Dotted; break;
    case litehtml::border_style_dashed: style = LineStyle::Dashed; break;
    case litehtml::border_style_double: style = LineStyle::Double; break;
    // Groove, ridge, inset and outset have no case of their own and are drawn as solid lines.
    default: break;
  }
  return {border.width, style, ToArgb(border.color)};
}

// A style element keeps its text for the document instead of handing it to litehtml, which would
// drop the media-variable blocks and never apply the sheet again.
class PageStyleElement final : public litehtml::el_style {
 public:
  PageStyleElement(const std::shared_ptr<litehtml::document>& doc, LiteContainer& container)
      : el_style(doc), container_(container) {}

  // Runs after appendChild has gathered the text, since litehtml parses attributes once the tree
  // is built. With media="print" the sheet is handed over wrapped as "@media print {...}", so the
  // condition travels with the text.
  void parse_attributes() override {
    std::string text = text_;
    if (const char* media = get_attr("media"); media != nullptr && *media != '\0') {
      text = std::string("@media ") + media + " {" + text + "}";
    }
    container_.AddStyleSheet(std::move(text), container_.BaseUrl());
  }

  // Takes the child's text and drops the child. The child list stays empty, which is how InsertRaw
  // in the document notices that a node was not taken in.
  bool appendChild(const ptr& el) override {
    std::string text;
    el->get_text(text);
    text_ += text;
    return true;
  }

  void get_text(litehtml::tstring& text) override { text += text_; }

 private:
  LiteContainer& container_;
  std::string text_;
};

// The stores match names exactly, so "styles/../images/a.png" must reach them as "images/a.png":
// the "." and ".." segments of the path are folded (RFC 3986, 5.2.4). A ".." that would climb above
// the start of the path is dropped; the scheme and authority, a query and a fragment stay as written.
std::string FoldDotSegments(const std::string& url) {
  std::size_t start = 0;
  if (const auto authority = url.find("://"); authority != std::string::npos && authority < url.find('/')) {
    start = url.find('/', authority + 3);
    if (start == std::string::npos) return url;
  } else if (const auto colon = url.find(':'); colon != std::string::npos && colon > 1 && url.find('/') > colon) {
    // A colon at index 0 or 1 does not count as the end of a scheme, so "c:/pages/a.html" is
    // folded as a plain path.
    start = colon + 1;
  }
  // The path stops at the first "?" or "#": "a/../b?x=../y" becomes "b?x=../y".
  const std::size_t end = std::min(url.find_first_of("?#", start), url.size());
  const std::string_view path(url.data() + start, end - start);
  if (path.find('.') == std::string_view::npos) return url;
  const bool rooted = path.starts_with('/');
  std::vector<std::string_view> kept;
  bool endsInFolder = false;
  std::size_t at = rooted ? 1 : 0;
  // The test includes path.size() so that a trailing slash yields one last empty segment: "a/"
  // gives "a" and then "", which sets endsInFolder and brings the slash back.
  while (at <= path.size()) {
    const std::size_t next = std::min(path.find('/', at), path.size());
    const std::string_view segment = path.substr(at, next - at);
    const bool last = next == path.size();
    // For "styles/../images/a.png", "styles" is kept, popped again here, and then "images" and
    // "a.png" are kept.
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
      endsInFolder = last;
    } else if (segment == ".") {
      endsInFolder = last;
    } else if (!last || !segment.empty()) {
      kept.push_back(segment);
      endsInFolder = false;
    } else {
      endsInFolder = true;
    }
    at = next + 1;
  }
  std::string folded = url.substr(0, start);
  if (rooted) folded += '/';
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i != 0) folded += '/';
    folded += kept[i];
  }
  // "a/b/.." becomes "a/". When nothing is kept no slash is added, so "/a/.." gives "/" and not
  // "//", and "a/.." gives an empty path and not the root.
  if (endsInFolder && !kept.empty()) folded += '/';
  folded.append(url, end, std::string::npos);
  return folded;
}

}  // namespace

// Cached images are deleted here and not in Reset, so they outlast a page. The measuring painter
// must therefore outlive the container.
LiteContainer::~LiteContainer() {
  for (const auto& [url, image] : images_) measure_.DeleteImage(image.handle);
}

void LiteContainer::Reset(const std::string& baseUrl, DataRequest data) {
  baseUrl_ = baseUrl;
  data_ = std::move(data);
  sheets_.clear();
  // Set even though the list is now empty, so that the next restyle drops the rules of the
  // previous page.
  sheetsChanged_ = true;
}

void LiteContainer::AddStyleSheet(std::string text, std::string baseUrl) {
  // The bare view points into text, so its size is used before the erase changes the string.
  if (const auto bare = WithoutByteOrderMark(text); bare.size() != text.size())
    text.erase(0, text.size() - bare.size());
  sheets_.push_back({std::move(text), std::move(baseUrl)});
  sheetsChanged_ = true;
}

bool LiteContainer::TakeSheetsChanged() { return std::exchange(sheetsChanged_, false); }

// Clearing imported_ lets each pass import every address afresh; without it a second pass would
// get empty text for sheets the first had read.
void LiteContainer::BeginSheetPass(std::function<std::string(std::string_view)> prepare) {
  prepare_ = std::move(prepare);
  imported_.clear();
  inSheetPass_ = true;
}

void LiteContainer::EndSheetPass() {
  inSheetPass_ = false;
  prepare_ = nullptr;
}

// Relative addresses replace what follows the last slash of the base: "b.css" against
// "styles/a.css" gives "styles/b.css", and against "index.html" just "b.css". An empty base means
// the page's own. Addresses with a scheme or a leading slash are only folded.
std::string LiteContainer::Resolve(const std::string& url, const std::string& base) const {
  const std::string& from = base.empty() ? baseUrl_ : base;
  const auto colon = url.find(':');
  const bool hasScheme = colon != std::string::npos && colon > 1 && url.find('/') > colon;
  if (hasScheme || url.starts_with('/') || from.empty()) return FoldDotSegments(url);
  const auto slash = from.rfind('/');
  return FoldDotSegments((slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + url);
}

litehtml::uint_ptr LiteContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
  unsigned bits = 0;
  if (decoration & litehtml::font_decoration_underline) bits |= Platform::Ui::kDecorationUnderline;
  if (decoration & litehtml::font_decoration_overline) bits |= Platform::Ui::kDecorationOverline;
  if (decoration & litehtml::font_decoration_linethrough) bits |= Platform::Ui::kDecorationLineThrough;
  Platform::Ui::FontMetrics metrics;
  const auto font = measure_.CreateFont(faceName != nullptr ? faceName : "", size, weight,
                                        italic == litehtml::fontStyleItalic, bits, metrics);
  if (fm != nullptr) {
    fm->ascent = metrics.ascent;
    fm->descent = metrics.descent;
    fm->height = metrics.height;
    fm->x_height = metrics.xHeight;
    // Spaces have to be drawn when the font is decorated, or an underline would break between
    // words.
    fm->draw_spaces = bits != 0;
  }
  return font;
}

void LiteContainer::delete_font(litehtml::uint_ptr hFont) { measure_.DeleteFont(hFont); }

int LiteContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  return text == nullptr ? 0 : measure_.TextWidth(text, hFont);
}

void LiteContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
  // The handle is the address of the BoxPainter that the document's Draw passed in, cast to an
  // integer; zero means there is nothing to draw on.
  if (hdc == 0 || text == nullptr) return;
  reinterpret_cast<Platform::Ui::BoxPainter*>(hdc)->DrawText(text, hFont, ToArgb(color), ToRect(pos));
}

void LiteContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  if (hdc == 0) return;
  auto* painter = reinterpret_cast<Platform::Ui::BoxPainter*>(hdc);
  if (!marker.image.empty()) {
    // A marker image that was not loaded falls through to the drawn shape below.
    if (const Image* image = FindImage(marker.image.c_str(), marker.baseurl)) {
      painter->DrawImage(image->handle, ToRect(marker.pos));
      return;
    }
  }
  switch (marker.marker_type) {
    case litehtml::list_style_type_circle: painter->FillEllipse(ToRect(marker.pos), ToArgb(marker.color), true); break;
    case litehtml::list_style_type_disc: painter->FillEllipse(ToRect(marker.pos), ToArgb(marker.color), false); break;
    case litehtml::list_style_type_square: painter->FillBox(ToRect(marker.pos), {}, ToArgb(marker.color)); break;
    default: break;
  }
}

void LiteContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  if (src == nullptr || !data_) return;
  const std::string url = Resolve(src, baseurl != nullptr ? baseurl : "");
  if (images_.contains(url)) return;
  Image image;
  // A failed fetch is stored too, with handle 0: the address is not requested again, and FindImage
  // reports it as missing.
  if (const auto bytes = data_(url)) image.handle = measure_.CreateImage(*bytes, image.width, image.height);
  images_.emplace(url, image);
}

// The pointer leads into a std::map, so later load_image calls do not invalidate it.
const LiteContainer::Image* LiteContainer::FindImage(const litehtml::tchar_t* src,
                                                     const litehtml::tchar_t* baseurl) const {
  if (src == nullptr) return nullptr;
  const auto found = images_.find(Resolve(src, baseurl != nullptr ? baseurl : ""));
  return found == images_.end() || found->second.handle == 0 ? nullptr : &found->second;
}

void LiteContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
  if (const Image* image = FindImage(src, baseurl)) {
    sz.width = image->width;
    sz.height = image->height;
  } else {
    sz.width = sz.height = 0;
  }
}

void LiteContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  if (hdc == 0) return;
  auto* painter = reinterpret_cast<Platform::Ui::BoxPainter*>(hdc);
  painter->FillBox(ToRect(bg.clip_box), ToRadii(bg.border_radius), ToArgb(bg.color));
  if (bg.image.empty()) return;
  if (const Image* image = FindImage(bg.image.c_str(), bg.baseurl.c_str())) {
    // The image is clipped to the rounded box, which the colour fill already follows; the clip
    // must be popped before returning.
    painter->PushClip(ToRect(bg.clip_box), ToRadii(bg.border_radius));
    painter->DrawImage(image->handle, {bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height});
    painter->PopClip();
  }
}

void LiteContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool) {
  if (hdc == 0) return;
  Platform::Ui::BoxBorders sides;
  sides.left = ToSide(borders.left);
  sides.top = ToSide(borders.top);
  sides.right = ToSide(borders.right);
  sides.bottom = ToSide(borders.bottom);
  sides.radii = ToRadii(borders.radius);
  reinterpret_cast<Platform::Ui::BoxPainter*>(hdc)->DrawBorders(ToRect(draw_pos), sides);
}

void LiteContainer::set_base_url(const litehtml::tchar_t* base_url) {
  // A relative base is resolved against the current one, so this call changes what later relative
  // addresses mean.
  if (base_url != nullptr) baseUrl_ = Resolve(base_url, baseUrl_);
}

void LiteContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  if (tt == litehtml::text_transform_uppercase) {
    // The lambda takes unsigned char because toupper and tolower are undefined for negative
    // values, which bytes above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  } else if (tt == litehtml::text_transform_lowercase) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  } else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
}

// Serves two callers. In a sheet pass it returns the imported text in place; outside one it stores
// a linked sheet and leaves text empty, so litehtml applies nothing itself.
void LiteContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
  text.clear();
  if (!data_) return;
  // An @import names its sheet as "x", 'x', url(x) or url("x").
  std::string_view name = url;
  auto trim = [&name] {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  };
  trim();
  if (name.starts_with("url(") && name.ends_with(")")) {
    // Drops the four characters of "url(" and the closing one: "url(a.css)" has 10 characters, and
    // the 5 from index 4 are "a.css".
    name = name.substr(4, name.size() - 5);
    trim();
  }
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front()) {
    name = name.substr(1, name.size() - 2);
  }
  const std::string resolved = Resolve(std::string(name), baseurl);
  if (inSheetPass_) {
    constexpr std::size_t kMaxImports = 64;
    // insert reports false for an address already seen in this pass, which ends import cycles.
    // Past the limit, or on a repeat, the import counts as an empty sheet.
    if (imported_.size() >= kMaxImports || !imported_.insert(resolved).second) return;
    if (const auto bytes = data_(resolved)) {
      const std::string_view sheet =
          WithoutByteOrderMark({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
      text = prepare_ ? prepare_(sheet) : std::string(sheet);
      // From here on the parser resolves addresses in the imported sheet against that sheet, not
      // against the one importing it.
      baseurl = resolved;
    }
    return;
  }
  // A linked sheet of the page: kept with the others.
  if (const auto bytes = data_(resolved)) {
    AddStyleSheet(std::string(bytes->begin(), bytes->end()), resolved);
  }
}

void LiteContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool, bool) {
  // litehtml passes no drawing handle to the clip calls, so they depend on the painter given to
  // SetDrawing.
  if (drawing_ == nullptr) return;
  drawing_->PushClip(ToRect(pos), ToRadii(bdr_radius));
  ++clips_;
}

void LiteContainer::del_clip() {
  // The count keeps a pop without a matching push from reaching the painter.
  if (drawing_ == nullptr || clips_ == 0) return;
  drawing_->PopClip();
  --clips_;
}

void LiteContainer::get_client_rect(litehtml::position& client) const { client = {0, 0, width_, height_}; }

std::shared_ptr<litehtml::element> LiteContainer::create_element(const litehtml::tchar_t* tag_name,
                                                                 const litehtml::string_map&,
                                                                 const std::shared_ptr<litehtml::document>& doc) {
  if (tag_name != nullptr && litehtml::t_strcasecmp(tag_name, "style") == 0) {
    return std::make_shared<PageStyleElement>(doc, *this);
  }
  // A null answer makes litehtml create its own element for the tag.
  return nullptr;
}

void LiteContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = width_;
  media.height = height_;
  media.device_width = width_;
  media.device_height = height_;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  // Agrees with pt_to_px, where 12 points become 12 * 96 / 72 = 16 pixels.
  media.resolution = 96;
}

void LiteContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "en";
  culture.clear();
}

}  // namespace Panekit::Engine
