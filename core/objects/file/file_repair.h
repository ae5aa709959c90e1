#pragma once
// One repair the reader or writer made to get through a damaged file: what it did, where (an
// object number, a byte offset, or both), and a line of text saying so, as a user would read it
// among the warnings of a command-line tool.

#include <cstdint>
#include <string>

namespace Core {

struct FileRepair {
  enum class Kind {
    // The header does not start the file; offsets count from where it stands.
    HeaderMoved,
    // The cross-reference table could not be used and was rebuilt by scanning the file.
    TableRebuilt,
    // An object was not where its cross-reference entry said; it was found elsewhere.
    ObjectMoved,
    // "n g obj endobj": read as the null object.
    EmptyObject,
    // An object that cannot be read; it reads as null.
    ObjectUnreadable,
    // The save wrote an object, or a value inside one, as null because it could not be written.
    WrittenAsNull,
    // A stream that stood as a direct value was written as an indirect object of its own.
    StreamMadeIndirect,
    // A catalog entry of the wrong kind was ignored.
    CatalogEntryIgnored,
    // An outline entry (Prev, Last, Parent, Count) was set as the First/Next chain has it.
    OutlineRepaired,
    // An outline that cannot be read was shown empty and kept to be written back as read.
    OutlineSetAside,
    // A font's CMap text was read past slips in its grammar; what could be read is kept.
    CMapRepaired,
    // An image whose data could not be decoded whole was drawn as far as it was decoded, or one
    // that could not be drawn at all was left out.
    ImageDamaged,
    // An element of a text-showing array that is neither a number nor a string was passed over;
    // the array's other strings are shown.
    TextElementSkipped,
    // A token that cannot stand where it stood was passed over; the rest of its dictionary or
    // array was kept.
    TokenSkipped,
    // A stream whose Length is not a number or does not end at endstream was measured from its
    // data to endstream.
    StreamMeasured,
    // The page tree was read past a fault (a page given directly in Kids, a root that is a page,
    // a Count that is no number, a page listed over and over); the pages were kept.
    PageTreeRepaired,
    // The chain of cross-reference sections led back to a section already read; it was cut there.
    SectionLoopCut,
    // A form without Resources of its own drew with those of the page or form that painted it.
    ResourcesInherited,
    // A font that could not be loaded was drawn with the standard substitute for its flags and
    // widths; its text was still read through its encoding.
    FontSubstituted,
    // A page held more elements than a reader that keeps records of each (a converter) takes;
    // those past the bound were left out of what it made.
    ContentCut,
  };

  Kind kind = Kind::TableRebuilt;
  // The object concerned; 0 when none.
  std::int32_t number = 0;
  // The byte offset concerned, counted from the first byte of the file; -1 when none.
  std::int64_t offset = -1;
  std::string text;
};

}  // namespace Core
