#include <dlfcn.h>

#include "posixdynlib.h"

void* PosixDynLib::Load(const std::string& name) {
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* PosixDynLib::Symbol(void* lib, const std::string& name) {
    return lib ? dlsym(lib, name.c_str()) : nullptr;
}

void PosixDynLib::Unload(void* lib) {
    if (lib) dlclose(lib);
}
