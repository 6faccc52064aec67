/*
 * Carries commands from the page script to CommandRouter and brings the answers back, over two
 * routes. Bridge::handle takes a POST on the page's scheme, gathers its body asynchronously into a
 * BodyRead and then dispatches, and the answer leaves as an HTTP response. on_text_message takes a
 * script message that holds the whole call as JSON and replies with a JavaScript value. Both
 * compare the token before they build a request, so the script has to come from page_script of the
 * same Bridge. The two routes share one router and one window label, stored on the webview.
 */
#include "bridge.hpp"

#include "glib_ptr.hpp"
#include "http_response.hpp"
#include "url_path.hpp"
#include "web_schemes.hpp"

#include <libsoup/soup.h>
#include <sys/random.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace qm {
namespace {

// page_script writes this name into the script and attach_text_channel registers it; if the two
// differed, the page's messages would find no handler.
constexpr std::string_view kTextChannel = "qmText";

// Sixteen random bytes become 32 lower-case hex digits, which need no escaping in the script's
// quoted string or in a header. "%02x" keeps leading zeros, so byte 10 gives "0a".
std::string random_token() {
    unsigned char bytes[16];
    // A short read counts as a failure too; the exception leaves the Bridge constructor, so no
    // Bridge exists with a partial token.
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        throw std::runtime_error("no random source for the command bridge");
    std::string out;
    char hex[3];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        out += hex;
    }
    return out;
}

// A template: page_script fills in the @...@ marks. The outer function keeps the token in a
// closure, and the page gets a frozen object under a property it cannot reassign. In invoke, the
// token and Content-Type stand after the caller's headers so that they win over the same keys
// there. Content-Type also tells dispatch_call whether to parse the body or pass it on raw.
constexpr std::string_view kPageScript = R"JS((() => {
  const token = '@TOKEN@';
  const base = location.origin + '@PATH@';
  const callbacks = new Map();
  let nextCallback = 1;
  const isBytes = (v) => v instanceof ArrayBuffer || ArrayBuffer.isView(v);
  async function invoke(cmd, args = {}, options = {}) {
    // With options.text, a string is the body itself, sent as UTF-8 without a copy through the page.
    const raw = isBytes(args) || (options.text === true && typeof args === 'string');
    const headers = { ...(options.headers ?? {}), '@HEADER@': token, 'Content-Type': raw ? 'application/octet-stream' : 'application/json' };
    const response = await fetch(base + encodeURIComponent(cmd), { method: 'POST', headers, body: raw ? args : JSON.stringify(args ?? {}) });
    if (!response.ok) throw await response.text();
    const type = response.headers.get('Content-Type') ?? '';
    return type.startsWith('application/json') ? response.json() : response.arrayBuffer();
  }
  function transformCallback(fn, once = false) {
    const id = nextCallback++;
    callbacks.set(id, { fn, once });
    return id;
  }
  function unregisterCallback(id) {
    callbacks.delete(id);
  }
  // Text answers (a story) come back whole as a string through the script message channel; null
  // when the answer is not valid UTF-8, which the caller then reads as bytes.
  async function invokeText(cmd, args = {}) {
    try {
      return await window.webkit.messageHandlers.@TEXT_CHANNEL@.postMessage(JSON.stringify({ token, cmd, args }));
    } catch (e) {
      throw e instanceof Error ? e.message : String(e);  // the host's text, as invoke gives it
    }
  }
  // Bytes answers come as Base64 text through the same channel, which carries a large answer
  // several times faster than a fetch; a page that cannot decode it natively takes the fetch.
  async function invokeBytes(cmd, args = {}) {
    if (typeof Uint8Array.fromBase64 !== 'function') return new Uint8Array(await invoke(cmd, args));
    let answer;
    try {
      answer = await window.webkit.messageHandlers.@TEXT_CHANNEL@.postMessage(JSON.stringify({ token, cmd, args, bytes: true }));
    } catch (e) {
      throw e instanceof Error ? e.message : String(e);
    }
    return Uint8Array.fromBase64(answer);
  }
  function dispatch(id, message) {
    const entry = callbacks.get(id);
    if (!entry) return;
    if (entry.once) callbacks.delete(id);
    entry.fn(message);
  }
  function convertFileSrc(path, protocol = 'asset') {
    return protocol + '://localhost/' + encodeURIComponent(path);
  }
  const bridge = Object.freeze({ invoke, invokeText, invokeBytes, transformCallback, unregisterCallback, convertFileSrc, __dispatch: dispatch });
  Object.defineProperty(window, '__QM_BRIDGE__', { value: bridge, enumerable: false, configurable: false, writable: false });
  Object.defineProperty(window, '__QM_HOST__', { value: true, enumerable: false, configurable: false, writable: false });
})();
)JS";

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again: "aba" with "a" to "aa" gives "aabaa". `from` must not be empty, since an empty
// one matches everywhere and the text would grow without end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The page's invoke throws the text of a 400 and otherwise picks JSON or bytes by the content type
// set here. Bytes are recognised by the optional being set, so an empty vector still counts as a
// bytes answer.
HttpResponse to_http(CommandResult result) {
    HttpResponse r;
    if (!result.ok) {
        r = plain_text_response(400, result.error);
    } else if (result.bytes) {
        r.content_type = "application/octet-stream";
        r.body = std::move(*result.bytes);
    } else {
        r.content_type = "application/json";
        // Text that is not UTF-8 is replaced rather than failing the whole answer.
        const std::string text = result.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        r.body.assign(text.begin(), text.end());
    }
    r.headers.emplace_back("Access-Control-Allow-Origin", std::string(kPageOrigin));
    r.headers.emplace_back("Cache-Control", "no-store");
    return r;
}

