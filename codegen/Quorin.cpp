// SPDX-License-Identifier: MIT
#include "codegen/Quorin.h"
#include "codegen/CommentStripper.h"
#include "codegen/GeneratorLines.h"
#include "codegen/HugePages.h"
#include "codegen/ShortTextCache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "textutil/StringUtils.h"

namespace quorin {

namespace {

constexpr std::string_view CrLf = "\r\n";

struct TFieldKindInfo {
    std::string_view MethodNamePart;
    std::string_view DefaultValueText;
};

constexpr std::array<TFieldKindInfo, 7> FieldKindInfo{{
    {"Bool", "False"},
    {"Integer", "0"},
    {"String", "''"},
    {"Float", "0"},
    {"DateTime", "Now"},
    {"Date", "Now"},
    {"Time", "Now"},
}};

// Trim(Text) for a Text inside the buffer [Low, High): the blanks at either end are counted on bit
// masks of the 16 bytes from Text's start and the 16 before its end, which may reach outside Text
// but not outside the buffer. A Text with 16 blanks or more at an end is trimmed byte by byte.
inline std::string_view TrimInBuffer(std::string_view Text, const char* Low, const char* High) {
#ifdef __SSE2__
    const char* begin = Text.data();
    const char* end = begin + Text.size();
    // An empty Text may have no place in the buffer at all.
    if (!Text.empty() && High - begin >= 16 && end - Low >= 16) {
        auto keptBits = [](const char* From) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From));
            const __m128i space = _mm_set1_epi8(' ');
            const __m128i blank = _mm_cmpeq_epi8(_mm_max_epu8(block, space), space);
            return ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
        };
        const unsigned head = keptBits(begin);
        const std::size_t lead = head ? static_cast<std::size_t>(__builtin_ctz(head)) : 16;
        if (lead >= Text.size()) return Text.substr(Text.size());
        const unsigned tail = keptBits(end - 16);
        // A kept byte in Text lies in the last 16 bytes unless Text starts with 16 blanks.
        if (lead < 16 && tail) {
            const std::size_t trail = static_cast<std::size_t>(__builtin_clz(tail)) - 16;
            return Text.substr(lead, Text.size() - lead - trail);
        }
    }
#else
    (void)Low;
    (void)High;
#endif
    return Trim(Text);
}

// ContainsNoCase(Line, "RECORD") for a Line inside the buffer that ends at High: 16 places at a
// time, each byte with 0x20 set compared with the lower-case letter (exact, as all six are letters).
inline bool ContainsRecordWord(std::string_view Line, const char* High) {
    constexpr std::string_view word = "record";
    if (Line.size() < word.size()) return false;
    const char* p = Line.data();
    const char* const lastStart = p + (Line.size() - word.size());
#ifdef __SSE2__
    const __m128i caseBit = _mm_set1_epi8(0x20);
    // A block reads 16 + 5 bytes from p.
    for (; p <= lastStart && High - p >= 21; p += 16) {
        __m128i all = _mm_set1_epi8(-1);
        for (std::size_t k = 0; k < word.size(); ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
            all = _mm_and_si128(all, _mm_cmpeq_epi8(_mm_or_si128(bytes, caseBit), _mm_set1_epi8(word[k])));
        }
        unsigned found = static_cast<unsigned>(_mm_movemask_epi8(all));
        // Only places up to lastStart count.
        if (lastStart - p < 15) found &= (2u << (lastStart - p)) - 1;
        if (found) return true;
    }
#else
    (void)High;
#endif
    for (; p <= lastStart; ++p) {
        std::size_t k = 0;
        while (k < word.size() && (static_cast<unsigned char>(p[k]) | 0x20) == word[k])
            ++k;
        if (k == word.size()) return true;
    }
    return false;
}

