// Writes the program's built-in drawings (the eighteen standard stamps and the two note icons) as
// Flate-compressed content streams in a C++ source. Run at build time:
//
//   predefined_drawings_generator FONT.ttf OUTPUT.cpp
//
// The stamps' lettering is the outline of a bold sans-serif face (DejaVu Sans Bold, from the
// Debian package fonts-dejavu-core) turned into filled paths, so the drawings need no font.
// Everything else is drawn here: rounded frames, gradient bands, the note balloon.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/annots/appearance_streams/standard_stamp_table.h"

namespace {

namespace Stamps = Core::StandardStamps;

// Two decimals (four for colours), without trailing zeros: small streams, identical on every
// machine.
std::string Num(double value, int decimals = 2) {
  long long unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  const long long scaled = std::llround(value * static_cast<double>(unit));
  std::string text = std::to_string(std::llabs(scaled) / unit);
  std::string fraction = std::to_string(std::llabs(scaled) % unit);
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return scaled < 0 ? "-" + text : text;
}

struct Rgb {
  double r, g, b;
};

Rgb Unpack(std::uint32_t packed) {
  return {(packed & 0xFF) / 255.0, ((packed >> 8) & 0xFF) / 255.0, ((packed >> 16) & 0xFF) / 255.0};
}

// The colour moved towards white by `amount` (0 keeps it, 1 is white).
Rgb Tint(const Rgb& color, double amount) {
  return {color.r + (1 - color.r) * amount, color.g + (1 - color.g) * amount, color.b + (1 - color.b) * amount};
}

Rgb Shade(const Rgb& color, double factor) { return {color.r * factor, color.g * factor, color.b * factor}; }

std::string Fill(const Rgb& c) { return Num(c.r, 4) + " " + Num(c.g, 4) + " " + Num(c.b, 4) + " rg\n"; }

// A rounded rectangle as a closed path of four lines and four quarter curves.
std::string RoundedRect(double x0, double y0, double x1, double y1, double radius) {
  const double k = radius * 0.5523;
  std::ostringstream out;
  out << Num(x0 + radius) << " " << Num(y0) << " m\n";
  out << Num(x1 - radius) << " " << Num(y0) << " l\n";
  out << Num(x1 - radius + k) << " " << Num(y0) << " " << Num(x1) << " " << Num(y0 + radius - k) << " " << Num(x1)
      << " " << Num(y0 + radius) << " c\n";
  out << Num(x1) << " " << Num(y1 - radius) << " l\n";
  out << Num(x1) << " " << Num(y1 - radius + k) << " " << Num(x1 - radius + k) << " " << Num(y1) << " "
      << Num(x1 - radius) << " " << Num(y1) << " c\n";
  out << Num(x0 + radius) << " " << Num(y1) << " l\n";
  out << Num(x0 + radius - k) << " " << Num(y1) << " " << Num(x0) << " " << Num(y1 - radius + k) << " " << Num(x0)
      << " " << Num(y1 - radius) << " c\n";
  out << Num(x0) << " " << Num(y0 + radius) << " l\n";
  out << Num(x0) << " " << Num(y0 + radius - k) << " " << Num(x0 + radius - k) << " " << Num(y0) << " "
      << Num(x0 + radius) << " " << Num(y0) << " c\nh\n";
  return out.str();
}

// Glyph outlines in font units, mapped by scale and offset into content-stream path operators.
struct OutlineWriter {
  std::ostringstream out;
  double scale = 1, dx = 0, dy = 0;
  double lastX = 0, lastY = 0;
  bool open = false;

  double X(const FT_Vector* p) const { return dx + p->x * scale; }
  double Y(const FT_Vector* p) const { return dy + p->y * scale; }