// What a call needs while its body is still being read, after handle has returned. The label and
// content type are copies; the router is a plain pointer and must outlive the call.
struct PendingCall {
    const CommandRouter* router;
    GObjectPtr<WebKitURISchemeRequest> request;
    CommandRequest command;
    std::string window_label;
    bool local_origin;
    std::string content_type;
};

void dispatch_call(std::unique_ptr<PendingCall> call, std::vector<uint8_t> body) {
    // Reply is a std::function and takes only copyable callables, so the request moves into a
    // shared_ptr held by each copy of the lambda. A handler can thus answer long after `call` is
    // gone.
    auto request = std::shared_ptr<WebKitURISchemeRequest>(std::move(call->request));
    auto reply = [request](CommandResult result) { finish_request(request.get(), to_http(std::move(result))); };
    // A missing content type lands in the raw branch. An empty JSON body means no arguments, and
    // malformed JSON becomes a discarded value, which is not an object, instead of an exception.
    if (call->content_type.starts_with("application/json")) {
        // Anything but an object is turned away by the router, naming the command.
        call->command.args = body.empty() ? nlohmann::json::object() : nlohmann::json::parse(body, nullptr, false);
    } else {
        call->command.raw = true;
        call->command.body = std::move(body);
    }
    call->router->dispatch(call->window_label, call->local_origin, std::move(call->command), reply);
}

// A request body is read in large pieces straight into the buffer the command gets: a story of
// tens of megabytes read in small ones costs a second. Pieces grow with the body, so a small one
// costs no large buffer.
constexpr size_t kFirstBodyPiece = 64 * 1024;
constexpr size_t kLargestBodyPiece = 4 * 1024 * 1024;

// bytes.size() is the room allocated so far and `filled` the part that holds received data; the
// two agree only once the end of the stream has been reached.
struct BodyRead {
    std::unique_ptr<PendingCall> call;
    GObjectPtr<GInputStream> stream;
    std::vector<uint8_t> bytes;
    size_t filled = 0;
};

// Declared ahead because this function and on_body_piece call each other until the stream ends.
void read_body_piece(std::unique_ptr<BodyRead> read);

// Takes back the ownership that read_body_piece released. Each way out passes it on or ends the
// call: an error answers 400, the end of the stream dispatches, and data starts the next read.
void on_body_piece(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
    g_autoptr(GError) error = nullptr;
    const gssize n = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &error);
    if (n < 0) return finish_request(read->call->request.get(), plain_text_response(400, "could not read the request body"));
    if (n == 0) {
        // Zero bytes mark the end of the stream; the unused room is cut off so that the command
        // sees just what was sent.
        read->bytes.resize(read->filled);
        return dispatch_call(std::move(read->call), std::move(read->bytes));
    }
    read->filled += static_cast<size_t>(n);
    read_body_piece(std::move(read));
}

