// libFuzzer target for the settings file's parser (scripts/run-fuzz): whatever the bytes,
// parsing must not crash, and a file it accepts must come back the same when it is written
// out and read again, also after a value has been set in the key and in a subkey.

#include "settings/RegistryExport.h"

#include <cstdlib>

namespace {

bool sameValues(const zelvano::RegistryExport& a, const zelvano::RegistryExport& b)
{
    const auto& x = a.values();
    const auto& y = b.values();
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].name != y[i].name || x[i].type != y[i].type || x[i].data != y[i].data)
            return false;
    }
    return true;
}

void requireRoundTrip(const zelvano::RegistryExport& values)
{
    const std::string text = values.text();
    const auto again = zelvano::RegistryExport::parse(text);
    if (!again || !sameValues(values, *again) || again->text() != text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto values = zelvano::RegistryExport::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!values)
        return 0;
    requireRoundTrip(*values);
    const std::uint8_t date[8] = {0, 0, 0, 0, 0x60, 0xa7, 0xe2, 0x40};
    if (!values->set("BirthDate", zelvano::ValueType::Binary, date))
        std::abort();
    requireRoundTrip(*values);
    const std::uint8_t name[] = {0xd0, 0x98, '"', '\\', 0};
    if (!values->set("People\\1", "Name", zelvano::ValueType::String, name))
        std::abort();
    requireRoundTrip(*values);
    return 0;
}
