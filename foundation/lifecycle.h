#pragma once
// The application's lifecycle notices (focus, pause, quit) passed on to the services that
// registered for them.

#include <vector>

namespace kt {

class ISuspendHandler {
public:
    virtual ~ISuspendHandler() = default;
    virtual void OnSuspend() = 0;
};

class IResumeHandler {
public:
    virtual ~IResumeHandler() = default;
    virtual void OnResume() = 0;
};

class IQuitHandler {
public:
    virtual ~IQuitHandler() = default;
    virtual void OnQuit() = 0;
};

// Handlers are called in the order they were added; an exception from one stops the notice
// and reaches the caller.
class ApplicationLifecycleService {
public:
    void AddSuspendHandler(ISuspendHandler* h) { _suspendHandlers.push_back(h); }
    void AddResumeHandler(IResumeHandler* h) { _resumeHandlers.push_back(h); }
    void AddQuitHandler(IQuitHandler* h) { _quitHandlers.push_back(h); }

    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationQuit();

private:
    void Suspend();
    void Resume();
    std::vector<ISuspendHandler*> _suspendHandlers;
    std::vector<IResumeHandler*> _resumeHandlers;
    std::vector<IQuitHandler*> _quitHandlers;
};

class IApplicationSuspendHandler {
public:
    virtual ~IApplicationSuspendHandler() = default;
    virtual void OnSuspend() = 0;
    virtual void OnResume() = 0;
};

// Passes pause and unpause (not focus changes) on to its handlers in list order.
class ApplicationSuspendHandlerManager {
public:
    void AddHandler(IApplicationSuspendHandler* h) { _handlers.push_back(h); }
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool) {}

private:
    std::vector<IApplicationSuspendHandler*> _handlers;
};

}  // namespace kt