// Pieces are mostly names of a few bytes: up to 32 bytes they are copied with two loads and two
// stores that may overlap, sparing a library call. An empty piece may have no data at all.
[[gnu::always_inline]] inline char* CopyPiece(char* To, std::string_view Piece) {
    const char* from = Piece.data();
    const std::size_t size = Piece.size();
    auto move = [&]<class T>(T) {
        T head;
        T tail;
        std::memcpy(&head, from, sizeof(T));
        std::memcpy(&tail, from + size - sizeof(T), sizeof(T));
        std::memcpy(To, &head, sizeof(T));
        std::memcpy(To + size - sizeof(T), &tail, sizeof(T));
    };
    struct TBlock16 {
        char Bytes[16];
    };
    if (size >= 8) {
        if (size <= 16)
            move(std::uint64_t{});
        else if (size <= 32)
            move(TBlock16{});
        else
            std::memcpy(To, from, size);
    } else if (size >= 4) {
        move(std::uint32_t{});
    } else if (size != 0) {
        To[0] = from[0];
        To[size / 2] = from[size / 2];
        To[size - 1] = from[size - 1];
    }
    return To + size;
}

// String literals are copied with a size known at compile time, which compiles to a few moves.
template <std::size_t N> char* CopyPiece(char* To, const char (&Piece)[N]) {
    std::memcpy(To, Piece, N - 1);
    return To + (N - 1);
}

template <std::size_t N> constexpr std::size_t PieceSize(const char (&)[N]) {
    return N - 1;
}
inline std::size_t PieceSize(std::string_view Piece) {
    return Piece.size();
}

// Appends the pieces to Out with a single size change; this is the generator's hot path.
template <class... Pieces> void Append(std::string& Out, const Pieces&... pieces) {
    const std::size_t at = Out.size();
    Out.resize(at + (PieceSize(pieces) + ...));
    char* to = Out.data() + at;
    ((to = CopyPiece(to, pieces)), ...);
}

} // namespace

