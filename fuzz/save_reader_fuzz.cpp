// libFuzzer target: any bytes as a save file. The reader must never crash; the direct
// decoder must agree with the general reader (the same record, or the same error); and a
// record it accepts must survive writing and reading back unchanged, with the direct
// encoder writing exactly the graph writer's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "flow/save/RecordCodec.h"
#include "flow/save/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const save::DecodeResult graph = save::DecodeGraph(bytes);
    const std::optional<SaveData> direct = save::DecodeRecord(bytes);
    if (direct && (!graph.data || !(*direct == *graph.data))) std::abort();
    const save::DecodeResult decoded = save::Decode(bytes);
    if (decoded.error != graph.error || decoded.data.has_value() != graph.data.has_value()) std::abort();
    if (!decoded.data) {
        if (decoded.error.empty()) std::abort(); // a rejection always says why
        return 0;
    }
    if (!(*decoded.data == *graph.data)) std::abort();
    const std::vector<std::uint8_t> written = save::Encode(*decoded.data);
    if (written != save::EncodeGraph(*decoded.data)) std::abort();
    // What the game writes is read directly.
    const std::optional<SaveData> again = save::DecodeRecord(written);
    if (!again || !(*again == *decoded.data)) std::abort();
    if (save::Encode(*again) != written) std::abort();
    return 0;
}
