// Served-file lookup (hash, slot, compare, decompress) against libbrotli's one-shot decoder on the
// same compressed bytes, for every served file over 64 KB. The two sides alternate round by round
// so that machine noise falls on both; the ratio is the lookup's throughput over the one-shot's,
// the median of the rounds' ratios, so that a burst of other work in one round does not decide it.
#include "served_file_table.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kMinBytes = 64 * 1024;
constexpr int kRounds = 41;
constexpr double kMinSecondsPerTurn = 0.02;

[[noreturn]] void fail(std::string_view what, std::string_view key) {
    std::fprintf(stderr, "%.*s failed for %.*s\n", int(what.size()), what.data(), int(key.size()), key.data());
    std::exit(1);
}

// Repetitions of `work` that fill one turn, so tiny files are not timed by the clock's grain.
template <typename Work>
int repetitions_for(Work work) {
    int reps = 1;
    while (true) {
        const auto start = Clock::now();
        for (int i = 0; i < reps; ++i) work();
        if (std::chrono::duration<double>(Clock::now() - start).count() >= kMinSecondsPerTurn) return reps;
        reps *= 2;
    }
}

template <typename Work>
double seconds_for(int reps, Work work) {
    const auto start = Clock::now();
    for (int i = 0; i < reps; ++i) work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    const qm::ServedFileTable& table = qm::embedded_served_files();
    double worst = 1e9;
    for (const qm::ServedEntry& entry : table.entries) {
        const auto first = table.lookup(entry.path);
        if (!first) fail("lookup", entry.path);
        const size_t size = first->size();
        if (size <= kMinBytes) continue;
        const uint8_t* compressed = table.blob.data() + entry.offset;

        auto ours = [&] {
            if (table.lookup(entry.path)->size() != size) fail("lookup", entry.path);
        };
        auto one_shot = [&] {
            std::vector<uint8_t> out(size);
            size_t out_size = size;
            if (BrotliDecoderDecompress(entry.length, compressed, &out_size, out.data()) != BROTLI_DECODER_RESULT_SUCCESS ||
                out_size != size)
                fail("one-shot decode", entry.path);
        };
        const int reps = repetitions_for(one_shot);
        double ours_seconds = 0, one_shot_seconds = 0;
        std::vector<double> ratios;
        for (int round = 0; round < kRounds; ++round) {
            double a = 0, b = 0;
            if (round % 2 == 0) {
                a = seconds_for(reps, ours);
                b = seconds_for(reps, one_shot);
            } else {
                b = seconds_for(reps, one_shot);
                a = seconds_for(reps, ours);
            }
            ours_seconds += a;
            one_shot_seconds += b;
            ratios.push_back(b / a);
        }
        std::nth_element(ratios.begin(), ratios.begin() + kRounds / 2, ratios.end());
        const double ratio = ratios[kRounds / 2];
        const double mib = double(size) * reps * kRounds / (1024 * 1024);
        worst = std::min(worst, ratio);
        std::printf("%-64.*s %8.1f KiB  lookup %7.1f MiB/s  one-shot %7.1f MiB/s  ratio %.2f\n", int(entry.path.size()),
                    entry.path.data(), double(size) / 1024, mib / ours_seconds, mib / one_shot_seconds, ratio);
    }
    std::printf("lowest ratio (goal >= 0.90): %.2f\n", worst);
    return 0;
}
