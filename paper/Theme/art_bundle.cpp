/*
 * Finds the folder of pictures and a picture's file inside it. The executable's place gives an
 * ordered list of folders, the first that holds the bundle wins, and processArtBundle keeps that
 * answer; artFile then looks up one picture. Missing or unreadable paths come out as no result
 * instead of an exception.
 */
#include "paper/Theme/art_bundle.h"

#include <system_error>

namespace tavilune::paper {

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

BundlePlace executablePlace() {
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  // An empty folder marks an unknown place, which artBundleFolders skips.
  if (ec) return {};
  BundlePlace place{executable.parent_path(), std::nullopt};
  if (isFolder(place.folder / "Resources")) place.resources = place.folder / "Resources";
  return place;
}

}  // namespace

std::vector<fs::path> artBundleFolders(const BundlePlace& application, const BundlePlace& code) {
  std::vector<fs::path> folders;
  for (const BundlePlace* place : {&application, &code}) {
    if (place->folder.empty()) continue;
    if (place->resources) folders.push_back(*place->resources);
    folders.push_back(place->folder);
    folders.push_back(place->folder.parent_path());
  }
  return folders;
}

std::optional<fs::path> findArtBundle(const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders)
    if (isFolder(folder / artBundleName)) return folder / artBundleName;
  return std::nullopt;
}

std::optional<fs::path> artFile(const fs::path& bundle, PaperArt art) {
  const std::string name = std::string(resourceName(art)) + ".jpg";
  for (const fs::path& file : {bundle / name, bundle / "art" / name})
    if (isFile(file)) return file;
  return std::nullopt;
}

const std::optional<fs::path>& processArtBundle() {
  // Set on the first call, and a failed search is kept as well: a bundle added later is not
  // noticed by this process.
  static const std::optional<fs::path> bundle = [] {
    const BundlePlace place = executablePlace();
    return findArtBundle(artBundleFolders(place, place));
  }();
  return bundle;
}

}  // namespace tavilune::paper
