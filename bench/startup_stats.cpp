// Start-up time of the headless game: from nothing to the end of its first frame (content read,
// the scene built, the first frame run), as `rollway --headless` does it. Each start runs in a
// fresh child process, so caches of one start never help the next; prints every start and the
// median.
//   bench_startup_stats [starts]     (default 9)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchGame.h"

namespace {

// In the child: the milliseconds from nothing to the end of the first frame.
double OneStart() {
  const auto start = std::chrono::steady_clock::now();
  Bench::Game game(-1, 1);
  game.scene.Frame(1.0 / 60.0);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::atoi(argv[1]) : 9;
  if (starts < 1) {
    std::fprintf(stderr, "usage: bench_startup_stats [starts]\n");
    return 2;
  }
  std::vector<double> times;
  for (int i = 0; i < starts; ++i) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
      close(pipeFds[0]);
      const double ms = OneStart();
      if (write(pipeFds[1], &ms, sizeof ms) != sizeof ms) _exit(1);
      _exit(0);
    }
    close(pipeFds[1]);
    double ms = 0.0;
    const bool got = read(pipeFds[0], &ms, sizeof ms) == sizeof ms;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got) return 1;
    times.push_back(ms);
    std::printf("start %d: %.1f ms to the first frame\n", i + 1, ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("median %.1f ms to the first headless frame over %d starts\n",
              times[times.size() / 2], starts);
  return 0;
}
