#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/StoredValue.h"
#include "serialization/configuration/Config.h"

namespace Game {

class ImportJob;

/// A table's file below the folder of tables, such as "battle/actors.tsv".
std::string SourceOf(const Quarn::ConfigTable& table);

/// A row of a loaded table, as the subject of checks. One that fails throws a `FormatError` that reads
/// "file:line: sid 101: what is wrong".
class TableRow {
public:
    TableRow(ImportJob& job, const Quarn::ConfigTable& table, uint32_t sid) : mJob(job), mTable(table), mSid(sid) {}

    /// Calls `check(const TableRow&, const T&)` for each row of T's table.
    template <class T, class Check>
    static void ForEach(ImportJob& job, Check check) {
        for (const auto [sid, record] : Quarn::Config<T>::GetIterator()) {
            check(TableRow(job, Quarn::Config<T>::Table(), sid), record);
        }
    }

    [[noreturn]] void Fail(const std::string& fault) const;
    void Require(bool isMet, const std::string& fault) const;

    /// Answers the row of T's table that a cell of this row names.
    template <class T>
    const T& Follow(std::string_view column, uint32_t sid) const {
        RequireIn(Quarn::Config<T>::Table(), column, sid);
        return Quarn::Config<T>::Get(sid);
    }

    /// Answers the row of T's table that shares this row's sid.
    template <class T>
    const T& Twin() const {
        return Follow<T>("Sid", mSid);
    }

    void RequireIn(const Quarn::ConfigTable& table, std::string_view column, uint32_t sid) const;

    /// Has the packer see to it that the store holds the asset, or the "path#part", and of that type if one is named.
    void ExpectAsset(const std::string& address, std::string_view typeName = {}) const;

private:
    Platform::SourcePlace Place() const;

    ImportJob& mJob;
    const Quarn::ConfigTable& mTable;
    uint32_t mSid;
};

} // namespace Game