TFieldKind GetFieldKind(std::string_view TypeText) {
    // One pass notes which words occur anywhere (letter case ignored); the kinds are then
    // tried in their fixed order, so "INT" wins over "STRING", "DATETIME" over "DATE", etc.
    enum : unsigned {
        HasInt = 1,
        HasString = 2,
        HasFloatWord = 4,
        HasDateTime = 8,
        HasDate = 16,
        HasTime = 32
    };
    unsigned found = 0;
    auto wordAt = [TypeText](std::size_t at, std::string_view word) {
        if (TypeText.size() - at < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (UpperCaseTable[static_cast<unsigned char>(TypeText[at + k])] != word[k]) return false;
        return true;
    };
    for (std::size_t at = 0; at < TypeText.size(); ++at) {
        switch (UpperCaseTable[static_cast<unsigned char>(TypeText[at])]) {
        case 'B':
            if (wordAt(at, "BOOL")) return fkBool;
            break;
        case 'I':
            if (wordAt(at, "INT")) found |= HasInt;
            break;
        case 'S':
            if (wordAt(at, "STRING"))
                found |= HasString;
            else if (wordAt(at, "SINGLE"))
                found |= HasFloatWord;
            break;
        case 'D':
            if (wordAt(at, "DOUBLE"))
                found |= HasFloatWord;
            else if (wordAt(at, "DATETIME"))
                found |= HasDateTime | HasDate;
            else if (wordAt(at, "DATE"))
                found |= HasDate;
            break;
        case 'R':
            if (wordAt(at, "REAL48")) found |= HasFloatWord;
            break;
        case 'E':
            if (wordAt(at, "EXTEND")) found |= HasFloatWord;
            break;
        case 'C':
            if (wordAt(at, "COMP") || wordAt(at, "CUR")) found |= HasFloatWord;
            break;
        case 'T':
            if (wordAt(at, "TIME")) found |= HasTime;
            break;
        }
    }
    if (found & HasInt) return fkInteger;
    if (found & HasString) return fkString;
    if (found & HasFloatWord) return fkFloat;
    if (found & HasDateTime) return fkDateTime;
    if (found & HasDate) return fkDate;
    if (found & HasTime) return fkTime;
    return fkString;
}

std::string GetIniMethodName(TFieldKind Kind, bool LoadMode) {
    std::string name(LoadMode ? "Read" : "Write");
    name += FieldKindInfo[Kind].MethodNamePart;
    return name;
}

std::string GetDefaultValueText(TFieldKind Kind) {
    return std::string(FieldKindInfo[Kind].DefaultValueText);
}

namespace {

// The output's destinations, each taking pieces with Put(pieces...).

// Appends to a string.
struct TStringOutput {
    std::string& Text;
    template <class... Pieces> void Put(const Pieces&... pieces) { Append(Text, pieces...); }
};

// Only counts the bytes.
struct TCountOutput {
    std::uint64_t Size = 0;
    template <class... Pieces> void Put(const Pieces&... pieces) { Size += (PieceSize(pieces) + ...); }
};

template <std::size_t N> std::string_view AsView(const char (&Piece)[N]) {
    return {Piece, N - 1};
}
inline std::string_view AsView(std::string_view Piece) {
    return Piece;
}

// A piece that may be read in whole blocks of 16 bytes: at least one block, and up to 15 bytes past
// its end. Short names are the rule, and a block move costs no branch on their size.
struct TPadded {
    std::string_view Text;
};

inline std::size_t PieceSize(TPadded Piece) {
    return Piece.Text.size();
}
inline std::string_view AsView(TPadded Piece) {
    return Piece.Text;
}

// A piece of at most 32 bytes that may be read as 32 bytes: moved in two blocks, with no loop.
struct TPadded32 {
    std::string_view Text;
};

inline std::size_t PieceSize(TPadded32 Piece) {
    return Piece.Text.size();
}
inline std::string_view AsView(TPadded32 Piece) {
    return Piece.Text;
}

// Gathers pieces in a fixed buffer that goes to Write whenever it is full; a piece too large for
// it goes to Write on its own. Memory stays the same however long the output.
class TChunkOutput {
public:
    // The buffer is sized to the input, up to 128 KiB: a small text needs no large block.
    TChunkOutput(const TWriteText& Write, std::size_t InputSize)
        : Write(Write), BufferSize(std::clamp<std::size_t>(InputSize * 4, 4096, MaxBufferSize)),
          Capacity(BufferSize - 2 * BlockSize), Buffer(new char[BufferSize]) {}

    template <class... Pieces> void Put(const Pieces&... pieces) {
        const std::size_t size = (PieceSize(pieces) + ...);
        if (size <= Capacity - Used) {
            char* to = Buffer.get() + Used;
            ((to = CopyInto(to, pieces)), ...);
            Used += size;
        } else {
            (PutOne(AsView(pieces)), ...);
        }
    }

    void Flush() {
        if (Used == 0) return;
        Write(std::string_view(Buffer.get(), Used));
        Used = 0;
    }

private:
    static constexpr std::size_t MaxBufferSize = std::size_t{1} << 17;
    static constexpr std::size_t BlockSize = 16;

    template <class Piece> static char* CopyInto(char* To, const Piece& Piece_) {
        return CopyPiece(To, Piece_);
    }

    // Block by block; the last block may write up to 15 bytes past the piece, which the buffer
    // has room for and the next piece overwrites. The first block is moved whatever the size.
    static char* CopyInto(char* To, TPadded Piece) {
        const char* from = Piece.Text.data();
        std::memcpy(To, from, BlockSize);
        for (std::size_t at = BlockSize; at < Piece.Text.size(); at += BlockSize)
            std::memcpy(To + at, from + at, BlockSize);
        return To + Piece.Text.size();
    }

    static char* CopyInto(char* To, TPadded32 Piece) {
        std::memcpy(To, Piece.Text.data(), 2 * BlockSize);
        return To + Piece.Text.size();
    }

    void PutOne(std::string_view Piece) {
        if (Piece.size() > Capacity - Used) {
            Flush();
            if (Piece.size() > Capacity / 2) {
                Write(Piece);
                return;
            }
        }
        Used = CopyPiece(Buffer.get() + Used, Piece) - Buffer.get();
    }

    const TWriteText& Write;
    // The last 32 bytes take what a block copy writes past a piece's end.
    std::size_t BufferSize;
    std::size_t Capacity;
    std::unique_ptr<char[]> Buffer;
    std::size_t Used = 0;
};

// Puts the statement for one field, followed by CR LF.
template <class Output>
void PutIniStatementLine(Output& Out, std::string_view RecordName, std::string_view FieldName,
                         TFieldKind Kind, bool LoadMode) {
    const std::string_view method = FieldKindInfo[Kind].MethodNamePart;
    if (LoadMode)
        Out.Put("  ", RecordName, ".", FieldName, " := Ini.Read", method, "('", RecordName, "','", FieldName,
                "',", FieldKindInfo[Kind].DefaultValueText, ");\r\n");
    else
        Out.Put("  Ini.Write", method, "('", RecordName, "','", FieldName, "',", RecordName, ".", FieldName,
                ");\r\n");
}

} // namespace

std::string MakeIniStatement(std::string_view RecordName, std::string_view FieldName, TFieldKind Kind,
                             bool LoadMode) {
    std::string statement;
    TStringOutput out{statement};
    PutIniStatementLine(out, RecordName, FieldName, Kind, LoadMode);
    statement.resize(statement.size() - CrLf.size());
    return statement;
}

namespace {

constexpr std::string_view SketchHead = "{  --INI Lines--\r\n";
constexpr std::string_view BodyHead = "\r\nbegin \r\n  Ini := TIniFile.Create(AFileName);\r\n";
constexpr std::string_view BodyTail = "\r\n  Ini.Free;\r\nend;";

std::string_view SketchTail(bool LoadMode) {
    return LoadMode ? "\r\n}\r\n\r\n//Note:You need modify the code to fit your need.\r\n"
                      "procedure LoadParamFromFile(const AFileName:TFileName);\r\nvar\r\n"
                    : "\r\n}\r\n\r\n//Note:You need modify the code to fit your need.\r\n"
                      "procedure SaveParamToFile(const AFileName:TFileName);\r\nvar\r\n";
}

// The generator's scan over comment-free text from a line start on, in a record named
// RecordName: OnHeader(RecordTypeName, RecordName) for each record header, then
// OnField(RecordName, FieldName, TypeTextOf) for each field line, in input order; TypeTextOf()
// gives the field's type text.
template <class HeaderFn, class FieldFn>
void ScanRecords(std::string_view Text, std::string_view RecordName, HeaderFn OnHeader, FieldFn OnField) {
    ForEachScannedLine(Text, [&](std::string_view line, std::size_t equals, std::size_t colon) {
        if (equals != std::string_view::npos && ContainsNoCase(line, "RECORD")) {
            const std::string_view recordTypeName = Trim(line.substr(0, equals));
            RecordName = RecordNameOf(recordTypeName);
            OnHeader(recordTypeName, RecordName);
        }
        // The type text is cut and trimmed only for the scans that use it.
        if (!RecordName.empty() && colon != std::string_view::npos)
            OnField(RecordName, Trim(line.substr(0, colon)),
                    [line, colon] { return Trim(CopyCut(line, colon + 2)); });
    });
}

// GetFieldKind remembered for the type texts seen. A text of 1 to 16 bytes inside the buffer that
// ends at High is read as one block of 16, the bytes past its end masked off, and compared and
// hashed with no branch on its size, which varies from line to line; other texts go to a general
// cache.
class TKindCache {
public:
    TFieldKind Get(std::string_view TypeText, const char* High) {
#ifdef __SSE2__
        const std::size_t size = TypeText.size();
        // An empty text may have no place in the buffer at all.
        if (size - 1 < 16 && High - TypeText.data() >= 16) {
            alignas(16) static constexpr unsigned char Ones[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                   0xFF, 0xFF, 0xFF, 0xFF};
            const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Ones + 16 - size));
            const __m128i key =
                _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(TypeText.data())), mask);
            const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(key));
            const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(key, key)));
            // Two entries per slot, so that two texts of the same slot do not push each other out.
            TEntry* const slot =
                &Entries[((low * 0x9E3779B97F4A7C15ull + high * 0xC2B2AE3D27D4EB4Full + size) >> 56) * 2];
            auto holds = [&](const TEntry& Entry) {
                const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Entry.Key, key)));
                return unsigned{Entry.Size == size} & unsigned{same == 0xFFFF};
            };
            // Both entries are compared and tested with one branch, and the one that holds the text
            // picked with none: a branch on either entry would go wrong whenever the kinds of lines
            // alternate. The empty asm keeps the compiler from making a branch of each.
            unsigned hits = holds(slot[0]) | holds(slot[1]) << 1;
            asm("" : "+r"(hits));
            if (hits) return slot[hits >> 1].Kind;
            slot[1] = slot[0];
            slot[0] = {key, size, GetFieldKind(TypeText)};
            return slot[0].Kind;
        }
