#include "served_table_builder.hpp"

#include <brotli/encode.h>
#include <glib.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace qm {
namespace fs = std::filesystem;

PerfectHash build_perfect_hash(const std::vector<std::string>& keys) {
    const uint32_t n = static_cast<uint32_t>(keys.size());
    PerfectHash out;
    if (n == 0) return out;
    const uint32_t bucket_count = std::max<uint32_t>(1, (n + 3) / 4);
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        std::vector<KeyHash> hashes;
        hashes.reserve(n);
        for (const auto& key : keys) hashes.push_back(hash_key(key, seed));
        std::vector<std::vector<uint32_t>> buckets(bucket_count);
        for (uint32_t i = 0; i < n; ++i) buckets[hashes[i].bucket_key % bucket_count].push_back(i);
        std::vector<uint32_t> order(bucket_count);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](uint32_t a, uint32_t b) { return buckets[a].size() > buckets[b].size(); });

        std::vector<Displacement> disps(bucket_count, {0, 0});
        std::vector<int64_t> slot_owner(n, -1);
        bool ok = true;
        std::vector<uint32_t> tried;
        for (uint32_t b : order) {
            const auto& members = buckets[b];
            if (members.empty()) continue;
            bool placed = false;
            for (uint32_t d1 = 0; d1 < n && !placed; ++d1) {
                for (uint32_t d2 = 0; d2 < n && !placed; ++d2) {
                    tried.clear();
                    bool fits = true;
                    for (uint32_t k : members) {
                        const uint32_t slot = static_cast<uint32_t>(
                            (uint64_t{hashes[k].f1} + uint64_t{d1} * hashes[k].f2 + d2) % n);
                        if (slot_owner[slot] >= 0 || std::find(tried.begin(), tried.end(), slot) != tried.end()) {
                            fits = false;
                            break;
                        }
                        tried.push_back(slot);
                    }
                    if (!fits) continue;
                    for (size_t i = 0; i < members.size(); ++i) slot_owner[tried[i]] = members[i];
                    disps[b] = {d1, d2};
                    placed = true;
                }
            }
            if (!placed) {
                ok = false;
                break;
            }
        }
        if (!ok) continue;
        out.seed = seed;
        out.displacements = std::move(disps);
        out.slot_to_key.assign(slot_owner.begin(), slot_owner.end());
        return out;
    }
    throw std::runtime_error("no perfect hash found");
}

std::vector<SourceFile> read_folder(const fs::path& root) {
    std::vector<SourceFile> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files.push_back({"/" + fs::relative(item.path(), root).generic_string(), std::move(bytes)});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

std::string csp_sha256(std::string_view bytes) {
    g_autoptr(GChecksum) checksum = g_checksum_new(G_CHECKSUM_SHA256);
    g_checksum_update(checksum, reinterpret_cast<const guchar*>(bytes.data()), static_cast<gssize>(bytes.size()));
    guint8 digest[32];
    gsize length = sizeof digest;
    g_checksum_get_digest(checksum, digest, &length);
    g_autofree gchar* b64 = g_base64_encode(digest, length);
    return std::string("'sha256-") + b64 + "'";
}

std::vector<std::string> inline_scripts(std::string_view html) {
    static const std::regex open(R"(<script\b([^>]*)>)", std::regex::icase);
    static const std::regex src(R"((^|\s)src\s*=)", std::regex::icase);
    std::vector<std::string> out;
    const std::string text(html);
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::sregex_iterator it(text.begin(), text.end(), open), end; it != end; ++it) {
        const size_t body_start = static_cast<size_t>(it->position(0) + it->length(0));
        const size_t close = lower.find("</script", body_start);
        if (close == std::string::npos) break;
        if (std::regex_search((*it)[1].str(), src)) continue;
        out.push_back(text.substr(body_start, close - body_start));
    }
    return out;
}

namespace {

bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Formats that are already compressed gain nothing from the slow high-quality modes.
int quality_for(std::string_view path) {
    for (const char* ext : {".zip", ".png", ".jpg", ".jpeg", ".webp", ".woff2", ".ogg", ".mp3", ".gif"})
        if (ends_with(path, ext)) return 5;
    return BROTLI_MAX_QUALITY;
}

std::vector<uint8_t> compress(const SourceFile& file) {
    size_t size = BrotliEncoderMaxCompressedSize(file.bytes.size());
    if (size == 0) size = file.bytes.size() + 1024;
    std::vector<uint8_t> out(size);
    if (!BrotliEncoderCompress(quality_for(file.path), BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC, file.bytes.size(),
                               file.bytes.data(), &size, out.data()))
        throw std::runtime_error("brotli failed for " + file.path);
    out.resize(size);
    return out;
}

}  // namespace

BuiltTable build_table(const std::vector<SourceFile>& files) {
    BuiltTable table;
    std::vector<std::string> keys;
    for (const auto& f : files) keys.push_back(f.path);
    table.index = build_perfect_hash(keys);

    std::map<std::string, std::vector<std::string>> pages;
    for (const auto& f : files) {
        const std::string_view text(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size());
        if (ends_with(f.path, ".js")) table.script_hashes.push_back(csp_sha256(text));
        if (ends_with(f.path, ".html")) {
            auto& hashes = pages[f.path];
            for (const auto& script : inline_scripts(text)) hashes.push_back(csp_sha256(script));
        }
    }

    for (uint32_t slot = 0; slot < table.index.slot_to_key.size(); ++slot) {
        const SourceFile& f = files[table.index.slot_to_key[slot]];
        const std::vector<uint8_t> body = compress(f);
        table.paths.push_back(f.path);
        table.entries.push_back({{}, static_cast<uint32_t>(table.blob.size()), static_cast<uint32_t>(body.size())});
        table.blob.insert(table.blob.end(), body.begin(), body.end());
    }

    std::vector<std::string> page_keys;
    for (const auto& [key, _] : pages) page_keys.push_back(key);
    table.page_index = build_perfect_hash(page_keys);
    for (uint32_t key : table.page_index.slot_to_key) {
        table.page_keys.push_back(page_keys[key]);
        table.page_hashes.push_back(pages[page_keys[key]]);
    }
    return table;
}

