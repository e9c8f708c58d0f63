/*
 * Damages the game's own tables one value at a time and checks that the packer refuses them at the
 * right row. For each Mistake, PackWith lays out a fresh copy of the tables, changes the cells,
 * packs and returns the joined errors. The tests then work out the blamed line from the untouched
 * tables, which is valid because a change replaces a line in place and moves no other.
 */
#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "base/text/StringQuarnUtility.h"
#include "serialization/configuration/Config.h"
#include "tests/pack/PackFixture.h"

namespace {

using Quarn::StringQuarnUtility;

/// A cell changed in some rows of the game's own tables, and the row and the words with which the packer must refuse
/// it.
struct Mistake {
    // Path below the tables folder, without the ".tsv" ending.
    std::string File;
    /// Joined by commas.
    std::string Sids;
    // Must be a name in the table's header row. An unknown one makes PackWith throw, since the
    // search then ends behind the last cell.
    std::string Column;
    std::string Cell;
    // A part of the expected message; the row in front of it is built by the test.
    std::string Fault;
    /// When another row than the changed one takes the blame.
    std::string BlamedFile = File;
    // This and BlamedFile default to the changed row, which works because members are initialized
    // in the order of declaration. A case that changes several rows has to name the blamed sid, as
    // a joined list matches no row.
    std::string BlamedSid = Sids;
};

class TableTest : public Testing::PackFixture {
protected:
    // Copying the tables creates the "tables" folder but not its parent, so "content" must exist
    // beforehand.
    TableTest() { std::filesystem::create_directories(mFolder.PathOf("content")); }
    // The packed tables stay in Config, which is shared by all tests, and would otherwise reach
    // the next one.
    ~TableTest() override { Quarn::Config<>::Clear(); }

    // Reads the game's table, not the changed copy, so the lines found are those from before the
    // mistake.
    static std::vector<std::string> ReadLines(const std::string& file) {
        const std::vector<uint8_t> bytes = Platform::Files::Read(GAME_TABLES "/" + file + ".tsv");
        return StringQuarnUtility::Split('\n', std::string(bytes.begin(), bytes.end()));
    }

    // The tab ends the key, so "1" finds the row of sid 1 and not that of 101. Without a match the
    // result is the number of lines, at which the at() calls of PackWith throw.
    static size_t FindLine(const std::vector<std::string>& lines, const std::string& key) {
        const auto hasKey = [&](const std::string& line) { return line.starts_with(key + "\t"); };
        return std::ranges::find_if(lines, hasKey) - lines.begin();
    }

