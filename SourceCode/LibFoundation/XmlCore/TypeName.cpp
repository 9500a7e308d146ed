/*
 * Builds the quoted class name by demangling the type_info name, and falls back to the raw name
 * when demangling fails.
 */
#include "TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Kestrava {

std::string getTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return std::string("class ") + (status == 0 && demangled ? demangled.get() : type.name());
}

}  // namespace Kestrava
