/*
 * Turns focus, pause and quit notices into calls on the registered handlers. The lists hold plain
 * pointers that are called unchecked, so each handler must be non-null and outlive its
 * registration.
 */
#include "foundation/lifecycle.h"

namespace kt {

void ApplicationLifecycleService::Suspend() {
    for (auto* h : _suspendHandlers) h->OnSuspend();
}

void ApplicationLifecycleService::Resume() {
    for (auto* h : _resumeHandlers) h->OnResume();
}

// Focus and pause reach the same handlers, so losing focus and then pausing calls OnSuspend twice.
void ApplicationLifecycleService::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        Resume();
    } else {
        Suspend();
    }
}

void ApplicationLifecycleService::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        Suspend();
    } else {
        Resume();
    }
}

void ApplicationLifecycleService::OnApplicationQuit() {
    for (auto* h : _quitHandlers) h->OnQuit();
}

void ApplicationSuspendHandlerManager::OnApplicationPause(bool paused) {
    for (auto* h : _handlers) {
        if (paused) {
            h->OnSuspend();
        } else {
            h->OnResume();
        }
    }
}

}  // namespace kt
