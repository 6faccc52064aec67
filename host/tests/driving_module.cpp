// The test hooks as a GTK module, so that benchmarks drive the shipped executable itself: started
// with GTK_MODULES naming this library, its windows report and take commands as the test host's do.
// Built only with the tests; the shipped executable holds none of it.
#include "test_hooks.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

// The host puts each window's web view into it before loading its page, which is when the probe must be in.
gboolean on_add(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    GObject* container = G_OBJECT(g_value_get_object(&values[0]));
    GObject* child = G_OBJECT(g_value_get_object(&values[1]));
    if (GTK_IS_WINDOW(container) && WEBKIT_IS_WEB_VIEW(child)) qm::test::attach_test_hooks(GTK_WINDOW(container), WEBKIT_WEB_VIEW(child));
    return TRUE;
}

}  // namespace

extern "C" G_MODULE_EXPORT void gtk_module_init(gint*, gchar***) {
    g_type_class_unref(g_type_class_ref(GTK_TYPE_WINDOW));
    g_signal_add_emission_hook(g_signal_lookup("add", GTK_TYPE_CONTAINER), 0, on_add, nullptr, nullptr);
}
