#include "tools/cli/QtWriters.h"

#ifdef CURVIX_HAVE_QTEXPORT

#include <dlfcn.h>

#include <climits>
#include <string>
#include <unistd.h>

namespace curvix::cli {

namespace {

constexpr const char* kModuleName = "curvix-qtwriters.so";

// The folder of the running program, from the kernel rather than argv[0], which the caller chooses.
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    std::string folder(path, static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/') + 1);
}

// Beside the program in a build tree; in the library folder of an installed one. Only these two
// places are tried, never a search path that the environment could point elsewhere.
const QtWriters* Load(std::string& error) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        error = "cannot find the folder of curvix-cli";
        return nullptr;
    }
    const std::string candidates[] = {folder + kModuleName,
                                      folder + CURVIX_QTWRITERS_FROM_BINDIR "/" + kModuleName};
    std::string reasons;
    for (const std::string& candidate : candidates) {
        if (::access(candidate.c_str(), F_OK) != 0)
            continue;
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            reasons = ::dlerror();
            continue;
        }
        auto entry = reinterpret_cast<QtWritersEntry>(::dlsym(module, kQtWritersEntry));
        const QtWriters* writers = entry != nullptr ? entry() : nullptr;
        if (writers != nullptr && writers->version == kQtWritersVersion)
            return writers;
        reasons = candidate + " belongs to another build of curvix-cli";
        ::dlclose(module);
    }
    error =
        "PNG, SVG and PDF need " + std::string(kModuleName) + ", which " +
        (reasons.empty() ? "is not installed beside curvix-cli" : "cannot be loaded: " + reasons);
    return nullptr;
}

} // namespace

const QtWriters* LoadQtWriters(std::string& error) {
    static std::string loadError;
    static const QtWriters* const writers = Load(loadError);
    if (writers == nullptr)
        error = loadError;
    return writers;
}

} // namespace curvix::cli

#endif
