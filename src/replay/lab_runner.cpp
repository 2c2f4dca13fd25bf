/*
 * Turns lab options into a list of sessions and plays them as child processes, with a limit on how
 * many run at once. One thread does all the work: a loop starts sessions while there is room,
 * polls their output pipes, turns finished lines into rows and collects each child once its pipe
 * ends. The loop and its lambda share the result and the counters, so no locks are needed. Rows
 * therefore land in the order they arrive, not in the planned order.
 */
#include "replay/lab_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <thread>

#include "platform/core/quit_signal.h"
#include "replay/variant_file.h"

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that sessions
// inherit the lab's environment.
extern char** environ;

namespace deckrunner {
namespace {

using Clock = std::chrono::steady_clock;

// One live child. `session` points into the vector given to RunLabSessions, which must stay
// unchanged while the loop runs.
struct Running {
  const LabSession* session;
  pid_t pid;
  int output;
  // Bytes after the last line break, kept until a later read completes the line.
  std::string pending;
  int levelsDone = 0;
  // Set when the lab itself sent SIGTERM, so that the exit that follows is not reported as a
  // failure.
  bool stopped = false;
};

// Shortest text that reads back as the same float, whatever the locale: 0.5 gives "0.5".
std::string Decimal(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("1");
}

// Last line that is not empty, or an empty string when the file cannot be read; used as the reason
// in a failure report.
std::string LastLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::string last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

// Rounds to whole seconds before choosing the units, so 59.6 becomes 60 and shows as "1m00s", and
// 3725 shows as "1h02m".
std::string Duration(double seconds) {
  const long s = static_cast<long>(std::max(0.0, seconds) + 0.5);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%ldh%02ldm", s / 3600, s / 60 % 60);
  else if (s >= 60)
    std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%lds", s);
  return text;
}

// Starts one session with its standard output on a pipe whose reading end goes to `output`;
// returns its process id, or -1 with the reason in `problem`.
pid_t Spawn(const LabSession& s, const LabOptions& o, const std::filesystem::path& program,
            int& output, std::string& problem) {
  std::error_code ec;
  std::filesystem::create_directories(s.dataFolder, ec);
  if (ec) {
    problem = "cannot create " + s.dataFolder.string() + ": " + ec.message();
    return -1;
  }
  int fds[2];
  // Close-on-exec keeps this pipe out of sessions started later; a stray copy of the writing end
  // would hold the pipe open after its own session had ended.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    problem = "cannot make a pipe for a session";
    return -1;
  }
  std::vector<std::string> args = {program.string(),  "--headless",
                                   "--autoplay",      std::to_string(o.levels),
                                   "--seed",          std::to_string(s.seed),
                                   "--data-dir",      s.dataFolder.string(),
                                   "--speed",         Decimal(o.speed),
                                   "--remote-config", s.variantFile.string(),
                                   "--record",        (s.dataFolder / "session.script").string()};
  // These pointers lead into the strings of `args`, which must not change until posix_spawn has
  // returned.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = (s.dataFolder / "session.log").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The duplicate on descriptor 1 does not carry the close-on-exec flag, so it survives into the
  // session.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group: a Ctrl-C reaches the lab, which then stops each session in turn.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  // The error comes back as the return value, not in errno. There is no PATH search, so `program`
  // must be a usable path.
  int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[1]);
  // The parent's writing end is closed by now, on success too; if it stayed open, reading would
  // never reach the end of the pipe.
  if (error != 0) {
    ::close(fds[0]);
    problem = "cannot start " + program.string() + ": " + std::to_string(error);
    return -1;
  }
  // From here the caller owns the reading end and must close it.
  output = fds[0];
  return pid;
}

class Progress {
 public:
  Progress(std::ostream& out, bool terminal, long total)
      : out_(out), terminal_(terminal), total_(total), start_(Clock::now()) {}

  void Show(long done, std::size_t running, bool force) {
    const auto now = Clock::now();
    const double wall = std::chrono::duration<double>(now - start_).count();
    const double interval = terminal_ ? 0.2 : 10.0;
    if (!force && std::chrono::duration<double>(now - shown_).count() < interval) return;
    shown_ = now;
    const double rate = wall > 0 ? static_cast<double>(done) / wall : 0;
    char text[160];
    std::snprintf(
        text, sizeof text, "simulate: %ld/%ld levels (%ld%%), %.1f levels/s, %s left, %zu running",
        done, total_, total_ > 0 ? done * 100 / total_ : 0, rate,
        rate > 0 ? Duration(static_cast<double>(total_ - done) / rate).c_str() : "?", running);
    // The carriage return goes back to the start of the line, and the escape sequence erases what
    // a longer earlier text left behind.
    if (terminal_)
      out_ << "\r" << text << "\x1b[K" << std::flush;
    else
      out_ << text << std::endl;
  }

