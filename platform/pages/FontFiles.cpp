/*
 * Registers font files with fontconfig and remembers which family each face draws with.
 * UseFontFile adds the file to the current configuration, reads back its family and records it
 * under the face; FontFileFamily only looks that record up. One mutex covers both, so a face must
 * be registered before a lookup can find it.
 */
#include "platform/pages/FontFiles.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <map>
#include <mutex>

#include "platform/runtime/Strings.h"

namespace kv::pages {

namespace FontFilesInternal {

// Held from the search for a font to the recording of its family, so two threads here cannot both
// add the same file.
std::mutex guard;
std::map<std::string, std::string> familiesByFace;  // upper-cased face -> family

// The family of the application font read from `file`, once it is added.
std::optional<std::string> familyOf(FcConfig* config, const std::string& file) {
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
    // An exact text comparison, which is why UseFontFile passes an absolute, normalised path.
    if (file != reinterpret_cast<const char*>(path)) continue;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
      // Copied because the string fontconfig returns belongs to the pattern.
      return std::string(reinterpret_cast<const char*>(family));
    }
  }
  return std::nullopt;
}

}  // namespace FontFilesInternal

bool UseFontFile(std::string_view face, const std::filesystem::path& file, std::string& error) {
  using namespace FontFilesInternal;
  std::error_code missing;
  if (!std::filesystem::is_regular_file(file, missing)) {
    error = "The font file " + file.string() + " does not exist.";
    return false;
  }
  std::string path = std::filesystem::absolute(file).lexically_normal().string();
  std::lock_guard lock(guard);
  FcConfig* config = FcConfigGetCurrent();
  std::optional<std::string> family = familyOf(config, path);
  // A file added earlier, perhaps for another face, is not added again.
  if (!family) {
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
      error = "The file " + path + " holds no font that can be read.";
      return false;
    }
    family = familyOf(config, path);
    // Pango keeps the fonts it found when it first looked: this thread's
    // font map, which measures and draws the run's pages, looks again.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
  }
  if (!family) {
    error = "The font in " + path + " has no family name.";
    return false;
  }
  // Reached only on success, so a failed call keeps the face's earlier entry. "Micr" and "MICR"
  // share one entry, and a later file replaces it.
  familiesByFace[UPPER(TRIM(face))] = *family;
  return true;
}

std::optional<std::string> FontFileFamily(std::string_view face) {
  using namespace FontFilesInternal;
  std::lock_guard lock(guard);
  auto found = familiesByFace.find(UPPER(TRIM(face)));
  if (found == familiesByFace.end()) return std::nullopt;
  return found->second;
}

}  // namespace kv::pages
