/*
 * Wraps dlopen, dlsym and dlclose, passing over empty names and null handles.
 */
#pragma once

#include "pldynlib.h"

class PosixDynLib : public PlDynLib {
public:
    void* Load(const std::string& name) override;
    void* Symbol(void* lib, const std::string& name) override;
    void Unload(void* lib) override;
    std::string OnlineLibrary() override;
};