void read_body_piece(std::unique_ptr<BodyRead> read) {
    // The piece equals what has already arrived, within the two limits: 64 KiB at the start, 1 MiB
    // after 1 MiB, 4 MiB after 10 MiB.
    const size_t piece = std::clamp(read->filled, kFirstBodyPiece, kLargestBodyPiece);
    // Grows only when the free room is smaller than the piece. If 10 KiB of the first 64 KiB
    // arrive, 54 KiB are left, so the buffer becomes 74 KiB.
    if (read->bytes.size() - read->filled < piece) read->bytes.resize(read->filled + piece);
    // Both pointers are taken before the call below, because arguments are evaluated in no fixed
    // order and `read` is empty after release(). The buffer must not be resized until
    // on_body_piece runs, since the stream writes into it.
    GInputStream* stream = read->stream.get();
    uint8_t* into = read->bytes.data() + read->filled;
    g_input_stream_read_async(stream, into, piece, G_PRIORITY_DEFAULT, nullptr, on_body_piece, read.release());
}


struct TextChannel {
    const Bridge* bridge;
    const CommandRouter* router;
    WebKitWebView* view;
};

// The answer as a page string, or null when its bytes are not UTF-8 text.
JSCValue* text_value(JSCContext* context, CommandResult& result) {
    // The caller must have checked that bytes are present; they are moved out, so `result` no
    // longer holds them.
    std::vector<uint8_t> bytes = std::move(*result.bytes);
    // This check also fails on a nul byte, so such text takes the null answer as well.
    if (!g_utf8_validate_len(reinterpret_cast<const char*>(bytes.data()), bytes.size(), nullptr))
        return jsc_value_new_null(context);
    // The vector moves to the heap so that GBytes can point at its buffer without a copy; the free
    // function deletes it when the last reference to the GBytes goes.
    auto* held = new std::vector<uint8_t>(std::move(bytes));
    g_autoptr(GBytes) text = g_bytes_new_with_free_func(held->data(), held->size(),
                                                        [](gpointer p) { delete static_cast<std::vector<uint8_t>*>(p); }, held);
    return jsc_value_new_string_from_bytes(context, text);
}

// Base64 is plain ASCII without nul, so it fits a call that takes no length. Three bytes become
// four characters: 1, 2, 3 gives "AQID".
JSCValue* base64_value(JSCContext* context, const std::vector<uint8_t>& bytes) {
    g_autofree gchar* text = g_base64_encode(bytes.data(), bytes.size());
    return jsc_value_new_string(context, text);
}

// Runs one call from the text channel: checks the message, builds a CommandRequest and dispatches
// it with a callback that may answer later.
void on_text_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    const auto* channel = static_cast<const TextChannel*>(data);
    g_autofree char* text = jsc_value_is_string(message) ? jsc_value_to_string(message) : nullptr;
    const nlohmann::json call = text ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    // The order matters: `call` is const, and operator[] on a const object requires the key to
    // exist, so is_object and contains come before each lookup. A message that is no string or
    // does not parse ends here too.
    if (!call.is_object() || !call.contains("token") || call["token"] != channel->bridge->token() || !call.contains("cmd") ||
        !call["cmd"].is_string()) {
        webkit_script_message_reply_return_error_message(reply, "Forbidden");
        return;
    }
    CommandRequest command;
    command.view = channel->view;
    command.name = call["cmd"].get<std::string>();
    command.args = call.contains("args") ? call["args"] : nlohmann::json::object();
    const bool base64_bytes = call.contains("bytes") && call["bytes"] == true;
    // Copied because `command` is moved into dispatch while the callback still needs the name for
    // its error text.
    const std::string name = command.name;
    const char* label = static_cast<const char*>(g_object_get_data(G_OBJECT(channel->view), "qm-window-label"));
    // A message names no origin; the token, known only to the script injected into the page origin's
    // top frame, stands for it.
    auto held = std::shared_ptr<WebKitScriptMessageReply>(webkit_script_message_reply_ref(reply), webkit_script_message_reply_unref);
    // The message only lends its context; the added reference keeps it for an answer given after
    // this function has returned.
    auto context = std::shared_ptr<JSCContext>(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))), g_object_unref);
    channel->router->dispatch(label ? label : "", true, std::move(command), [held, context, base64_bytes, name](CommandResult result) {
        if (!result.ok) return webkit_script_message_reply_return_error_message(held.get(), result.error.c_str());
        // The page would decode the reply as Base64, so a JSON answer to a bytes call is turned
        // into an error that names the command.
        if (base64_bytes && !result.bytes)
            return webkit_script_message_reply_return_error_message(held.get(), (name + " did not answer with bytes").c_str());
        // Without bytes the value crosses as JSON; with them, the page's `bytes` flag chooses
        // between Base64 and text. The test for missing bytes comes first because the other two
        // branches dereference them.
        g_autoptr(JSCValue) value = !result.bytes ? jsc_value_new_from_json(context.get(), result.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str())
                                    : base64_bytes ? base64_value(context.get(), *result.bytes)
                                                   : text_value(context.get(), result);
        webkit_script_message_reply_return_value(held.get(), value);
    });
}

}  // namespace

