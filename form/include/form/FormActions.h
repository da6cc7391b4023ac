// SPDX-License-Identifier: MIT
// What the window's generating actions do, apart from showing their text: Generate Code and Generate
// Corrected Code turn the input box's text into the output box's, its marks and the status line, and
// refuse an output too large for the box. Texts are UTF-8 with lines ended by CR LF.
#pragma once

#include "codegen/Quorin.h"
#include "form/FindingPlaces.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quorin::form {

// The largest text the output box is given, in bytes. A box keeps several times that in memory
// (UTF-16 and the structures of each line) and takes it in on the one user-interface thread: a
// larger text would keep the window from answering for long and could exhaust the memory.
inline constexpr std::uint64_t OutputLimit = 64u << 20;

// Above this many characters a box's syntax colouring is off: it is redone for the whole text on a
// large paste, which would then take longer to colour than to take in.
inline constexpr std::uint64_t ColouringLimit = 256 * 1024;

// A text box with a line longer than this many characters wraps its lines anywhere instead of at
// word boundaries: a toolkit's layout of a wrapped line without a word boundary takes time that
// grows with the square of its length (Qt: 256 KiB of "a,a,a,...", 1.8 s), while declarations
// and generated code have lines of a few dozen characters.
inline constexpr std::uint64_t LongLineLimit = 10000;

// Above this many characters in both texts together, replacing a box's text forgets its undo
// history instead of keeping the old text for Ctrl+Z.
inline constexpr std::uint64_t UndoableLimit = 16u << 20;

// A size as a person reads it: "812 bytes", "1.50 KiB", "64.00 MiB".
std::string DataSizeText(std::uint64_t Bytes);

// Shown when generating runs out of memory; the boxes keep their texts.
inline constexpr std::string_view NotEnoughMemoryText =
    "There is not enough memory to generate the code for this input.";

struct TOutput {
    // When not empty, the output box keeps its text and the window shows this message.
    std::string Refusal;
    // The text's size in bytes, and a writer that hands it to its argument in pieces, in order.
    std::uint64_t Size = 0;
    std::function<void(const TWriteText&)> Write;
    TBoxMarks Marks;
    std::string Status;
};

// Generate Code: the generated text, marked with the checks' findings. Source must outlive Write.
TOutput CodeGenClick(std::string_view Source, bool LoadMode);

// Generate Corrected Code: the corrected code, its "Not handled" lines marked as notes.
TOutput CorrectedCodeClick(std::string_view Source, bool LoadMode);

} // namespace quorin::form
