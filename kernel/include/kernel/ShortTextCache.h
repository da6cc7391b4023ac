// SPDX-License-Identifier: MIT
// A small memory of a function's values for short texts, found by the text's bytes: a paste
// names a few types many times, and each would otherwise cost a scan.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorin {

template <class TValue, std::size_t MaxKeyBytes = 48> class TShortTextCache {
public:
    // Compute(Text), remembered: computed again only for a text not seen, or pushed out by
    // another text of the same slot. Longer texts are not remembered.
    template <class TCompute> TValue Get(std::string_view Text, TCompute&& Compute) {
        if (Text.size() > MaxKeyBytes) return Compute(Text);
        TEntry& entry = Entries_[Slot(Text)];
        if (!entry.Used || std::string_view(entry.Key, entry.Size) != Text) {
            entry.Used = true;
            entry.Size = static_cast<std::uint8_t>(Text.size());
            if (!Text.empty()) std::memcpy(entry.Key, Text.data(), Text.size());
            entry.Value = Compute(Text);
        }
        return entry.Value;
    }

private:
    static_assert(MaxKeyBytes < 256, "sizes are kept in a byte");
    struct TEntry {
        bool Used = false;
        std::uint8_t Size = 0;
        TValue Value{};
        char Key[MaxKeyBytes] = {};
    };
    std::array<TEntry, 256> Entries_{};

    // A hash of the first and last eight (or four) bytes and the size, read with fixed-size loads
    // rather than byte by byte; shorter texts go byte by byte.
    static std::size_t Slot(std::string_view Text) {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (Text.size() >= 8) {
            std::memcpy(&head, Text.data(), 8);
            std::memcpy(&tail, Text.data() + Text.size() - 8, 8);
        } else if (Text.size() >= 4) {
            std::uint32_t first = 0;
            std::uint32_t last = 0;
            std::memcpy(&first, Text.data(), 4);
            std::memcpy(&last, Text.data() + Text.size() - 4, 4);
            head = first;
            tail = last;
        } else {
            for (const char c : Text)
                head = head << 8 | static_cast<unsigned char>(c);
        }
        return static_cast<std::size_t>(
            ((head * 0x9E3779B97F4A7C15ull) ^ tail ^ Text.size()) * 0xBF58476D1CE4E5B9ull >> 56);
    }
};

} // namespace quorin
