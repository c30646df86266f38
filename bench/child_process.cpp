/*
 * Starts a program under a temporary HOME, reads its standard output through a pipe until end of
 * file, then collects its exit status and resource usage with wait4. The order matters: the output
 * is drained before the wait, since a child blocked on a full pipe would never exit. The temporary
 * folder is deleted after the child has ended.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

extern char** environ;

namespace tavilune::bench {

namespace {

// The environment with HOME set to a new folder, so the run finds no
// settings or session of an earlier one.
std::vector<std::string> environmentWithHome(const std::filesystem::path& home) {
  std::vector<std::string> out;
  // The "=" is part of the comparison, so HOMEBASE=x stays while HOME=/root is left out.
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 5) != "HOME=") out.emplace_back(*e);
  out.push_back("HOME=" + home.string());
  return out;
}

}  // namespace

// Resolved from the running binary's own link, so the current directory plays no part.
std::filesystem::path besideThisExecutable(const std::string& relative) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative;
}

std::optional<ChildRun> runChild(const std::filesystem::path& program, const std::vector<std::string>& args) {
  // mkdtemp overwrites the six X's in place, so the string then holds the real folder name.
  std::string pattern = (std::filesystem::temp_directory_path() / "tavilune-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return std::nullopt;
  const std::filesystem::path home = pattern;
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // argv points into these strings, so the vector must not grow or go away before the spawn.
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = environmentWithHome(home);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  ChildRun run;
  std::array<char, 4096> buffer{};
  // End of file needs the parent's own write end closed first, as done above.
  for (ssize_t n; spawned == 0 && (n = ::read(pipe[0], buffer.data(), buffer.size())) > 0;)
    run.out.append(buffer.data(), static_cast<std::size_t>(n));
  ::close(pipe[0]);
  std::optional<ChildRun> result;
  if (spawned == 0) {
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) == child) {
      // A child killed by signal 9 gives 137, as a shell reports it.
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      // Linux counts ru_maxrss in KiB: 2048 becomes 2097152 bytes.
      run.peakResidentBytes = static_cast<double>(usage.ru_maxrss) * 1024;
      result = std::move(run);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}

}  // namespace tavilune::bench
