/*
 * Finds files by key in a read-only table and unpacks their Brotli bodies on each lookup; nothing
 * unpacked is kept. A key's hash picks one slot, and the path stored there decides whether the key
 * is really present. The script hashes for a page are gathered from the same table through a
 * second index.
 */
#include "served_file_table.hpp"

#include <brotli/decode.h>

#include <memory>

namespace qm {

std::optional<std::vector<uint8_t>> brotli_decompress(std::span<const uint8_t> compressed) {
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
    if (!state) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(compressed.size());
    size_t avail_in = compressed.size();
    const uint8_t* next_in = compressed.data();
    while (true) {
        // The decoder keeps its output in its own window; each piece is copied once, into the result.
        size_t avail_out = 0;
        const BrotliDecoderResult result =
            BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in, &avail_out, nullptr, nullptr);
        // Drained before the result is judged, because the last output can come together with
        // success.
        while (BrotliDecoderHasMoreOutput(state.get())) {
            size_t size = 0;
            // A size of 0 asks for all that is ready and is set to the piece's length. The piece
            // belongs to the decoder, so it is copied before the next call.
            const uint8_t* piece = BrotliDecoderTakeOutput(state.get(), &size);
            out.insert(out.end(), piece, piece + size);
        }
        if (result == BROTLI_DECODER_RESULT_SUCCESS) return avail_in == 0 ? std::optional(std::move(out)) : std::nullopt;
        if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;  // an error, or the input ended early
    }
}

bool ServedFileTable::contains(std::string_view key) const {
    if (entries.empty()) return false;
    // An absent key is also given a slot, one that holds some other file, hence the comparison.
    return entries[index.slot_of(key)].path == key;
}

std::optional<std::vector<uint8_t>> ServedFileTable::lookup(std::string_view key) const {
    if (entries.empty()) return std::nullopt;
    const ServedEntry& entry = entries[index.slot_of(key)];
    if (entry.path != key) return std::nullopt;
    // Added in 64 bits: offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32 bits and pass
    // the check.
    if (uint64_t{entry.offset} + entry.length > blob.size()) return std::nullopt;
    return brotli_decompress(blob.subspan(entry.offset, entry.length));
}

std::vector<std::string_view> ServedFileTable::csp_hashes(std::string_view page_key) const {
    std::vector<std::string_view> out(script_hashes.begin(), script_hashes.end());
    if (!pages.empty()) {
        const PageHashes& page = pages[page_index.slot_of(page_key)];
        // An unknown page gets just the shared script hashes. The views returned point into the
        // table's data, which must outlive them.
        if (page.page == page_key) out.insert(out.end(), page.hashes.begin(), page.hashes.end());
    }
    return out;
}

}  // namespace qm
