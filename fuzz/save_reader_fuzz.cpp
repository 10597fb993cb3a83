// libFuzzer target: any bytes as a save file. The reader must never crash; a rejection
// always says why; and a record it accepts must survive writing and reading back
// unchanged, with nothing reported lost, and write the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "flow/save/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const save::DecodeResult decoded = save::Decode(bytes);
    if (!decoded.data) {
        if (decoded.error.empty()) std::abort(); // a rejection always says why
        return 0;
    }
    if (!decoded.error.empty()) std::abort();
    const std::vector<std::uint8_t> written = save::Encode(*decoded.data);
    const save::DecodeResult again = save::Decode(written);
    if (!again.data || !(*again.data == *decoded.data) || !again.losses.empty()) std::abort();
    if (save::Encode(*again.data) != written) std::abort();
    return 0;
}