#else
        (void)High;
#endif
        return Others.Get(TypeText, GetFieldKind);
    }

private:
#ifdef __SSE2__
    struct TEntry {
        __m128i Key{};
        std::size_t Size = ~std::size_t{0};
        TFieldKind Kind = fkString;
    };
    alignas(64) std::array<TEntry, 512> Entries{};
#endif
    TShortTextCache<TFieldKind> Others;
};

// Var lines are gathered during the sketch's scan, while their names are still in the cache, up
// to this size, so that memory does not grow with them. Beyond it they are made from the header
// notes (or by a second scan, should the notes have run out), which read every name once more.
constexpr std::size_t MaxGatheredVarText = std::size_t{8} << 20;

// What the scan found on a header or field line, in 8 bytes: the record type name or field name as
// its place in the text, and the field's kind (HeaderMark for a header). The var lines and
// statements are made from these, so the text is scanned once.
struct TNote {
    std::uint32_t Start;
    std::uint32_t SizeAndKind; // size << 3 | kind
};

constexpr unsigned HeaderMark = 7;

// The scan's notes, in input order.
class TNotes {
public:
    // At most half a byte per byte of text (the benchmark corpus needs a quarter), allocated at
    // once and touched only as used; positions are 32-bit, so a larger text keeps none.
    explicit TNotes(std::size_t TextSize)
        : Items(std::make_unique_for_overwrite<TNote[]>(CapacityFor(TextSize))), Next(Items.get()),
          Limit(Items.get() + CapacityFor(TextSize)) {}

