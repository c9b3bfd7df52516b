// libFuzzer target for the contacts reader (scripts/run-fuzz): whatever the bytes, reading must
// neither crash nor hang; a refusal of the whole file is an answer like any other.

#include "people/Refusal.h"
#include "people/VCardReader.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        (void)zelvano::readVCard(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const zelvano::Refusal&) {
    }
    return 0;
}
