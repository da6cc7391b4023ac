// SPDX-License-Identifier: MIT
// Deterministic benchmark input: Object Pascal record declarations as a user would paste them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorin {

// Records of 5 to 30 fields of every kind the generator knows, with brace and line comments,
// blank lines, CR LF breaks and some UTF-8 names. The text ends at the first record end at or
// after TargetBytes, so it is never shorter. The same arguments always give the same text.
std::string MakeRecordCorpus(std::size_t TargetBytes, std::uint64_t Seed = 1);

} // namespace quorin
