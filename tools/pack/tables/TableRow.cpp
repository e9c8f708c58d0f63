/*
 * Names the source file of a table and reports faults at the line of the row that caused them. The
 * checks end in Fail, which asks Place for the line; ExpectAsset hands the same place to the job
 * for a later search. The line is found by searching the source text, since a loaded record does
 * not carry it.
 */
#include "tools/pack/tables/TableRow.h"

#include <algorithm>

#include <fmt/core.h>

#include "battle/bullets/BattleBulletConfig.h"
#include "battle/core/BattleDef.h"
#include "battle/skills/BattleSkillData.h"
#include "tools/pack/ImportJob.h"

namespace Game {

// Reads the table's Attribute, which must be set for tables other than the two named here.
std::string SourceOf(const Quarn::ConfigTable& table) {
    // Two tables are registered under Chinese names; our sources are all named in English.
    if (&table.Type() == &Quarn::TypeOf<Battle::BattleSkillData>()) {
        return "battle/skills.tsv";
    }
    if (&table.Type() == &Quarn::TypeOf<Battle::BattleBulletConfig>()) {
        return "battle/bullets.tsv";
    }
    const bool isOfBattle = table.Type().FullName().starts_with(Battle::BattleDef::NamespaceDot);
    return (isOfBattle ? "battle/" : "game/") + table.Attribute->ModuleName + ".tsv";
}

void TableRow::Fail(const std::string& fault) const {
    Place().Fail(fmt::format("sid {}: {}", mSid, fault));
}

void TableRow::Require(bool isMet, const std::string& fault) const {
    if (!isMet) {
        Fail(fault);
    }
}

void TableRow::RequireIn(const Quarn::ConfigTable& table, std::string_view column, uint32_t sid) const {
    // The message is built even when the sid is found, so SourceOf must work for any table passed
    // in.
    Require(table.Contains(sid), fmt::format("{} {} is not in {}", column, sid, SourceOf(table)));
}

void TableRow::ExpectAsset(const std::string& address, std::string_view typeName) const {
    Require(!address.empty(), "the path of an asset is empty");
    mJob.ExpectAsset(address, Place(), typeName);
}

/// The first line of the file for a row that is not there.
Platform::SourcePlace TableRow::Place() const {
    const std::string path = mJob.SourcePath() + "/" + SourceOf(mTable);
    const std::string text = mJob.ReadText(path);
    // The break before and the tab after keep sid 101 from matching 1101 or 1012. This needs the
    // sid in the first column.
    const size_t lineBreak = text.find(fmt::format("\n{}\t", mSid));
    const std::string_view before(text.data(), lineBreak == std::string::npos ? 0 : lineBreak + 1);
    return mJob.PlaceIn(path, static_cast<int>(std::ranges::count(before, '\n')) + 1);
}

} // namespace Game
