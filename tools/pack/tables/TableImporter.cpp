/*
 * Turns the table sources into two packed configuration files and leaves their records loaded for
 * the checks. ImportFile picks the registered tables by namespace, builds them into one stream,
 * loads that stream and emits a compressed copy. Problems that the builder or loader logs are
 * caught by a listener and thrown as errors before anything is emitted. The checks run after both
 * files, because rows of one refer to rows of the other.
 */
#include "tools/pack/tables/TableImporter.h"

#include <algorithm>
#include <thread>

#include "base/logging/FDebug.h"
#include "serialization/configuration/Config.h"
#include "serialization/configuration/builder/TabSeparatedReader.h"
#include "tools/pack/ImportJob.h"
#include "tools/pack/tables/TableChecks.h"
#include "tools/pack/tables/TableRow.h"

namespace Game {

namespace {

using Quarn::ByteStream;
using Quarn::FDebug;
using Quarn::Configuration::Builder::ConfigBuilder;

/// Collects the errors and warnings that this thread logs; other imports run beside it.
class LoggedProblems {
public:
    // The event keeps a pointer to this object, hence the removal in the destructor and the
    // deleted copies. Both members are initialized before this body runs, so the first line
    // already finds mThread set.
    LoggedProblems() { FDebug::OnOutputEvent.Add({this, &LoggedProblems::OnLine}); }
    ~LoggedProblems() { FDebug::OnOutputEvent.Remove({this, &LoggedProblems::OnLine}); }
    LoggedProblems(const LoggedProblems&) = delete;
    LoggedProblems& operator=(const LoggedProblems&) = delete;

    void ThrowFirst() const {
        if (!mFirst.empty()) {
            throw Quarn::FormatError(mFirst);
        }
    }

private:
    void OnLine(FDebug::ELevel level, std::string_view line) {
        // Lines from other threads are dropped before mFirst is touched, so it needs no lock.
        // Later problems are ignored, as they often follow from the first.
        if (std::this_thread::get_id() == mThread && level >= FDebug::ELevel::Warn && mFirst.empty()) {
            mFirst = line;
        }
    }

    std::thread::id mThread = std::this_thread::get_id();
    std::string mFirst;
};

/// The registered tables whose record types lie in one namespace, in an order that no run changes.
std::vector<ConfigBuilder::BuildData> TablesOf(std::string_view typePrefix) {
    std::vector<ConfigBuilder::BuildData> tables;
    for (const Quarn::ConfigTable* table : Quarn::ConfigTable::All()) {
        if (table->Attribute && table->Type().FullName().starts_with(typePrefix)) {
            tables.push_back(ConfigBuilder::BuildData::Create(table->Type(), *table->Attribute));
            // Replaces the bare module name with the path of the source, which both the sort below
            // and ImportFile rely on.
            tables.back().ModuleName = SourceOf(*table);
        }
    }
    std::ranges::sort(tables, {}, &ConfigBuilder::BuildData::ModuleName);
    return tables;
}

/// Builds one file, and leaves its tables loaded.
void ImportFile(ImportJob& job, const std::string& name, std::string_view typePrefix) {
    const std::string& folder = job.SourcePath();
    std::vector<ConfigBuilder::BuildData> tables = TablesOf(typePrefix);
    for (const ConfigBuilder::BuildData& table : tables) {
        job.Locate(folder + "/" + table.ModuleName);
    }

    // Must be alive before the build starts and stay so until the load is done, since either step
    // may log.
    const LoggedProblems problems;
    const std::string roots[] = {job.Locate(folder)};
    const ByteStream stream = ConfigBuilder::BuildAll(roots, tables);
    Quarn::Config<>::DeserialzieAll(stream.Span());
    problems.ThrowFirst();

    ByteStream file;
    file.PushAndCompression(stream.Span());
    job.EmitRaw("configs/" + name + ".cfg", file.Span());
}

} // namespace

void ImportTables(ImportJob& job) {
    Quarn::Configuration::Builder::TabSeparatedReader::Register();
    ImportFile(job, "battle", "Battle.");
    ImportFile(job, "game", "Game.");
    // Comes before CheckBattleTables, which takes sound settings for granted.
    CheckEconomy(job);
    CheckBattleTables(job);
    CheckGameTables(job);
    CheckViews(job);
}

} // namespace Game
