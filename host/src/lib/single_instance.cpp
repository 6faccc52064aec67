/*
 * Lets one process per session bus own a name built from the identifier, and passes a later
 * launch's arguments and working directory to that owner. start() registers the receiving object
 * before it asks for the name, so a call that comes right after the claim finds its handler. A
 * launch that finds the name taken releases its own side and calls the owner over a second,
 * private connection. Incoming calls reach the program through a pointer to callback_, so the
 * SingleInstance must not move or die while registered.
 */
#include "single_instance.hpp"

#include "glib_ptr.hpp"

#include <gio/gio.h>

#include <algorithm>

namespace qm {
namespace {

// GDBus checks incoming calls against this description, so the argument types here must agree with
// the "(@as&s)" that on_method_call unpacks and the "(^ass)" that hand_over sends.
constexpr const char* kIntrospection = R"XML(<node>
  <interface name="org.SingleInstance.DBus">
    <method name="ExecuteCallback">
      <arg name="argv" type="as" direction="in"/>
      <arg name="cwd" type="s" direction="in"/>
    </method>
  </interface>
</node>)XML";

// Flag and replies of the bus's RequestName call. Without the do-not-queue flag a second launch
// would wait in line for the name.
constexpr guint32 kDoNotQueue = 4;
constexpr guint32 kPrimaryOwner = 1;
constexpr guint32 kAlreadyOwner = 4;

// D-Bus strings must be UTF-8, so a folder name that is not is sent as an empty string.
std::string current_dir_text() {
    g_autofree gchar* cwd = g_get_current_dir();
    return cwd && g_utf8_validate(cwd, -1, nullptr) ? cwd : "";
}

void on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    if (g_strcmp0(method, kSingleInstanceMethod) != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", "unknown method");
        return;
    }
    g_autoptr(GVariant) argv_variant = nullptr;
    const gchar* cwd = nullptr;
    g_variant_get(parameters, "(@as&s)", &argv_variant, &cwd);
    gsize count = 0;
    // Only the array is freed here; its strings belong to argv_variant, and cwd points into
    // parameters. Both are copied into std::string before they go.
    g_autofree const gchar** strv = g_variant_get_strv(argv_variant, &count);
    std::vector<std::string> argv(strv, strv + count);
    std::string dir = cwd;
    // Answered before the callback runs, so the launching process, which waits in hand_over, is
    // not held up by the callback's work.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    (*static_cast<SingleInstance::Callback*>(data))(std::move(argv), std::move(dir));
}

void hand_over(const std::string& bus_name, const std::string& object_path, const std::vector<std::string>& argv) {
    g_autofree gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!address) return;
    g_autoptr(GDBusConnection) second = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!second) return;
    std::vector<const gchar*> strv;
    for (const auto& a : argv) strv.push_back(a.c_str());
    // The "^as" format reads the array up to a null pointer.
    strv.push_back(nullptr);
    const std::string cwd = current_dir_text();
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        second, bus_name.c_str(), object_path.c_str(), kSingleInstanceInterface, kSingleInstanceMethod,
        g_variant_new("(^ass)", strv.data(), cwd.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    g_dbus_connection_flush_sync(second, nullptr, nullptr);
    g_dbus_connection_close_sync(second, nullptr, nullptr);
}

}  // namespace

std::string single_instance_bus_name(const std::string& identifier) { return identifier + ".SingleInstance"; }

// Object paths allow only letters, digits, underscores and slashes: "org.my-app.SingleInstance"
// becomes "/org/my_app/SingleInstance". Both sides derive the path this way, so they must keep
// agreeing.
std::string single_instance_object_path(const std::string& bus_name) {
    std::string path = "/" + bus_name;
    std::replace(path.begin(), path.end(), '.', '/');
    std::replace(path.begin(), path.end(), '-', '_');
    return path;
}

bool SingleInstance::start(const std::string& identifier, const std::vector<std::string>& argv, Callback callback) {
    bus_name_ = single_instance_bus_name(identifier);
    const std::string object_path = single_instance_object_path(bus_name_);
    // Set before registration, which hands the address of callback_ to GDBus as the handler's
    // data.
    callback_ = std::move(callback);
    connection_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!connection_) return true;

    g_autoptr(GDBusNodeInfo) node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable = {on_method_call, nullptr, nullptr, {}};
    registration_ = g_dbus_connection_register_object(connection_.get(), object_path.c_str(), node->interfaces[0],
                                                      &vtable, &callback_, nullptr, nullptr);

    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        connection_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", bus_name_.c_str(), kDoNotQueue), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
        nullptr, nullptr);
    if (!reply) return true;
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    if (result == kPrimaryOwner || result == kAlreadyOwner) return true;

    // Drops the object and the connection but leaves bus_name_ set, which the hand-over still
    // needs.
    release();
    hand_over(bus_name_, object_path, argv);
    return false;
}

void SingleInstance::release() {
    // Makes a second call do nothing, so the destructor may follow an explicit release().
    if (!connection_) return;
    if (registration_) g_dbus_connection_unregister_object(connection_.get(), registration_);
    registration_ = 0;
    // g_bus_get_sync returns a connection shared by the whole process, so dropping our reference
    // need not close it; the name has to be given back by an explicit call.
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        connection_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
        g_variant_new("(s)", bus_name_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    g_dbus_connection_flush_sync(connection_.get(), nullptr, nullptr);
    connection_.reset();
}

}  // namespace qm
