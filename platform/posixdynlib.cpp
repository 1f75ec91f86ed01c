#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

#include "posixdynlib.h"

namespace {

constexpr char kOnlineLibraryFile[] = "libolplay.so";

// The folder of the running program, with its final '/'; empty when unknown.
std::string ProgramFolder() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return std::string();
    std::string path(exe, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void* PosixDynLib::Load(const std::string& name) {
    if (name.empty()) return nullptr;
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* PosixDynLib::Symbol(void* lib, const std::string& name) {
    return lib ? dlsym(lib, name.c_str()) : nullptr;
}

void PosixDynLib::Unload(void* lib) {
    if (lib) dlclose(lib);
}

std::string PosixDynLib::OnlineLibrary() {
    if (const char* env = std::getenv("LEXIDOME_OLPLAY"); env && *env) return env;
    // Always a path, so dlopen never goes looking for the name elsewhere.
    std::string folder = ProgramFolder();
    return (folder.empty() ? std::string("./") : folder) + kOnlineLibraryFile;
}