  static int Move(const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineWriter*>(user);
    if (self.open) self.out << "h\n";
    self.out << Num(self.X(to)) << " " << Num(self.Y(to)) << " m\n";
    self.lastX = self.X(to);
    self.lastY = self.Y(to);
    self.open = true;
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineWriter*>(user);
    self.out << Num(self.X(to)) << " " << Num(self.Y(to)) << " l\n";
    self.lastX = self.X(to);
    self.lastY = self.Y(to);
    return 0;
  }
  // A quadratic piece raised to the cubic the content stream knows.
  static int Conic(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineWriter*>(user);
    const double cx = self.X(control), cy = self.Y(control), x = self.X(to), y = self.Y(to);
    const double c1x = self.lastX + 2.0 / 3.0 * (cx - self.lastX), c1y = self.lastY + 2.0 / 3.0 * (cy - self.lastY);
    const double c2x = x + 2.0 / 3.0 * (cx - x), c2y = y + 2.0 / 3.0 * (cy - y);
    self.out << Num(c1x) << " " << Num(c1y) << " " << Num(c2x) << " " << Num(c2y) << " " << Num(x) << " " << Num(y)
             << " c\n";
    self.lastX = x;
    self.lastY = y;
    return 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineWriter*>(user);
    self.out << Num(self.X(c1)) << " " << Num(self.Y(c1)) << " " << Num(self.X(c2)) << " " << Num(self.Y(c2)) << " "
             << Num(self.X(to)) << " " << Num(self.Y(to)) << " c\n";
    self.lastX = self.X(to);
    self.lastY = self.Y(to);
    return 0;
  }
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "predefined_drawings_generator: " << message << "\n";
  std::exit(1);
}

class Lettering {
 public:
  explicit Lettering(const char* fontPath) {
    if (FT_Init_FreeType(&library_) != 0) Fail("FreeType does not start");
    if (FT_New_Face(library_, fontPath, 0, &face_) != 0) Fail(std::string("cannot open the font ") + fontPath);
    if (!FT_IS_SCALABLE(face_)) Fail("the font has no outlines");
  }
  ~Lettering() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }

  // The text's advance and the top of its capitals, in font units.
  double Advance(std::string_view text) {
    double advance = 0;
    for (char c : text) advance += Load(c)->advance.x;
    return advance;
  }
  double CapHeight() {
    FT_BBox box;
    FT_Outline_Get_CBox(&Load('H')->outline, &box);
    return static_cast<double>(box.yMax);
  }

  // The text's outlines with its baseline starting at (x, y), `scale` points per font unit.
  std::string Paths(std::string_view text, double x, double y, double scale) {
    OutlineWriter writer;
    writer.scale = scale;
    writer.dy = y;
    double pen = x;
    const FT_Outline_Funcs funcs = {
        &OutlineWriter::Move, &OutlineWriter::Line, &OutlineWriter::Conic, &OutlineWriter::Cubic, 0, 0};
    for (char c : text) {
      FT_GlyphSlot slot = Load(c);
      writer.dx = pen;
      writer.open = false;
      if (FT_Outline_Decompose(&slot->outline, &funcs, &writer) != 0) Fail("an outline cannot be read");
      if (writer.open) writer.out << "h\n";
      pen += slot->advance.x * scale;
    }
    return writer.out.str();
  }