    // Whether two more names of these sizes fit.
    bool Fit(std::size_t SizeA, std::size_t SizeB) const {
        return Limit - Next >= 2 && (SizeA | SizeB) < MaxNameSize;
    }

    void Add(std::string_view Text, std::string_view Name, unsigned Kind) {
        *Next++ = {static_cast<std::uint32_t>(Name.data() - Text.data()),
                   static_cast<std::uint32_t>(Name.size() << 3 | Kind)};
    }

    std::span<const TNote> All() const { return {Items.get(), Next}; }

private:
    static constexpr std::size_t MaxNameSize = std::size_t{1} << 29;

    static std::size_t CapacityFor(std::size_t TextSize) {
        return TextSize > std::numeric_limits<std::uint32_t>::max() ? 0
                                                                    : TextSize / (2 * sizeof(TNote)) + 256;
    }

    std::unique_ptr<TNote[]> Items;
    TNote* Next;
    TNote* Limit;
};

// A piece of text fixed at compile time, stored with room for reading it as 32 bytes.
struct TFixedPiece {
    char Bytes[48] = {};
    std::size_t Size = 0;

    constexpr TFixedPiece(std::initializer_list<std::string_view> Parts) {
        for (std::string_view part : Parts)
            for (char c : part)
                Bytes[Size++] = c;
        // Read as 32 bytes; a longer piece does not compile.
        if (Size > 32) throw "piece too long";
    }

