#include "common/conversion/xml_archive.h"

#include "conversion/xml_archive_reader.h"
#include "conversion/xml_archive_writer.h"

namespace Common {

namespace {

using Aidwarden::PreviewerSwitcherContext;
using Conversion::ClientSettings;
using Conversion::ConversionContext;
using Conversion::ConversionSettings;

// Each record's fields in archive order, once for the writer and the reader alike. `R` is the
// record, const for the writer.

template <typename Archive, typename Value>
void SessionFields(Archive& archive, Value& sessionId) {
  archive.Field("SessionId", sessionId);
}

template <typename Archive, typename R>
void SettingsFields(Archive& archive, R& s) {
  archive.Field("ChooseFile", s.ChooseFile);
  archive.Field("ShowResultingPDF", s.ShowResultingPDF);
  archive.Field("SendMailAfterConvert", s.SendMailAfterConvert);
  archive.Field("OutputFile", s.OutputFile);
  archive.Field("ShowBaloon", s.ShowBaloon);
  archive.Field("Office", s.Office);
  archive.Field("DisableSetDefaultPrinter", s.DisableSetDefaultPrinter);
  archive.OptionalField("Title", s.Title);
  archive.OptionalField("PrintTitle", s.PrintTitle);
}

template <typename Archive, typename R>
void ContextFields(Archive& archive, R& c) {
  archive.template Nested<ConversionSettings>("ConversionSetts", [&] { SettingsFields(archive, c.ConversionSetts); });
  archive.template Nested<SessionIdContext>("SessionIdContext", [&] { SessionFields(archive, c.Session.SessionId); });
  archive.Field("ConversionId", c.ConversionId);
  archive.Field("NeedResponse", c.NeedResponse);
  archive.Field("PsFile", c.PsFile);
}

template <typename Archive, typename R>
void ClientFields(Archive& archive, R& s) {
  archive.Field("OpenAfterConverting", s.OpenAfterConverting);
  archive.Field("ChooseFileName", s.ChooseFileName);
  archive.Field("ShowToolbarButtons", s.ShowToolbarButtons);
  archive.Field("SessionID", s.SessionID);
  archive.Field("ApplicationName", s.ApplicationName);
}

template <typename Archive, typename R>
void SwitcherFields(Archive& archive, R& r) {
  archive.Field("Mozilla", r.mozillaPreviewer);
  archive.Field("IE", r.internetExplorerPreviewer);
  archive.Field("Outlook", r.outlookPreviewer);
  archive.template Nested<SessionIdContext>("SessionIdContext", [&] { SessionFields(archive, r.sessionId); });
}

template <typename Record, typename Fields>
std::string Write(const Record& record, Fields fields) {
  Conversion::XmlArchiveWriter writer;
  writer.Root<Record>([&] { fields(writer, record); });
  return writer.Text();
}

// Reads into a copy, so that a failed read leaves `record` as it was.
template <typename Record, typename Fields>
void Read(std::string_view text, Record& record, Fields fields) {
  Conversion::XmlArchiveReader reader(text);
  Record read = record;
  reader.Root([&] { fields(reader, read); });
  record = std::move(read);
}

}  // namespace

#define KELO_RECORD_ARCHIVE(Type, fields)                                     \
  std::string ToXmlArchive(const Type& record) {                              \
    return Write(record, [](auto& archive, auto& r) { fields(archive, r); }); \
  }                                                                           \
  void FromXmlArchive(std::string_view text, Type& record) {                  \
    Read(text, record, [](auto& archive, auto& r) { fields(archive, r); });   \
  }

KELO_RECORD_ARCHIVE(ConversionSettings, SettingsFields)
KELO_RECORD_ARCHIVE(ConversionContext, ContextFields)
KELO_RECORD_ARCHIVE(ClientSettings, ClientFields)
KELO_RECORD_ARCHIVE(PreviewerSwitcherContext, SwitcherFields)
#undef KELO_RECORD_ARCHIVE

std::string ToXmlArchive(const SessionIdContext& record) {
  return Write(record, [](auto& archive, auto& r) { SessionFields(archive, r.SessionId); });
}

void FromXmlArchive(std::string_view text, SessionIdContext& record) {
  Read(text, record, [](auto& archive, auto& r) { SessionFields(archive, r.SessionId); });
}

}  // namespace Common
