/*
 * Loads the input as configuration and then, even if it was refused, checks that each record found
 * by position matches the one its key finds.
 */
#include "serialization/configuration/Config.h"

#include "fuzz/FuzzSupport.h"
#include "tests/serialization/SampleRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sample::RegisterTypes();
    // Drops what an earlier input loaded.
    Quarn::Config<>::Clear();
    Fuzz::Accepts([&] { Quarn::Config<>::DeserialzieAll({data, size}); });
    for (Quarn::ConfigTable* table : Quarn::ConfigTable::All()) {
        for (int index = 0; index < table->Count(); ++index) {
            Fuzz::Accepts([&] { Fuzz::Require(table->RecordAt(index) == table->Get(table->KeyAt(index))); });
        }
    }
    return 0;
}
