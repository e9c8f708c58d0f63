#include "tools/sim/BattleTables.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "battle/BattleTypes.h"
#include "serialization/ByteStream.h"
#include "serialization/FIO.h"
#include "serialization/configuration/Config.h"

namespace Game {

std::string DefaultBattleTablesPath() {
    return Quarn::FIO::CurrentBaseDirectory() + "/../tables/battle.cfg";
}

void LoadBattleTables(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw Quarn::IOError("cannot read " + path);
    }
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
    Battle::RegisterBattleTypes();
    Quarn::Config<>::DeserialzieAll(Quarn::ByteStream(bytes).ReadAndDecompression());
}

} // namespace Game
