// The simulated desktop's files: real POSIX files under one root folder, with
// failures a test can inject into the next calls of each kind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace tavilune::platform::sim {

class Files final : public platform::Files {
 public:
  // `rename` fails the rename inside an atomic write as well as a plain one.
  enum class Operation : uint8_t { createFolder, write, rename, read, remove, changeMode };

  // `root` stands for the user's home; it must exist.
  explicit Files(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path applicationSupport() const override;
  std::error_code createFolders(const std::filesystem::path& folder, unsigned mode) override;
  std::error_code writeAtomically(const std::filesystem::path& file, std::string_view bytes,
                                  unsigned mode) override;
  std::error_code removeLeftoverTemporaries(const std::filesystem::path& file) override;
  using platform::Files::read;
  std::variant<std::string, std::error_code> read(const std::filesystem::path& file,
                                                  std::uintmax_t largest) override;
  std::error_code remove(const std::filesystem::path& file) override;
  bool exists(const std::filesystem::path& path) override;
  std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code changeMode(const std::filesystem::path& path, unsigned mode) override;
  std::variant<unsigned, std::error_code> mode(const std::filesystem::path& path) override;
  std::variant<std::unique_ptr<FileLock>, std::error_code> lockExclusively(
      const std::filesystem::path& file, unsigned mode) override;

  // The next `times` calls of `operation` fail with `error`.
  void failNext(Operation operation, std::error_code error, int times = 1);

 private:
  std::optional<std::error_code> injected(Operation operation);

  const std::filesystem::path root_;
  std::mutex lock_;
  std::map<Operation, std::vector<std::error_code>> failures_;
};

}  // namespace tavilune::platform::sim
