/*
 * Reads every face of a font source into a flat list of entries, then answers name queries by
 * scanning that list in order, so the earlier entry wins a tie. Find goes from exact names of the
 * asked format to the closest name of any format, which rests on an edit distance that gives up
 * once a limit is passed. Entries keep a path and face index, not an open face, so Open loads the
 * file anew with the caller's library.
 */
#include "core/fonts/system/system_fonts.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "core/fonts/faces/free_type.h"
#include "platform/font_source.h"

namespace Core {

std::shared_ptr<FreeTypeFace> SystemFontInfo::Open(CFree_Type& freeType) const {
  return freeType.CreateFaceFromFile(FilePath, FaceIndex);
}

SystemFonts SystemFonts::Build(const Platform::FontSource& source) {
  std::vector<SystemFontInfo> entries;
  CFree_Type freeType;
  for (const auto& path : source.ListFontFiles()) {
    const std::string file = path.string();
    // A collection holds a face per index; the first index that fails ends the file.
    for (long index = 0;; ++index) {
      const auto face = freeType.CreateFaceFromFile(file, index);
      if (!face) break;
      SystemFontInfo info;
      info.IsTrueType = face->GetType() == FaceType::TrueType ? 1 : 0;
      info.StyledName = face->GetFontName();
      info.PostScriptName = face->GetPostScriptName();
      // A face without a PostScript name goes by its styled name, so FindByPostScriptName can
      // still reach it.
      if (info.PostScriptName.empty()) info.PostScriptName = info.StyledName;
      info.FamilyName = face->GetFamilyName();
      info.FilePath = file;
      info.FaceIndex = static_cast<std::int32_t>(index);
      FT_Long flags = 0;
      long faceCount = 0;
      {
        // The raw FreeType face is read only under the face's lock; the two values are copied out
        // so the lock can end here.
        auto lock = face->Lock();
        flags = face->GetFace()->style_flags;
        faceCount = face->GetFace()->num_faces;
      }
      const bool italic = (flags & FT_STYLE_FLAG_ITALIC) != 0;
      const bool bold = (flags & FT_STYLE_FLAG_BOLD) != 0;
      // Bold is 1 and italic 2, so a bold italic face has 3 and a regular one 0, the value
      // FindFamily looks for.
      info.Style = (bold ? 1 : 0) | (italic ? 2 : 0);
      entries.push_back(std::move(info));
      // Stopping at the last face spares a single-face file a second, failing open.
      if (index + 1 >= faceCount) break;
    }
  }
  return SystemFonts(std::move(entries));
}

const SystemFontInfo* SystemFonts::Find(std::string_view name, std::int32_t isTrueType) const {
  if (const auto* found = FindByPostScriptName(name, isTrueType)) return found;
  if (const auto* found = FindByStyledName(name, isTrueType)) return found;
  return FindClosest(name);
}

const SystemFontInfo* SystemFonts::FindByPostScriptName(std::string_view name, std::int32_t isTrueType) const {
  for (const auto& entry : entries_) {
    if (entry.PostScriptName == name && entry.IsTrueType == isTrueType) return &entry;
  }
  return nullptr;
}

const SystemFontInfo* SystemFonts::FindByStyledName(std::string_view name, std::int32_t isTrueType) const {
  for (const auto& entry : entries_) {
    if (entry.StyledName == name && entry.IsTrueType == isTrueType) return &entry;
  }
  return nullptr;
}

const SystemFontInfo* SystemFonts::FindClosest(std::string_view name) const {
  const SystemFontInfo* best = nullptr;
  int bestDistance = INT_MAX;
  const SystemFontInfo* firstContaining = nullptr;
  // Only a distance of at most a third of the query's length is ever answered, so farther names
  // need not be measured exactly: they can neither win nor change the winner.
  const int useful = static_cast<int>(std::min<std::size_t>(name.size() / 3, INT_MAX - 1));
  for (const auto& entry : entries_) {
    for (const std::string* candidate : {&entry.PostScriptName, &entry.StyledName}) {
      // Noted before the distance test, because a name that contains the query may be too far from
      // it to pass. An empty query is contained in every name, so the first entry is noted.
      if (!firstContaining && candidate->find(name) != std::string::npos) firstContaining = &entry;
      // The limit is one below the best so far, so only a strictly closer name replaces it and the
      // first of equals stays.
      const auto distance = EditDistanceWithin(*candidate, name, std::min(useful, bestDistance - 1));
      if (!distance) continue;
      if (*distance == 0) return &entry;
      best = &entry;
      bestDistance = *distance;
    }
  }
  // The divisor is at least 1, since a distance of 0 has returned above. "Meiryo" is 2 edits from
  // "MeiryoUI" and 6 / 2 = 3, so it is accepted.
  if (best && static_cast<int>(name.size()) / bestDistance >= 3) return best;
  return firstContaining;
}

const SystemFontInfo* SystemFonts::FindFamily(std::string_view family, std::int32_t isTrueType) const {
  const SystemFontInfo* first = nullptr;
  const SystemFontInfo* regular = nullptr;
  for (const auto& entry : entries_) {
    if (entry.FamilyName != family) continue;
    if (!first) first = &entry;
    if (entry.Style != 0) continue;
    if (entry.IsTrueType == isTrueType) return &entry;
    if (!regular) regular = &entry;
  }
  // A regular face of the other format is preferred to a bold or italic one of the format asked.
  return regular ? regular : first;
}

int EditDistance(std::string_view a, std::string_view b) {
  return *EditDistanceWithin(a, b, static_cast<int>(std::min<std::size_t>(std::max(a.size(), b.size()), INT_MAX)));
}

std::optional<int> EditDistanceWithin(std::string_view a, std::string_view b, int limit) {
  if (limit < 0) return std::nullopt;
  if (a.size() < b.size()) std::swap(a, b);
  // The lengths alone force at least this many insertions, so a far longer name is refused before
  // the rows are allocated.
  if (a.size() - b.size() > static_cast<std::size_t>(limit)) return std::nullopt;
  std::vector<int> previous(b.size() + 1);
  std::vector<int> current(b.size() + 1);
  // Row 0: reaching the first j bytes of b from nothing takes j insertions. Two rows are enough,
  // as each row depends only on the one before.
  std::iota(previous.begin(), previous.end(), 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    int rowMinimum = current[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      rowMinimum = std::min(rowMinimum, current[j]);
    }
    // Distances never fall from one row to the next.
    if (rowMinimum > limit) return std::nullopt;
    std::swap(previous, current);
  }
  // The swap has left the last row in previous. For two empty strings the loop never runs and this
  // is 0.
  if (previous[b.size()] > limit) return std::nullopt;
  return previous[b.size()];
}

}  // namespace Core
