// SPDX-License-Identifier: MIT
// The conditional directives of a text ({$IFDEF}, {$IFNDEF}, {$IF}, {$IFOPT}, {$ELSEIF},
// {$ELSE}, {$ENDIF}, {$IFEND}, nested), so that the statements of a field declared under a
// condition stand under the same condition: the corrected code then compiles whatever the
// user's unit defines, on every platform.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

// The directives that put a field under its condition: Open before its statements, Close after.
struct TCondition {
    std::vector<std::string> Open;
    std::vector<std::string> Close;
};

class TConditions {
public:
    explicit TConditions(std::string_view Text);

    bool Empty() const { return Chains_.empty(); }
    // Text with every conditional directive blanked out (its line breaks kept), so that the
    // fields of every branch are read.
    std::string Blanked(std::string_view Text) const;
    // The conditions of the declarations at Offsets (in text order): each an index into All(),
    // or -1 for none.
    std::vector<int> Of(const std::vector<std::uint32_t>& Offsets);
    const std::vector<TCondition>& All() const { return All_; }

private:
    struct TBranch {
        std::uint32_t Begin = 0, End = 0; // the directive's own text
        std::string Text;
    };
    struct TChain {
        std::vector<TBranch> Branches;
        TBranch Close;
    };
    struct TEvent {
        std::uint32_t Offset; // where the directive ends
        int Chain;
        bool Close;
    };
    std::vector<TChain> Chains_;
    std::vector<TEvent> Events_; // the directives of the chains, in text order
    std::vector<TCondition> All_;
};

} // namespace quorin
