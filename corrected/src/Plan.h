// SPDX-License-Identifier: MIT
// The plan of the corrected procedure: which records become parameters, and for each record
// what its members store, made from the declarations alone. A value's plan says which storage
// family keeps it and what that family needs to know (names, members, bounds), or why it is not
// handled; it holds no statement, and is the same for loading and saving. Each record has one
// plan however many places hold it, so the plan stays as small as the declarations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Conditions.h"
#include "KnownTypes.h"
#include "StorageForms.h"

namespace quorin {

// The storage families, each kept by one codec (Codec.h), and the kinds the emitter writes itself.
enum TValueKind {
    vkString,
    vkBoolean,
    vkOrdinal,
    vkUnsigned,
    vkEnum,
    vkChar,
    vkFloat,
    vkDateTime,
    vkGuid,
    vkSet,
    vkCodecEnd, // the kinds above have a codec
    vkArray = vkCodecEnd,
    vkRecord,
    vkNothing,    // a record without fields: a comment says so
    vkNotHandled, // Reason says why
    vkTooDeep,    // nested deeper than the code follows
    vkTooMuch,    // past the room made for the plan
};

// One index of a static array: the type its loop variable has, and how a key shows the index.
struct TIndexPlan {
    std::string VariableType; // "Integer", "Char", the enumeration's name
    std::string Purpose;      // what the loop variable is named after, besides its letter
    bool ByName = false;      // an enumeration whose members keep their names: keys show them
    std::string Enumeration;  // the enumeration's name when ByName
    bool ByOrd = false;       // Ord of the variable (characters, Booleans, enumerations)
    std::string Bound;        // the bounds as written, for the sketch
};

struct TValuePlan {
    TValueKind Kind = vkNotHandled;
    std::string Cast; // the type's name as the declaration writes it, to cast a value read to
    std::string Base; // the type's name at the end of its aliases
    TNumberForm Form = nfInteger;
    bool HasDate = true, HasTime = true; // vkDateTime
    bool Wide = false;                   // vkString: a UnicodeString or WideString
    // vkEnum and vkSet: the members written out when the text lists them, with what they are
    // qualified with; else (ByName) the enumeration's run-time names, or their ordinals.
    std::vector<std::string_view> Members;
    std::string MemberPrefix;
    bool ByName = false;
    std::string Low, High;  // vkSet without members: the bounds its members are counted between
    std::string MemberType; // vkSet without members: the loop variable's type
    // vkArray
    bool Dynamic = false;
    std::vector<TIndexPlan> Indexes;
    std::unique_ptr<TValuePlan> Element;
    // vkRecord: index into TPlan::Records
    int Record = -1;
    std::string Reason; // vkNotHandled, vkNothing
    // vkNotHandled: a reason written as it stands, however deep (a strict private field).
    bool Direct = false;
};

// Count fields in a declarations table from index First on.
struct TFieldRun {
    int First = 0;
    int Count = 0;
};

// A run of fields declared one after the other, written alike: their value's plan is shared by
// every field of the same type, in TPlan::Values. Their names are read from the declarations
// (TRecordPlan::In) when written, so that the plan holds nothing for each field. A record's
// fields are seldom alike, so a run is often one field: it is kept small.
struct TFieldPlan {
    TFieldRun Run;
    int Value = -1;
    int Condition = -1; // the conditional directives it is declared under, in TPlan::Conditions
    int Property = -1;  // a run of one field stored through this property instead, in TPlan::Properties
};

// How many fields the runs hold.
std::size_t FieldCount(const std::vector<TFieldPlan>& Fields);

struct TVariantPartPlan;

struct TVariantPlan {
    std::string_view Labels;
    std::vector<TFieldPlan> Fields;
    std::vector<TVariantPartPlan> Parts;
};

// A variant part: with a tag, its variants are written under a case on the tag; without one,
// all its fields are named as not handled.
struct TVariantPartPlan {
    std::string_view Tag; // empty for a part without a tag
    std::vector<TVariantPlan> Variants;
};

struct TRecordPlan {
    const TPascalDeclarations* In = nullptr; // the declarations its fields' names are in
    std::vector<TFieldPlan> Fields;          // outside any variant part
    std::vector<TVariantPartPlan> Parts;
    // The record's type as code names it, for a nested procedure that stores a record holding
    // itself through a dynamic array; empty for an inline record or a generic one's specialization.
    std::string TypeName;
};

struct TParameterPlan {
    std::string Name;
    std::string TypeName;
    int Record = 0; // into TPlan::Records
    // The members of the record that hold no value, for the comment that counts them.
    int Methods = 0, Properties = 0, Constants = 0, ClassVariables = 0;
    bool HoldsValues = true; // false for a record without fields
};

struct TPlan {
    std::vector<std::string> Notes; // comment lines before the statements
    std::vector<TParameterPlan> Parameters;
    std::vector<TRecordPlan> Records;
    std::vector<TValuePlan> Values; // the fields' values, one for each type and reason
    std::vector<TCondition> Conditions;
    std::vector<std::string_view> Properties; // names of properties fields are stored through
};

// The name of the run's field I as the declarations In write it, a keyword's escape ("&begin")
// included, or the property's.
std::string_view FieldName(const TPlan& Plan, const TPascalDeclarations& In, const TFieldPlan& Field, int I);

// The plan for the declarations; IsTaken and Unique keep parameter names clear of the text's.
// FieldConditions gives the condition of each of the declarations' fields (empty for none),
// indexes into Conditions.
class TProcedureWriter;
TPlan MakePlan(const TPascalDeclarations& Declarations, const TKnownTypes& Types, TProcedureWriter& Names,
               std::vector<int> FieldConditions = {}, std::vector<TCondition> Conditions = {});

} // namespace quorin
