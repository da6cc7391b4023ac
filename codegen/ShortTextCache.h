// SPDX-License-Identifier: MIT
// A small memory of a function's values for short texts, found by the text's bytes: a paste
// names a few types many times, and each would otherwise cost a scan or a hashed lookup.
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
        if (!entry.Used || !HoldsKey(entry, Text)) {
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

    // Whether Entry's key is Text, compared in words of eight (or four) bytes, the last ones
    // overlapping, rather than by a library call for a few bytes.
    static bool HoldsKey(const TEntry& Entry, std::string_view Text) {
        const std::size_t size = Text.size();
        if (Entry.Size != size) return false;
        auto sameAt = [&]<class T>(std::size_t At, T) {
            T key;
            T text;
            std::memcpy(&key, Entry.Key + At, sizeof(T));
            std::memcpy(&text, Text.data() + At, sizeof(T));
            return key == text;
        };
        if (size >= 8) {
            for (std::size_t at = 0; at + 8 < size; at += 8)
                if (!sameAt(at, std::uint64_t{})) return false;
            return sameAt(size - 8, std::uint64_t{});
        }
        if (size >= 4) return sameAt(0, std::uint32_t{}) && sameAt(size - 4, std::uint32_t{});
        for (std::size_t at = 0; at < size; ++at)
            if (Entry.Key[at] != Text[at]) return false;
        return true;
    }

    // Fixed-size loads of the first and last eight (or four) bytes; shorter texts go byte by byte.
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
            for (char c : Text)
                head = head << 8 | static_cast<unsigned char>(c);
        }
        return static_cast<std::size_t>(
            ((head * 0x9E3779B97F4A7C15ull) ^ tail ^ Text.size()) * 0xBF58476D1CE4E5B9ull >> 56);
    }
};

} // namespace quorin
