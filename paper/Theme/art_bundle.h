// Where the picture bundle is sought and where a picture lies in it. The
// bundle is a folder named "TaviluneKit_TavilunePaper.bundle" holding the
// JPEG files at its top or in its "art" folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "paper/Theme/paper_art.h"

namespace tavilune::paper {

inline constexpr std::string_view artBundleName = "TaviluneKit_TavilunePaper.bundle";

// A bundle that may hold the picture bundle: its own folder and its
// resource folder, when it has one.
struct BundlePlace {
  std::filesystem::path folder;
  std::optional<std::filesystem::path> resources;
};

// The folders to seek the picture bundle in, in order: for the application
// and then for the bundle holding the screens' code, its resource folder,
// its own folder and the folder that holds it.
std::vector<std::filesystem::path> artBundleFolders(const BundlePlace& application, const BundlePlace& code);
// The first picture bundle found in those folders.
std::optional<std::filesystem::path> findArtBundle(const std::vector<std::filesystem::path>& folders);
// The picture's file: at the bundle's top, else in its "art" folder.
std::optional<std::filesystem::path> artFile(const std::filesystem::path& bundle, PaperArt art);

// This process's picture bundle, sought once beside the executable: the
// executable's folder is both the application's and the code's bundle, its
// "Resources" folder their resource folder. Kept for the life of the process.
const std::optional<std::filesystem::path>& processArtBundle();

}  // namespace tavilune::paper
