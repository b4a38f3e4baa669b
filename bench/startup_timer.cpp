// Times whole processes, round by round, and writes their medians as JSON.
//   startup_timer RUNS OUT.json LABEL=COMMAND [LABEL=COMMAND ...]
// COMMAND is split at spaces. The first command is the baseline: every other one's ratio is
// taken round by round against it, so that a machine whose speed drifts still compares
// runs made moments apart; each round's wall times are written too, so that any two commands
// can be compared round by round. One round runs each command once, starting at a different
// one each round; a first round is not counted. Peak memory is the process's maximum resident
// set as the kernel accounts it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

struct Command {
    std::string label;
    std::vector<std::string> words;
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    std::vector<double> peakKiB;
    std::vector<double> ratio;
};

struct Run {
    double wallMs;
    double cpuMs;
    double peakKiB;
};

double milliseconds(const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

Run runOnce(const Command &command) {
    std::vector<char *> argv;
    for (const std::string &word : command.words)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    clock_gettime(CLOCK_MONOTONIC, &end);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", command.label.c_str(), status);
        std::exit(1);
    }
    return {(end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6,
            milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss)};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void writeFigure(FILE *out, const char *name, const std::vector<double> &values, bool last) {
    std::fprintf(out, "      \"%s\": {\"median\": %.4f, \"min\": %.4f, \"max\": %.4f}%s\n", name,
                 median(values), *std::min_element(values.begin(), values.end()),
                 *std::max_element(values.begin(), values.end()), last ? "" : ",");
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_timer RUNS OUT.json LABEL=COMMAND...\n");
        return 2;
    }
    const int runs = std::max(std::atoi(argv[1]), 1);
    std::vector<Command> commands;
    for (int i = 3; i < argc; ++i) {
        const std::string text = argv[i];
        const size_t equals = text.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "not LABEL=COMMAND: %s\n", argv[i]);
            return 2;
        }
        Command command;
        command.label = text.substr(0, equals);
        size_t start = equals + 1;
        while (start < text.size()) {
            const size_t space = std::min(text.find(' ', start), text.size());
            if (space > start)
                command.words.push_back(text.substr(start, space - start));
            start = space + 1;
        }
        commands.push_back(command);
    }

    for (int round = -1; round < runs; ++round) {
        std::vector<Run> results(commands.size());
        for (size_t k = 0; k < commands.size(); ++k) {
            const size_t i = (k + static_cast<size_t>(round + 1)) % commands.size();
            results[i] = runOnce(commands[i]);
        }
        if (round < 0)
            continue;
        for (size_t i = 0; i < commands.size(); ++i) {
            commands[i].wallMs.push_back(results[i].wallMs);
            commands[i].cpuMs.push_back(results[i].cpuMs);
            commands[i].peakKiB.push_back(results[i].peakKiB);
            commands[i].ratio.push_back(results[i].wallMs / results[0].wallMs);
        }
    }

    FILE *out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::fprintf(out, "{\n  \"platform\": \"%s\",\n  \"runs\": %d,\n  \"commands\": [\n",
                 platform ? platform : "", runs);
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command &c = commands[i];
        std::fprintf(out, "    {\n      \"label\": \"%s\",\n", c.label.c_str());
        writeFigure(out, "wall_ms", c.wallMs, false);
        writeFigure(out, "cpu_ms", c.cpuMs, false);
        writeFigure(out, "peak_kib", c.peakKiB, false);
        writeFigure(out, "wall_ratio", c.ratio, false);
        std::fprintf(out, "      \"wall_ms_rounds\": [");
        for (size_t r = 0; r < c.wallMs.size(); ++r)
            std::fprintf(out, "%s%.4f", r ? ", " : "", c.wallMs[r]);
        std::fprintf(out, "]\n");
        std::fprintf(out, "    }%s\n", i + 1 < commands.size() ? "," : "");
    }
    std::fprintf(out, "  ]\n}\n");
    std::fclose(out);
    return 0;
}