    TPadded32 View() const { return {{Bytes, Size}}; }
};

template <class MakeFn> constexpr std::array<TFixedPiece, HeaderMark> PiecePerKind(MakeFn Make) {
    return {Make(FieldKindInfo[0]), Make(FieldKindInfo[1]), Make(FieldKindInfo[2]), Make(FieldKindInfo[3]),
            Make(FieldKindInfo[4]), Make(FieldKindInfo[5]), Make(FieldKindInfo[6])};
}

// The parts of a statement that depend on the kind alone.
constexpr auto LoadMethodPieces = PiecePerKind([](TFieldKindInfo Info) {
    return TFixedPiece{" := Ini.Read", Info.MethodNamePart, "('"};
});
constexpr auto LoadTailPieces = PiecePerKind([](TFieldKindInfo Info) {
    return TFixedPiece{"',", Info.DefaultValueText, ");\r\n"};
});
constexpr auto SaveMethodPieces = PiecePerKind([](TFieldKindInfo Info) {
    return TFixedPiece{"  Ini.Write", Info.MethodNamePart, "('"};
});
constexpr TFixedPiece SaveTailPiece{");\r\n"};

// A statement line is made of six pieces around the field name, given twice:
// Load: "  R." F " := Ini.Read<Kind>('" "R','" F "',<Default>);" CR LF
// Save: "  Ini.Write<Kind>('" "R','" F "',R." F ");" CR LF
// Within a record only the field name and the kind change: the two pieces with the record name are
// made once per record, the others are fixed per kind.
class TStatementPieces {
public:
    explicit TStatementPieces(bool LoadMode) : LoadMode(LoadMode) {}

    void SetRecord(std::string_view RecordName) {
        auto make = [](std::string& Text, auto... Parts) {
            Text.clear();
            (Text.append(Parts), ...);
            const std::size_t size = Text.size();
            // Room for reading the piece in blocks of 16 bytes.
            Text.append(16, ' ');
            return TPadded{{Text.data(), size}};
        };
        Quoted = make(QuotedText, RecordName, std::string_view("','"));
        Prefix = LoadMode ? make(PrefixText, std::string_view("  "), RecordName, std::string_view("."))
                          : make(PrefixText, std::string_view("',"), RecordName, std::string_view("."));
    }

    // Puts the statement for FieldName of Kind; Name is FieldName as a piece of Out's choosing.
    template <class Output, class Name> void Put(Output& Out, Name FieldName, unsigned Kind) const {
        if (LoadMode)
            Out.Put(Prefix, FieldName, LoadMethodPieces[Kind].View(), Quoted, FieldName,
                    LoadTailPieces[Kind].View());
        else
            Out.Put(SaveMethodPieces[Kind].View(), Quoted, FieldName, Prefix, FieldName,
                    SaveTailPiece.View());
    }

private:
    bool LoadMode;
    // Load: "  R." and "R','"; save: "',R." and "R','".
    std::string PrefixText;
    std::string QuotedText;
    TPadded Prefix;
    TPadded Quoted;
};

