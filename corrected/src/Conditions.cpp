// SPDX-License-Identifier: MIT
#include "Conditions.h"

#include <algorithm>

#include "textutil/StringUtils.h"

namespace quorin {

namespace {

// Finds the conditional directives of a Pascal text and works out which of them stand around a
// given offset. The constructor scans the text once, groups the directives into chains and turns
// the closed chains into events ordered by offset. Of replays those events beside the offsets it
// is given, so these must be offsets into that same text; fields under the same branches share one
// condition.
enum TDirectiveRole { drNone, drIf, drElse, drEnd };

// Only the leading letters decide, in either case: "ifdef WIN32" gives drIf, while "R+" stops
// after R and gives drNone.
TDirectiveRole RoleOf(std::string_view Body) {
    std::size_t end = 0;
    while (end < Body.size() && ((Body[end] | 0x20) >= 'a' && (Body[end] | 0x20) <= 'z'))
        ++end;
    const std::string word = UpperCase(Body.substr(0, end));
    if (word == "IFDEF" || word == "IFNDEF" || word == "IF" || word == "IFOPT") return drIf;
    if (word == "ELSE" || word == "ELSEIF") return drElse;
    if (word == "ENDIF" || word == "IFEND") return drEnd;
    return drNone;
}

} // namespace

TConditions::TConditions(std::string_view Text) {
    std::vector<int> open;
    for (std::size_t at = 0; at < Text.size();) {
        const char c = Text[at];
        // Strings and comments are stepped over, so that a directive quoted in one opens no chain.
        // A doubled quote needs no case of its own, as it reads as two strings side by side.
        if (c == '\'') {
            const std::size_t close = Text.find_first_of("'\r\n", at + 1);
            at = close == std::string_view::npos ? Text.size() : close + 1;
        } else if (c == '/' && at + 1 < Text.size() && Text[at + 1] == '/') {
            const std::size_t close = Text.find_first_of("\r\n", at);
            at = close == std::string_view::npos ? Text.size() : close;
        } else if (c == '(' && at + 1 < Text.size() && Text[at + 1] == '*') {
            const std::size_t close = Text.find("*)", at + 2);
            at = close == std::string_view::npos ? Text.size() : close + 2;
        } else if (c == '{') {
            const std::size_t close = Text.find('}', at + 1);
            const std::size_t end = close == std::string_view::npos ? Text.size() : close + 1;
            if (at + 1 < Text.size() && Text[at + 1] == '$' && close != std::string_view::npos) {
                // For {$IFDEF X} at offset 10 the brace closes at 19: the body is the 7 characters
                // from 12, and the end is 20.
                const std::string_view body = Text.substr(at + 2, close - at - 2);
                TBranch branch{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(end),
                               std::string(Text.substr(at, end - at))};
                // A directive that runs over lines is left as it is.
                if (branch.Text.find_first_of("\r\n") == std::string::npos) {
                    switch (RoleOf(body)) {
                    case drIf:
                        Chains_.push_back({{branch}, {}});
                        // Kept as an index, since Chains_ may move its elements as it grows. The
                        // last one open is the innermost, which the next ELSE or ENDIF belongs to.
                        open.push_back(static_cast<int>(Chains_.size() - 1));
                        break;
                    case drElse:
                        if (!open.empty()) Chains_[open.back()].Branches.push_back(branch);
                        break;
                    case drEnd:
                        if (!open.empty()) {
                            Chains_[open.back()].Close = branch;
                            open.pop_back();
                        }
                        break;
                    case drNone:
                        break;
                    }
                }
            }
            at = end;
        } else {
            ++at;
        }
    }
    // A chain the text never closes is no condition of anything: the compiler rejects it.
    for (TChain& chain : Chains_)
        if (chain.Close.Text.empty()) chain.Branches.clear();
    for (std::size_t c = 0; c < Chains_.size(); ++c) {
        for (const TBranch& branch : Chains_[c].Branches)
            Events_.push_back({branch.End, static_cast<int>(c), false});
        if (!Chains_[c].Branches.empty())
            Events_.push_back({Chains_[c].Close.Begin, static_cast<int>(c), true});
    }
    // The events were added chain by chain, so those of an inner chain stand behind the close of
    // its outer one until they are sorted.
    std::sort(Events_.begin(), Events_.end(),
              [](const TEvent& A, const TEvent& B) { return A.Offset < B.Offset; });
}

// Each directive gives way to as many spaces as it had characters, so an offset into the result
// holds for Text too.
std::string TConditions::Blanked(std::string_view Text) const {
    std::string blanked(Text);
    auto blank = [&](const TBranch& Branch) {
        for (std::uint32_t k = Branch.Begin; k < Branch.End; ++k)
            blanked[k] = ' ';
    };
    for (const TChain& chain : Chains_) {
        if (chain.Branches.empty()) continue;
        for (const TBranch& branch : chain.Branches)
            blank(branch);
        blank(chain.Close);
    }
    return blanked;
}

std::vector<int> TConditions::Of(const std::vector<std::uint32_t>& Offsets) {
    std::vector<int> conditions;
    conditions.reserve(Offsets.size());
    std::map<std::vector<std::pair<int, std::size_t>>, int> known; // open chains and branches -> index
    std::vector<std::pair<int, std::size_t>> open;                 // chain, branch
    std::size_t next = 0;
    for (const std::uint32_t offset : Offsets) {
        // The position in Events_ never goes back, which is why Offsets must ascend. An event at
        // the offset itself counts: a field right behind {$IFDEF X} is inside it.
        for (; next < Events_.size() && Events_[next].Offset <= offset; ++next) {
            const TEvent& event = Events_[next];
            if (event.Close) {
                if (!open.empty()) open.pop_back();
            } else if (!open.empty() && open.back().first == event.Chain) {
                ++open.back().second;
            } else {
                open.emplace_back(event.Chain, 0);
            }
        }
        if (open.empty()) {
            conditions.push_back(-1);
            continue;
        }
        auto [found, added] = known.try_emplace(open, static_cast<int>(All_.size()));
        if (added) {
            TCondition condition;
            for (const auto& [chain, branch] : open) {
                // A field in the second branch needs both {$IFDEF A} and {$ELSE} before its
                // statements. The closing directives go in at the front, so that the innermost
                // chain closes first.
                for (std::size_t k = 0; k <= branch; ++k)
                    condition.Open.push_back(Chains_[chain].Branches[k].Text);
                condition.Close.insert(condition.Close.begin(), Chains_[chain].Close.Text);
            }
            All_.push_back(std::move(condition));
        }
        conditions.push_back(found->second);
    }
    return conditions;
}

} // namespace quorin