ServedFileTable BuiltTable::view() {
    for (size_t i = 0; i < entries.size(); ++i) entries[i].path = paths[i];
    script_hash_views_.assign(script_hashes.begin(), script_hashes.end());
    page_hash_views_.clear();
    for (const auto& hashes : page_hashes) page_hash_views_.emplace_back(hashes.begin(), hashes.end());
    page_views_.clear();
    for (size_t i = 0; i < page_keys.size(); ++i) page_views_.push_back({page_keys[i], page_hash_views_[i]});
    return ServedFileTable{blob,
                           entries,
                           {index.seed, index.displacements, static_cast<uint32_t>(entries.size())},
                           script_hash_views_,
                           page_views_,
                           {page_index.seed, page_index.displacements, static_cast<uint32_t>(page_views_.size())}};
}

namespace {

std::string cpp_string(std::string_view s) {
    std::ostringstream out;
    out << '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') out << '\\' << c;
        else if (c < 0x20 || c >= 0x7f) out << "\\x" << std::hex << int(c) << "\"\"";
        else out << c;
    }
    out << '"';
    return out.str();
}

void write_displacements(std::ostream& out, const char* name, const PerfectHash& hash) {
    out << "const Displacement " << name << "[] = {";
    for (const auto& d : hash.displacements) out << "{" << d.d1 << "u," << d.d2 << "u},";
    if (hash.displacements.empty()) out << "{0u,0u}";
    out << "};\n";
}

}  // namespace

void write_table_sources(const BuiltTable& table, const fs::path& out_dir, const std::string& stem) {
    const fs::path bin = out_dir / (stem + ".bin");
    {
        std::ofstream out(bin, std::ios::binary);
        out.write(reinterpret_cast<const char*>(table.blob.data()), static_cast<std::streamsize>(table.blob.size()));
    }
    {
        // .incbin keeps tens of megabytes out of the C++ compiler.
        std::ofstream out(out_dir / (stem + ".S"));
        out << "\t.section .rodata\n\t.balign 16\n\t.global qm_served_blob\nqm_served_blob:\n"
            << "\t.incbin " << cpp_string(fs::absolute(bin).string()) << "\n"
            << "\t.global qm_served_blob_end\nqm_served_blob_end:\n"
            << "\t.section .note.GNU-stack,\"\",@progbits\n";
    }
    std::ofstream out(out_dir / (stem + ".cpp"));
    out << "// Generated from the front end's build output; do not edit.\n"
        << "#include \"served_file_table.hpp\"\n\n"
        << "extern \"C\" const unsigned char qm_served_blob[];\n"
        << "extern \"C\" const unsigned char qm_served_blob_end[];\n\n"
        << "namespace qm {\nnamespace {\nusing namespace std::string_view_literals;\n\n";
    out << "const ServedEntry kEntries[] = {\n";
    for (size_t i = 0; i < table.entries.size(); ++i)
        out << "  {" << cpp_string(table.paths[i]) << "sv, " << table.entries[i].offset << "u, "
            << table.entries[i].length << "u},\n";
    out << "};\n";
    write_displacements(out, "kIndex", table.index);
    out << "const std::string_view kScriptHashes[] = {\n";
    for (const auto& h : table.script_hashes) out << "  " << cpp_string(h) << "sv,\n";
    if (table.script_hashes.empty()) out << "  \"\"sv,\n";
    out << "};\n";
    for (size_t i = 0; i < table.page_keys.size(); ++i) {
        out << "const std::string_view kPage" << i << "[] = {";
        for (const auto& h : table.page_hashes[i]) out << cpp_string(h) << "sv,";
        out << "};\n";
    }
    out << "const PageHashes kPages[] = {\n";
    for (size_t i = 0; i < table.page_keys.size(); ++i)
        out << "  {" << cpp_string(table.page_keys[i]) << "sv, kPage" << i << "},\n";
    if (table.page_keys.empty()) out << "  {\"\"sv, {}},\n";
    out << "};\n";
    write_displacements(out, "kPageIndex", table.page_index);
    out << "\n}  // namespace\n\n"
        << "const ServedFileTable& embedded_served_files() {\n"
        << "  static const ServedFileTable table{\n"
        << "    {qm_served_blob, static_cast<size_t>(qm_served_blob_end - qm_served_blob)},\n"
        << "    kEntries,\n"
        << "    {" << table.index.seed << "ull, kIndex, " << table.entries.size() << "u},\n"
        << "    {kScriptHashes, " << table.script_hashes.size() << "},\n"
        << "    {kPages, " << table.page_keys.size() << "},\n"
        << "    {" << table.page_index.seed << "ull, kPageIndex, " << table.page_keys.size() << "u},\n"
        << "  };\n  return table;\n}\n\n}  // namespace qm\n";
}

}  // namespace qm
