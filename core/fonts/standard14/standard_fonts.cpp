/*
 * Turns the constant metric tables and the program files on disk into font records, and answers
 * name lookups beside them. Get builds a record under its own once flag and then raises its ready
 * flag, which BuiltProgram reads to look without building. IndexOf and AliasIndexOf only compare
 * strings, while TimesProgram and HelveticaProgram go through ProgramOf to the process-wide table,
 * so their first call for a font may read a file.
 */
#include "core/fonts/standard14/standard_fonts.h"

#include <stdexcept>
#include <utility>

#include "core/fonts/standard14/substitute_program.h"

namespace Core {

namespace {

StandardFontMetrics MakeRecord(const StandardFontData& data, FontProgramBytes program) {
  StandardFontMetrics record;
  FontDescription& description = record.Description;
  description.FontName = data.fontName;
  description.FontFamily = data.familyName;
  description.Serif = data.serif;
  description.Symbolic = data.symbolic;
  description.Italic = data.italic;
  // The table holds left, bottom, right, top, but the rectangle takes left, top, right, bottom,
  // hence 0, 3, 2, 1: Times-Roman passes -168, 898, 1000, -218.
  description.FontBBox = Math::Rectangle(data.box[0], data.box[3], data.box[2], data.box[1]);
  description.Ascent = data.ascent;
  description.Descent = data.descent;
  description.MissingWidth = data.missingWidth;
  // Without a program the kind and the file keep their defaults, and the metrics are filled all
  // the same.
  if (program) {
    description.FontFileKind = EFPK_Type1;
    description.FontFile = std::move(program);
  }
  for (std::size_t i = 0; i < data.widthCount; ++i) record.Widths.emplace(data.widths[i].name, data.widths[i].width);
  return record;
}

struct Alias {
  std::string_view name;
  int index;
};

// Tested top to bottom; the first match wins.
constexpr Alias kAliases[] = {
    {"Times", 0},
    {"Times-Roman", 0},
    {"TimesNewRoman", 0},
    {"Times-Bold", 1},
    {"TimesNewRoman,Bold", 1},
    {"Times-Italic", 2},
    {"TimesNewRoman,Italic", 2},
    {"Times-BoldItalic", 3},
    {"TimesNewRoman,BoldItalic", 3},
    {"Helvetica", 4},
    {"Arial", 4},
    {"Helvetica-Bold", 5},
    {"Arial,Bold", 5},
    {"Helvetica-Oblique", 6},
    {"Arial,Italic", 6},
    {"Helvetica-BoldOblique", 7},
    {"Arial,BoldItalic", 7},
    {"Courier", 8},
    {"CourierNew", 8},
    {"Courier-Bold", 9},
    {"CourierNew,Bold", 9},
    {"Courier-Oblique", 10},
    {"CourierNew,Italic", 10},
    {"Courier-BoldOblique", 11},
    {"CourierNew,BoldItalic", 11},
    {"Symbol", 12},
};

// The name must be one IndexOf knows: for any other, Record gets 14 and throws.
const FontProgramBytes& ProgramOf(std::string_view name) {
  return StandardFonts::Record(StandardFonts::IndexOf(name)).Description.FontFile;
}

}  // namespace

StandardFonts::StandardFonts(const std::filesystem::path& programFolder) : programFolder_(programFolder) {}

const StandardFontMetrics& StandardFonts::Get(int index) const {
  if (index < 0 || index >= kCount) throw std::out_of_range("not a standard font's index");
  const auto at = static_cast<std::size_t>(index);
  // Threads asking for the same record wait for the one building it. If the build throws, the flag
  // stays unset and the next call tries again.
  std::call_once(built_[at], [&] {
    records_[at] =
        MakeRecord(kStandardFontData[index], ReadSubstituteProgram(programFolder_ / SubstituteProgramFile(index)));
    // Raised last: the release store pairs with the acquire load in BuiltProgram, so a reader that
    // sees true also sees the finished record.
    ready_[at].store(true, std::memory_order_release);
  });
  return records_[at];
}

const FontProgramBytes* StandardFonts::BuiltProgram(int index) const {
  if (index < 0 || index >= kCount) return nullptr;
  const auto at = static_cast<std::size_t>(index);
  if (!ready_[at].load(std::memory_order_acquire)) return nullptr;
  // Not null even for a record built without a program; the pointer then leads to an empty
  // FontFile.
  return &records_[at].Description.FontFile;
}

const StandardFonts& StandardFonts::Instance() {
  static const StandardFonts table{std::filesystem::path(kSubstituteProgramFolder)};
  return table;
}

int StandardFonts::IndexOf(std::string_view name) {
  // The one alias the exact lookup takes: plain "Arial" gives 14 here but 4 in AliasIndexOf.
  if (name == "Arial,Bold") return 5;
  // The names alone need no program: answer from the constant data without building the table.
  for (int i = 0; i < kCount; ++i) {
    if (name == kStandardFontData[i].fontName) return i;
  }
  return kNone;
}

int StandardFonts::AliasIndexOf(std::string_view name) {
  for (const Alias& alias : kAliases) {
    if (name == alias.name) return alias.index;
  }
  return kNone;
}

const FontProgramBytes& StandardFonts::TimesProgram(int style) {
  switch (style) {
    case 1: return ProgramOf("Times-Bold");
    case 2: return ProgramOf("Times-Italic");
    case 3: return ProgramOf("Times-BoldItalic");
    default: return ProgramOf("Times-Roman");
  }
}

const FontProgramBytes& StandardFonts::HelveticaProgram(int style) {
  switch (style) {
    case 1: return ProgramOf("Helvetica-Bold");
    case 2: return ProgramOf("Helvetica-Oblique");
    case 3: return ProgramOf("Helvetica-BoldOblique");
    default: return ProgramOf("Helvetica");
  }
}

}  // namespace Core