// The token stays the same for the life of the Bridge. The router is held by reference and must
// outlive it.
Bridge::Bridge(const CommandRouter& router) : router_(router), token_(random_token()) {}

std::string Bridge::page_script() const {
    // The values land inside single-quoted JavaScript strings, so they must hold no quote or
    // backslash; the channel name follows a dot and must be a valid identifier.
    std::string script(kPageScript);
    replace_all(script, "@TOKEN@", token_);
    replace_all(script, "@PATH@", kBridgePath);
    replace_all(script, "@HEADER@", kBridgeTokenHeader);
    replace_all(script, "@TEXT_CHANNEL@", kTextChannel);
    return script;
}

void Bridge::handle(WebKitURISchemeRequest* request) const {
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    const char* token = headers ? soup_message_headers_get_one(headers, std::string(kBridgeTokenHeader).c_str()) : nullptr;
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // Past this check `headers` cannot be null, since the token was read from it; the lines below
    // rely on that.
    if (!token || token_ != token || !method || std::string_view(method) != "POST") {
        finish_request(request, plain_text_response(403, "Forbidden"));
        return;
    }
    const char* origin = soup_message_headers_get_one(headers, "Origin");
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    const char* label = view ? static_cast<const char*>(g_object_get_data(G_OBJECT(view), "qm-window-label")) : nullptr;

    // A request without an Origin header counts as local; one with another origin goes on as not
    // local, and the router's permission check decides.
    auto call = std::make_unique<PendingCall>(PendingCall{&router_, hold(request), {}, label ? label : "",
                                                          !origin || std::string_view(origin) == kPageOrigin, ""});
    call->command.view = view;
    const std::string_view path = request_path(request);
    // "/__qm_ipc__/plugin%3Afs%7Cread" gives "plugin:fs|read". The std::min keeps substr from
    // throwing on a path shorter than the prefix, and a name that does not decode is emptied.
    if (!percent_decode_strict(path.substr(std::min(path.size(), kBridgePath.size())), call->command.name))
        call->command.name.clear();
    if (const char* type = soup_message_headers_get_content_type(headers, nullptr)) call->content_type = type;
    // Handlers look headers up in lower case, so "X-Qm-Bridge" is stored as "x-qm-bridge"; a
    // repeated header keeps its last value. The loop ends before `call` is moved on, so the plain
    // pointer stays valid.
    soup_message_headers_foreach(headers, [](const char* name, const char* value, gpointer data) {
        std::string key(name);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        static_cast<PendingCall*>(data)->command.headers[key] = value;
    }, call.get());

    g_autoptr(GInputStream) body = webkit_uri_scheme_request_get_http_body(request);
    if (!body) return dispatch_call(std::move(call), {});
    read_body_piece(std::make_unique<BodyRead>(BodyRead{std::move(call), hold(body), {}, 0}));
}


void Bridge::attach_text_channel(WebKitUserContentManager* manager, WebKitWebView* view) const {
    const std::string name(kTextChannel);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, name.c_str(), nullptr);
    // The signal connection owns this object and deletes it on disconnect. It points to the
    // Bridge, router and view without owning them, so these must outlive the connection.
    auto* channel = new TextChannel{this, &router_, view};
    // The detail after "::" limits the handler to messages of this one channel.
    const std::string signal = "script-message-with-reply-received::" + name;
    g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_text_message), channel,
                          [](gpointer p, GClosure*) { delete static_cast<TextChannel*>(p); }, GConnectFlags(0));
}

}  // namespace qm
