/*
 * Finds, fetches, verifies and installs a newer release of the program. Settings are checked when
 * they are parsed; `check` then asks the endpoints in order for a manifest, `download` fetches the
 * package it names and verifies its signature, and `install` writes the bytes to a private folder
 * and hands the file to the installer. Each check or download makes its own HTTP client and blocks
 * the calling thread until it is done. Problems found along the way are thrown as `UpdateError`,
 * with a message that says what failed.
 */
#include "updater.hpp"

#include "glib_ptr.hpp"

#include <gio/gio.h>
#include <glib.h>
#include <libsoup/soup.h>

#include <memory>
#include <system_error>

namespace qm {
namespace {

constexpr const char* kNotPackaged = "this build was not installed from a package, so it is offered no updates";

// Limits what a manifest may take up in memory; a longer answer counts as a failure of that
// endpoint, and `check` goes on to the next. Packages have their own limit in the options.
constexpr uint64_t kMaxManifestBytes = 1 << 20;

// Takes ownership of `error` and frees it, so the caller must not touch it afterwards. Null is
// accepted.
std::string take_message(GError* error) {
    GErrorPtr owned(error);
    return owned ? owned->message : "unknown error";
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty: an empty string is found at every position and the
// loop would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Escapes everything outside the unreserved characters, so a value cannot add a path part or a
// query of its own: "1.2.0+5" becomes "1.2.0%2B5".
std::string uri_escaped(const std::string& value) {
    g_autofree gchar* e = g_uri_escape_string(value.c_str(), nullptr, FALSE);
    return e;
}

// Treats a missing field and a null one alike. The pointer leads into `object` and lasts only as
// long as that value is alive and unchanged.
const nlohmann::json* member(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// A missing field gives empty text, while one of another kind throws, so a number is not quietly
// taken for an absent field.
std::string optional_text(const nlohmann::json& object, const char* name) {
    const nlohmann::json* value = member(object, name);
    if (!value) return {};
    if (!value->is_string()) throw UpdateError(std::string("the release manifest's \"") + name + "\" is not text");
    return value->get<std::string>();
}

std::string required_text(const nlohmann::json& object, const char* name, const std::string& where) {
    std::string text = optional_text(object, name);
    if (text.empty()) throw UpdateError("the release manifest has no \"" + std::string(name) + "\" for " + where);
    return text;
}

struct FetchResult {
    unsigned status = 0;
    std::string reason;
    std::vector<uint8_t> body;

    std::string status_text() const { return "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason); }
};

// A session bound to a private main context pushed on the calling thread, so the blocking calls
// never touch the UI loop's context and the session may be used wherever it was made.
class HttpClient {
public:
    // The context is pushed before the session is created, because the session works on the
    // context that is the thread's default at that moment. The push belongs to this thread, so the
    // client must also be destroyed on it. The timeout bounds each wait on the connection, not the
    // whole transfer, so a long download that keeps moving is not cut off.
    explicit HttpClient(const UpdaterOptions& options) : context_(g_main_context_new(), g_main_context_unref) {
        g_main_context_push_thread_default(context_.get());
        const std::string agent = options.app_version.empty() ? "quillmere" : "quillmere/" + options.app_version;
        const auto seconds = static_cast<guint>(options.timeout.count());
        session_.reset(soup_session_new_with_options("timeout", seconds, "idle-timeout", seconds, "user-agent",
                                                     agent.c_str(), nullptr));
        // Without it no compressed transfer is asked for, so byte counts match Content-Length.
        soup_session_remove_feature_by_type(session_.get(), SOUP_TYPE_CONTENT_DECODER);
    }
    ~HttpClient() {
        // The session is dropped by hand while its context is still the thread's default; left to
        // the member destructors, it would go only after the pop.
        soup_session_abort(session_.get());
        session_.reset();
        g_main_context_pop_thread_default(context_.get());
    }
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body is read only for a 200 answer.
    FetchResult get(const std::string& url, uint64_t limit, const DownloadProgress& progress) {
        GObjectPtr<SoupMessage> message(soup_message_new("GET", url.c_str()));
        if (!message) throw UpdateError("not a usable URL: " + url);
        GError* error = nullptr;
        GObjectPtr<GInputStream> stream(soup_session_send(session_.get(), message.get(), nullptr, &error));
        // A null stream means that no answer came at all. An answer such as 404 still has a
        // stream, so callers must look at `status` themselves.
        if (!stream) throw UpdateError("could not reach " + url + ": " + take_message(error));

        FetchResult response;
        response.status = soup_message_get_status(message.get());
        const char* reason = soup_message_get_reason_phrase(message.get());
        response.reason = reason ? reason : "";
        // A redirect must not lead off https any more than the configured URL may.
        g_autofree gchar* final_url = g_uri_to_string(soup_message_get_uri(message.get()));
        if (!is_allowed_update_url(final_url)) throw UpdateError("refusing a redirect to " + std::string(final_url));
        if (response.status == SOUP_STATUS_OK) read_body(stream.get(), message.get(), url, limit, progress, response.body);
        g_input_stream_close(stream.get(), nullptr, nullptr);
        return response;
    }

private:
    void read_body(GInputStream* stream, SoupMessage* message, const std::string& url, uint64_t limit,
                   const DownloadProgress& progress, std::vector<uint8_t>& body) {
        SoupMessageHeaders* headers = soup_message_get_response_headers(message);
        // Stays empty when the server announces no length, as with chunked transfer; then only the
        // count in the loop enforces the limit.
        std::optional<uint64_t> total;
        if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH)
            total = static_cast<uint64_t>(soup_message_headers_get_content_length(headers));
        const std::string too_big = url + " is larger than the " + std::to_string(limit) + " bytes allowed";
        // Comes before `reserve`, so a huge announced length cannot ask for that much memory.
        if (total && *total > limit) throw UpdateError(too_big);
        if (total) body.reserve(*total);

        std::vector<uint8_t> chunk(64 * 1024);
        bool reported = false;
        for (;;) {
            GError* error = nullptr;
            const gssize n = g_input_stream_read(stream, chunk.data(), chunk.size(), nullptr, &error);
            if (n < 0) throw UpdateError("download of " + url + " broke off: " + take_message(error));
            if (n == 0) break;
            // Tested before the bytes are added, so `body` never grows past `limit`. With a limit
            // of 1,048,576, sixteen full chunks of 65,536 bytes just fit and one byte more throws.
            if (body.size() + static_cast<uint64_t>(n) > limit) throw UpdateError(too_big);
            body.insert(body.end(), chunk.begin(), chunk.begin() + n);
            if (progress) progress(body.size(), total);
            reported = true;
        }
        // A connection that closes early can look like a normal end of the stream; comparing with
        // the announced length catches it.
        if (total && body.size() != *total)
            throw UpdateError("download of " + url + " ended after " + std::to_string(body.size()) + " of " +
                              std::to_string(*total) + " bytes");
        // An empty body never reaches the call in the loop, so a listener still hears one report,
        // of 0 bytes.
        if (progress && !reported) progress(0, total);
    }

    std::unique_ptr<GMainContext, decltype(&g_main_context_unref)> context_;
    GObjectPtr<SoupSession> session_;
};

}  // namespace

// Also accepts endpoint templates. Each placeholder is swapped for "x" in a copy first, so a path
// of "/{{target}}/{{arch}}" is judged as "/x/x" before `check` has real values to put in.
bool is_allowed_update_url(std::string_view url) {
    std::string probe(url);
    for (std::string_view placeholder : {"{{current_version}}", "{{target}}", "{{arch}}"})
        replace_all(probe, placeholder, "x");
    g_autoptr(GUri) uri = g_uri_parse(probe.c_str(), G_URI_FLAGS_ENCODED, nullptr);
    if (!uri) return false;
    const std::string scheme = g_uri_get_scheme(uri);
    const char* host_text = g_uri_get_host(uri);
    const std::string host = host_text ? host_text : "";
    // A URI can parse without naming a host, as "mailto:" ones do, and no request could be sent to
    // it.
    if (host.empty()) return false;
    if (g_ascii_strcasecmp(scheme.c_str(), "https") == 0) return true;
    // Plain http only where nobody else is on the wire.
    return g_ascii_strcasecmp(scheme.c_str(), "http") == 0 &&
           (host == "127.0.0.1" || host == "::1" || host == "[::1]" || g_ascii_strcasecmp(host.c_str(), "localhost") == 0);
}

// One bad endpoint rejects the whole configuration instead of being skipped. A missing, null or
// empty "pubkey" is accepted and leaves the key unset: `check` still works, but `download` then
// refuses to run.
UpdaterSettings parse_updater_settings(const nlohmann::json& config) {
    if (!config.is_object()) throw UpdateError("the updater configuration is not an object");
    UpdaterSettings settings;
    const nlohmann::json* endpoints = member(config, "endpoints");
    if (!endpoints || !endpoints->is_array() || endpoints->empty())
        throw UpdateError("the updater configuration needs a non-empty \"endpoints\" list");
    for (const auto& endpoint : *endpoints) {
        if (!endpoint.is_string()) throw UpdateError("an updater endpoint is not text");
        const std::string url = endpoint.get<std::string>();
        if (!is_allowed_update_url(url)) throw UpdateError("updater endpoint must be an absolute https URL: " + url);
        settings.endpoints.push_back(url);
    }
    const nlohmann::json* pubkey = member(config, "pubkey");
    if (pubkey && !pubkey->is_string()) throw UpdateError("the updater \"pubkey\" is not text");
    if (pubkey && !pubkey->get_ref<const std::string&>().empty()) {
        try {
            settings.pubkey = parse_minisign_public_key(pubkey->get_ref<const std::string&>());
        } catch (const MinisignError& e) {
            throw UpdateError(std::string("the updater \"pubkey\" is unusable: ") + e.what());
        }
    }
    return settings;
}

// Goes through the JSON form so that both ways of making settings obey the same rules.
UpdaterSettings make_updater_settings(const std::vector<std::string>& endpoints, std::string_view pubkey) {
    return parse_updater_settings({{"endpoints", endpoints}, {"pubkey", std::string(pubkey)}});
}

// Makes the key looked up under the manifest's "platforms": "x86_64" and "deb" give
// "linux-x86_64-deb".
std::string update_target(std::string_view arch, std::string_view package_kind) {
    return "linux-" + std::string(arch) + "-" + std::string(package_kind);
}

// Only the entry for `target` is examined, so a faulty entry for another platform does not matter
// here. "notes" and "pub_date" may be missing; the version, URL and signature may not.
ReleaseManifest parse_release_manifest(const nlohmann::json& manifest, std::string_view target) {
    if (!manifest.is_object()) throw UpdateError("the release manifest is not a JSON object");
    ReleaseManifest out;
    const std::string version = optional_text(manifest, "version");
    if (version.empty()) throw UpdateError("the release manifest has no \"version\"");
    const auto parsed = SemVer::parse(version);
    if (!parsed) throw UpdateError("the release manifest's version is not a semantic version: " + version);
    out.version = *parsed;
    out.notes = optional_text(manifest, "notes");
    out.pub_date = optional_text(manifest, "pub_date");
    if (!out.pub_date.empty()) {
        // RFC 3339 demands an offset; a null default zone makes GLib insist on one too.
        g_autoptr(GDateTime) when = g_date_time_new_from_iso8601(out.pub_date.c_str(), nullptr);
        if (!when) throw UpdateError("the release manifest's pub_date is not an RFC 3339 time: " + out.pub_date);
    }

    const nlohmann::json* platforms = member(manifest, "platforms");
    if (!platforms || !platforms->is_object()) throw UpdateError("the release manifest has no \"platforms\"");
    const std::string key(target);
    const nlohmann::json* platform = member(*platforms, key.c_str());
    if (!platform) throw UpdateError("the release manifest has no package for " + key);
    if (!platform->is_object()) throw UpdateError("the release manifest's entry for " + key + " is not an object");
    out.url = required_text(*platform, "url", key);
    if (!is_allowed_update_url(out.url)) throw UpdateError("the package URL for " + key + " is not an https URL: " + out.url);
    out.signature = required_text(*platform, "signature", key);
    return out;
}

ReleaseManifest parse_release_manifest_text(std::string_view json_text, std::string_view target) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which is turned into
    // an `UpdateError` so that `check` can move on to the next endpoint.
    const auto manifest = nlohmann::json::parse(json_text, nullptr, false);
    if (manifest.is_discarded()) throw UpdateError("the release manifest is not valid JSON");
    return parse_release_manifest(manifest, target);
}

// Strictly greater: the version already running, or an older one, is not offered.
bool is_newer_release(const SemVer& candidate, const SemVer& current) { return candidate > current; }

void install_with_dpkg(const std::filesystem::path& package) {
    const std::string path = package.string();
    // The arguments go to the program directly, with no shell between, so the path needs no
    // quoting.
    const gchar* argv[] = {"pkexec", "dpkg", "-i", path.c_str(), nullptr};
    g_autofree gchar* err_out = nullptr;
    gint wait_status = 0;
    GError* error = nullptr;
    // False here means only that the program could not be started. How it ended is in
    // `wait_status`, which is examined afterwards.
    if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr,
                      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL), nullptr, nullptr,
                      nullptr, &err_out, &wait_status, &error))
        throw UpdateError("could not start the package installer: " + take_message(error));
    std::string output = err_out ? err_out : "";
    if (g_spawn_check_wait_status(wait_status, &error)) return;

    GErrorPtr failure(error);
    std::string message = "installing the update failed: ";
    // pkexec itself ends with 126 when the prompt is dismissed and with 127 when authorisation is
    // not obtained. Other codes keep GLib's own description.
    if (failure->domain == G_SPAWN_EXIT_ERROR && failure->code == 126)
        message += "the administrator password prompt was dismissed";
    else if (failure->domain == G_SPAWN_EXIT_ERROR && failure->code == 127)
        message += "not authorised to install packages";
    else
        message += failure->message;
    while (!output.empty() && g_ascii_isspace(output.back())) output.pop_back();
    // Keeps the end of the error output, not its start: 1,000 bytes become "..." and the last 600.
    // Trailing space is trimmed first so that it does not use up that room.
    if (output.size() > 600) output = "..." + output.substr(output.size() - 600);
    if (!output.empty()) message += "\n" + output;
    throw UpdateError(message);
}

