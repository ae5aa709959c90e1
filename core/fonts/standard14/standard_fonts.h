#pragma once
// The fourteen standard fonts: their records, the lookups that tell whether a font name stands for
// one of them, and the substitute programs for fonts that have none. Indexes run from 0
// "Times-Roman" to 13 "ZapfDingbats"; 14 means that a name is not a standard font.

#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "core/fonts/standard14/standard_font_data.h"
#include "core/fonts/standard14/standard_font_metrics.h"

namespace Core {

class StandardFonts {
 public:
  static constexpr int kCount = kStandardFontCount;
  static constexpr int kNone = kStandardFontCount;

  // The records with the programs of `programFolder`, each built when first asked for (a document
  // names one or two of the fourteen; each record holds its program and widths). A program that is
  // missing there or unusable leaves its record without one (kind 0), as for a font without an
  // embedded program.
  explicit StandardFonts(const std::filesystem::path& programFolder);
  StandardFonts(const StandardFonts&) = delete;
  StandardFonts& operator=(const StandardFonts&) = delete;

  // The process-wide table, built on the first call with the installed substitute programs and
  // read-only once built, so any thread may read it without a lock.
  static const StandardFonts& Instance();

  // Throws std::out_of_range outside 0 to 13.
  const StandardFontMetrics& Get(int index) const;
  // The program of the record at `index` if that record was built already, else null: a program
  // met elsewhere can only be a record's when that record was built.
  const FontProgramBytes* BuiltProgram(int index) const;
  // The record at `index` in the process-wide table.
  static const StandardFontMetrics& Record(int index) { return Instance().Get(index); }

  // The exact lookup: "Arial,Bold" gives 5, any other name the index of the font of exactly that
  // name, else 14. Names compare byte for byte: nothing is trimmed and no subset tag is removed.
  static int IndexOf(std::string_view name);
  static bool IsStandardFont(std::string_view name) { return IndexOf(name) < kNone; }
  // The lookup of TrueType font names, which also knows the Arial, TimesNewRoman and CourierNew
  // names; never gives 13, since ZapfDingbats has no alias.
  static int AliasIndexOf(std::string_view name);

  // The shared program that replaces a missing one: style 1 bold, 2 italic, 3 bold italic, any
  // other value regular. Empty when that substitute is not installed.
  static const FontProgramBytes& TimesProgram(int style);
  static const FontProgramBytes& HelveticaProgram(int style);

 private:
  std::filesystem::path programFolder_;
  mutable std::array<std::once_flag, kCount> built_;
  mutable std::array<std::atomic<bool>, kCount> ready_{};
  mutable std::array<StandardFontMetrics, kCount> records_;
};

}  // namespace Core