  void End() {
    if (terminal_) out_ << std::endl;
  }

  double Wall() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

 private:
  std::ostream& out_;
  bool terminal_;
  long total_;
  Clock::time_point start_;
  Clock::time_point shown_{};
};

}  // namespace

std::vector<LabSession> PlanLabSessions(const LabOptions& options,
                                        const std::filesystem::path& playersFolder) {
  std::vector<LabSession> sessions;
  for (int player = 1; player <= options.players; ++player)
    for (const auto& file : options.variants) {
      LabSession s;
      s.variant = VariantName(file);
      s.variantFile = std::filesystem::absolute(file);
      s.player = player;
      s.seed = options.seed + static_cast<std::uint64_t>(player - 1);
      // Variant names must differ from each other, or two sessions would share one data folder.
      s.dataFolder = playersFolder / s.variant / std::to_string(player);
      sessions.push_back(std::move(s));
    }
  return sessions;
}

LabRunResult RunLabSessions(const std::vector<LabSession>& sessions, const LabOptions& options,
                            const std::filesystem::path& program, std::ostream& csv,
                            std::ostream& progressOut, bool progressOnTerminal) {
  LabRunResult result;
  // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
  const std::size_t jobs = options.jobs > 0
                               ? static_cast<std::size_t>(options.jobs)
                               : std::max<std::size_t>(1, std::thread::hardware_concurrency());
  Progress progress(progressOut, progressOnTerminal,
                    static_cast<long>(sessions.size()) * options.levels);
  engine::QuitSignalGuard signals;
  std::vector<Running> running;
  std::size_t next = 0;
  long done = 0;

  auto takeLines = [&](Running& r) {
    std::size_t start = 0;
    for (std::size_t end; (end = r.pending.find('\n', start)) != std::string::npos;
         start = end + 1) {
      auto row = RowFromAutoplayLine(r.pending.substr(start, end - start), r.session->variant,
                                     r.session->player);
      if (!row) continue;
      csv << LabCsvLine(*row) << "\n";
      result.rows.push_back(std::move(*row));
      ++r.levelsDone;
      ++done;
    }
    r.pending.erase(0, start);
    csv.flush();
  };

  while (next < sessions.size() || !running.empty()) {
    // Runs once. Later passes start nothing new but go on reading until the signalled sessions
    // have ended, so their last rows still count.
    if (!result.stopped && engine::QuitSignalGuard::Pending()) {
      result.stopped = true;
      for (Running& r : running) {
        r.stopped = true;
        ::kill(r.pid, SIGTERM);
      }
    }
    // A session that fails to start takes no slot; the next one is tried at once.
    while (!result.stopped && next < sessions.size() && running.size() < jobs) {
      const LabSession& s = sessions[next++];
      std::string problem;
      int output = -1;
      pid_t pid = Spawn(s, options, program, output, problem);
      if (pid < 0) {
        result.failures.push_back(s.variant + " player " + std::to_string(s.player) + ": " +
                                  problem);
        continue;
      }
      running.push_back(Running{&s, pid, output, {}, 0, false});
    }
    if (running.empty()) break;
    // Rebuilt on every pass in the order of `running`, so that fds[i] belongs to running[i]. The
    // 200 ms limit on the poll lets quit signals and progress be handled while sessions are
    // silent.
    std::vector<pollfd> fds;
    for (const Running& r : running) fds.push_back({r.output, POLLIN, 0});
    ::poll(fds.data(), fds.size(), 200);
    // Goes backwards because erasing entry i shifts only the entries after it, which have already
    // been handled.
    for (std::size_t i = running.size(); i-- > 0;) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Running& r = running[i];
      char buffer[65536];
      // One read per session and pass, so a talkative session cannot hold up the others; what is
      // left makes the next poll return at once.
      ssize_t n = ::read(r.output, buffer, sizeof buffer);
      if (n > 0) {
        r.pending.append(buffer, static_cast<std::size_t>(n));
        takeLines(r);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The session closed its output: it has ended.
      ::close(r.output);
      int status = 0;
      while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
      }
      const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!clean && !r.stopped) {
        std::string how = WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                            : "signal " + std::to_string(WTERMSIG(status));
        std::string why = LastLine(r.session->dataFolder / "session.log");
        result.failures.push_back(
            r.session->variant + " player " + std::to_string(r.session->player) + " (seed " +
            std::to_string(r.session->seed) + ") stopped after " + std::to_string(r.levelsDone) +
            " levels with " + how + (why.empty() ? std::string() : ": " + why));
      }
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
    progress.Show(done, running.size(), false);
  }
  // Forced past the interval so that the final count is shown.
  progress.Show(done, 0, true);
  progress.End();
  result.wallSeconds = progress.Wall();
  return result;
}

}  // namespace deckrunner
