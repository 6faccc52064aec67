// Served-file lookup + decompression throughput, next to the `brotli -d` command on the same bytes.
#include "served_file_table.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 5;

// Seconds for kRounds lookups of every key; adds the decompressed size of one round to `bytes`.
double time_lookups(const qm::ServedFileTable& table, const std::vector<std::string_view>& keys, size_t& bytes) {
    const auto start = Clock::now();
    for (int round = 0; round < kRounds; ++round)
        for (auto key : keys) {
            const auto body = table.lookup(key);
            if (!body) {
                std::fprintf(stderr, "lookup failed: %.*s\n", int(key.size()), key.data());
                std::exit(1);
            }
            if (round == 0) bytes += body->size();
        }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds for kRounds runs of `brotli -d` over the same compressed bodies, one process per file.
double time_cli(const qm::ServedFileTable& table, const std::vector<size_t>& slots) {
    const fs::path dir = fs::temp_directory_path() / ("qm-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string script;
    for (size_t slot : slots) {
        const auto& e = table.entries[slot];
        const fs::path file = dir / (std::to_string(slot) + ".br");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(table.blob.data() + e.offset), e.length);
        script += "brotli -d -c " + file.string() + " >/dev/null || exit 1\n";
    }
    const fs::path runner = dir / "run.sh";
    std::ofstream(runner) << script;
    const std::string command = "sh " + runner.string();
    const auto start = Clock::now();
    for (int round = 0; round < kRounds; ++round)
        if (std::system(command.c_str()) != 0) std::exit(1);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    fs::remove_all(dir);
    return seconds;
}

void report(const char* label, size_t bytes, double ours, double cli) {
    const double mib = double(bytes) / (1024 * 1024);
    std::printf("%s: %.2f MiB; lookup + decompress %.1f MiB/s; brotli -d %.1f MiB/s; ratio %.2f\n", label, mib,
                mib * kRounds / ours, mib * kRounds / cli, cli / ours);
}

}  // namespace

int main() {
    const qm::ServedFileTable& table = qm::embedded_served_files();
    std::vector<std::string_view> keys;
    std::vector<size_t> slots;
    for (size_t i = 0; i < table.entries.size(); ++i) {
        keys.push_back(table.entries[i].path);
        slots.push_back(i);
    }
    size_t all_bytes = 0;
    const double all = time_lookups(table, keys, all_bytes);
    report("all served files", all_bytes, all, time_cli(table, slots));

    // The largest body alone, where process start-up does not dominate the command's time.
    const size_t largest = *std::max_element(slots.begin(), slots.end(), [&](size_t a, size_t b) {
        return table.entries[a].length < table.entries[b].length;
    });
    size_t one_bytes = 0;
    const double one = time_lookups(table, {table.entries[largest].path}, one_bytes);
    const std::string label = "largest (" + std::string(table.entries[largest].path) + ")";
    report(label.c_str(), one_bytes, one, time_cli(table, {largest}));
    return 0;
}
