#pragma once
// One running instance per user: a later launch hands its arguments to the first over the
// session bus and exits.
#include "glib_ptr.hpp"

#include <functional>
#include <string>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;

namespace qm {

inline constexpr const char* kSingleInstanceInterface = "org.SingleInstance.DBus";
inline constexpr const char* kSingleInstanceMethod = "ExecuteCallback";

std::string single_instance_bus_name(const std::string& identifier);
std::string single_instance_object_path(const std::string& bus_name);

class SingleInstance {
public:
    using Callback = std::function<void(std::vector<std::string> argv, std::string cwd)>;

    // Claims the name. When another instance owns it, hands `argv` and the working directory over
    // and returns false. Any other bus failure leaves the program running without the service.
    bool start(const std::string& identifier, const std::vector<std::string>& argv, Callback callback);
    // Gives the name back, before exit or restart.
    void release();
    ~SingleInstance() { release(); }

private:
    GObjectPtr<GDBusConnection> connection_;
    unsigned registration_ = 0;
    std::string bus_name_;
    Callback callback_;
};

}  // namespace qm
