#pragma once
// The file types a file dialog offers, as a map from a kind mask to its display text: turned into
// the classic filter list (text pairs, each ended by a NUL, the list by a second NUL) or into
// name/pattern pairs, and used to give a confirmed file name an extension of the chosen kind. The
// Office kinds offer what the installed Office generations open.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/installer/product_database.h"

namespace Common {

class FilterBuilder {
 public:
  enum Kind : unsigned {
    AllSupported = 0,
    Pdf = 0x0001,
    PdfOptimized = 0x0002,
    Word = 0x0004,
    Excel = 0x0008,
    PowerPoint = 0x0010,
    Png = 0x0040,
    Jpeg = 0x0080,
    Gif = 0x0100,
    Bitmap = 0x0200,
    Tiff = 0x0400,
    Text = 0x0800,
    Wwf = 0x1000,
    ComicBook = 0x2000,
    AllFiles = 0x4000,
    NoExtension = 0x8000,
    AllImages = 0x07C0,
  };

  // Kind mask to display text, in ascending order of the mask; 0 stands for every other kind.
  using DescriptionMap = std::map<unsigned, std::wstring>;

  // A name and a pattern of the newer dialog interface, pointing into strings the caller keeps.
  struct FilterSpec {
    const wchar_t* name;
    const wchar_t* spec;
  };

  // The extensions of the kinds of a description map, looked up by kind in the order added.
  class ExtensionToFilterMap {
   public:
    struct Entry {
      std::wstring extension;
      unsigned kind;
    };

    // Picks the extension to append from a kind's entries: the first one.
    class SelectExtensionFromExtensionListPolicy {
     public:
      virtual ~SelectExtensionFromExtensionListPolicy() = default;
      virtual std::wstring Select(const std::vector<Entry>& entries) const;
    };

    ExtensionToFilterMap(const DescriptionMap& descriptions, const ProductDatabase& db);

    const std::vector<Entry>& EntriesOf(unsigned kind) const;
    bool Contains(unsigned kind, const std::wstring& extension) const;

   private:
    std::map<unsigned, std::vector<Entry>> byKind_;
  };

  // The classic filter list; empty for an empty map. `forSave` gives the kinds the program writes
  // itself a pattern even when no Office application is installed.
  static std::vector<wchar_t> Build(const DescriptionMap& descriptions, bool forSave,
                                    const ProductDatabase& db = SystemProducts());

  // Name/pattern pairs of the list built without `forSave`, pointing into `strings`. False, and
  // nothing done, for an empty map or out lists that are not empty.
  static bool BuildFilterSpecs(const DescriptionMap& descriptions, std::list<std::wstring>& strings,
                               std::vector<FilterSpec>& specs, const ProductDatabase& db = SystemProducts());

  // Makes a confirmed name end in an extension of `kind`, keeping any other extension before it.
  // Names for "all files" and for files without an extension stay as they are; trailing dots of
  // the name are dropped before an extension is appended.
  static void ApplyExtension(std::wstring& name, unsigned kind, const DescriptionMap& descriptions,
                             const ProductDatabase& db = SystemProducts());

  // The pattern text of one kind bit; empty for bits without a kind.
  static std::wstring PatternOf(unsigned bit, bool forSave, const ProductDatabase& db = SystemProducts());
};

}  // namespace Common
