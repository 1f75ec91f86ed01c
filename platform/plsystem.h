// The process itself.
#pragma once

class PlSystem {
public:
    virtual ~PlSystem() = default;
    // Ends the process with this exit status.
    [[noreturn]] virtual void Exit(int code) = 0;
    // True once the process has been asked to end (SIGTERM, SIGINT).
    virtual bool TerminationRequested() { return false; }
};
