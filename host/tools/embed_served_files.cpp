// Build step: turns the front end's build output into the executable's served-file table.
#include "served_table_builder.hpp"

#include <cstdio>
#include <exception>

// Loads the build folder, turns it into one table and writes that out as sources, reaching the
// write step only when both earlier steps succeed.
int main(int argc, char** argv) {
    // The count includes the program name, so 4 means three arguments.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <build-folder> <out-folder> <stem>\n", argv[0]);
        return 2;
    }
    try {
        const auto files = qm::read_folder(argv[1]);
        // An empty folder counts as a failure: the handler below prints this message and exits
        // with 1.
        if (files.empty()) throw std::runtime_error(std::string("no files in ") + argv[1]);
        const auto table = qm::build_table(files);
        qm::write_table_sources(table, argv[2], argv[3]);
        std::printf("served-file table: %zu files, %zu script hashes, %zu bytes compressed\n", table.entries.size(),
                    table.script_hashes.size(), table.blob.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "embed_served_files: %s\n", e.what());
        return 1;
    }
    return 0;
}