    std::string PackWith(const Mistake& mistake) {
        using enum std::filesystem::copy_options;
        // Overwriting restores the table that the previous mistake changed; otherwise the mistakes
        // would pile up.
        std::filesystem::copy(GAME_TABLES, mFolder.PathOf("content/tables"), recursive | overwrite_existing);

        std::vector<std::string> lines = ReadLines(mistake.File);
        // The header is the row whose first cell is "Sid", wherever it stands in the file.
        const auto header = StringQuarnUtility::Split('\t', lines.at(FindLine(lines, "Sid")));
        for (const std::string& sid : StringQuarnUtility::Split(',', mistake.Sids)) {
            std::string& line = lines.at(FindLine(lines, sid));
            std::vector<std::string> cells = StringQuarnUtility::Split('\t', line);
            // A row may have fewer cells than the header, and the changed column may be one of
            // those it lacks.
            cells.resize(header.size());
            cells.at(std::ranges::find(header, mistake.Column) - header.begin()) = mistake.Cell;
            line = fmt::to_string(fmt::join(cells, "\t"));
        }
        Write("tables/" + mistake.File + ".tsv", fmt::to_string(fmt::join(lines, "\n")));
        return fmt::to_string(fmt::join(PackInto().Errors, "\n"));
    }
};

// Many mistakes are seen only between tables, so the blamed row can be in another file. Setting
// actors 114, 115 and 116 to quality 2 leaves no hero of quality 3, and the error goes to row 1 of
// the settings, which need one. Giving the view of actor 116 the sid 77 is blamed on the actor,
// which has lost its view.
TEST_F(TableTest, TablesThatCannotBePlayedAreRefusedByRow) {
    const Mistake mistakes[] = {
        {"battle/settings", "1", "LevelUpPrice", "10", "LevelUpPrice has 1 entries"},
        {"battle/settings", "1", "LevelActorShopRefreshQualityWeights", "[[100,0,0,0]]", "has 1 entries for"},
        {"battle/settings", "1", "ItemShopRefreshWeights", "[[1,1,1,1],[0,0,0,0],[1,1,1,1]]", "all zeros"},
        {"battle/actors", "114,115,116", "Quality", "2", "quality 3 has no hero", "battle/settings", "1"},
        {"battle/items", "1015,1016,1017,1107,1108", "Quality", "2", "3 has no saleable item", "battle/settings", "1"},
        {"battle/actors", "101", "Quality", "4", "Quality has no price"},
        {"battle/actors", "101", "Skills", "101,77", "Skills 77 is not in battle/skills.tsv"},
        {"battle/actors", "101", "BirthAddEffects", "1,77:2", "BirthAddEffects 77 is not in battle/effects.tsv"},
        {"battle/actors", "101", "AttackDistance", "1", "melee is 2"},
        {"battle/bullets", "1", "HitAction", "Trail", "no HitAction 'Trail'"},
        {"battle/skills", "101", "HitData", "Physical##5#1", "effect 1 is not in game/effect_views.tsv"},
        {"battle/effects", "1", "Script", "CreateBullet", "BulletSid 0 is not in battle/bullets.tsv"},
        {"battle/effects", "1", "Script", "Summon[ActorSid:77]", "ActorSid 77 is not in battle/actors.tsv"},
        {"battle/effects", "1", "Script", "HitOwner[Hit:Physical##5#####77]", "77 is not in game/hit_views.tsv"},
        {"battle/compositions", "1", "Members", "101,2001", "member 2001 is no hero"},
        {"battle/items", "1001", "Action", "AddGold[Value:1]", "can be undone"},
        {"battle/items", "1001", "Action", "AddEffect[Sid:77]", "effect 77 is not in battle/effects.tsv"},
        {"battle/maps", "1", "Points", "{base:[0],enemys:[999]}", "point 999 of 'enemys' is no free tile"},
        {"battle/maps", "3", "Points", "{base:[0]}", "map 3 has no points 'enemys'", "battle/scenes", "5"},
        {"battle/scenes", "1", "Script", "PVE[BaseSid:3001][Enemys:[[2001],[77:2]]]", "Enemys 77 is not in"},
        {"game/actor_views", "116", "Sid", "77", "is not in game/actor_views.tsv", "battle/actors"},
        {"game/actor_views", "2001", "ShowIcon", "", "there is no ShowIcon"},
        {"game/skill_views", "101", "Description", "$[effect.11.$Odds]", "not found script field: $Odds"},
        {"game/items", "1101", "Sid", "77", "is not in game/items.tsv", "battle/items"},
        {"game/items", "1001", "Type", "Rune", "must be ImmediateUse"},
        {"game/items", "11", "UseActionParam1", "0", "gives no experience"},
        {"game/items", "21", "UseActionParam2", "", "gives no pieces"},
        {"game/reward_pools", "1", "Rewards", "1001:1#77:1", "reward 77 is not in game/items.tsv"},
        {"game/levels", "3", "RewardPool", "77", "RewardPool 77 is not in game/reward_pools.tsv"},
    };
    for (const Mistake& mistake : mistakes) {
        const std::string errors = PackWith(mistake);
        // Adds one because the index starts at 0 and the lines in messages at 1.
        const size_t line = FindLine(ReadLines(mistake.BlamedFile), mistake.BlamedSid) + 1;
        const std::string row = fmt::format("{}.tsv:{}: sid {}: ", mistake.BlamedFile, line, mistake.BlamedSid);
        // Searches the joined text, so further errors that follow from the same change do no harm.
        EXPECT_TRUE(errors.find(row) != std::string::npos && errors.find(mistake.Fault) != std::string::npos)
            << "wanted " << row << mistake.Fault << "\nbut got " << errors;
    }
}

TEST_F(TableTest, AnAssetThatARowNamesMustExistAndBeOfItsKind) {
    // Gives the second case an asset that exists, so that its kind is at fault and not its name.
    Write("art/portraits/base_beacon.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
    const Mistake mistakes[] = {
        {"game/hit_views", "2", "Path", "effects/typo.effect", "there is no asset 'effects/typo.effect'"},
        // The card's picture given as the portrait's sprite.
        {"game/actor_views", "3001", "ShowIcon", "art/portraits#base_beacon",
         "'art/portraits' gives a Sprite, but a Texture is needed"},
    };
    for (const Mistake& mistake : mistakes) {
        const std::string errors = PackWith(mistake);
        const size_t line = FindLine(ReadLines(mistake.File), mistake.Sids) + 1;
        // Place and words are searched as one string here, so they must belong to the same error.
        // These messages go straight from the line number to the fault, without the sid.
        EXPECT_NE(errors.find(fmt::format("{}.tsv:{}: {}", mistake.File, line, mistake.Fault)), std::string::npos)
            << errors;
    }
}

} // namespace