// `target_` is built from `options_`, not from the parameter, which has been moved from by then;
// `options_` must therefore be declared before `target_`.
Updater::Updater(UpdaterSettings settings, UpdaterOptions options)
    : settings_(std::move(settings)), options_(std::move(options)),
      target_(update_target(options_.arch, options_.package_kind)) {}

std::optional<ReleaseManifest> Updater::check(const SemVer& current_version) const {
    // A build that no package installed has no release of its kind to move to; saying so beats
    // claiming it is up to date.
    if (options_.package_kind.empty()) throw UpdateError(kNotPackaged);
    if (settings_.endpoints.empty()) throw UpdateError("no update endpoints are configured");
    HttpClient client(options_);
    std::string failures;
    for (const auto& endpoint : settings_.endpoints) {
        std::string url = endpoint;
        // The values are escaped, braces included, so none of them can bring in a placeholder that
        // a later replacement would fill.
        replace_all(url, "{{current_version}}", uri_escaped(current_version.to_string()));
        replace_all(url, "{{target}}", uri_escaped(target_));
        replace_all(url, "{{arch}}", uri_escaped(options_.arch));
        try {
            const FetchResult response = client.get(url, kMaxManifestBytes, {});
            // "No content" is a full answer meaning no update, so the search ends here and later
            // endpoints are not asked. The same holds below for a valid manifest whose version is
            // not newer.
            if (response.status == SOUP_STATUS_NO_CONTENT) return std::nullopt;
            if (response.status != SOUP_STATUS_OK) throw UpdateError(response.status_text());
            const std::string_view text(reinterpret_cast<const char*>(response.body.data()), response.body.size());
            ReleaseManifest manifest = parse_release_manifest_text(text, target_);
            if (!is_newer_release(manifest.version, current_version)) return std::nullopt;
            return manifest;
        } catch (const UpdateError& e) {
            // Each failure is noted with its URL and the loop goes on; the notes are shown only if
            // no endpoint gives an answer.
            failures += "\n" + url + ": " + e.what();
        }
    }
    throw UpdateError("no update endpoint gave a usable answer:" + failures);
}

