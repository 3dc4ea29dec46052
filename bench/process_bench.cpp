// Whole processes, start-up included: the command line against its
// yardsticks (the C loop of the simple mode, JavaScript's eval for the
// advanced mode) as the median ratio of paired runs, the peak memory of a
// child writing a million questions as text, and how time and memory grow
// from a thousand questions to a million; a million questions as PDF against
// the same as text; a million questions as TXT and as RTF files against the
// PDF of the same sheet, time and peak memory of each; the start of the text path against an empty program
// linked to QtCore, and the window's start to its first paint against a bare
// widget's.
//
// NUMERELLE_BENCH_PROGRAM replaces the program measured; with
// NUMERELLE_BENCH_BASELINE every measure is also taken of that second program
// in the same run, so that two builds compare on equal terms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct RunResult
{
    bool ok = false;
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs argv with its standard output sent to outputPath, and measures the
// wall time and the child's own peak resident set.
RunResult Run(const std::vector<std::string> &argv, const char *outputPath = "/dev/null")
{
    std::vector<char *> raw;
    for (const std::string &a : argv)
        raw.push_back(const_cast<char *>(a.c_str()));
    raw.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return result;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<std::string> Split(const std::string &arguments)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : arguments) {
        if (c == ' ') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

const std::string kSimpleAtThresholds =
    "--simple 1=45,2=45,3=120,4=120,5=615,6=36,7=36,8=525,9=726,10=5130,11=2628,12=1953,13=45,14=162,15=2506,16=5000 "
    "--seed 7";
const std::string kAdvanced20k = "--advanced 20000 --operators 10 --pairs 2 --max 100 --allow-negative --seed 7";

// n questions spread over all 16 simple types.
std::string SimpleMixed(long n)
{
    std::string list;
    for (int type = 1; type <= 16; ++type) {
        const long count = n / 16 + (type <= n % 16 ? 1 : 0);
        list += (type > 1 ? "," : "") + std::to_string(type) + "=" + std::to_string(count);
    }
    return "--simple " + list + " --seed 7";
}

std::string AdvancedDefaults(long n)
{
    return "--advanced " + std::to_string(n) + " --seed 7";
}

std::vector<std::string> With(const std::string &program, const std::string &arguments)
{
    std::vector<std::string> argv = Split(program);
    for (std::string &word : Split(arguments))
        argv.push_back(std::move(word));
    return argv;
}

// Paired runs of two commands in alternating order; the counter "ratio" is
// the median of the pairs' ratios, "peak_MB" the first command's median peak.
void PairedRatio(benchmark::State &state, const std::vector<std::string> &programRun,
                 const std::vector<std::string> &yardstickRun)
{
    std::vector<double> ratios, programTimes, yardstickTimes, peaks, yardstickPeaks;
    bool programFirst = true;
    for (auto _ : state) {
        RunResult p, y;
        if (programFirst) {
            p = Run(programRun);
            y = Run(yardstickRun);
        } else {
            y = Run(yardstickRun);
            p = Run(programRun);
        }
        programFirst = !programFirst;
        if (!p.ok || !y.ok) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(p.seconds);
        ratios.push_back(p.seconds / y.seconds);
        programTimes.push_back(p.seconds);
        yardstickTimes.push_back(y.seconds);
        peaks.push_back(double(p.peakKilobytes) * 1024);
        yardstickPeaks.push_back(double(y.peakKilobytes) * 1024);
    }
    state.counters["ratio"] = Median(ratios);
    state.counters["program_ms"] = Median(programTimes) * 1e3;
    state.counters["yardstick_ms"] = Median(yardstickTimes) * 1e3;
    state.counters["peak_MB"] = Median(peaks) / 1e6;
    state.counters["yardstick_peak_MB"] = Median(yardstickPeaks) / 1e6;
}

// The program against a yardstick given the same arguments; both must print
// the same.
void RatioAgainst(benchmark::State &state, const std::string &program, const std::string &yardstick,
                  const std::string &arguments)
{
    const std::string ours = "/tmp/numerelle-bench-ours." + std::to_string(getpid());
    const std::string theirs = "/tmp/numerelle-bench-theirs." + std::to_string(getpid());
    const RunResult a = Run(With(program, arguments), ours.c_str());
    const RunResult b = Run(With(yardstick, arguments), theirs.c_str());
    const bool same = a.ok && b.ok && ReadAll(ours) == ReadAll(theirs);
    std::remove(ours.c_str());
    std::remove(theirs.c_str());
    if (!same) {
        state.SkipWithError("the program and its yardstick do not print the same lines");
        return;
    }
    PairedRatio(state, With(program, arguments), With(yardstick, arguments));
}

// Time and peak memory of one command, the medians of the iterations.
void Cost(benchmark::State &state, const std::string &program, const std::string &arguments, long questions)
{
    std::vector<double> times, peaks;
    for (auto _ : state) {
        const RunResult r = Run(With(program, arguments));
        if (!r.ok) {
            state.SkipWithError("the run failed");
            return;
        }
        state.SetIterationTime(r.seconds);
        times.push_back(r.seconds);
        peaks.push_back(double(r.peakKilobytes) * 1024);
    }
    const double peak = Median(peaks);
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["bytes_per_question"] = peak / double(questions);
    state.counters["us_per_question"] = Median(times) * 1e6 / double(questions);
}

void Register(const std::string &label, const std::string &program)
{
    const std::string yardstick = NUMERELLE_SIMPLE_YARDSTICK;
    const std::string node = "node " NUMERELLE_ADVANCED_YARDSTICK;

    benchmark::RegisterBenchmark(("SimpleAgainstCLoop/" + label).c_str(), [=](benchmark::State &s) {
        RatioAgainst(s, program, yardstick, kSimpleAtThresholds);
    })->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(("AdvancedAgainstV8/" + label).c_str(), [=](benchmark::State &s) {
        RatioAgainst(s, program, node, kAdvanced20k);
    })->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

    // The PDF of a million questions against listing them; peak_MB is the PDF run's.
    const std::string pdf = "/tmp/numerelle-bench-sheet." + std::to_string(getpid()) + ".pdf";
    benchmark::RegisterBenchmark(("PdfAgainstText/" + label + "/1000000").c_str(), [=](benchmark::State &s) {
        PairedRatio(s, With(program, AdvancedDefaults(1000000) + " -o " + pdf),
                    With(program, AdvancedDefaults(1000000)));
        std::remove(pdf.c_str());
    })->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

    // A million questions written as TXT and as RTF against the PDF of the
    // same sheet; peak_MB is the TXT's or RTF's, yardstick_peak_MB the PDF's.
    const std::pair<const char *, std::string> sheets[] = {
        {"advanced", AdvancedDefaults(1000000)},
        {"simple", "--simple 10=400000,11=300000,16=300000 --allow-repeats --seed 7"},
    };
    for (const char *extension : {"txt", "rtf"}) {
        for (const auto &[sheet, arguments] : sheets) {
            const std::string base = "/tmp/numerelle-bench-sheet." + std::to_string(getpid()) + "." + sheet;
            const std::string file = base + "." + extension;
            const std::string against = base + ".pdf";
            benchmark::RegisterBenchmark(
                (std::string(extension) + "AgainstPdf/" + label + "/" + sheet + "/1000000").c_str(),
                [=](benchmark::State &s) {
                    PairedRatio(s, With(program, arguments + " -o " + file), With(program, arguments + " -o " + against));
                    std::remove(file.c_str());
                    std::remove(against.c_str());
                })
                ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }

    benchmark::RegisterBenchmark(("StartAgainstEmptyQtCore/" + label).c_str(), [=](benchmark::State &s) {
        PairedRatio(s, With(program, "--simple 1=1"), {NUMERELLE_EMPTY_QTCORE});
    })->Iterations(41)->UseManualTime()->Unit(benchmark::kMillisecond);

    for (const long n : {1000L, 10000L, 100000L, 1000000L}) {
        benchmark::RegisterBenchmark(("SimpleMixed/" + label + "/" + std::to_string(n)).c_str(),
                                     [=](benchmark::State &s) { Cost(s, program, SimpleMixed(n), n); })
            ->Iterations(n == 1000000 ? 3 : 5)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("AdvancedDefaults/" + label + "/" + std::to_string(n)).c_str(),
                                     [=](benchmark::State &s) { Cost(s, program, AdvancedDefaults(n), n); })
            ->Iterations(n == 1000000 ? 3 : 5)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const char *program = std::getenv("NUMERELLE_BENCH_PROGRAM");
    const char *baseline = std::getenv("NUMERELLE_BENCH_BASELINE");
    if (baseline && *baseline)
        Register("baseline", baseline);
    Register("program", program && *program ? program : NUMERELLE_PROGRAM);
    // The window opened by a bench program as the program opens it;
    // NUMERELLE_BENCH_WINDOW_BASELINE names another build's.
    auto windowStart = [](const std::string &label, const std::string &starter) {
        benchmark::RegisterBenchmark(("WindowFirstPaintAgainstBareWidget/" + label).c_str(),
                                     [=](benchmark::State &s) {
                                         PairedRatio(s, {starter, "window"}, {starter, "bare"});
                                     })
            ->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    const char *windowBaseline = std::getenv("NUMERELLE_BENCH_WINDOW_BASELINE");
    if (windowBaseline && *windowBaseline)
        windowStart("baseline", windowBaseline);
    windowStart("program", NUMERELLE_WINDOW_START);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