// Puts the whole generated text for the comment-free Text. One scan puts the sketch and notes the
// headers and fields, from which the var lines and statements follow. Should the notes outgrow
// their memory, the statements from that line on come from a second scan.
template <class Output> void PutParamCode(std::string_view Text, bool LoadMode, Output& Out) {
    constexpr std::size_t none = std::string_view::npos;
    // Names whose bytes are followed by 16 more of the text can be copied in whole blocks.
    const char* const textEnd = Text.data() + Text.size();
    Out.Put(SketchHead);
    std::string varText;
    bool varTextGathered = true;
    // A paste repeats a few type texts many times.
    TKindCache kinds;
    TNotes notes(Text.size());
    std::string_view recordName;
    std::size_t unnotedFrom = none;
    std::string_view unnotedRecordName;
    // Puts a field's line of the sketch; returns the field's name.
    auto putField = [&](std::string_view line, std::size_t colon) __attribute__((always_inline)) {
        const std::string_view fieldName = TrimInBuffer(line.substr(0, colon), Text.data(), textEnd);
        if (fieldName.data() + fieldName.size() + 16 <= textEnd)
            Out.Put(TPadded{fieldName}, "=\r\n");
        else
            Out.Put(fieldName, "=\r\n");
        return fieldName;
    };
    // Should the notes be full, nothing more is noted: the statements from this line on, which
    // lies in the record named lineRecordName, come from a second scan.
    auto stopNotes = [&](std::string_view line, std::string_view lineRecordName) {
        unnotedFrom = static_cast<std::size_t>(line.data() - Text.data());
        unnotedRecordName = lineRecordName;
    };
    // A header, which may be a field line too; few lines are, so it is kept out of the scan's loop.
    auto onHeader = [&](std::string_view line, std::size_t equals, std::size_t colon)
        __attribute__((noinline)) {
        const std::string_view recordNameBefore = recordName;
        const std::string_view recordTypeName = Trim(line.substr(0, equals));
        recordName = RecordNameOf(recordTypeName);
        Out.Put("\r\n[", recordName, "]\r\n");
        if (varTextGathered) {
            // Checked before the line goes in, so that the text never grows past the limit, not
            // even by one long line.
            constexpr std::size_t frameSize = sizeof("  "
                                                     " : "
                                                     ";\r\n") -
                                              1;
            if (varText.size() + recordName.size() + recordTypeName.size() + frameSize > MaxGatheredVarText) {
                varTextGathered = false;
                varText = std::string();
            } else {
                Append(varText, "  ", recordName, " : ", recordTypeName, ";\r\n");
            }
        }
        const bool field = !recordName.empty() && colon != none;
        const std::string_view fieldName = field ? putField(line, colon) : std::string_view();
        if (unnotedFrom != none) return;
        if (!notes.Fit(recordTypeName.size(), fieldName.size())) return stopNotes(line, recordNameBefore);
        notes.Add(Text, recordTypeName, HeaderMark);
        if (field) notes.Add(Text, fieldName, kinds.Get(CopyCut(line, colon + 2), textEnd));
    };
    // Inlined into the scan's loop, as it runs for every line.
    auto onLine = [&](std::string_view line, std::size_t equals, std::size_t colon)
        __attribute__((always_inline)) {
        if (equals != none && ContainsRecordWord(line, textEnd)) return onHeader(line, equals, colon);
        if (recordName.empty() || colon == none) return;
        const std::string_view fieldName = putField(line, colon);
        if (unnotedFrom != none) return;
        if (!notes.Fit(0, fieldName.size())) return stopNotes(line, recordName);
        // Blanks around a type text hold no word, so the text untrimmed has the same kind.
        notes.Add(Text, fieldName, kinds.Get(CopyCut(line, colon + 2), textEnd));
    };
    ForEachScannedLine(Text, onLine);
    Out.Put(SketchTail(LoadMode));
    if (varTextGathered) {
        Out.Put(std::string_view(varText));
    } else if (unnotedFrom == none) {
        // Every header was noted: the var lines come from the notes, with no second scan.
        for (const TNote note : notes.All()) {
            if ((note.SizeAndKind & 7) != HeaderMark) continue;
            const std::string_view recordTypeName(Text.data() + note.Start, note.SizeAndKind >> 3);
            Out.Put("  ", RecordNameOf(recordTypeName), " : ", recordTypeName, ";\r\n");
        }
    } else {
        ScanRecords(
            Text, {},
            [&](std::string_view recordTypeName, std::string_view recordName) {
                Out.Put("  ", recordName, " : ", recordTypeName, ";\r\n");
            },
            [](std::string_view, std::string_view, auto) {});
    }
    varText = std::string();
    Out.Put(BodyHead);
    TStatementPieces pieces(LoadMode);
    for (const TNote note : notes.All()) {
        const std::string_view name(Text.data() + note.Start, note.SizeAndKind >> 3);
        const unsigned kind = note.SizeAndKind & 7;
        if (kind == HeaderMark) {
            pieces.SetRecord(RecordNameOf(name));
            Out.Put(CrLf);
        } else if (name.data() + name.size() + 16 <= textEnd) {
            pieces.Put(Out, TPadded{name}, kind);
        } else {
            pieces.Put(Out, name, kind);
        }
    }
    if (unnotedFrom != none)
        ScanRecords(
            Text.substr(unnotedFrom), unnotedRecordName,
            [&](std::string_view, std::string_view) { Out.Put(CrLf); },
            [&](std::string_view recordName, std::string_view fieldName, auto typeTextOf) {
                const TFieldKind kind = kinds.Get(typeTextOf(), textEnd);
                PutIniStatementLine(Out, recordName, fieldName, kind, LoadMode);
            });
    Out.Put(BodyTail);
}

