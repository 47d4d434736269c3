// SPDX-License-Identifier: MIT
// lxstartup: starts the demonstration's start-up probe and the plain Qt program as child
// processes, alternately and many times, offscreen. For each run it takes the time from
// just before the child is started to the first painted frame the child reports, and
// the child's peak resident memory from wait4. Prints the medians, their ratios and
// whether they are within the goals (kTimeGoal, kMemoryGoal).
//   lxstartup [--runs=N] [--demo=PATH] [--plain=PATH]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The demonstration program against the plain one: start to first frame, peak resident memory.
constexpr double kTimeGoal = 1.10;
constexpr double kMemoryGoal = 1.05;

long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct TRun {
    bool Ok = false;
    double Ms = 0;  // start to first frame
    double PeakMb = 0;
};

TRun RunOnce(const std::string& path) {
    TRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = path;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    const long long start = Now();
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return run;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const size_t at = text.find("first-frame ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    const long long frame = std::atoll(text.c_str() + at + 12);
    run.Ok = true;
    run.Ms = static_cast<double>(frame - start) / 1e6;
    run.PeakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Beside(const char* self, const char* name) {
    std::string s = self;
    const size_t slash = s.rfind('/');
    return (slash == std::string::npos ? std::string(".") : s.substr(0, slash)) + "/" + name;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 21;
    std::string demo = Beside(argv[0], "lxbench_demo_start");
    std::string plain = Beside(argv[0], "lxbench_plain_start");
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--runs=", 0) == 0)
            runs = std::max(1, std::atoi(a.c_str() + 7));
        else if (a.rfind("--demo=", 0) == 0)
            demo = a.substr(7);
        else if (a.rfind("--plain=", 0) == 0)
            plain = a.substr(8);
        else {
            std::fprintf(stderr, "usage: %s [--runs=N] [--demo=PATH] [--plain=PATH]\n", argv[0]);
            return 2;
        }
    }
    // One unmeasured start of each first, so that both find their files in the cache.
    if (!RunOnce(demo).Ok || !RunOnce(plain).Ok) {
        std::fprintf(stderr, "a program did not report its first frame (%s, %s)\n", demo.c_str(), plain.c_str());
        return 1;
    }
    std::vector<double> demoMs, demoMb, plainMs, plainMb;
    for (int i = 0; i < runs; ++i) {
        for (int which = 0; which < 2; ++which) {
            // Alternating, and in turn first, so that drifts of the machine hit both.
            const bool isDemo = (which == 0) == (i % 2 == 0);
            const TRun r = RunOnce(isDemo ? demo : plain);
            if (!r.Ok) {
                std::fprintf(stderr, "run %d of %s failed\n", i, isDemo ? "the demo" : "the plain program");
                return 1;
            }
            (isDemo ? demoMs : plainMs).push_back(r.Ms);
            (isDemo ? demoMb : plainMb).push_back(r.PeakMb);
        }
    }
    const double dMs = Median(demoMs), pMs = Median(plainMs), dMb = Median(demoMb), pMb = Median(plainMb);
    std::printf("Start to first painted frame, offscreen, medians of %d runs each\n", runs);
    std::printf("%-34s %10s %11s\n", "", "time", "peak RSS");
    std::printf("%-34s %7.1f ms %8.2f MB\n", "demonstration program", dMs, dMb);
    std::printf("%-34s %7.1f ms %8.2f MB\n", "plain Qt program, same widgets", pMs, pMb);
    std::printf("%-34s %9.3fx %10.3fx\n", "ratio", dMs / pMs, dMb / pMb);
    std::printf("goal: time <= %.2fx %s, memory <= %.2fx %s\n", kTimeGoal, dMs / pMs <= kTimeGoal ? "met" : "MISSED",
                kMemoryGoal, dMb / pMb <= kMemoryGoal ? "met" : "MISSED");
    return 0;
}
