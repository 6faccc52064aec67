#include "served_file_table.hpp"

#include <brotli/decode.h>

#include <memory>

namespace qm {

std::optional<std::vector<uint8_t>> brotli_decompress(std::span<const uint8_t> compressed) {
    constexpr size_t kChunk = 4096;
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
    if (!state) return std::nullopt;

    std::vector<uint8_t> out;
    out.reserve(compressed.size());
    uint8_t buffer[kChunk];
    size_t consumed = 0;
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT;
    while (true) {
        const size_t chunk = std::min(kChunk, compressed.size() - consumed);
        size_t avail_in = chunk;
        const uint8_t* next_in = compressed.data() + consumed;
        do {
            size_t avail_out = kChunk;
            uint8_t* next_out = buffer;
            result = BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in, &avail_out, &next_out, nullptr);
            out.insert(out.end(), buffer, next_out);
        } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
        consumed += chunk - avail_in;
        if (result == BROTLI_DECODER_RESULT_SUCCESS) return consumed == compressed.size() ? std::optional(std::move(out)) : std::nullopt;
        if (result == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
        if (consumed == compressed.size()) return std::nullopt;  // stream ended early
    }
}

bool ServedFileTable::contains(std::string_view key) const {
    if (entries.empty()) return false;
    return entries[index.slot_of(key)].path == key;
}

std::optional<std::vector<uint8_t>> ServedFileTable::lookup(std::string_view key) const {
    if (entries.empty()) return std::nullopt;
    const ServedEntry& entry = entries[index.slot_of(key)];
    if (entry.path != key) return std::nullopt;
    if (uint64_t{entry.offset} + entry.length > blob.size()) return std::nullopt;
    return brotli_decompress(blob.subspan(entry.offset, entry.length));
}

std::vector<std::string_view> ServedFileTable::csp_hashes(std::string_view page_key) const {
    std::vector<std::string_view> out(script_hashes.begin(), script_hashes.end());
    if (!pages.empty()) {
        const PageHashes& page = pages[page_index.slot_of(page_key)];
        if (page.page == page_key) out.insert(out.end(), page.hashes.begin(), page.hashes.end());
    }
    return out;
}

}  // namespace qm