std::vector<uint8_t> Updater::download(const ReleaseManifest& manifest, const DownloadProgress& progress) const {
    // Tested before any transfer, since a package that cannot be verified would be of no use.
    if (!settings_.pubkey)
        throw UpdateError("this build has no update signing key, so update packages can not be checked and none is downloaded");
    // Tested again because the caller supplies the manifest, which need not have come from
    // `parse_release_manifest`.
    if (!is_allowed_update_url(manifest.url)) throw UpdateError("the package URL is not an https URL: " + manifest.url);
    HttpClient client(options_);
    FetchResult response = client.get(manifest.url, options_.max_package_bytes, progress);
    if (response.status != SOUP_STATUS_OK)
        throw UpdateError("downloading the update failed: " + response.status_text() + " for " + manifest.url);
    try {
        // Throws when the signature does not match, so the bytes are returned only once they have
        // passed.
        verify_minisign(response.body, manifest.signature, *settings_.pubkey);
    } catch (const MinisignError& e) {
        throw UpdateError(std::string("the update package was refused: ") + e.what());
    }
    // `body` is a member of a local, which a plain return would copy; the move avoids a second
    // copy of the whole package.
    return std::move(response.body);
}

// Checks no signature itself: `package` must be the bytes that `download` returned.
void Updater::install(std::span<const uint8_t> package) const {
    if (options_.package_kind.empty()) throw UpdateError(kNotPackaged);
    if (!installer_) throw UpdateError("no package installer is set");
    GError* error = nullptr;
    g_autofree gchar* dir_text = g_dir_make_tmp("quillmere-update-XXXXXX", &error);  // mode 0700: no one else can swap the file
    if (!dir_text) throw UpdateError("could not make a folder for the update: " + take_message(error));
    const std::filesystem::path dir(dir_text);
    const std::filesystem::path file = dir / ("quillmere-update." + options_.package_kind);
    // Set up before the file is written, so the folder goes away on success and on every throw
    // below. The installer must therefore be done with the file when it returns, as
    // `install_with_dpkg` is, since it waits for the program to end.
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            std::error_code ignored;
            // The overload with an error code reports failure without throwing, which matters in a
            // destructor that may run while another exception is on its way.
            std::filesystem::remove_all(dir, ignored);
        }
    } cleanup{dir};
    if (!g_file_set_contents_full(file.c_str(), reinterpret_cast<const gchar*>(package.data()),
                                  static_cast<gssize>(package.size()), G_FILE_SET_CONTENTS_CONSISTENT, 0600, &error))
        throw UpdateError("could not write the update package: " + take_message(error));
    installer_(file);
}

void Updater::download_and_install(const ReleaseManifest& manifest, const DownloadProgress& progress) const {
    // A failed download or signature check throws before `install` is entered, so nothing is
    // written or run.
    install(download(manifest, progress));
}

}  // namespace qm
