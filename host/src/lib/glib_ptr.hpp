#pragma once
// Owning pointers for GLib memory and GObjects, for members and containers where g_autoptr cannot go.
#include <glib-object.h>

#include <memory>

namespace qm {

struct GFreeDeleter {
    void operator()(void* p) const { g_free(p); }
};
template <typename T>
using GFreePtr = std::unique_ptr<T, GFreeDeleter>;

struct GObjectDeleter {
    void operator()(gpointer p) const { g_object_unref(p); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

// Takes a new reference: the pointer keeps `object` alive on its own.
template <typename T>
GObjectPtr<T> hold(T* object) {
    return GObjectPtr<T>(static_cast<T*>(g_object_ref(object)));
}

struct GErrorDeleter {
    void operator()(GError* e) const { g_error_free(e); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

}  // namespace qm
