// The output stage of the generators on the largest file that `deep_positions`
// writes (K = 0, every N: about 5.7 million groups, 318 MB): the shuffle and the
// test file written to /dev/null, each beside its plain form. Then the program
// itself, run whole to /dev/null and through a pipe, the figures to set beside
// the build before.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/output_buffer.h"
#include "endgame/deep_selection.h"
#include "endgame/shuffle.h"
#include "endgame/state_index.h"
#include "endgame/test_file.h"

extern char** environ;

namespace {

// Every selectable index: a list as long as the largest chosen one, and as spread.
const std::vector<uint64_t>& selectable() {
  static const std::vector<uint64_t> list = [] {
    std::vector<uint64_t> out;
    for (uint64_t h = 0; h < endgame::index_count; ++h)
      if (endgame::is_selectable(h)) out.push_back(h);
    return out;
  }();
  return list;
}

// Each run shuffles the list that the one before left: the same work.
void BM_Shuffle(benchmark::State& state) {
  std::vector<uint64_t> list = selectable();
  for (auto _ : state) {
    endgame::shuffle(list);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(selectable().size()));
}
BENCHMARK(BM_Shuffle)->Unit(benchmark::kMillisecond);

// The shuffle as stated, one draw a swap, as it was before it drew ahead.
void BM_ShufflePlain(benchmark::State& state) {
  std::vector<uint64_t> list = selectable();
  for (auto _ : state) {
    endgame::ShuffleRng rng;
    for (uint64_t j = 2; j <= list.size(); ++j) std::swap(list[j - 1], list[rng.next() % j]);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(selectable().size()));
}
BENCHMARK(BM_ShufflePlain)->Unit(benchmark::kMillisecond);

using FileWriter = void (*)(output_buffer::OutputBuffer&, const std::vector<uint64_t>&);

void write_file_to_dev_null(benchmark::State& state, FileWriter write) {
  const std::vector<uint64_t>& list = selectable();
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (auto _ : state) {
    output_buffer::OutputBuffer out(endgame::output_capacity, fd);
    write(out, list);
  }
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(56 * list.size()));
}

void BM_WriteTestFile(benchmark::State& state) { write_file_to_dev_null(state, endgame::write_test_file); }
BENCHMARK(BM_WriteTestFile)->Unit(benchmark::kMillisecond);

// The plain form: `write_rotations` of each index, one piece a line.
void write_plain_file(output_buffer::OutputBuffer& out, const std::vector<uint64_t>& chosen) {
  for (const uint64_t h : chosen) endgame::write_rotations(out, h);
}

void BM_WriteRotationsPlain(benchmark::State& state) { write_file_to_dev_null(state, write_plain_file); }
BENCHMARK(BM_WriteRotationsPlain)->Unit(benchmark::kMillisecond);

// The whole program on K = 0 and the largest N; standard output is /dev/null or
// a pipe that this process drains.
void run_whole(bool through_pipe) {
  int pipe_ends[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (through_pipe) {
    if (::pipe(pipe_ends) != 0) std::abort();
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::string program = PROGRAM_PATH_DEEP_POSITIONS;
  std::string k = "0", n = "18446744073709551615";
  char* argv[] = {program.data(), k.data(), n.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  if (through_pipe) {
    ::close(pipe_ends[1]);
    static char block[1 << 16];
    while (::read(pipe_ends[0], block, sizeof block) > 0) {
    }
    ::close(pipe_ends[0]);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

void BM_WholeProgramToDevNull(benchmark::State& state) {
  for (auto _ : state) run_whole(false);
}
BENCHMARK(BM_WholeProgramToDevNull)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_WholeProgramThroughPipe(benchmark::State& state) {
  for (auto _ : state) run_whole(true);
}
BENCHMARK(BM_WholeProgramThroughPipe)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