// SourceText without comments, in a buffer of its own that is written once (never zeroed first).
class TStrippedText {
public:
    explicit TStrippedText(std::string_view SourceText)
        : Buffer(std::make_unique_for_overwrite<char[]>(SourceText.size())) {
        AdviseHugePages(Buffer.get(), SourceText.size());
        Size = StripCommentsTo(SourceText.data(), SourceText.size(), Buffer.get(), lbCrLfOnly);
    }

    std::string_view View() const { return {Buffer.get(), Size}; }

private:
    std::unique_ptr<char[]> Buffer;
    std::size_t Size = 0;
};

} // namespace

std::string StripComments(std::string_view SourceText) {
    return std::string(TStrippedText(SourceText).View());
}

std::string GenerateParamCode(std::string_view SourceText, bool LoadMode) {
    std::string result;
    // Load code runs to about 2.6 bytes per input byte; reserving from the input keeps the
    // result from growing (and being copied) on the way. The pieces are gathered in a small
    // buffer first, so the string grows by whole chunks, not by every piece.
    result.reserve(SourceText.size() * 3);
    AdviseHugePages(result.data(), result.capacity());
    GenerateParamCodeTo(SourceText, LoadMode, [&result](std::string_view Piece) { result += Piece; });
    return result;
}

void GenerateParamCodeTo(std::string_view SourceText, bool LoadMode, const TWriteText& Write) {
    const TStrippedText text(SourceText);
    TChunkOutput out(Write, SourceText.size());
    PutParamCode(text.View(), LoadMode, out);
    out.Flush();
}

void GenerateParamCodeInPlaceTo(std::span<char> Text, bool LoadMode, const TWriteText& Write) {
    // A lone LF becomes a lone CR, which stands for the same CR LF and keeps the size. An LF after a
    // changed one is lone too: only the CRs of the text as given pair with an LF. The bytes are
    // compared 16 at a time, before any of them is changed.
    char* p = Text.data();
    char* const end = p + Text.size();
    unsigned crBefore = 0;
#ifdef __SSE2__
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto cr = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r'))));
        const auto lf = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))));
        for (unsigned lone = lf & ~(cr << 1 | crBefore); lone != 0; lone &= lone - 1)
            p[__builtin_ctz(lone)] = '\r';
        crBefore = cr >> 15;
    }
#endif
    for (; p != end; ++p) {
        const unsigned cr = *p == '\r';
        if (*p == '\n' && !crBefore) *p = '\r';
        crBefore = cr;
    }
    const std::size_t size = StripCommentsInPlace(Text.data(), Text.size(), lbAnyCr);
    TChunkOutput out(Write, Text.size());
    PutParamCode(std::string_view(Text.data(), size), LoadMode, out);
    out.Flush();
}

std::uint64_t GetParamCodeSize(std::string_view SourceText, bool LoadMode) {
    TCountOutput out;
    PutParamCode(TStrippedText(SourceText).View(), LoadMode, out);
    return out.Size;
}

} // namespace quorin
