// Simulated files for the file checks: a table of paths with their kind,
// device, dataless flag and the errors the system gives, and status calls
// that take their time on the clock.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/file_probe.h"
#include "platform/workspace.h"

namespace tavilune::platform::sim {

class FileProbe final : public platform::FileProbe {
 public:
  struct Entry {
    FileStatus status;
    int statusError = 0;      // the status call fails with it
    int openError = 0;        // opening fails with it
    int readError = 0;        // reading a byte fails with it
    Nanoseconds statusTakes{0};  // the status call hangs this long on the clock
  };

  // A file reference path is looked at as the path it resolves to through
  // `references`, as the system does; without them none resolves.
  explicit FileProbe(Clock& clock, const platform::Workspace* references = nullptr)
      : clock_(clock), references_(references) {}

  std::variant<FileStatus, int> status(std::string_view path) override;
  bool exists(std::string_view path) override;
  Opening open(std::string_view path, bool readOneByte) override;
  std::optional<std::string> userTemporaryFolder() override;

  // What the world holds.
  void put(std::string path, Entry entry);
  void remove(const std::string& path);
  void setUserTemporaryFolder(std::optional<std::string> folder);

  // What the application did.
  int statusCalls() const;
  int openings() const;

 private:
  // The path itself, or the one a file reference stands for.
  std::string resolved(std::string_view path) const;

  Clock& clock_;
  const platform::Workspace* references_;
  mutable std::mutex lock_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::optional<std::string> temporary_ = "/private/var/folders/zz/tavilune/T/";
  int statusCalls_ = 0;
  int openings_ = 0;
};

}  // namespace tavilune::platform::sim