 private:
  FT_GlyphSlot Load(char c) {
    const FT_UInt glyph = FT_Get_Char_Index(face_, static_cast<unsigned char>(c));
    if (glyph == 0 && c != ' ') Fail(std::string("the font has no glyph for ") + c);
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
      Fail("a glyph cannot be loaded");
    return face_->glyph;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// A stamp: a frame of the stamp's colour around bands fading from a light tint at the top to a
// deeper one at the bottom (section MC0), and the lettering in a darker shade (section MC1).
std::string StampDrawing(const Stamps::Entry& stamp, Lettering& lettering) {
  const double width = stamp.width, height = Stamps::kHeight;
  const Rgb color = Unpack(stamp.color);
  std::ostringstream out;
  out << "/Layer /MC0 BDC\nq\n";
  // Bands, clipped to the inside of the frame.
  out << RoundedRect(3, 3, width - 3, height - 3, 6) << "W n\n";
  constexpr int kBands = 8;
  const double band = (height - 6) / kBands;
  for (int i = 0; i < kBands; ++i) {
    out << Fill(Tint(color, 0.72 + 0.2 * i / (kBands - 1)));
    out << "3 " << Num(3 + i * band) << " " << Num(width - 6) << " " << Num(band + 0.3) << " re f\n";
  }
  out << "Q\n";
  // The frame: the ring between two rounded rectangles.
  out << Fill(color) << RoundedRect(1, 1, width - 1, height - 1, 8)
      << RoundedRect(3.5, 3.5, width - 3.5, height - 3.5, 5.5) << "f*\nEMC\n";

  // Lettering: capitals about 24 high, narrower when the text would not fit between the margins.
  const double advance = lettering.Advance(stamp.lettering);
  const double capHeight = lettering.CapHeight();
  const double scale = std::min(24.0 / capHeight, (width - 20) / advance);
  const double x = (width - advance * scale) / 2;
  const double y = (height - capHeight * scale) / 2;
  out << "/Layer /MC1 BDC\n" << Fill(Shade(color, 0.8)) << lettering.Paths(stamp.lettering, x, y, scale) << "f\nEMC\n";
  return out.str();
}

// The note icon: an orange speech balloon with a tail, a light inner panel and four bars for
// lines of text, clipped to the 24 x 24 box.
std::string NoteIconDrawing(const Rgb& panel) {
  const Rgb orange{1, 0.6859, 0};
  std::ostringstream out;
  out << "/Layer /MC0 BDC\nq\n0 0 24 24 re W n\n" << Fill(orange);
  out << RoundedRect(1, 6, 23, 23, 3);
  // The tail, from the balloon's lower edge down to the left.
  out << "5 6.5 m\n3.5 1 l\n11 6.5 l\nh\nf\n";
  out << Fill(panel) << RoundedRect(3, 8, 21, 21, 1.5) << "f\n";
  out << Fill(orange);
  out << "5 18 14 1.4 re\n5 15.2 14 1.4 re\n5 12.4 14 1.4 re\n5 9.6 9 1.4 re\nf\n";
  out << "Q\nEMC\n";
  return out.str();
}

std::vector<unsigned char> Compress(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::vector<unsigned char> out(size);
  if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9) != Z_OK)
    Fail("zlib cannot compress a drawing");
  out.resize(size);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) Fail("usage: predefined_drawings_generator FONT.ttf OUTPUT.cpp");
  Lettering lettering(argv[1]);
  std::vector<std::string> drawings;
  for (const auto& stamp : Stamps::kTable) drawings.push_back(StampDrawing(stamp, lettering));
  drawings.push_back(NoteIconDrawing({1, 1, 1}));
  drawings.push_back(NoteIconDrawing({0.5329, 0.5529, 0.5649}));

  std::ostringstream out;
  out << "// Generated by predefined_drawings_generator; do not edit.\n"
         "#include \"core/annots/appearance_streams/predefined_drawings.h\"\n\n"
         "namespace Core {\nnamespace {\n\n";
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    const auto bytes = Compress(drawings[i]);
    out << "// " << drawings[i].size() << " bytes inflated.\nconst std::uint8_t drawing" << i << "[] = {";
    for (std::size_t j = 0; j < bytes.size(); ++j) {
      out << (j % 24 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[j]) << ",";
    }
    out << "\n};\n\n";
  }
  out << "const std::span<const std::uint8_t> drawings[] = {\n";
  for (std::size_t i = 0; i < drawings.size(); ++i) out << "    drawing" << i << ",\n";
  out << "};\n\n}  // namespace\n\n"
         "std::span<const std::uint8_t> PredefinedDrawingBytes(int drawing) {\n"
         "  if (drawing < 0 || drawing >= StandardStamps::kDrawingCount) return {};\n"
         "  return drawings[drawing];\n}\n\n}  // namespace Core\n";
  static_assert(Stamps::kDrawingCount == Stamps::kCount + 2);

  const std::string target = argv[2];
  const std::string draft = target + ".draft";
  {
    std::ofstream file(draft, std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file.flush()) Fail("cannot write " + draft);
  }
  if (std::rename(draft.c_str(), target.c_str()) != 0) Fail("cannot write " + target);
  return 0;
}
