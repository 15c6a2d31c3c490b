// The floor that the benchmark holds the program to: one page in a window like the main window, shown by the same
// engine with the same settings (acceleration policy, process sandbox, cache model), and open to WebDriver as the
// program is under automation. Usage: floor-view <file of the page>.

#include <gtk/gtk.h>

#include "platform/linux/engine.hpp"

namespace {

constexpr int window_width = 1280;
constexpr int window_height = 800;

WebKitWebView* the_view = nullptr;

WebKitWebView* hand_over_view(WebKitAutomationSession*, gpointer) {
  return the_view;
}

void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "floor");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over_view), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    g_printerr("usage: floor-view <page.html>\n");
    return 2;
  }
  gtk_init(&argc, &argv);
  WebKitWebContext* context = webkit_web_context_new();
  pelmarsh_lib::apply_sandbox(context);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(automation_started), nullptr);

  const pelmarsh_lib::Ref<WebKitSettings> settings = pelmarsh_lib::engine_settings();
  webkit_settings_set_enable_write_console_messages_to_stdout(settings.get(), TRUE);
  webkit_settings_set_allow_file_access_from_file_urls(settings.get(), TRUE);
  the_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings.get(),
                                          "is-controlled-by-automation", TRUE, nullptr));

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_role(GTK_WINDOW(window), "main");
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_set_default_size(GTK_WINDOW(window), window_width, window_height);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(the_view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  const pelmarsh_lib::OwnedText uri(g_filename_to_uri(argv[1], nullptr, nullptr));
  webkit_web_view_load_uri(the_view, uri.get());
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
