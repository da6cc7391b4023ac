// SPDX-License-Identifier: MIT
// Reads a fuzz input from the front: fixed-size numbers first, then length-prefixed texts,
// then the rest. Past the end every read gives zeros or empty text, so any input decodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorin {

class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* Data, std::size_t Size)
        : Bytes(reinterpret_cast<const char*>(Data), Size) {}

    std::uint8_t Byte() {
        if (Bytes.empty()) return 0;
        const auto value = static_cast<std::uint8_t>(Bytes.front());
        Bytes.remove_prefix(1);
        return value;
    }

    // Two bytes, little-endian.
    std::uint16_t Word() {
        const std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }

    // The next Length bytes, or what is left when fewer remain.
    std::string_view Text(std::size_t Length) {
        const std::string_view text = Bytes.substr(0, Length);
        Bytes.remove_prefix(text.size());
        return text;
    }

    std::string_view Rest() { return Text(Bytes.size()); }

private:
    std::string_view Bytes;
};

} // namespace quorin
