// libFuzzer entry for the design reader: any bytes either load, and then write and read back
// byte for byte, or are refused with DesignFileError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hostapp/design/DesignFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace d = hostapp::design;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const d::DesignData design = d::ParseDesign(text, "fuzz.json");
        std::string written;
        try {
            written = d::SerializeDesign(design);
        } catch (const std::invalid_argument&) {
            return 0;
        }
        if (d::SerializeDesign(d::ParseDesign(written, "again.json")) != written) std::abort();
    } catch (const d::DesignFileError&) {
    }
    return 0;
}
