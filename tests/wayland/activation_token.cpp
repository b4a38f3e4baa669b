// A launcher's part, for the Wayland run: asks the compositor for an activation token, as a
// desktop does for a program it starts, and prints it.

#include "xdg-activation-v1-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Filled in by the callbacks below, which get its address as their data pointer, so it has to
// outlive the dispatching in main.
struct Launcher {
    xdg_activation_v1 *activation = nullptr;
    std::string token;
    bool done = false;
};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface,
            uint32_t /*version*/) {
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        static_cast<Launcher *>(data)->activation = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

// Does nothing, but the listener needs the entry: libwayland aborts when an event arrives for a
// null handler.
void globalRemove(void * /*data*/, wl_registry * /*registry*/, uint32_t /*name*/) {}

void tokenDone(void *data, xdg_activation_token_v1 * /*token*/, const char *token) {
    auto *launcher = static_cast<Launcher *>(data);
    // The string belongs to the event and is gone after the callback returns, so it is copied
    // here.
    launcher->token = token;
    launcher->done = true;
}

const wl_registry_listener registryListener{global, globalRemove};
const xdg_activation_token_v1_listener tokenListener{tokenDone};
} // namespace

int main() {
    wl_display *display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fputs("activation_token: no Wayland display\n", stderr);
        return 1;
    }
    Launcher launcher;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &launcher);
    // The globals are announced in reply to the registry request. Without this wait, activation
    // would still be null at the check below.
    wl_display_roundtrip(display);
    if (launcher.activation != nullptr) {
        xdg_activation_token_v1 *request =
            xdg_activation_v1_get_activation_token(launcher.activation);
        xdg_activation_token_v1_add_listener(request, &tokenListener, &launcher);
        // The request carries no serial, surface or application id.
        xdg_activation_token_v1_commit(request);
        // Each dispatch flushes the commit if still unsent, then blocks for events. A lost
        // connection returns -1 and ends the loop with done still false.
        while (!launcher.done && wl_display_dispatch(display) != -1) {
        }
        xdg_activation_token_v1_destroy(request);
        xdg_activation_v1_destroy(launcher.activation);
    } else {
        std::fputs("activation_token: the compositor has no xdg_activation_v1\n", stderr);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    // Covers both a missing global and a lost connection, after the cleanup; stdout then stays
    // empty.
    if (!launcher.done)
        return 1;
    std::puts(launcher.token.c_str());
    return 0;
}
