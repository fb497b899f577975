/*
 * Runs one program in a forked child with prepared standard streams and gathers how it ended.
 * Input and captured output live in anonymous memory files, so neither side can block on a full
 * pipe and the output is read back once the child has been reaped. Everything that allocates is
 * prepared before the fork; the parent then polls until the child ends or the deadline passes.
 * Setup errors in the parent throw, while those detected in the child end it with status 127.
 */
#include "tests/harness/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace harness {
namespace {

// Reads `errno`, so call it straight after the failing call, before anything can overwrite it.
[[noreturn]] void fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// An anonymous file in memory.
int memory_file(const char* name) {
  const int fd = ::memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) fail("memfd_create");
  return fd;
}

// Loops because one write may take only part of the text; a return of 0 counts as failure, so the
// loop cannot spin.
void write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("write");
    done += static_cast<size_t>(n);
  }
}

// `*size` gets the full file size even when the text is cut: 5000 bytes with a limit of 100 give
// 100 characters and a size of 5000. `pread` takes explicit offsets, as the child's writes have
// moved the shared one.
std::string read_from_start(int fd, size_t limit, size_t* size) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail("fstat");
  *size = static_cast<size_t>(st.st_size);
  std::string text(std::min(*size, limit), '\0');
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("pread");
    done += static_cast<size_t>(n);
  }
  return text;
}

// Descriptors the child gets as 0, 1 and 2; -1 leaves the slot closed.
struct ChildStreams {
  int in = -1;
  int out = -1;
  int err = -1;
};

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void exec_child(const std::string& program, const std::vector<char*>& argv,
                             const ChildStreams& streams, size_t address_space_limit) {
  ::signal(SIGPIPE, SIG_DFL);
  if (address_space_limit > 0) {
    const rlimit limit{address_space_limit, address_space_limit};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
  }
  const int wanted[3] = {streams.in, streams.out, streams.err};
  // Move the sources above 2 first, so that placing one never overwrites another.
  int moved[3];
  // `F_DUPFD_CLOEXEC` takes the lowest free descriptor from 10 up. These copies vanish at exec,
  // while those made by `dup2` lack the flag and stay open.
  for (int slot = 0; slot < 3; ++slot)
    moved[slot] = wanted[slot] < 0 ? -1 : ::fcntl(wanted[slot], F_DUPFD_CLOEXEC, 10);
  for (int slot = 0; slot < 3; ++slot) {
    if (moved[slot] < 0) {
      ::close(slot);
    } else if (::dup2(moved[slot], slot) < 0) {
      ::_exit(127);
    }
  }
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

RunResult run(const std::string& program, const RunOptions& options) {
  ChildStreams streams;
  std::vector<int> to_close;

  if (options.input_mode == Input::text) {
    streams.in = memory_file("stdin");
    write_all(streams.in, options.input);
    // The child shares this file offset; without the rewind it would start at the end and read
    // nothing.
    if (::lseek(streams.in, 0, SEEK_SET) != 0) fail("lseek");
  } else if (options.input_mode == Input::folder) {
    streams.in = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (streams.in < 0) fail("open /");
  }
  if (streams.in >= 0) to_close.push_back(streams.in);

  // Stays -1 unless output is captured; `out` is then left empty and `out_size` 0.
  int captured_out = -1;
  switch (options.output_mode) {
    case Output::capture:
      streams.out = captured_out = memory_file("stdout");
      break;
    case Output::full_device:
      streams.out = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
      if (streams.out < 0) fail("open /dev/full");
      break;
    case Output::broken_pipe: {
      int ends[2];
      if (::pipe2(ends, O_CLOEXEC) != 0) fail("pipe2");
      ::close(ends[0]);
      streams.out = ends[1];
      break;
    }
    case Output::closed:
      break;
  }
  if (streams.out >= 0) to_close.push_back(streams.out);

  int captured_err = -1;
  if (options.error_mode == Output::full_device) {
    streams.err = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (streams.err < 0) fail("open /dev/full");
  } else {
    streams.err = captured_err = memory_file("stderr");
  }
  to_close.push_back(streams.err);

  // The list must be complete before pointers are taken from it, since growth could move the
  // strings. The program path serves as argument 0.
  std::vector<std::string> args{program};
  args.insert(args.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child < 0) fail("fork");
  if (child == 0) exec_child(program, argv, streams, options.address_space_limit);

  RunResult result;
  const auto deadline = std::chrono::steady_clock::now() + options.time_limit;
  int status = 0;
  rusage usage{};
  // Doubles after each poll: 200, 400, 800 and so on to 12800, then 20000 microseconds. Short runs
  // are noticed quickly and long ones cost little polling.
  auto pause = std::chrono::microseconds(200);
  while (true) {
    const pid_t done = ::wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (done < 0 && errno != EINTR) fail("waitpid");
    // Checked only after the wait, so a child that has already ended is never reported as timed
    // out.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      result.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
  // After a timeout the status holds our own SIGKILL, so `exit_status` stays -1 and `signal` 0.
  if (!result.timed_out) {
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.peak_memory_kib = usage.ru_maxrss;
  }

  if (captured_out >= 0) result.out = read_from_start(captured_out, options.output_limit, &result.out_size);
  size_t err_size = 0;
  if (captured_err >= 0) result.err = read_from_start(captured_err, static_cast<size_t>(-1), &err_size);
  for (const int fd : to_close) ::close(fd);
  return result;
}

RunResult run_with_input(const std::string& program, const std::string& input) {
  RunOptions options;
  options.input = input;
  return run(program, options);
}

std::string describe(const RunResult& result) {
  std::string text;
  // Tested first, because a timed-out result has signal 0 and would otherwise read as "exit status
  // -1".
  if (result.timed_out) {
    text = "timed out";
  } else if (result.signal != 0) {
    text = "killed by signal " + std::to_string(result.signal) + " (" + strsignal(result.signal) + ")";
  } else {
    text = "exit status " + std::to_string(result.exit_status);
  }
  text += "\n--- stdout (" + std::to_string(result.out_size) + " bytes) ---\n" + result.out.substr(0, 2000);
  text += "\n--- stderr ---\n" + result.err.substr(0, 4000);
  return text;
}

}  // namespace harness
