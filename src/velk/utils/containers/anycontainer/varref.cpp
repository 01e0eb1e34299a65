// Readable type names of variable references, from the compiler's
// run-time type names.
#include "velk/utils/containers/anycontainer/varref.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace velk {

std::string ReadableTypeName(const std::type_info& type)
{
    if (type == typeid(std::string))
        return "std::string";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace velk
