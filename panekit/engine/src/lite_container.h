#pragma once
// The litehtml side of a document: fonts and text measured through the measuring painter, drawing
// through the painter of the current Draw, style sheets and images fetched through the page's
// data request. Style sheet texts are kept here (never handed to litehtml as they arrive) so
// that the document can filter their media-variable blocks and apply them again.

#include <litehtml.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "panekit/engine/html_document.h"
#include "platform/ui/box_painter.h"

namespace Panekit::Engine {

struct StyleSheetText {
  std::string text;
  std::string baseUrl;
};

class LiteContainer final : public litehtml::document_container {
 public:
  explicit LiteContainer(Platform::Ui::BoxPainter& measure) : measure_(measure) {}
  ~LiteContainer();

  void Reset(const std::string& baseUrl, DataRequest data);
  void AddStyleSheet(std::string text, std::string baseUrl);
  const std::vector<StyleSheetText>& StyleSheets() const { return sheets_; }
  // Whether sheets arrived since the last call.
  bool TakeSheetsChanged();
  // While the document parses its sheets, @import rules are answered in place, each address once
  // per pass (so sheets that import each other end), prepared as the sheets themselves are.
  void BeginSheetPass(std::function<std::string(std::string_view)> prepare);
  void EndSheetPass();
  void SetDrawing(Platform::Ui::BoxPainter* painter) { drawing_ = painter; }
  void SetViewport(int width, int height) {
    width_ = width;
    height_ = height;
  }
  const std::string& BaseUrl() const { return baseUrl_; }
  std::string Resolve(const std::string& url, const std::string& base) const;

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 13; }
  const litehtml::tchar_t* get_default_font_name() const override { return "DejaVu Sans"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  struct Image {
    Platform::Ui::ImageHandle handle = 0;
    int width = 0;
    int height = 0;
  };
  const Image* FindImage(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const;

  Platform::Ui::BoxPainter& measure_;
  Platform::Ui::BoxPainter* drawing_ = nullptr;
  DataRequest data_;
  std::string baseUrl_;
  std::vector<StyleSheetText> sheets_;
  bool sheetsChanged_ = false;
  std::function<std::string(std::string_view)> prepare_;
  std::set<std::string> imported_;
  bool inSheetPass_ = false;
  std::map<std::string, Image> images_;
  int width_ = 0;
  int height_ = 0;
  int clips_ = 0;
};

}  // namespace Panekit::Engine
